// The per-stage surface tables of special character bitmaps, sword types and
// effects: one group of surfaces per database entry from 1, in entry order,
// each group laid out like the character sheets of the system table (a
// video-memory set and a system-memory set, the latter drawing from the
// former on Direct3D).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "foundation/bitmap_file.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_progress.h"

namespace {

// One surface of an entry's group.
struct cSurfacePart {
  const char* lpszFile;
  int bSystemMemory;
  int nMirrorWidth;
  int nDrawsFrom;  // part of the same group whose texture it draws on Direct3D; -1 its own
};

DDSURFACEINFO InfoOf(const cSurfacePart& part) {
  DDSURFACEINFO info{};
  strncpy(info.szFileName, part.lpszFile ? part.lpszFile : "", sizeof(info.szFileName) - 1);
  info.bColorKey = 1;
  info.bSystemMemory = part.bSystemMemory;
  info.bAlias = part.nDrawsFrom >= 0 ? 1 : 0;
  info.nMirrorWidth = part.nMirrorWidth;
  return info;
}

// Releases the table and builds it again from entries 1.. of `table`. A
// picture that fails to load is traced and its surface stays empty: play goes
// on without it. One that is there but damaged or of a kind no loader reads
// is also told by name, once however many surfaces it makes.
template <class Table, class Parts>
void BuildKindTable(cSurfaceVector& records, cSurfaceInfoVector& infos, const Table& table, int perEntry,
                    const char* failure, Parts partsOf) {
  DDReleaseSurfaceVector(records);
  const int entries = table.size() > 1 ? static_cast<int>(table.size()) - 1 : 0;
  // Sized first: the alias links below point into the vector.
  records.assign(static_cast<size_t>(entries) * perEntry, DDSURFACEDATA{});
  infos.clear();
  std::vector<std::string> told;
  for (int e = 0; e < entries; ++e) {
    cSurfacePart parts[4];
    partsOf(table.At(e + 1), parts);
    for (int k = 0; k < perEntry; ++k) {
      const DDSURFACEINFO info = InfoOf(parts[k]);
      infos.push_back(info);
      DDSURFACEDATA& sd = records.At(e * perEntry + k);
      const int code = DDCreateSurfaceFromFile(&sd, info.szFileName, info.bColorKey, g_nBpp, info.bSystemMemory,
                                               info.nMemoryType, info.bAlias, info.bPalIndex, info.nMirrorWidth,
                                               info.nMirrorHeight, 0);
      if (!DDCheckSurfaceResult(code)) {
        WriteLogF(failure, info.szFileName);
        const char* text = BitmapFailureText(info.szFileName, nullptr);
        if (text && std::find(told.begin(), told.end(), info.szFileName) == told.end()) {
          told.push_back(info.szFileName);
          ErrorBoxF(text, info.szFileName);
        }
      }
      if (DDIsDirect3D() && parts[k].nDrawsFrom >= 0) sd.lpSrcSD = &records.At(e * perEntry + parts[k].nDrawsFrom);
    }
  }
}

}  // namespace

void cStageProgress::LoadCharaSpBitmaps() {
  // Left facing, right facing (mirrored cell by cell), then both again in
  // system memory; a giant entry's cells are its size times 32 wide.
  BuildKindTable(g_CharaSpSurfaces, g_CharaSpInfos, Database.m_BmpCharaExc, 4, "専用bmp %s 読み込み失敗！",
                 [](const cDbBmpCharaExc& e, cSurfacePart* p) {
                   const int cell = e.m_bGiant ? e.m_GiantSize * 32 : 32;
                   const char* file = e.m_File.c_str();
                   p[0] = {file, 0, 0, -1};
                   p[1] = {file, 0, cell, 0};
                   p[2] = {file, 1, 0, 0};
                   p[3] = {file, 1, cell, 0};
                 });
}

void cStageProgress::LoadSwordBitmaps() {
  // A sword type has a picture per facing; the system-memory copies serve
  // the stretching blits of DirectDraw.
  BuildKindTable(g_SwordSurfaces, g_SwordInfos, Database.m_SwordType, 4, "ソード %s 読み込み失敗！",
                 [](const cDbSwordType& e, cSurfacePart* p) {
                   p[0] = {e.m_FileLeft.c_str(), 0, 0, -1};
                   p[1] = {e.m_FileRight.c_str(), 0, 0, -1};
                   p[2] = {e.m_FileLeft.c_str(), 1, 0, 0};
                   p[3] = {e.m_FileRight.c_str(), 1, 0, 1};
                 });
}

void cStageProgress::LoadEffectBitmaps() {
  BuildKindTable(g_EffectSurfaces, g_EffectInfos, Database.m_Effect, 2, "エフェクト %s 読み込み失敗！",
                 [](const cDbEffect& e, cSurfacePart* p) {
                   p[0] = {e.m_File.c_str(), 0, 0, -1};
                   p[1] = {e.m_File.c_str(), 1, 0, 0};
                 });
}
