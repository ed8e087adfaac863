// The stage editor's undo history on the largest stage: a 512 x 512 stage
// with a block in every cell, undo count 3. What setting up the history
// costs, what one snapshot of the block layer and one undo of it take (the
// goal is 50 ms each), the first snapshot of a slot (which makes the slot's
// records), and the memory of a history whose slots are all in use.
#include <cstdio>

#include "bench/bench_util.h"
#include "datamodel/globals.h"
#include "editor/main/edit_history.h"

int main() {
  const cMemory start = ProcessMemory();
  Stage.Clear();
  if (!Stage.SetSize(512, 512, 0, 0)) {
    printf("stage size refused\n");
    return 1;
  }
  Stage.Normalize();
  for (int32_t y = 0; y < Stage.m_Height; ++y)
    for (int32_t x = 0; x < Stage.m_Width; ++x) {
      cEdBlock& b = Stage.m_BlockGrid.At(Stage.CellIndex(x, y));
      b.m_GraphicNo = static_cast<int16_t>(1 + (x + y) % 100);
      b.m_Name = "ブロック";
    }
  Stage.m_UndoCount = 3;
  const cMemory filled = ProcessMemory();
  printf("stage 512 x 512 full of blocks: %.0f MB\n", filled.dCurrent - start.dCurrent);

  cEditHistory& h = g_EditHistory;
  const double t0 = NowMs();
  const int kept = h.InitHistory(Stage);
  const double initMs = NowMs() - t0;
  const cMemory ready = ProcessMemory();
  printf("InitHistory (undo count %d): %.1f ms, history %.0f MB, peak %.0f MB\n", kept, initMs,
         ready.dCurrent - filled.dCurrent, ready.dPeak);

  const double first = NowMs();
  h.PushUndo(Stage, UNDO_BLOCKS);
  printf("first snapshot of the block layer (the slot's records made): %.1f ms\n", NowMs() - first);
  for (int i = 0; i < 3; ++i) h.PushUndo(Stage, UNDO_BLOCKS);
  const double pushMs = BestMs(9, [&] { h.PushUndo(Stage, UNDO_BLOCKS); });
  printf("snapshot of the block layer: %.1f ms\n", pushMs);

  double undoMs = 1e300;
  for (int i = 0; i < 9; ++i) {
    h.PushUndo(Stage, UNDO_BLOCKS);
    const double t = NowMs();
    if (!h.Undo(Stage)) {
      printf("undo found nothing\n");
      return 1;
    }
    undoMs = std::min(undoMs, NowMs() - t);
  }
  printf("undo of the block layer: %.1f ms\n", undoMs);
  // Every undo and redo slot holding the block layer.
  for (int i = 0; i < 3; ++i) h.Undo(Stage);
  const cMemory full = ProcessMemory();
  printf("all six block slots in use: history %.0f MB, peak %.0f MB\n", full.dCurrent - filled.dCurrent, full.dPeak);
  return 0;
}
