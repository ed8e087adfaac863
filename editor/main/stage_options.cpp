/*
 * Stores the two stage options and restarts the undo history when the count really changes.
 */
#include "editor/main/stage_options.h"

#include <algorithm>

#include "datamodel/stage.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_ports.h"
#include "foundation/msgbox.h"

void ApplyStageOptions(cStage& stage, int undoCount, int wheelDirection) {
  cEditHistory& h = g_EditHistory;
  const int old = stage.m_UndoCount;
  const int next = std::clamp(undoCount, 0, kMaxUndoCount);
  stage.m_UndoCount = next;
  stage.m_WheelDir = wheelDirection == 1 ? 1 : 0;
  h.m_bModified = 1;
  if (next == old) return;
  if (next > old) {
    // From 2 to 5 steps, with snapshots of s bytes, 6s must be free; otherwise the old count
    // returns, while the wheel direction stays changed.
    const int64_t s = kSnapshotBytesPerCell * stage.m_Pitch * stage.m_Height;
    if (EditorPorts().FreeMemory() < s * (next - old) * 2) {
      stage.m_UndoCount = old;
      ErrorBox("メモリ不足により、「元に戻せる回数」が変更できませんでした！");
      return;
    }
  }
  h.InitHistory(stage);
  h.View().RefreshUndoRedo();
}
