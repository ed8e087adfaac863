/*
 * Checks the conversion of paths to relative and absolute form against the current directory, read
 * at run time so that the expected strings fit wherever the test runs.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "foundation/path.h"
#include "foundation/win/path_win.h"

TEST(PathWinTest, RelativeAndAbsolutePaths) {
  char current[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, current);
  std::string cur = current;

  char rel[kMaxPath] = "data\\mapq\\a.mapq_776";
  EXPECT_EQ(MakeRelativePath(rel), 1);
  EXPECT_STREQ(rel, "data\\mapq\\a.mapq_776");

  std::string abs = cur + "\\data\\mapq\\a.mapq_776";
  EXPECT_EQ(MakeRelativePath(abs), 1);
  EXPECT_EQ(abs, ".\\data\\mapq\\a.mapq_776");

  // Another drive has no relative path: unchanged, 0.
  char drive = static_cast<char>(toupper(static_cast<unsigned char>(cur[0])));
  char other[kMaxPath];
  // The letter must differ from the current drive: on C: the path is Q:\x\y.txt, on Q: it is
  // R:\x\y.txt.
  snprintf(other, sizeof(other), "%c:\\x\\y.txt", drive == 'Q' ? 'R' : 'Q');
  std::string before = other;
  EXPECT_EQ(MakeRelativePath(other), 0);
  EXPECT_EQ(before, other);

  char full[kMaxPath] = "Report_Game.txt";
  EXPECT_EQ(MakeAbsolutePath(full), 1);
  EXPECT_EQ(std::string(full), cur + "\\Report_Game.txt");
  EXPECT_EQ(MakeAbsolutePath(full), 1);  // absolute paths stay
  EXPECT_EQ(std::string(full), cur + "\\Report_Game.txt");

  // 300 characters exceed MAX_PATH (260), and the call must report 0.
  std::string longPath(300, 'a');
  EXPECT_EQ(MakeAbsolutePath(longPath), 0);
}
