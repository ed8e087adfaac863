#include "media/midi.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/log.h"

namespace {

// The end-of-track event appended after the last track has no bytes in the file.
constexpr uint32_t kNoFileData = 0xFFFFFFFFu;
const uint8_t kEndOfTrackData[2] = {0x2F, 0x00};

uint32_t Be32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
void PutBe32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
}
void PutLe32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}
uint32_t GetLe32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void InitError(const std::string& file, const char* what) {
  WriteReportAndLog("Midi %s Init %s", file.c_str(), what);
}

}  // namespace

int ReadVarLen(const uint8_t* bytes, uint32_t* value, size_t avail) {
  uint32_t v = 0;
  size_t n = std::min<size_t>(avail, 4);
  for (size_t i = 0; i < n; ++i) {
    v = (v << 7) | (bytes[i] & 0x7F);
    if (!(bytes[i] & 0x80)) {
      *value = v;
      return static_cast<int>(i + 1);
    }
  }
  return 0;
}

int WriteVarLen(uint8_t* out, uint32_t value) {
  if (value > 0x0FFFFFFF) return 0;
  int n = 1;
  if (value >= 128) n = 2;
  if (value >= 16384) n = 3;
  if (value >= 2097152) n = 4;
  for (int i = 0; i < n; ++i) {
    int shift = 7 * (n - 1 - i);
    uint8_t b = static_cast<uint8_t>((value >> shift) & 0x7F);
    if (i < n - 1) b |= 0x80;
    out[i] = b;
  }
  return n;
}

cMidiFile::cMidiFile(const char* file) {
  m_strFile = file ? file : "";
  LoadFile(m_strFile.c_str());
}

cMidiFile::~cMidiFile() { delete[] m_lpImage; }

uint32_t cMidiFile::ImageSize() const {
  if (!m_lpImage) return 0;
  return kMidiImageFirstEvent + Be32(m_lpImage + 18);
}

uint16_t cMidiFile::TimeDivision() const {
  if (!m_lpImage) return 0;
  return static_cast<uint16_t>(m_lpImage[12] << 8 | m_lpImage[13]);
}

int cMidiFile::LoadFile(const char* file) {
  delete[] m_lpImage;
  m_lpImage = nullptr;
  m_strFile = file ? file : "";
  // A size or a read the system could not give says nothing of the file's form.
  std::vector<uint8_t> data;
  int why = FILEBYTES_NOT_OPENED;
  if (!ReadFileBytes(m_strFile.c_str(), &data, &why)) {
    WriteReportAndLog(why == FILEBYTES_NOT_OPENED   ? "Midi %s Create ファイルが開けません"
                      : why == FILEBYTES_NO_MEMORY ? "Midi %s Create メモリが不足しています"
                                                   : "Midi %s Create ファイルが読み込めません",
                      m_strFile.c_str());
    return 0;
  }
  return CheckHeader(data.data(), data.size());
}

int cMidiFile::CheckHeader(const uint8_t* data, size_t size) {
  delete[] m_lpImage;
  m_lpImage = nullptr;
  if (size < 4 || memcmp(data, "MThd", 4) != 0) {
    InitError(m_strFile, "標準MIDIでない(4)");
    return 0;
  }
  if (size < 14 || Be32(data + 4) != 6) {
    InitError(m_strFile, "標準MIDIでない(6)");
    return 0;
  }
  int format = data[8] << 8 | data[9];
  if (format == 2) {
    InitError(m_strFile, "対応フォーマットが2でない");
    return 0;
  }
  if (format > 2) {
    InitError(m_strFile, "対応フォーマットが0または1でない");
    return 0;
  }
  if (size < 18 || memcmp(data + 14, "MTrk", 4) != 0) {
    InitError(m_strFile, "標準MIDIでない(4)");
    return 0;
  }
  std::vector<Event> events;
  if (!ReadTracks(data, size, events)) return 0;
  MergeByTime(events);
  return BuildImage(data, events);
}

// Every read stays inside the track's chunk (as declared, cut at the end of
// the file): a damaged length or a missing end-of-track never reads past it.
// A track that runs out before its end-of-track event simply ends there.
int cMidiFile::ReadTracks(const uint8_t* data, size_t size, std::vector<Event>& events) {
  int tracks = data[10] << 8 | data[11];
  size_t pos = 14;
  uint64_t latestEnd = 0;
  for (int t = 0; t < tracks && pos + 8 <= size; ++t) {
    size_t end = std::min<size_t>(size, pos + 8 + static_cast<size_t>(Be32(data + pos + 4)));
    pos += 8;
    uint64_t time = 0;
    uint8_t running = 0;
    while (pos < end) {
      uint32_t delta = 0;
      int n = ReadVarLen(data + pos, &delta, end - pos);
      if (n == 0) break;
      pos += n;
      time += delta;
      if (pos >= end) break;
      uint8_t status = data[pos];
      if (status & 0x80) {
        ++pos;
      } else {
        if (running == 0) break;
        status = running;
      }
      // Only channel messages set the running status: system-exclusive and meta
      // events cancel it.
      if (status < 0xF0) running = status;
      size_t start = pos;
      size_t len = 0;
      if (status >= 0xC0 && status <= 0xDF) {
        len = 1;
      } else if (status == 0xF0 || status == 0xF7 || status == 0xFF) {
        size_t at = pos + (status == 0xFF ? 1 : 0);
        if (at >= end) {
          pos = end;
          break;
        }
        uint32_t count = 0;
        int m = ReadVarLen(data + at, &count, end - at);
        if (m == 0) {
          pos = end;
          break;
        }
        len = (at - pos) + static_cast<size_t>(m) + count;
      } else {
        len = 2;
      }
      if (len > end - start) {
        pos = end;
        break;
      }
      pos = start + len;
      if (status == 0xFF && data[start] == 0x2F) break;  // end of track
      events.push_back(Event{time, static_cast<uint32_t>(start), static_cast<uint32_t>(len), status});
    }
    latestEnd = std::max(latestEnd, time);
  }
  events.push_back(Event{latestEnd, kNoFileData, 2, 0xFF});
  return 1;
}

// Tracks were read one after the other, each in time order; a stable sort by
// time therefore takes, at each step, the earliest first remaining event, and
// the lower track on equal times.
void cMidiFile::MergeByTime(std::vector<Event>& events) {
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.nTime < b.nTime; });
}

int cMidiFile::BuildImage(const uint8_t* data, const std::vector<Event>& events) {
  uint64_t total = kMidiImageFirstEvent;
  uint64_t prev = 0;
  uint8_t tmp[4];
  for (const Event& e : events) {
    uint32_t delta = static_cast<uint32_t>(std::min<uint64_t>(e.nTime - prev, 0x0FFFFFFF));
    total += WriteVarLen(tmp, delta) + 1 + e.nLen;
    prev = e.nTime;
  }
  if (total > 0x7FFFFFFF) return 0;
  uint8_t* image = new (std::nothrow) uint8_t[static_cast<size_t>(total)]();
  if (!image) return 0;
  memcpy(image, "MThd", 4);
  PutBe32(image + 4, 6);
  image[8] = 0;
  image[9] = 0;
  image[10] = 0;
  image[11] = 1;
  image[12] = data[12];
  image[13] = data[13];
  memcpy(image + 14, "MTrk", 4);
  PutBe32(image + 18, static_cast<uint32_t>(total - kMidiImageFirstEvent));
  uint8_t* out = image + kMidiImageFirstEvent;
  prev = 0;
  for (const Event& e : events) {
    uint32_t delta = static_cast<uint32_t>(std::min<uint64_t>(e.nTime - prev, 0x0FFFFFFF));
    out += WriteVarLen(out, delta);
    *out++ = e.nStatus;
    const uint8_t* src = e.nData == kNoFileData ? kEndOfTrackData : data + e.nData;
    memcpy(out, src, e.nLen);
    out += e.nLen;
    prev = e.nTime;
  }
  m_lpImage = image;
  return 1;
}

uint32_t FillStreamBuffer(const uint8_t* image, uint32_t imageEnd, uint32_t pos, uint8_t* buf, uint32_t bufSize,
                          uint32_t* recorded) {
  memset(buf, 0, bufSize);
  const uint32_t start = pos;
  uint32_t committed = pos;  // image position after the last event written
  uint32_t written = 0;
  int64_t last = -1;
  uint32_t carry = 0;  // delta time of skipped events
  int full = 0;
  while (pos < imageEnd) {
    uint32_t delta = 0;
    int n = ReadVarLen(image + pos, &delta, imageEnd - pos);
    if (n == 0 || pos + n >= imageEnd) break;
    uint32_t p = pos + n;
    uint8_t status = image[p];
    uint32_t consumed = 0;
    uint32_t size = kMevtHeadSize;
    uint32_t word = 0;
    const uint8_t* longData = nullptr;
    uint32_t longLen = 0;
    int skip = 0, end = 0;
    if (status == 0xF0 || status == 0xF7 || status == 0xFF) {
      uint32_t at = p + 1 + (status == 0xFF ? 1 : 0);
      uint32_t count = 0;
      int m = at < imageEnd ? ReadVarLen(image + at, &count, imageEnd - at) : 0;
      if (m == 0 || count > imageEnd - (at + m)) break;
      consumed = (at + m + count) - pos;
      if (status == 0xFF) {
        uint8_t type = image[p + 1];
        const uint8_t* d = image + at + m;
        if (type == 0x51 && count == 3) {
          word = kMevtTempo | uint32_t(d[0]) << 16 | uint32_t(d[1]) << 8 | d[2];
        } else if (type == 0x2F) {
          word = kMevtStreamEnd | kMevtCallback;
          end = 1;
        } else {
          skip = 1;
        }
      } else {
        // The long message carries the status byte and the data, not the count.
        longLen = 1 + count;
        size = kMevtHeadSize + ((longLen + 3) & ~3u);
        word = kMevtLong | longLen;
        longData = image + at + m;
        // A system-exclusive message larger than a whole buffer could never be
        // sent: it is dropped so that playback goes on.
        if (size > bufSize) skip = 1;
      }
    } else {
      uint32_t dataBytes = (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
      if (p + dataBytes >= imageEnd) break;
      word = status | uint32_t(image[p + 1]) << 8;
      if (dataBytes == 2) word |= uint32_t(image[p + 2]) << 16;
      consumed = n + 1 + dataBytes;
    }
    if (skip) {
      carry += delta;
      pos += consumed;
      continue;
    }
    if (written + size > bufSize) {
      full = 1;
      break;
    }
    uint8_t* ev = buf + written;
    PutLe32(ev, carry + delta);
    PutLe32(ev + 4, 0);
    PutLe32(ev + 8, word);
    if (longData) {
      ev[kMevtHeadSize] = status;
      memcpy(ev + kMevtHeadSize + 1, longData, longLen - 1);
    }
    carry = 0;
    last = written;
    written += size;
    pos += consumed;
    committed = pos;
    if (end) break;
  }
  // Skipped events at the end of a full buffer stay for the next one, so their
  // delta times are not lost.
  if (!full) committed = pos;
  if (last >= 0) {
    uint8_t* w = buf + last + 8;
    PutLe32(w, GetLe32(w) | kMevtCallback);
  }
  *recorded = written;
  return committed - start;
}
