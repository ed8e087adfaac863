#pragma once
// The null back end of the media layer: the drawing, effect, font, sound and
// music declarations of media/*_base.h implemented without a screen or a sound
// card, for headless play in the native build, its sanitizers and fuzzers.
//
// Records behave as on the real layers (sizes read from the bitmap files, a
// missing file fails with the real loader's code and log line, bLost set by a
// restore after a loss); fades take the real number of steps; nothing is drawn
// or heard. Every drawing, text, sound and music call is counted by kind, and
// recorded in g_NullLog while a test switches m_bRecord on.
#include <cstdint>
#include <string>
#include <vector>

#include "media/draw_base.h"

enum eNullCallKind {
  NULLCALL_BLIT = 0,  // DDBlt, DDBltEx and their tinted twins
  NULLCALL_FILL,      // fills, pixels, circles
  NULLCALL_EFFECT,    // effect blits, frames, numbers, colour changes
  NULLCALL_TEXT,      // cFont::Draw, debug text
  NULLCALL_PALETTE,   // palette set on the screen
  NULLCALL_SOUND,     // DS_Play
  NULLCALL_MUSIC,     // an Ogg or MIDI file started
  NULLCALL_BOX,       // DDMesBox
  NULLCALL_BATCH,     // DDBeginBatch (value: sorted by texture) and DDEndBatch
  NULLCALL_KINDS
};

// One call as the caller made it (rectangles before any clipping; the target
// as passed, also while the virtual back buffer takes the drawing).
struct NULLCALL {
  int nKind;
  const char* lpszFunc;  // "DDBltEx", "DDFillRect", "cFont::Draw", "DS_Play", ...
  const DDSURFACEDATA* lpDst;
  int x, y, w, h;
  const DDSURFACEDATA* lpSrc;
  int sx, sy, sw, sh;
  uint32_t dwValue;     // blit flags, colour, sound table index, loop switch
  std::string strText;  // text drawn, file played, box text
};

class cNullLog {
 public:
  int m_bRecord = 0;
  std::vector<NULLCALL> m_Calls;
  int m_nCount[NULLCALL_KINDS] = {};

  // Forgets the recorded calls and the counts.
  void Clear();
  int Count(int nKind) const { return nKind >= 0 && nKind < NULLCALL_KINDS ? m_nCount[nKind] : 0; }
  // The recorded calls of one function, in call order.
  std::vector<NULLCALL> Calls(const char* lpszFunc) const;
  // Safe from any thread (sounds are played from two).
  void Add(const NULLCALL& call);
};

extern cNullLog g_NullLog;

// What the speakers play now.
struct NULLMUSIC {
  int nKind;  // 0 nothing, 1 Ogg, 2 MIDI
  int nChannel;
  int bLoop;
  std::string strFile;
};
extern NULLMUSIC g_NullMusic;

// A display change behind the game's back: on Direct3D the device is lost
// (DDFlip answers 0 until DDRestoreSurface resets it); on DirectDraw every
// surface is lost (DDRestore restores the surface table).
void NullLoseDevice();
