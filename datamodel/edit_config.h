#pragma once
// The editor's own working state between runs (e_data\EditConfig.dat).
#include <cstdint>
#include <cstdio>

#include "foundation/record.h"
#include "foundation/str.h"

// The size of the screen's work area, supplied by the program (the portable
// records cannot ask the system). Without it placements are only kept from
// going negative.
typedef void (*WorkAreaSizeFn)(int32_t* width, int32_t* height);
void SetWorkAreaSizeProvider(WorkAreaSizeFn fn);

class cWindowPos : public cSerialRecord {
 public:
  int32_t m_Saved = 0;  // 1 once the window has stored its placement
  int32_t m_X = 0;
  int32_t m_Y = 0;
  int32_t m_Width = 0;
  int32_t m_Height = 0;
  int32_t m_Visible = 1;

  cWindowPos();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Set(int32_t x, int32_t y, int32_t width, int32_t height);
  // Reads the body, then pulls a placement saved on a larger screen back
  // into this one.
  void Load(FILE* fp) override;
};

constexpr int kEditWindowCount = 11;
// Indices into cEditConfig::m_Windows.
enum eEditWindow {
  kWinMain = 0,
  kWinCommonBlocks = 1,
  kWinStageBlocks = 2,
  kWinCommonCharas = 3,
  kWinStageCharas = 4,
  kWinCommonItems = 5,
  kWinStageItems = 6,
  kWinCharaGroups = 7,
  kWinWorldMap = 8,
  kWinWorldChips = 9,
  kWinWorldEvents = 10,
};

class cEditConfig : public cSerialRecord {
 public:
  cString m_LastStage;
  int32_t m_StatusBarHeight = 20;
  int32_t m_ToolBarHeight = 28;
  cString m_NewStageTemplate;
  int32_t m_NewStagePalette = 1;  // PaletteCopyNames
  cString m_NewStagePalFile;
  int32_t m_BlockSheetTab = 0;
  int32_t m_CharaSheetTab = 0;
  int32_t m_ItemSheetTab = 0;
  int32_t m_ResizeDirX = 0;
  int32_t m_ResizeDirY = 0;
  int32_t m_EventEditPlaced = 0;
  int32_t m_EventEditBefore = 1;
  int32_t m_EventAutoNumber = 1;
  int32_t m_ConvUseTrans = 1;
  int32_t m_ConvTransIndex = 0;
  int32_t m_ConvReplaceLine = 0;
  int32_t m_ConvLineFrom = 1;
  int32_t m_ConvLineTo = 15;
  int32_t m_ConvOverwrite = 0;
  cString m_ConvOutPath;
  cWindowPos m_Windows[kEditWindowCount];

  cEditConfig();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
  // The three common palette windows share one visibility, the three stage
  // palette windows another.
  void FixPaletteVisibility();

  bool operator==(const cEditConfig& o) const;
  bool operator!=(const cEditConfig& o) const { return !(*this == o); }

 private:
  cString m_strRetired128;  // files older than 129
  cString m_strRetired130;  // files of 130 only
};

extern const char* const PaletteCopyNames[5];
