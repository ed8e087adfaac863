/*
 * Keeps the editor's settings and window placements as versioned records. RegisterFields chooses
 * the fields that a given file version has, and Load then fills in or corrects what older files
 * lack. The windows are records of their own outside the field list, so Load, Save and the
 * comparison each handle them in a separate step after the main body.
 */
#include "datamodel/edit_config.h"

#include <climits>

#include "datamodel/project_paths.h"

namespace {
// Stands in until a provider is set: with INT32_MAX as the limit, ClampTo can only raise negative
// positions to 0.
void NoWorkArea(int32_t* width, int32_t* height) {
  *width = INT32_MAX;
  *height = INT32_MAX;
}
WorkAreaSizeFn g_WorkAreaSize = NoWorkArea;

int32_t ClampTo(int32_t v, int32_t hi) {
  if (v < 0) return 0;
  if (v > hi) return hi;
  return v;
}
}  // namespace

// Passing null brings back the unlimited default, so g_WorkAreaSize can be called without a check.
// Set the provider before loading, because positions are clamped only during Load.
void SetWorkAreaSizeProvider(WorkAreaSizeFn fn) { g_WorkAreaSize = fn ? fn : NoWorkArea; }

const char* const PaletteCopyNames[5] = {"上記ステージのパレットをそのまま使用", "データなし", "コモンパレットをコピー",
                                         "ステージパレットファイルからコピー", ""};

cWindowPos::cWindowPos() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cWindowPos::RegisterFields(uint32_t version) {
  ClearFields();
  if (version >= 72) AddField(&m_Saved);
  AddField(&m_X);
  AddField(&m_Y);
  AddField(&m_Width);
  AddField(&m_Height);
  if (version >= 122) AddField(&m_Visible);
}

void cWindowPos::SetDefault() {
  Clear();
  m_Visible = 1;
}

void cWindowPos::Set(int32_t x, int32_t y, int32_t width, int32_t height) {
  m_X = x;
  m_Y = y;
  m_Width = width;
  m_Height = height;
  m_Saved = 1;
}

void cWindowPos::Load(FILE* fp) {
  cSerialRecord::Load(fp);
  int32_t width = 0, height = 0;
  g_WorkAreaSize(&width, &height);
  // Only the corner is moved; the size stays as stored. With a work area 1920 wide, a stored x of
  // 3000 becomes 1920 and -50 becomes 0.
  m_X = ClampTo(m_X, width);
  m_Y = ClampTo(m_Y, height);
}

cEditConfig::cEditConfig() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cEditConfig::RegisterFields(uint32_t v) {
  ClearFields();
  if (v < 129) AddStringField(&m_strRetired128);
  if (v >= 73) AddStringField(&m_LastStage);
  if (v >= 288) {
    AddField(&m_StatusBarHeight);
    AddField(&m_ToolBarHeight);
  }
  if (v >= 130) {
    AddStringField(&m_NewStageTemplate);
    AddField(&m_NewStagePalette);
    AddStringField(&m_NewStagePalFile);
  }
  if (v >= 95) {
    AddField(&m_BlockSheetTab);
    AddField(&m_CharaSheetTab);
    AddField(&m_ItemSheetTab);
  }
  if (v >= 198) {
    AddField(&m_ResizeDirX);
    AddField(&m_ResizeDirY);
  }
  // An equality test, not a range: files of version 130 alone carry this string, and 129 and 131
  // do not.
  if (v == 130) AddStringField(&m_strRetired130);
  AddField(&m_EventEditPlaced);
  AddField(&m_EventEditBefore);
  AddField(&m_EventAutoNumber);
  AddField(&m_ConvUseTrans);
  AddField(&m_ConvTransIndex);
  if (v >= 87) {
    AddField(&m_ConvReplaceLine);
    AddField(&m_ConvLineFrom);
    AddField(&m_ConvLineTo);
  }
  AddField(&m_ConvOverwrite);
  AddStringField(&m_ConvOutPath);
}

void cEditConfig::SetDefault() {
  Clear();
  m_StatusBarHeight = 20;
  m_ToolBarHeight = 28;
  m_NewStageTemplate = kFirstStagePattern;
  m_NewStagePalette = 1;
  m_EventEditBefore = 1;
  m_EventAutoNumber = 1;
  m_ConvUseTrans = 1;
  m_ConvLineFrom = 1;
  m_ConvLineTo = 15;
  m_ConvOutPath = "bmp\\convert";
}

// The block window of each group leads: its visibility overwrites that of the character and item
// windows, whatever they held.
void cEditConfig::FixPaletteVisibility() {
  m_Windows[kWinCommonCharas].m_Visible = m_Windows[kWinCommonBlocks].m_Visible;
  m_Windows[kWinCommonItems].m_Visible = m_Windows[kWinCommonBlocks].m_Visible;
  m_Windows[kWinStageCharas].m_Visible = m_Windows[kWinStageBlocks].m_Visible;
  m_Windows[kWinStageItems].m_Visible = m_Windows[kWinStageBlocks].m_Visible;
}

void cEditConfig::Load(FILE* fp) {
  const uint32_t v = g_dwFileVersion;
  cSerialRecord::Load(fp);
  // Files before 130 have no window records, so reading them here would run past the body. For
  // such files the placements stay as they were.
  if (v >= 130)
    for (cWindowPos& w : m_Windows) w.Load(fp);
  if (v < 198) m_ResizeDirX = m_ResizeDirY = 0;
  if (v < 288) {
    m_StatusBarHeight = 20;
    m_ToolBarHeight = 28;
  }
  FixPaletteVisibility();
}

void cEditConfig::Save(FILE* fp) {
  FixPaletteVisibility();
  cSerialRecord::Save(fp);
  // Written without a version test, in index order, which is the order Load reads them back.
  // Changing kEditWindowCount therefore changes the file layout.
  for (cWindowPos& w : m_Windows) w.Save(fp);
}

bool cEditConfig::operator==(const cEditConfig& o) const {
  // IsEqual on the configuration does not cover the windows, hence the loop. Visibility is
  // compared as it stands, before FixPaletteVisibility has evened it out.
  if (!IsEqual(*this, o)) return false;
  for (int i = 0; i < kEditWindowCount; ++i)
    if (!IsEqual(m_Windows[i], o.m_Windows[i])) return false;
  return true;
}
