#pragma once
// The Ogg Vorbis player object of "Vox.dll". The game loads the library at run
// time and asks its entry "CreateVox" for players. Each operation takes the
// object first and its arguments on the stack, removed by the callee (the
// table order is the library's contract: slots 0-4 and 9 are what the music
// manager calls; 5-8 are ours, for tools and tests).
#include <cstdint>

#ifdef _WIN32
#define VOXAPI __stdcall
#else
#define VOXAPI
#endif

class IVoxPlayer {
 public:
  // Slot 0: true (non-zero low byte) when the file can be played.
  virtual int32_t VOXAPI Open(const char* lpszPath) = 0;
  virtual void VOXAPI Play() = 0;                       // 1
  virtual void VOXAPI Stop() = 0;                       // 2
  virtual void VOXAPI Reset() = 0;                      // 3: closes the file
  virtual void VOXAPI SetLoop(int32_t nCount) = 0;      // 4: kVoxLoopForever or repeats after the first play
  virtual int32_t VOXAPI IsPlaying() = 0;               // 5
  virtual int32_t VOXAPI GetLoopsDone() = 0;            // 6: restarts from the beginning so far
  virtual uint32_t VOXAPI GetFramesWritten() = 0;       // 7: sample frames handed to the device
  virtual void VOXAPI SetVolume(int32_t nVolume) = 0;   // 8: hundredths of a decibel, -10000..0
  virtual void VOXAPI Destroy() = 0;                    // 9: the object is gone afterwards

 protected:
  ~IVoxPlayer() = default;
};

constexpr int32_t kVoxLoopForever = 0x7FFFFFFF;

typedef IVoxPlayer*(VOXAPI* LPCREATEVOX)();
