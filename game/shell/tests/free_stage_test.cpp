/*
 * Checks how the stage to play at once is chosen, from the command line and from the files on
 * disk. Both functions under test rewrite m_szFreeStage in place and return 1 when they have
 * settled on a stage. A refused command line keeps the earlier setting, whereas a stage that
 * cannot be found clears it. Only the last test touches the disk, in a scratch directory.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/file_io.h"
#include "game/shell/free_stage.h"
#include "tools/testing/file_bytes.h"

namespace {

TEST(FreeStage, CommandLineReplacesTheSetting) {
  struct Case {
    const char* line;
    int replaced;
    const char* stage;
  } cases[] = {
      {"", 0, "old"},
      {"data\\mapq\\a.mapq_776", 1, "data\\mapq\\a.mapq_776"},
      // A path with spaces arrives quoted; one pair of quotes goes.
      {"\"data\\mapq\\my stage.mapq_776\"", 1, "data\\mapq\\my stage.mapq_776"},
      {"\"\"x\"\"", 1, "\"x\""},
      {"\"", 1, "\""},
      {"\"a", 1, "\"a"},
  };
  for (const Case& c : cases) {
    cSystemIni ini;
    // Each case starts from a known setting, so the empty line can show that it was left alone.
    strcpy(ini.m_szFreeStage, "old");
    EXPECT_EQ(c.replaced, ApplyCommandLine(&ini, c.line)) << c.line;
    EXPECT_STREQ(c.stage, ini.m_szFreeStage) << c.line;
  }
}

TEST(FreeStage, OverlongCommandLineIsRefused) {
  cSystemIni ini;
  strcpy(ini.m_szFreeStage, "old");
  const std::string line(400, 'x');
  EXPECT_EQ(0, ApplyCommandLine(&ini, line.c_str()));
  EXPECT_STREQ("old", ini.m_szFreeStage);
  // The quotes do not count against the buffer.
  const std::string fits = "\"" + std::string(259, 'y') + "\"";
  // The line is 261 characters long, but the 259 left without quotes fill the 260-byte buffer
  // exactly with their terminating zero.
  EXPECT_EQ(1, ApplyCommandLine(&ini, fits.c_str()));
  EXPECT_EQ(std::string(259, 'y'), ini.m_szFreeStage);
}

TEST(FreeStage, NewestVersionOfTheStageIsPlayed) {
  const std::string dir = testing_util::ScratchDir("free_stage");
  // The highest number is neither the first nor the last file written, so choosing by write order
  // would fail.
  for (const char* v : {"_770", "_776", "_003"})
    testing_util::WriteAll(dir + "\\s.mapq" + v, testing_util::Bytes{1});
  cSystemIni ini;
  snprintf(ini.m_szFreeStage, sizeof(ini.m_szFreeStage), "%s\\s.mapq_003", dir.c_str());
  EXPECT_EQ(1, ResolveFreeStage(&ini));
  EXPECT_EQ(dir + "\\s.mapq_776", ini.m_szFreeStage);

  // A name without any numbered version is taken as it is.
  testing_util::WriteAll(dir + "\\plain.stage", testing_util::Bytes{1});
  // Only a whole file name counts: plain.stage exists, but plain alone finds nothing.
  snprintf(ini.m_szFreeStage, sizeof(ini.m_szFreeStage), "%s\\plain", dir.c_str());
  EXPECT_EQ(0, ResolveFreeStage(&ini));
  EXPECT_STREQ("", ini.m_szFreeStage);

  snprintf(ini.m_szFreeStage, sizeof(ini.m_szFreeStage), "%s\\plain.stage", dir.c_str());
  EXPECT_EQ(1, ResolveFreeStage(&ini));
  EXPECT_EQ(dir + "\\plain.stage", ini.m_szFreeStage);

  // A missing stage leaves an empty setting: the game starts at the title.
  snprintf(ini.m_szFreeStage, sizeof(ini.m_szFreeStage), "%s\\gone.mapq_776", dir.c_str());
  EXPECT_EQ(0, ResolveFreeStage(&ini));
  EXPECT_STREQ("", ini.m_szFreeStage);
}

}  // namespace
