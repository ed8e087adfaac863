#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/file_io.h"
#include "foundation/record.h"
#include "foundation/safe_save.h"
#include "tools/testing/failed_questions.h"
#include "tools/testing/file_bytes.h"
#include "tools/testing/killed_save.h"

namespace {
int CountLines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}
}  // namespace

TEST(LogTest, TraceLogOffWritesNothingOnFirstWriteEmpties) {
  testing_util::WriteAll("trace.txt", testing_util::Bytes{'o', 'l', 'd', '\n'});
  SetLogFile(0, "trace.txt");
  EXPECT_EQ(WriteLog("x"), 0);
  EXPECT_EQ(WriteLogF("%d", 1), 0);
  EXPECT_EQ(testing_util::ReadText("trace.txt"), "old\n");
  SetLogFile(1, "trace.txt");
  WriteLog("one");
  WriteLogF("two %d", 2);
  SetLogFile(0, "trace.txt");
  std::string text = testing_util::ReadText("trace.txt");
  EXPECT_EQ(text.find("old"), std::string::npos);
  EXPECT_NE(text.find("one"), std::string::npos);
  EXPECT_NE(text.find("two 2"), std::string::npos);
}

// A report started anew is the last run's until its first line replaces it
// whole; a missing one starts empty. The new bytes of a replacement that a
// cut left beside an empty report stay there at the start.
TEST(LogTest, ReportLinesAndPercentSignsPassUnchanged) {
  DeleteFileAt("report.txt");
  testing_util::WriteAll("report.txt.tmp", testing_util::Bytes{'A', 'p', 'p', '\n'});
  ASSERT_EQ(InitReport("report.txt"), 1);
  EXPECT_EQ(FileExists("report.txt"), 1);
  EXPECT_EQ(testing_util::ReadAll("report.txt"), testing_util::Bytes{});
  EXPECT_EQ(testing_util::ReadText("report.txt.tmp"), "App\n");
  testing_util::WriteAll("report.txt", testing_util::Bytes{'x', '\n'});
  ASSERT_EQ(InitReport("report.txt"), 1);
  EXPECT_EQ(testing_util::ReadText("report.txt"), "x\n");
  WriteReport("App : ver %s", "776");
  EXPECT_EQ(testing_util::ReadText("report.txt"), "App : ver 776\n");
  WriteReportAndLog("%s", "100%d");
  std::string text = testing_util::ReadText("report.txt");
  EXPECT_EQ(text, "App : ver 776\n100%d\n");
  EXPECT_FALSE(FileExists("report.txt.tmp"));
  // The combined writers cut their text at 1023 bytes, never overrun; a
  // report line alone is written whole.
  WriteReportAndLog("%s", std::string(3000, 'z').c_str());
  text = testing_util::ReadText("report.txt");
  EXPECT_NE(text.find(std::string(1023, 'z')), std::string::npos);
  EXPECT_EQ(text.find(std::string(1024, 'z')), std::string::npos);
  WriteReport("%s!", std::string(3000, 'y').c_str());
  text = testing_util::ReadText("report.txt");
  EXPECT_NE(text.find(std::string(3000, 'y') + "!\n"), std::string::npos);
}

// A slow block keeps its place while later lines are written after it, and
// a waiter returns once another thread has filled it in.
TEST(LogTest, AHeldBlockLandsInItsPlaceBeforeLaterLines) {
  ASSERT_EQ(InitReport("report_place.txt"), 1);
  WriteReport("App");
  HoldReportPlace();
  WriteReport("later");
  WriteReportAndLog("last");
  std::thread filler([] { FillReportPlace("OS : x\nCPU : y\n"); });
  WaitForReportPlace();
  filler.join();
  EXPECT_EQ(testing_util::ReadText("report_place.txt"), "App\nOS : x\nCPU : y\nlater\nlast\n");
  // Filled once: a second fill has no place.
  FillReportPlace("again\n");
  WriteReport("end");
  EXPECT_EQ(testing_util::ReadText("report_place.txt"), "App\nOS : x\nCPU : y\nlater\nlast\nend\n");
  // A report started anew drops the place of the old one.
  HoldReportPlace();
  ASSERT_EQ(InitReport("report_place.txt"), 1);
  WaitForReportPlace();
  FillReportPlace("old\n");
  WriteReport("new");
  EXPECT_EQ(testing_util::ReadText("report_place.txt"), "new\n");
  // A place held before the first line is the report's start: the block
  // replaces the last run's report as a first line would.
  ASSERT_EQ(InitReport("report_place.txt"), 1);
  HoldReportPlace();
  FillReportPlace("OS : x\n");
  WriteReport("later");
  EXPECT_EQ(testing_util::ReadText("report_place.txt"), "OS : x\nlater\n");
  ASSERT_EQ(InitReport("report_place.txt"), 1);
  HoldReportPlace();
  WriteReport("App");
  FillReportPlace("OS : x\n");
  EXPECT_EQ(testing_util::ReadText("report_place.txt"), "OS : x\nApp\n");
}

// A line whose place in the report cannot be reached (the end, or a held
// block's place, could not be found or moved to) is not written there: written
// where the stream stood, it would overwrite the first lines. Every line the
// report had stays, in order; a held block goes where the report ends.
TEST(LogTest, AReportWhoseEndCannotBeReachedKeepsItsLines) {
  const std::vector<std::string> order = {"first line", "OS : x", "second", "third", "fourth"};
  testing_util::ForEachFailedCall(CALL_SEEK, EIO, [&](const cFileFaults& faults) {
    ASSERT_EQ(InitReport("report_seek.txt"), 1);
    WriteReport("first line");
    SetFileFaults(&faults);
    HoldReportPlace();
    WriteReport("second");
    WriteReportAndLog("third");
    FillReportPlace("OS : x\n");
    AppendReportText("fourth\n");
    SetFileFaults(nullptr);
    const std::string text = testing_util::ReadText("report_seek.txt");
    std::istringstream lines(text);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], "first line") << text;
    // The block may have gone where the report ended.
    std::vector<std::string> expected = order, atEnd = order;
    atEnd.erase(atEnd.begin() + 1);
    atEnd.insert(atEnd.end() - 1, "OS : x");
    const auto within = [&](const std::vector<std::string>& all) {
      size_t at = 0;
      for (const std::string& line : got) {
        while (at < all.size() && all[at] != line) ++at;
        if (at == all.size()) return false;
        ++at;
      }
      return true;
    };
    EXPECT_TRUE(within(expected) || within(atEnd)) << text;
  });
}

#ifndef _WIN32
// The program may end while its system lines go into their place (the
// filling thread is waited for only a while at exit): at whichever step of
// the filling it ends, the report holds every line it had, in order, each
// whole, with the block or without; so it does when the report holds more
// after the place than the C library's buffer takes at once.
TEST(LogTest, AFillingCutOffAtAnyStepLosesNoLineOfTheReport) {
  for (int later : {2, 700}) {
    SCOPED_TRACE(later);
    std::string before = "App\n", filled = "App\nOS : x\nCPU : y\n";
    for (int i = 0; i < later; ++i) {
      const std::string line = "later line " + std::to_string(i) + "\n";
      before += line;
      filled += line;
    }
    int code = 1;
    for (int step = 0; code != 0; ++step) {
      ASSERT_LT(step, 1000) << "the filling never ends";
      ASSERT_EQ(InitReport("report_cut.txt"), 1);
      WriteReport("App");
      HoldReportPlace();
      for (int i = 0; i < later; ++i) WriteReport("later line %d", i);
      code = testing_util::SaveKilledAtStep(step, [] {
        FillReportPlace("OS : x\nCPU : y\n");
        return 1;
      });
      ASSERT_TRUE(code == 0 || code == kKilledByFileFaults) << code;
      const std::string text = testing_util::ReadText("report_cut.txt");
      EXPECT_TRUE(text == before || text == filled) << "cut at step " << step << " (exit " << code << "):\n"
                                                    << text.substr(0, 300);
      FillReportPlace("");  // the place this process still holds
    }
    EXPECT_TRUE(testing_util::ReadText("report_cut.txt") == filled);
  }
  // A report that cannot be replaced takes the block in place, and the first
  // line of a run over the last run's report; so does one whose new bytes
  // could not be put on the disk: moved over the report, they would leave it
  // empty after a power cut, as the move may reach the disk before them. In
  // place, the report stays the file it was.
  cFileFaults noMove, noCommit;
  noMove.bFailMove = true;
  noCommit.bFailCommit = true;
  for (const cFileFaults* faults : {&noMove, &noCommit}) {
    SCOPED_TRACE(faults == &noMove ? "no move" : "no flush to the disk");
    testing_util::WriteAll("report_cut.txt", testing_util::Bytes(5000, 'o'));
    ASSERT_EQ(InitReport("report_cut.txt"), 1);
    DeleteFileAt("report_cut_link.txt");
    ASSERT_EQ(link("report_cut.txt", "report_cut_link.txt"), 0);
    SetFileFaults(faults);
    WriteReport("App");
    SetFileFaults(nullptr);
    EXPECT_EQ(testing_util::ReadText("report_cut.txt"), "App\n");
    HoldReportPlace();
    WriteReport("later");
    SetFileFaults(faults);
    FillReportPlace("OS : x\n");
    SetFileFaults(nullptr);
    EXPECT_EQ(testing_util::ReadText("report_cut.txt"), "App\nOS : x\nlater\n");
    EXPECT_EQ(IsSameFile("report_cut.txt", "report_cut_link.txt"), 1);
    EXPECT_FALSE(FileExists("report_cut.txt.tmp"));
  }
}

// A start that ends at any step, before its first line, while the place of
// its machine description is open, as it is filled or after lines that came
// after it: the report is the last run's, whole, or the lines of this run so
// far, never empty and never a line's part.
TEST(LogTest, AStartCutOffAtAnyStepLeavesTheLastReportOrTheNewLines) {
  const std::string last = "the last run\n" + std::string(5000, 'o') + "\n";
  const std::vector<std::string> states = {last,
                                           "App\n",
                                           "App\nlater\n",
                                           "App\nOS : x\nCPU : y\nlater\n",
                                           "App\nOS : x\nCPU : y\nlater\nafter the block\n",
                                           "App\nOS : x\nCPU : y\nlater\nafter the block\nlast\n"};
  int code = 1;
  size_t reached = 0;
  for (int step = 0; code != 0; ++step) {
    ASSERT_LT(step, 1000) << "the start never ends";
    testing_util::WriteAll("report_start.txt", testing_util::Bytes(last.begin(), last.end()));
    code = testing_util::SaveKilledAtStep(step, [] {
      if (!InitReport("report_start.txt")) return 0;
      WriteReport("App");
      HoldReportPlace();
      WriteReport("later");
      FillReportPlace("OS : x\nCPU : y\n");
      WriteReportAndLog("after the block");
      WriteReport("last");
      return 1;
    });
    ASSERT_TRUE(code == 0 || code == kKilledByFileFaults) << code;
    const std::string text = testing_util::ReadText("report_start.txt");
    const auto at = std::find(states.begin(), states.end(), text);
    ASSERT_NE(at, states.end()) << "cut at step " << step << " (exit " << code << "):\n" << text.substr(0, 300);
    // Later steps never find an earlier state.
    EXPECT_GE(static_cast<size_t>(at - states.begin()), reached) << "step " << step;
    reached = static_cast<size_t>(at - states.begin());
  }
  EXPECT_EQ(reached, states.size() - 1);
}

#endif

// Run by scripts/power-cut-run: reports of the last run on a disk of their
// own, each started anew and cut at another moment, then a file saved beside
// them, as the game saves its options, whose flush to the disk takes the
// reports' moves and sizes there too; the check on a copy of the disk taken at
// once, as a power cut leaves it.
TEST(PowerCut, AReportWrittenBeforeTheCutIsWholeAfterIt) {
  const char* disk = getenv("TESSALY_POWER_CUT");
  const char* phase = getenv("TESSALY_POWER_CUT_PHASE");
  if (!disk || !phase) GTEST_SKIP() << "needs a disk of its own: scripts/power-cut-run";
  struct cCut {
    const char* lpName;
    void (*Run)();
    const char* lpAfter;
  };
  const cCut cuts[] = {
      // The block filled in, and lines after it (a setting decided at the title).
      {"Report_Game.txt",
       [] {
         WriteReport("App");
         HoldReportPlace();
         WriteReport("later");
         FillReportPlace("OS : x\n");
         WriteReport("after the block");
         WriteReportAndLog("Option.dat : not written");
       },
       "App\nOS : x\nlater\nafter the block\nOption.dat : not written\n"},
      // Within the start: the machine description still being gathered.
      {"Report_Editor.txt",
       [] {
         WriteReport("App");
         HoldReportPlace();
         WriteReport("later");
       },
       "App\nlater\n"},
      // Before the start's first line.
      {"Report_Begun.txt", [] {}, "the last run\n"},
  };
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(disk);
  for (const cCut& cut : cuts) {
    SCOPED_TRACE(cut.lpName);
    if (std::string(phase) == "old") {
      ASSERT_EQ(InitReport(cut.lpName), 1);
      WriteReport("the last run");
    } else if (std::string(phase) == "save") {
      ASSERT_EQ(InitReport(cut.lpName), 1);
      cut.Run();
    } else {
      EXPECT_EQ(testing_util::ReadText(cut.lpName), cut.lpAfter);
    }
  }
  if (std::string(phase) == "save") {
    const auto anyFile = [](const char*) { return LOAD_WHOLE; };
    const auto write = [](FILE* fp) { return fputs("option", fp) >= 0 ? 1 : 0; };
    ASSERT_EQ(SaveFileSafely("Option.dat", anyFile, write), 1);
  }
  std::filesystem::current_path(old);
}

TEST(LogTest, BoxIsShownEvenWhenTheReportIsGone) {
  static std::string s_shown;
  SetMessageBoxHandler([](const char* text, const char*, unsigned) {
    s_shown = text;
    return 1;
  });
  ASSERT_EQ(InitReport("gone.txt"), 1);
  DeleteFileAt("gone.txt");
  EXPECT_EQ(WriteReportLogAndBox("failed %d", 3), 0);
  EXPECT_EQ(s_shown, "failed 3");
  SetMessageBoxHandler(nullptr);
}

TEST(LogTest, LinesFromManyThreadsNeverInterleaveOrGetLost) {
  ASSERT_EQ(InitReport("threads.txt"), 1);
  SetLogFile(1, "threads_trace.txt");
  const int kThreads = 8, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) WriteReportAndLog("thread %d line %d %s", t, i, std::string(60, 'a' + t).c_str());
    });
  for (auto& th : threads) th.join();
  SetLogFile(0, "threads_trace.txt");
  for (const char* path : {"threads.txt", "threads_trace.txt"}) {
    std::string text = testing_util::ReadText(path);
    EXPECT_EQ(CountLines(text), kThreads * kLines) << path;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();  // text mode on Windows
      int t = -1, i = -1;
      ASSERT_EQ(sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
      EXPECT_EQ(line.substr(line.size() - 60), std::string(60, 'a' + t));
      start = end + 1;
    }
  }
}
