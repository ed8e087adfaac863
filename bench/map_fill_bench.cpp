// The stage map's fill on the largest stage: an open 512 x 512 block layer
// filled with one block from a corner, and with a 3 x 2 stamp (the goal is
// 50 ms each); the walk keeps its own stack, so no depth bounds it.
#include <algorithm>
#include <cstdio>

#include "bench/bench_util.h"
#include "datamodel/globals.h"
#include "editor/main/edit_history.h"
#include "editor/main/map_edit.h"

namespace {
int Fill(int stampWidth, int stampHeight) {
  cEditHistory& h = g_EditHistory;
  h.m_nStampWidth = stampWidth;
  h.m_nStampHeight = stampHeight;
  h.m_PenBlock.clear();
  for (int i = 0; i < stampWidth * stampHeight; ++i) {
    cEdBlock b;
    b.m_GraphicNo = static_cast<int16_t>(1 + i);
    b.m_Name = "ブロック";
    h.m_PenBlock.push_back(b);
  }
  int filled = 0;
  double best = 1e300;
  for (int run = 0; run < 5; ++run) {
    for (cEdBlock& b : Stage.m_BlockGrid) b.SetDefault();
    const double t0 = NowMs();
    filled = FillArea(Stage, h, LAYER_BLOCK, 0, 0);
    best = std::min(best, NowMs() - t0);
  }
  printf("fill of the open 512 x 512 block layer, %d x %d stamp: %d cells, %.1f ms\n", stampWidth, stampHeight,
         filled, best);
  return filled;
}
}  // namespace

int main() {
  Stage.Clear();
  if (!Stage.SetSize(512, 512, 0, 0)) {
    printf("stage size refused\n");
    return 1;
  }
  Stage.Normalize();
  const int a = Fill(1, 1);
  const int b = Fill(3, 2);
  return a == 512 * 512 && b == 512 * 512 ? 0 : 1;
}
