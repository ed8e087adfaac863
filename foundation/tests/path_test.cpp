/*
 * Exercises the path helpers on literal backslash paths, through both character buffers and
 * std::string, and the search for numbered files on real files in a scratch directory. A return of
 * 1 means the helper found what it needed, and 0 that it did not. The last test builds up its
 * directory step by step, so each expectation there depends on the files written before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/file_io.h"
#include "foundation/path.h"
#include "tools/testing/file_bytes.h"

TEST(PathTest, ExtensionsAreLookedForInTheFileNameOnly) {
  struct Case {
    const char* path;
    const char* ext;
    int result;
    const char* out;
  } cases[] = {
      {"data\\mapq\\a.mapq_775", "mapq", 1, "data\\mapq\\a.mapq"},
      {"data.old\\stage", "mapq", 0, "data.old\\stage"},
      {"data.old\\stage.x", "y", 1, "data.old\\stage.y"},
      {"a.b.c", nullptr, 1, "a.b"},
      {"noext", nullptr, 0, "noext"},
      {"ソ.txt", "dat", 1, "ソ.dat"},
  };
  for (const Case& c : cases) {
    char out[kMaxPath];
    EXPECT_EQ(ChangeExtension(out, c.path, c.ext), c.result) << c.path;
    EXPECT_STREQ(out, c.out) << c.path;
  }
  std::string p = "data.old\\stage";
  EXPECT_EQ(RemoveExtension(p), 0);
  EXPECT_EQ(p, "data.old\\stage");
  char buf[kMaxPath] = "bgm\\title.ogg";
  EXPECT_EQ(RemoveExtension(buf), 1);
  EXPECT_STREQ(buf, "bgm\\title");
  char ext[kMaxPath];
  EXPECT_EQ(GetExtension(ext, "a\\b.recq_776"), 1);
  EXPECT_STREQ(ext, "recq_776");
  // The buffer still holds "recq_776", so this also shows that a failed lookup empties it.
  EXPECT_EQ(GetExtension(ext, "a.b\\c"), 0);
  EXPECT_STREQ(ext, "");
}

TEST(PathTest, FileNamePartSkipsTrailBytes) {
  char buf[kMaxPath] = "data\\ソ\\表.bmp";  // both characters end in a 0x5C byte
  // A bytewise search for the last 0x5C would stop inside 表 and leave ".bmp".
  GetFileNamePart(buf);
  EXPECT_STREQ(buf, "表.bmp");
  std::string s = "plain";
  GetFileNamePart(s);
  EXPECT_EQ(s, "plain");
  // Only the backslash separates: a slash is part of the name.
  s = "data\\a/b.bmp";
  GetFileNamePart(s);
  EXPECT_EQ(s, "a/b.bmp");
}

TEST(PathTest, InsertNumberSuffix) {
  char out[kMaxPath];
  EXPECT_EQ(InsertNumberSuffix(out, "user_data\\rank.dat", 0, 7), 1);
  EXPECT_STREQ(out, "user_data\\rank_07.dat");
  // The only dot belongs to the folder, so the path is copied over the earlier result without a
  // number.
  EXPECT_EQ(InsertNumberSuffix(out, "folder.x\\name", 1, 2), 0);
  EXPECT_STREQ(out, "folder.x\\name");
}

TEST(PathTest, FindNewestNumberedFilePicksTheHighestVersion) {
  std::string dir = testing_util::ScratchDir("newest");
  std::string base = dir + "\\Stage1";
  char out[kMaxPath] = "untouched";
  EXPECT_EQ(FindNewestNumberedFile(out, (base + ".mapq_776").c_str(), "mapq"), 0);
  EXPECT_STREQ(out, "untouched");

  // Number 000 counts as a version, distinct from finding nothing.
  testing_util::WriteAll(base + ".mapq_000", {});
  EXPECT_EQ(FindNewestNumberedFile(out, (base + ".mapq").c_str(), "mapq"), 1);
  EXPECT_EQ(std::string(out), base + ".mapq_000");

  testing_util::WriteAll(base + ".mapq_775", {});
  testing_util::WriteAll(base + ".mapq_776", {});
  // 999 is the highest number here, but under another extension, so 776 must win.
  testing_util::WriteAll(base + ".recq_999", {});
  EXPECT_EQ(FindNewestNumberedFile(out, (base + ".mapq_775").c_str(), "mapq"), 1);
  EXPECT_EQ(std::string(out), base + ".mapq_776");

  // A folder of that name counts too.
  MakeFolder((base + ".mapq_777").c_str());
  std::string s;
  EXPECT_EQ(FindNewestNumberedFile(s, base.c_str(), "mapq"), 0);  // no dot: the name stays
  // The extension given in the path is replaced by the one asked for, so ".x" still finds the mapq
  // entries.
  EXPECT_EQ(FindNewestNumberedFile(s, (base + ".x").c_str(), "mapq"), 1);
  EXPECT_EQ(s, base + ".mapq_777");
}
