#pragma once
// The rule of the stage options dialog (195): the undo count and the mouse
// wheel's direction of the open stage.
class cStage;

enum eStageOptionIds {
  IDC_SO_UNDO_COUNT = 1036,
  IDC_SO_UNDO_SPIN = 1037,
  IDC_SO_WHEEL = 1288,
};
constexpr int kMaxUndoCount = 9;

// OK: both values into the stage, which counts as modified. A higher undo
// count needs two snapshots per added step in free memory; without it the
// count stays and the author is told. A changed count restarts the undo
// history (earlier steps are lost).
void ApplyStageOptions(cStage& stage, int undoCount, int wheelDirection);
