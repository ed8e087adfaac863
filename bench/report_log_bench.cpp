// What the report log costs a program: its start over the report of the last
// run (InitReport and the version line), one line added to a report of the
// size a start leaves (the machine description, the display lines), a burst
// of lines (a list of damaged stages, a damaged file's bounds errors), and the
// block filled into its place. Run on the disk of the build folder: every
// line is put on the disk, so the figures are those of that disk.
#include <cstdio>
#include <string>

#include "bench/bench_util.h"
#include "foundation/file_io.h"
#include "foundation/log.h"

namespace {
const char kReport[] = "bench_report.txt";

// A report as a start leaves it: the version line, the machine description
// and the display lines of the Direct3D back end.
void StartedReport() {
  InitReport(kReport);
  WriteReport("App : ver %s", "776");
  std::string block;
  for (int i = 0; i < 120; ++i) block += "TextureMaxSize : (" + std::to_string(i) + ",8192) D3DCAPS 00000000 00000000\n";
  AppendReportText(block);
}
}  // namespace

int main() {
  StartedReport();
  const double start = BestMs(9, [] {
    InitReport(kReport);
    WriteReport("App : ver %s", "776");
  });
  printf("start over the last report (InitReport, first line): %.3f ms\n", start);

  StartedReport();
  const int kLines = 100;
  const double lines = BestMs(3, [&] {
    for (int i = 0; i < kLines; ++i) WriteReport("VSync : %d", i);
  });
  printf("one line added to a started report: %.3f ms (%d lines: %.1f ms)\n", lines / kLines, kLines, lines);

  StartedReport();
  const int kBurst = 1000;
  const double burst = BestMs(1, [&] {
    for (int i = 0; i < kBurst; ++i) WriteReportAndLog("err V[%d] ( %d , %d )", i, 100, 4);
  });
  printf("a burst of %d lines: %.1f ms\n", kBurst, burst);

  const double fill = BestMs(9, [] {
    InitReport(kReport);
    WriteReport("App : ver %s", "776");
    HoldReportPlace();
    for (int i = 0; i < 10; ++i) WriteReport("later %d", i);
    FillReportPlace("OS : x\nCPU : y\nMem Total : 1.000MB\n");
  });
  printf("start, a held place, 10 lines and the block: %.3f ms\n", fill);
  DeleteFileAt(kReport);
  return 0;
}
