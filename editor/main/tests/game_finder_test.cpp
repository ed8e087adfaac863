// Finding the game program of a test play.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/main/game_finder.h"
#include "editor/main/tests/editor_test_util.h"
#include "foundation/path.h"
#include "tools/testing/file_bytes.h"

using namespace editor_test;

namespace {

// Programs are tried in list order and the whole text must match, case included: "GAMEX" and
// "game" both fail. Two programs carry "GAME" in the first case, and the earlier one wins.
TEST(GameFinder, TheFirstProgramWhoseStringOneIsExactlyGame) {
  cEditorFixture f("finder_auto");
  struct Case {
    std::vector<cString> programs;
    std::map<std::string, std::u16string> strings;
    const char* want;
  } cases[] = {
      {{"Editor.exe", "GameX.exe", "Play.exe", "Other.exe"},
       {{"GameX.exe", u"GAMEX"}, {"Play.exe", u"GAME"}, {"Other.exe", u"GAME"}},
       "Play.exe"},
      {{"Editor.exe", "GameX.exe"}, {{"GameX.exe", u"GAMEX"}, {"Editor.exe", u"game"}}, ""},
      {{}, {}, ""},
  };
  for (const Case& c : cases) {
    Ports().programs = c.programs;
    Ports().strings = c.strings;
    char path[kMaxPath];
    // The buffer is filled without a terminator, so an empty path after a failed search shows that
    // the function wrote it.
    memset(path, 'x', sizeof(path));
    EXPECT_EQ(FindGameProgram(path), c.want[0] ? 1 : 0);
    EXPECT_STREQ(path, c.want);
  }
}

TEST(GameFinder, TheProjectOptionsPathWhenItExists) {
  cEditorFixture f("finder_set");
  // With the automatic search off, Play.exe is passed over although its string would match; a set
  // path that does not exist gives no program and an empty path.
  PrjOption.m_AutoFindGame = 0;
  Ports().programs = {"Play.exe"};
  Ports().strings = {{"Play.exe", u"GAME"}};
  char path[kMaxPath];
  PrjOption.m_GamePath = "tools\\MyGame.exe";
  EXPECT_EQ(FindGameProgram(path), 0);
  EXPECT_STREQ(path, "");
  PrjOption.m_GamePath = "MyGame.exe";
  // The name is relative to the fixture's project folder, the current directory. Two bytes are
  // enough, as the file only has to exist.
  ASSERT_TRUE(testing_util::WriteAll("MyGame.exe", {'M', 'Z'}));
  EXPECT_EQ(FindGameProgram(path), 1);
  EXPECT_STREQ(path, "MyGame.exe");
  PrjOption.m_GamePath = "data";  // a folder is no program
  EXPECT_EQ(FindGameProgram(path), 0);
}

}  // namespace

namespace {

// Each entry is a length word followed by that many characters, so reaching an entry means
// stepping over those before it. Entry 3 has its length at word 7, after 1 + 5 + 1 words.
TEST(GameFinder, StringTableEntriesAreCountedTexts) {
  // Entries 0 empty, 1 "GAME", 2 empty, 3 "AB".
  const uint16_t block[] = {0, 4, 'G', 'A', 'M', 'E', 0, 2, 'A', 'B'};
  const size_t words = sizeof(block) / sizeof(block[0]);
  struct Case {
    // The size counts 16-bit words, not bytes. The text of entry 1 fills words 2 to 5, so a block
    // of five words cuts it and gives no string.
    size_t words;
    int entry;
    const char16_t* want;  // null: no string
  } cases[] = {
      {words, 1, u"GAME"}, {words, 3, u"AB"}, {words, 0, nullptr}, {words, 2, nullptr},
      {words, 4, nullptr},  // past the block's end
      {5, 1, nullptr},      // a text cut by the block's end
      {words, 16, nullptr}, {words, -1, nullptr},
  };
  for (const Case& c : cases) {
    std::u16string text;
    EXPECT_EQ(ReadStringTableEntry(block, c.words, c.entry, &text), c.want ? 1 : 0) << c.entry;
    if (c.want) {
      EXPECT_EQ(text, c.want);
    }
  }
}

}  // namespace
