#pragma once
// Reading PCM .wav files for the sound-effect layer. Portable: the RIFF walk
// reads through foundation/file_io, so the loader is tested natively too.
#include <cstdint>

// The "fmt " chunk as stored (the WAVEFORMATEX layout, 18 bytes, no padding).
#pragma pack(push, 1)
struct WAVEFMT {
  uint16_t wFormatTag;
  uint16_t nChannels;
  uint32_t nSamplesPerSec;
  uint32_t nAvgBytesPerSec;
  uint16_t nBlockAlign;
  uint16_t wBitsPerSample;
  uint16_t cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFMT) == 18, "fmt chunk layout");

constexpr uint16_t kWaveFormatPcm = 1;
// A larger "fmt " chunk is an extended format this layer cannot play.
constexpr uint32_t kMaxFmtChunk = 18;

struct WAVEDATA {
  WAVEFMT Format;      // zero-padded when the chunk is shorter than 18 bytes
  uint8_t* lpData;     // heap (FreeWave)
  uint32_t dwDataSize; // bytes
};

// Loads the format and the whole "data" chunk. 0 on failure; the user-facing
// refusals are written to the report and trace logs with the path.
int DS_LoadWave(const char* path, WAVEDATA* wd);
void FreeWave(WAVEDATA* wd);
