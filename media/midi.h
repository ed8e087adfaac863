#pragma once
// Standard MIDI files: the header check, track parsing and the merge of all
// tracks into one time-ordered track (the "image", a format-0 file in memory),
// and the packing of that image into MIDI stream events. Portable; the Windows
// stream player (midi_stream_win.cpp) builds on it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Variable-length numbers of standard MIDI files (at most 4 bytes, 7 bits each).
// ReadVarLen answers the bytes used, 0 when all 4 (or all `avail`) bytes have
// the continuation bit set.
int ReadVarLen(const uint8_t* bytes, uint32_t* value, size_t avail = 4);
// Shortest form; 0 bytes for values above 0x0FFFFFFF.
int WriteVarLen(uint8_t* out, uint32_t value);

// Offsets in the image.
constexpr uint32_t kMidiImageFirstEvent = 22;
constexpr uint32_t kMidiStreamBufSize = 24000;

// Stream event words.
constexpr uint32_t kMevtCallback = 0x40000000;
constexpr uint32_t kMevtLong = 0x80000000;
constexpr uint32_t kMevtTempo = 0x01000000;
constexpr uint32_t kMevtStreamEnd = 0x00002FFF;
constexpr uint32_t kMevtHeadSize = 12;

class cMidiFile {
 public:
  std::string m_strFile;
  uint8_t* m_lpImage = nullptr;

  cMidiFile() = default;
  explicit cMidiFile(const char* file);
  virtual ~cMidiFile();
  cMidiFile(const cMidiFile&) = delete;
  cMidiFile& operator=(const cMidiFile&) = delete;

  // Reads, checks and merges the file; 0 leaves no image (the reason is logged).
  int LoadFile(const char* file);
  // Checks a whole file in memory and builds the image from it.
  int CheckHeader(const uint8_t* data, size_t size);

  // Bytes of the image (header and track); 0 without one.
  uint32_t ImageSize() const;
  uint32_t ImageEnd() const { return ImageSize(); }
  uint16_t TimeDivision() const;

 private:
  struct Event {
    uint64_t nTime;
    uint32_t nData;  // offset of the data bytes in the file
    uint32_t nLen;   // data bytes
    uint8_t nStatus;
  };
  int ReadTracks(const uint8_t* data, size_t size, std::vector<Event>& events);
  void MergeByTime(std::vector<Event>& events);
  int BuildImage(const uint8_t* data, const std::vector<Event>& events);
};

// Packs stream events from image position `pos` into `buf` (bufSize bytes).
// Answers the image bytes consumed; `*recorded` gets the bytes written to the
// buffer. The last event written carries the callback flag; the end of the
// track becomes the stream end event.
uint32_t FillStreamBuffer(const uint8_t* image, uint32_t imageEnd, uint32_t pos, uint8_t* buf, uint32_t bufSize,
                          uint32_t* recorded);
