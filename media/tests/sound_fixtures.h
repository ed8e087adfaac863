#pragma once
// Hand-made sound files for the tests: WAV files with chosen chunks and
// standard MIDI files built from event bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/log.h"
#include "tools/testing/file_bytes.h"

namespace sound_fixture {

using testing_util::Bytes;

inline void PutId(Bytes& b, const char* id) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(id[i]));
}

struct WavShape {
  uint16_t tag = 1;
  uint16_t channels = 2;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  uint32_t fmtSize = 18;         // bytes of the "fmt " chunk
  uint32_t frames = 2205;        // 0.1 s
  bool withData = true;
  std::string junkBefore;        // an extra chunk (odd sizes are padded)
};

// A tone ramp, so that played data is not silence.
inline Bytes MakeWav(const WavShape& s) {
  Bytes fmt;
  uint16_t align = static_cast<uint16_t>(s.channels * s.bits / 8);
  testing_util::PutU16(fmt, s.tag);
  testing_util::PutU16(fmt, s.channels);
  testing_util::PutU32(fmt, s.rate);
  testing_util::PutU32(fmt, s.rate * align);
  testing_util::PutU16(fmt, align);
  testing_util::PutU16(fmt, s.bits);
  fmt.resize(s.fmtSize, 0);
  Bytes body;
  PutId(body, "WAVE");
  if (!s.junkBefore.empty()) {
    PutId(body, "LIST");
    testing_util::PutU32(body, static_cast<uint32_t>(s.junkBefore.size()));
    body.insert(body.end(), s.junkBefore.begin(), s.junkBefore.end());
    if (s.junkBefore.size() & 1) body.push_back(0);
  }
  PutId(body, "fmt ");
  testing_util::PutU32(body, s.fmtSize);
  body.insert(body.end(), fmt.begin(), fmt.end());
  if (s.withData) {
    uint32_t bytes = s.frames * align;
    PutId(body, "data");
    testing_util::PutU32(body, bytes);
    for (uint32_t i = 0; i < bytes; ++i) body.push_back(static_cast<uint8_t>((i * 7) & 0xFF));
  }
  Bytes out;
  PutId(out, "RIFF");
  testing_util::PutU32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

inline void PutBe32(Bytes& b, uint32_t v) {
  for (int i = 3; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A standard MIDI file: header of the given format and division, then one
// "MTrk" chunk per track holding the given event bytes as they stand.
inline Bytes MakeMidi(uint16_t format, const std::vector<Bytes>& tracks, uint16_t division = 96,
                      uint32_t headerLen = 6) {
  Bytes b;
  PutId(b, "MThd");
  PutBe32(b, headerLen);
  b.push_back(static_cast<uint8_t>(format >> 8));
  b.push_back(static_cast<uint8_t>(format));
  b.push_back(static_cast<uint8_t>(tracks.size() >> 8));
  b.push_back(static_cast<uint8_t>(tracks.size()));
  b.push_back(static_cast<uint8_t>(division >> 8));
  b.push_back(static_cast<uint8_t>(division));
  for (uint32_t i = 6; i < headerLen; ++i) b.push_back(0);
  for (const Bytes& t : tracks) {
    PutId(b, "MTrk");
    PutBe32(b, static_cast<uint32_t>(t.size()));
    b.insert(b.end(), t.begin(), t.end());
  }
  return b;
}

// Starts an empty report log at `path` and answers what it holds later (a
// report started over an old one holds the old lines until its first).
struct ReportCapture {
  std::string path;
  explicit ReportCapture(const std::string& p) : path(p) {
    DeleteFileAt(path.c_str());
    InitReport(path.c_str());
  }
  std::string Text() const { return testing_util::ReadText(path); }
};

}  // namespace sound_fixture
