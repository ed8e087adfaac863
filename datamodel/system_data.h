#pragma once
// System data: the project-wide settings of the finished game, its fixed
// texts, menus, lives and rankings, system sounds and music, the keys of the
// game's settings file and the compatibility switches (data\System.dat).
#include <cstdint>
#include <cstdio>

#include "foundation/checked.h"
#include "foundation/record.h"
#include "foundation/str.h"

// One menu entry of the game.
class cCmd : public cSerialRecord {
 public:
  int32_t m_Enabled = 1;
  cString m_Text;

  cCmd();
  cCmd(int32_t enabled, const char* text);
  void RegisterFields(uint32_t version) override;
  void SetDefault();

  // Entries of a menu list that are shown.
  static int CountEnabled(const cCheckedVector<cCmd>& list);
  // Position in the list (the command number) of the n-th shown entry; 0,
  // after a debug box, when no shown entry has that row.
  static int GetCmdNum(int n, const cCheckedVector<cCmd>& list);
};

// One item of the status window.
class cStatusItem : public cSerialRecord {
 public:
  int32_t m_Show = 0;
  int32_t m_ShowSymbol = 0;
  cString m_Label;
  int32_t m_Digits = 0;
  int32_t m_ShowNumber = 0;  // stored from 204; older files show the number
  int32_t m_BarLimit = 0;    // stored from 587
  int32_t m_BarUnit = 0;     // 0 points, 1 percent

  cStatusItem();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;
  // 1 when a bar's value is at or below this item's limit (in percent of the
  // maximum with the percent unit), where the bar changes its colour.
  int AtOrBelowLimit(int value, int maximum) const;
};

constexpr int kRankItems = 5;  // score, time left, clear time, HP left, SP left

class cRankSetting : public cSerialRecord {
 public:
  int32_t m_Enabled = 0;
  cCheckedVector<uint8_t> m_Items;

  cRankSetting();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
};

// A key of the game's settings file with its default value.
class cSysIniKey : public cSerialRecord {
 public:
  int32_t m_Kind = 0;  // 0 number, 1 text
  cString m_Key;
  int32_t m_IntDefault = 0;
  cString m_TextDefault;

  cSysIniKey();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void SetNumber(const char* key, int32_t value);
  void SetText(const char* key, const char* value);
};

// Fixed lengths of the lists; later code indexes them up to these.
constexpr int kStockItemCount = 25;
constexpr int kStatusItemCount = 5;
constexpr int kPlayModeCount = 4;  // story, challenge, free, and one kept at its defaults
constexpr int kTermCount = 29;
constexpr int kSystemSoundCount = 17;
constexpr int kSystemBgmCount = 4;  // title, story, challenge, options
constexpr int kTitleMenuCount = 7;
constexpr int kMapMenuCount = 4;
constexpr int kOptionMenuCount = 6;
constexpr int kRankKindCount = 4;
constexpr int kIniKeyCount = 10;

// Indices into m_IniKeys.
enum eIniKey {
  kIniDirect3D = 0,
  kIniWindowMode,
  kIniBpp,
  kIniVSync,
  kIniD3DFontCache,
  kIniDDFontCache,
  kIniDDVideoStretch,
  kIniShowFps,
  kIniFreeStage,
  kIniEnglish,
};

class cSystemData : public cSerialRecord {
 public:
  cString m_GameTitle;

  int32_t m_ClearBonusLife = 0;
  int32_t m_ScorePerLife = 100;
  int32_t m_HidePlacedOnPause = 1;
  int32_t m_UseSymbols = 0;
  int32_t m_Font = 60;
  int32_t m_EvenPitch = 0;
  int32_t m_TestFlowsAlways = 0;
  int32_t m_AllowReplaySave = 1;
  int32_t m_TitleImage = 1;
  int32_t m_StoryShareLives = 1;
  int32_t m_StoryMapOnDeath = 1;
  int32_t m_StoryLivesOnMap = 1;
  int32_t m_ChallengeWorlds = 40;
  int32_t m_ChallengeAllWorlds = 1;
  int32_t m_StoryShowHigh = 1;
  int32_t m_StoryShowTotal = 1;
  int32_t m_StoryResetVars = 1;
  int32_t m_StoryRetry = 1;
  int32_t m_ChallengeShowHigh = 1;
  int32_t m_ChallengeShowTotal = 1;
  int32_t m_ChallengeResetVars = 1;
  int32_t m_ChallengeRetry = 1;
  int32_t m_FreeResetVars = 1;
  int32_t m_TestResetVars = 0;
  int32_t m_BitmapFormat = 0;
  uint8_t m_TransR = 0;
  uint8_t m_TransG = 0;
  uint8_t m_TransB = 0;
  int32_t m_CompatAutoScroll = 0;
  int32_t m_CompatGiantFlyer = 0;
  int32_t m_DeathEffectByCommand = 0;
  int32_t m_InvincibleEffect = 0;
  int32_t m_InvincibleSpeed = 16;
  int32_t m_ColorAnim8Bit = 0;
  int32_t m_StoryMapReturn = 1;
  int32_t m_CompatFlowCheck = 0;
  int32_t m_CompatThunderShot = 0;
  int32_t m_CompatBlockSummon = 0;
  int32_t m_CompatKeyCond = 0;
  int32_t m_CompatBlockRide = 0;
  int32_t m_CompatNegativeSpeed = 0;
  int32_t m_Reserved696 = 0;
  int32_t m_CompatPreStartFlows = 0;
  int32_t m_CompatInputWarp = 0;
  int32_t m_CompatChargeAngle = 0;
  int32_t m_CompatDistanceCond = 0;
  int32_t m_CompatFlowRepeat = 0;
  int32_t m_CompatComputerJump = 0;
  int32_t m_CompatCodeOperator = 0;
  int32_t m_CompatDamageTiming = 0;
  int32_t m_CompatNoEffectShot = 0;
  int32_t m_CompatRelativeMove = 0;
  int32_t m_CompatMoveLock = 0;
  int32_t m_D3DFullDepth = 0;
  int32_t m_DDFullDepth = 2;

  cCheckedVector<uint8_t> m_StockItems;
  cCheckedVector<uint8_t> m_StockReset;
  cCheckedVector<cStatusItem> m_StatusItems;
  cCheckedVector<int32_t> m_InitialLives;
  cCheckedVector<int32_t> m_InfiniteLives;
  cCheckedVector<cRankSetting> m_Rankings;
  cCheckedVector<cString> m_Terms;
  cCheckedVector<cString> m_SystemSounds;
  cCheckedVector<int32_t> m_SystemBgm;
  cCheckedVector<uint8_t> m_BgmLoop;
  cCheckedVector<cCmd> m_TitleMenu;
  cCheckedVector<cCmd> m_MapMenu;
  cCheckedVector<cCmd> m_OptionMenu;
  cCheckedVector<cString> m_RankKindNames;
  cCheckedVector<cSysIniKey> m_IniKeys;

  cSystemData();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
  // Music entries that name no record of the Bgm table become 0.
  void FixBgm();
  // The conversions of files older than the current version, in order.
  void Upgrade(uint32_t version);
  // Every list to its fixed length: missing entries get their defaults.
  void FixListLengths();

  bool operator==(const cSystemData& o) const;
  bool operator!=(const cSystemData& o) const { return !(*this == o); }

 private:
  int32_t m_nRetired221 = 0;  // stored only by versions 221..259
};

extern cSystemData g_SystemData;

// A compatibility switch and the editor's label for it.
struct cCompatSwitch {
  int32_t cSystemData::*lpMember;
  const char* lpLabel;
};
constexpr int kCompatSwitchCount = 19;
extern const cCompatSwitch CompatSwitches[kCompatSwitchCount];

// Default texts and labels, each list closed by an empty string.
extern const char* const DefaultTerms[kTermCount + 1];
extern const char* const TermGroupNames[kTermCount + 1];
extern const char* const StockItemNames[kStockItemCount + 1];
extern const char* const SystemSoundNames[kSystemSoundCount + 1];
extern const char* const GamePlayModeNames[kPlayModeCount];
extern const char* const SystemBgmSceneNames[kSystemBgmCount + 1];
extern const char* const DefaultRankKindNames[kRankKindCount + 1];
extern const char* const IniKeyLabels[kIniKeyCount + 1];

constexpr int kFontNameCount = 122;
extern const char* const FontNames[kFontNameCount + 1];
extern const char* const BitmapFormatNames[3];
extern const char* const DDDepthNames[4];
extern const char* const D3DDepthNames[3];
