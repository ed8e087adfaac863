#include "media/wave.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/file_io.h"
#include "foundation/log.h"

namespace {

struct ChunkHead {
  char id[4];
  uint32_t size;
};

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// File position type wide enough for any file we are given.
typedef int64_t Pos;

struct Reader {
  FILE* fp;
  Pos size;
  // Positions are asked of the file layer: a question the system could not
  // answer fails the load as a read that failed, never as a file of another
  // form (the layer counts it).
  unsigned nFailuresBefore;

  int Seek(Pos at) { return SeekStream(fp, at, SEEK_SET); }
  Pos Tell() { return StreamPosition(fp); }
  int ReadHead(ChunkHead* h) {
    uint8_t b[8];
    if (ReadBytes(fp, b, 8) != 8) return 0;
    memcpy(h->id, b, 4);
    h->size = Le32(b + 4);
    return 1;
  }
  bool Failed() const { return StreamFailed(fp) || StreamQueryFailures() != nFailuresBefore; }
};

// Walks the chunks in [from, end) for `id`; on success the reader stands on the
// chunk's data and `size` holds its declared length. Chunks are word aligned.
int FindChunk(Reader& r, Pos from, Pos end, const char* id, uint32_t* size) {
  Pos at = from;
  while (at + 8 <= end) {
    if (!r.Seek(at)) return 0;
    ChunkHead h;
    if (!r.ReadHead(&h)) return 0;
    if (memcmp(h.id, id, 4) == 0) {
      *size = h.size;
      return 1;
    }
    at += 8 + static_cast<Pos>(h.size) + (h.size & 1);
  }
  return 0;
}

}  // namespace

void FreeWave(WAVEDATA* wd) {
  if (!wd) return;
  free(wd->lpData);
  wd->lpData = nullptr;
  wd->dwDataSize = 0;
}

int DS_LoadWave(const char* path, WAVEDATA* wd) {
  memset(wd, 0, sizeof(*wd));
  FILE* fp = OpenFile(path, "rb");
  if (!fp) return 0;
  Reader r{fp, 0, StreamQueryFailures()};
  // Opened at its start: what is left is the file.
  r.size = BytesLeft(fp);

  int ok = 0;
  ChunkHead riff;
  uint8_t form[4];
  uint32_t fmtSize = 0, dataSize = 0;
  Pos riffEnd = 0;
  // A file whose size or bytes could not be had is not known to be of
  // another form: it fails as one that could not be opened.
  if (r.size < 0) goto done;
  if (!r.ReadHead(&riff) || memcmp(riff.id, "RIFF", 4) != 0 || ReadBytes(fp, form, 4) != 4 ||
      memcmp(form, "WAVE", 4) != 0) {
    if (r.Failed()) goto done;
    WriteReportAndLog("%s の読み込みに失敗しました…\n不正なファイルです。", path);
    goto done;
  }
  // The RIFF size bounds the walk; a file cut short bounds it further.
  riffEnd = 8 + static_cast<Pos>(riff.size);
  if (riffEnd > r.size) riffEnd = r.size;
  if (!FindChunk(r, 12, riffEnd, "fmt ", &fmtSize)) goto done;
  if (fmtSize > kMaxFmtChunk || ReadBytes(fp, &wd->Format, fmtSize) != fmtSize) {
    memset(&wd->Format, 0, sizeof(wd->Format));
    if (r.Failed()) goto done;
    WriteReportAndLog(
        "%s の読み込みに失敗しました…\n対応していない形式か、不正なwavファイルです。\n本ソフトではPCM形式のみ再生できます。",
        path);
    goto done;
  }
  if (wd->Format.wFormatTag != kWaveFormatPcm) {
    WriteReportAndLog(
        "%s の読み込みに失敗しました…\nPCM形式以外の形式です。\n本ソフトではPCM形式のみ再生できます。", path);
    goto done;
  }
  if (!FindChunk(r, 12, riffEnd, "data", &dataSize)) goto done;
  {
    // A data chunk longer than the file holds what the file holds.
    const Pos at = r.Tell();
    if (at < 0) goto done;
    Pos left = r.size - at;
    if (left < 0) left = 0;
    if (static_cast<Pos>(dataSize) > left) dataSize = static_cast<uint32_t>(left);
    wd->lpData = static_cast<uint8_t*>(malloc(dataSize ? dataSize : 1));
    if (!wd->lpData) goto done;
    if (ReadBytes(fp, wd->lpData, dataSize) != dataSize) {
      FreeWave(wd);
      goto done;
    }
    wd->dwDataSize = dataSize;
    ok = 1;
  }
done:
  CloseStream(fp);
  return ok;
}
