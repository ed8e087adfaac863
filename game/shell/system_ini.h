#pragma once
// System.ini: the player's display settings and the stage to play at once.
// The key names and their defaults are the project's (the key table of the
// System data), so an author can rename a key without a new program.
#include <cstdint>

#include "datamodel/system_data.h"

constexpr int kFreeStageSize = 260;

struct cSystemIni {
  int32_t m_nDirect3D = 0;  // 0 DirectDraw, 1 Direct3D, 2 or more: ask at start
  int32_t m_nWindowMode = 0;  // 0 full screen; 2 with Direct3D: resizable frame
  int32_t m_nBpp = 0;         // 0 automatic; after start-up the depth in use
  int32_t m_nVSync = 0;       // 2 or more automatic; after start-up the value in use
  int32_t m_nD3DFontCache = 0;
  int32_t m_nDDFontCache = 0;
  int32_t m_nDDVideoStretch = 0;
  int32_t m_nShowFps = 0;  // 0 none, 2 plain text, other: framed text
  int32_t m_nEnglish = 0;
  char m_szFreeStage[kFreeStageSize] = {};

  // The integer setting of key-table entry `key` (0-7 and English); null for
  // FreeStage and unknown entries.
  int32_t* IntSetting(int key);
};

extern cSystemIni g_SystemIni;

// Entries 0-7 take their default integers, FreeStage the default text of
// entry 8; English starts off whatever its entry says.
void SetSystemIniDefaults(cSystemIni* settings, const cCheckedVector<cSysIniKey>& keys);

// Reads key=value lines up to an "Exit" line. 0 when the file cannot be opened
// or ends before "Exit"; the settings read so far stay.
int ReadSystemIni(const char* fileName, cSystemIni* settings, const cCheckedVector<cSysIniKey>& keys);
// The same parser over bytes in memory (the file's whole contents).
int ParseSystemIni(const char* bytes, size_t size, cSystemIni* settings, const cCheckedVector<cSysIniKey>& keys);

// The standard string-to-integer rule on a value: leading white space, an
// optional sign, the leading digits; 0 without digits. Saturates at the 32-bit
// limits so that every build reads the same number.
int32_t IniValueToInt(const char* text);
