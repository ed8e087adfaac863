#pragma once
// The rule of the new stage dialog (247): a new, untitled stage from a
// template stage file and a choice of stage palette, the three settings kept
// in the editor configuration.
#include "editor/toolkit/enable_rules.h"

class cEditConfig;

enum eNewStageIds {
  IDC_NS_TEMPLATE = 1247,
  IDC_NS_TEMPLATE_BROWSE = 1248,
  IDC_NS_PALETTE = 1310,
  IDC_NS_PALETTE_FILE = 1311,
  IDC_NS_PALETTE_BROWSE = 1312,
};

// Palette choices (PaletteCopyNames).
enum eNewStagePalette {
  NEWPAL_TEMPLATE = 0,  // the template's own stage palette
  NEWPAL_EMPTY = 1,     // one default entry per kind
  NEWPAL_COMMON = 2,    // a copy of the common palette, entry i inheriting from common entry i
  NEWPAL_FILE = 3,      // read from a stage palette file
};

// Only the file choice needs the palette file's path and its "参照".
constexpr ENABLERULE kNewStageRules[2] = {
    {IDC_NS_PALETTE_FILE, IDC_NS_PALETTE, NEWPAL_FILE, 0, 0},
    {IDC_NS_PALETTE_BROWSE, IDC_NS_PALETTE, NEWPAL_FILE, 0, 0},
};

// Makes the stage from the configuration's template path (empty: a cleared
// 20 x 15 stage; else the newest numbered version of that file), palette
// choice and palette file, and makes it the open, untitled stage. The
// template and the palette are read into a stage of their own: a file that is
// missing or cannot be read whole is named in an error box (once the wait
// window has closed) and leaves the open stage, its history and the editor as
// they were (0). 1 when the new stage
// replaced the open one; its history is empty then.
int MakeNewStage(const cEditConfig& config);

// The question before an open stage is discarded; 1 to go on.
int ConfirmDiscardStage();
