#include "editor/project/db_rules.h"

#include <algorithm>
#include <cstdint>

#include "editor/main/graphic_source.h"
#include "foundation/path.h"

// Tab order; the dialog ids and list ids are the templates'.
const DBPAGEINFO kDbPages[DBTAB_COUNT] = {
    {212, 1159, 0, 1},  // AnimeSet
    {226, 1160, 1, 2},  // Anime
    {141, 1054, 1, 2},  // Bmp_CharaExc
    {222, 1207, 0, 1},  // SwordType
    {211, 1158, 1, 2},  // Effect
    {210, 1157, 1, 2},  // CharaEffect
    {235, 1224, 1, 2},  // ScrEffect
    {237, 1232, 1, 2},  // Picture
    {199, 1057, 1, 2},  // Sound
    {220, 1198, 1, 2},  // Bgm
};

cAnimPattern g_PreviewAnimPattern;

void NormaliseAnimeSets(cCheckedVector<cDbAnimeSet>& table) {
  for (cDbAnimeSet& set : table) {
    if (static_cast<int>(set.m_Anime.size()) == kAnimeSetAnimes) continue;
    cDbAnimeSet defaults;
    const int kept = std::min(static_cast<int>(set.m_Anime.size()), kAnimeSetAnimes);
    for (int i = 0; i < kept; ++i) defaults.m_Anime.At(i) = set.m_Anime.At(i);
    set.m_Anime = defaults.m_Anime;
  }
}

void AnimeSetAnimeRowText(cString& text, int, const cDbAnime* anime) {
  text.Format("%s ×%d", anime->m_Name.c_str(), static_cast<int>(anime->m_Frames.size()));
}

void AnimeFrameRowText(cString& text, int, const cDbAnimeFrame* frame) {
  text.Format(frame->m_bCommand ? "実行 %d-%d" : "%d-%d", frame->m_Frame, frame->m_Time);
}

void EffectFrameRowText(cString& text, int, const cDbEffectFrame* frame) {
  text.Format("%d-%d", frame->m_Frame, frame->m_Time);
}

void SwordPositionRowText(cString& text, int, const cDbSwordPosition* p) {
  const int direction = p->m_Direction >= 0 && p->m_Direction < 4 ? p->m_Direction : 4;
  text.Format("%s(%d,%d) 横%d 縦%d 時間%d", SwordDirectionNames[direction], p->m_ShiftX, p->m_ShiftY, p->m_Width,
              p->m_Height, p->m_Time);
}

int NameFromFilePath(std::string* name, const std::string& path) {
  std::string file = path;
  GetFileNamePart(file);
  if (!RemoveExtension(file)) return 0;
  *name = file;
  return 1;
}

SAMPLERANGES SampleRanges(int kind, int charaExcTableSize) {
  switch (kind) {
    case GRAPHIC_SHEET_CHARA: return {1, 0, 19, 1, 119, 1};
    case GRAPHIC_SHEET_SPECIAL: {
      // Entry 0 is no bitmap; a table without one still keeps a valid range.
      const int last = std::clamp(charaExcTableSize - 1, 1, 32767);
      return {1, 0, 239, 1, static_cast<int16_t>(last), 0};
    }
    // These sheets have no frame columns: the start frame is kept, whatever
    // it is, for a switch back to a kind that uses it. A narrower range would
    // clamp it, and the next change on the page would store the clamp.
    default: return {0, INT16_MIN, INT16_MAX, 1, 119, 1};
  }
}

void BuildPreviewSteps(const cDbAnime& anime, AnimPatternSteps* steps) {
  steps->clear();
  for (const cDbAnimeFrame& f : anime.m_Frames) steps->push_back(AnimStep{f.m_Frame, f.m_Time * 6, 0});
  steps->push_back(AnimStep{ANIM_LOOP, 0, 0});
}

void BuildPreviewPattern(const cDbAnime& anime) {
  cCheckedVector<AnimPatternSteps> patterns(1);
  BuildPreviewSteps(anime, &patterns.At(0));
  g_PreviewAnimPattern.SetPatterns(patterns);
  g_PreviewAnimPattern.Start(0, 1);
}

const EFFECTKINDTABLE kCharaEffectKindTable = {CharaEffectNames, CharaEffectNotes, CharaEffectParamTable,
                                           kCharaEffectKinds};
const EFFECTKINDTABLE kScrEffectKindTable = {ScrEffectNames, ScrEffectNotes, ScrEffectParamTable, kScrEffectKinds};

const EffectParamDesc& EffectKindParam(const EFFECTKINDTABLE& table, int kind, int i) {
  static const EffectParamDesc kNoParam;
  if (kind < 1 || kind > table.nKinds || i < 0 || i >= kEffectParams) return kNoParam;
  return table.lpParams[kind][i];
}

const cString& EffectKindNote(const EFFECTKINDTABLE& table, int kind) {
  static const cString kNoNote;
  if (kind < 1 || kind > table.nKinds) return kNoNote;
  return table.lpNotes[kind - 1];
}

int cEffectKindMemory::Choose(int kind) {
  const int reset = m_nKind != kNone && m_nKind != kind ? 1 : 0;
  m_nKind = static_cast<uint8_t>(kind);
  return reset;
}

std::string DbSaveFailureText(const std::vector<cTableSaveFailure>& failed) {
  std::string text;
  for (size_t i = 0; i < failed.size(); ++i) {
    if (!text.empty()) text += "\n";
    text += failed[i].strPath + " の保存に失敗しました！";
    // Tables that failed alike (a full disk) share one reason.
    const bool last = i + 1 == failed.size() || failed[i + 1].strWhy != failed[i].strWhy;
    if (last && !failed[i].strWhy.empty()) text += "\n" + failed[i].strWhy;
  }
  return text;
}
