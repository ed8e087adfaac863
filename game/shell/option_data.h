#pragma once
// The player's settings (user_data\Option.dat): menu colour variant, music
// switch, sound-effect volume step, kind of ranking entry and the fixed
// ranking name.
#include <cstdint>

#include "foundation/record.h"
#include "foundation/str.h"

// Kinds of ranking entry: manual (F3 on the clear screen) or automatic, with
// the name typed in the name dialog or the fixed name.
enum eRankingEntryKind {
  RANKENTRY_MANUAL_TYPED = 0,
  RANKENTRY_MANUAL_FIXED = 1,
  RANKENTRY_AUTO_TYPED = 2,
  RANKENTRY_AUTO_FIXED = 3,
};

constexpr int kMenuColorCount = 24;  // palette variants 0-23
constexpr int kSeLevelCount = 11;    // volume steps 0-10
constexpr int kRankingNameChars = 3;

class cOptionData : public cSerialRecord {
 public:
  int32_t m_nMenuColor = 0;
  int32_t m_bBgm = 1;
  int32_t m_nSeLevel = 7;
  int32_t m_nRankingEntryKind = 0;
  cString m_strRankingName;

  cOptionData();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
  // Every value into its range; a name longer than three characters keeps its
  // first three (a double-byte character counts one).
  void Normalize();
};

extern cOptionData g_OptionData;

extern const char* const kOptionDataPath;  // "user_data\\Option.dat"

// Reads the file into the record; a missing file leaves the defaults. The
// values read are brought into their ranges. 1 when the file was read. A
// file that is there but could not be read leaves the record as it was and
// is told to the player: the game runs on what the record holds, and the
// file is written only by a change made in the options scene.
int LoadOptionData(cOptionData& data, const char* path);
// The saves of one visit to the options scene, as a value is decided and as
// the scene is left: written, unless the file could not be read
// (LoadOptionData) and the player changed nothing since the scene was
// entered. A failure is told once for the same options: a save of them
// that fails again (leaving the scene after the value's save failed) only
// goes to the report.
class cOptionSceneSaves {
 public:
  void Enter(const cOptionData& options);
  // 1 when written or not to be written.
  int Save(cOptionData& data, const char* path);

 private:
  cOptionData m_Entered;
  cOptionData m_Refused;  // the options of the last save, when it failed
  bool m_bRefused = false;
};

// A name cut to at most `chars` characters of Shift-JIS text (a double-byte
// character counts one); the ranking name and the name dialog use it.
cString CutToChars(const char* text, int chars);
