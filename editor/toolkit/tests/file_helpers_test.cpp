/*
 * Checks the helpers that cut a path after its last backslash, test its extension and join a
 * folder to a name. The cutting helpers rewrite their argument in place, so each case hands them
 * fresh copies of the path.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/toolkit/file_helpers.h"
#include "foundation/path.h"
#include "foundation/str.h"

TEST(FileHelpersTest, FolderAndFileNameParts) {
  // 表 is 0x95 0x5C: its second byte is no folder separator.
  struct {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"data\\mapq\\stage1.mapq_776", "data\\mapq\\", "stage1.mapq_776"},
      {"stage1.mapq_776", "", "stage1.mapq_776"},
      {"bmp\\表.bmp", "bmp\\", "表.bmp"},
      {"表\\a.bmp", "表\\", "a.bmp"},
      {"表", "", "表"},
      {"data\\", "data\\", ""},
      {"", "", ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.path);
    char buf[kMaxPath];
    strcpy(buf, c.path);
    GetFolderPart(buf);
    EXPECT_STREQ(buf, c.folder);
    std::string s = c.path;
    GetFolderPart(s);
    EXPECT_EQ(s, c.folder);
    cString name = c.path;
    GetFileNamePart(name);
    EXPECT_EQ(name, c.name);
  }
  // Nothing is compared here: the call only has to return when given a null pointer.
  GetFolderPart(static_cast<char*>(nullptr));
}

TEST(FileHelpersTest, ExtensionsCountLetterCase) {
  EXPECT_EQ(HasExtension("a.bmp", "bmp"), 1);
  EXPECT_EQ(HasExtension("bmp\\a.b.bmp", "bmp"), 1);
  EXPECT_EQ(HasExtension("a.BMP", "bmp"), 0);
  // The dot is required, so a name that merely ends in the same letters does not match.
  EXPECT_EQ(HasExtension("abmp", "bmp"), 0);
  EXPECT_EQ(HasExtension("data.bmp\\a", "bmp"), 0);
  EXPECT_EQ(HasExtension("a.", ""), 1);
  EXPECT_EQ(HasExtension(nullptr, "bmp"), 0);
}

TEST(FileHelpersTest, JoinedPathsFitAPathBuffer) {
  std::string out = "kept";
  EXPECT_EQ(JoinFolderPath(&out, "bmp\\convert", "a.bmp"), 1);
  EXPECT_EQ(out, "bmp\\convert\\a.bmp");
  std::string folder(250, 'f');
  // 250 + 1 separator + 8 = 259 characters still fit; a ninth character in the name makes 260,
  // which is refused and leaves the output untouched.
  EXPECT_EQ(JoinFolderPath(&out, folder.c_str(), "12345678"), 1);
  EXPECT_EQ(out.size(), 259u);
  out = "kept";
  EXPECT_EQ(JoinFolderPath(&out, folder.c_str(), "123456789"), 0);
  EXPECT_EQ(out, "kept");
}
