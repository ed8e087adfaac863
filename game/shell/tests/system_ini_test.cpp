/*
 * Checks the reading of System.ini, from the parser on text in memory up to the file reader. A
 * record is first filled with the defaults of a key table, and the parser then overwrites only
 * what it finds, so a line it ignores shows as an unchanged default. The same table must serve
 * both steps, since it supplies the key names as well as the defaults. Reading succeeds at an Exit
 * line, a NUL byte or the line limit, and fails when the text simply runs out. The last test makes
 * memory fail at one allocation after another.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>

#include "datamodel/system_data.h"
#include "game/shell/system_ini.h"
#include "tools/testing/failing_new.h"
#include "tools/testing/file_bytes.h"
#include "tools/testing/open_files.h"

namespace {

// The key table of a new project.
const cCheckedVector<cSysIniKey>& Keys() {
  // Static because the function returns a reference into it; it is built once, on the first call.
  static cSystemData s_System;
  return s_System.m_IniKeys;
}

cSystemIni Defaults() {
  cSystemIni ini;
  SetSystemIniDefaults(&ini, Keys());
  return ini;
}

// One text with the result and fields expected after parsing it over the defaults. A field the
// text does not set therefore carries its default, such as 2 for direct3D.
struct IniCase {
  // Also becomes the end of the googletest name, so it must be unique and made of letters, digits
  // or underscores.
  const char* name;
  // A std::string, not a C string, since two cases hold a NUL byte and need an explicit length:
  // "English=1" and its NUL make 10 bytes.
  std::string text;
  int result;
  int direct3D, windowMode, bpp, vsync, showFps, english;
  const char* freeStage;
};

class SystemIniFiles : public testing::TestWithParam<IniCase> {};

TEST_P(SystemIniFiles, ReadsAsTheGameDoes) {
  const IniCase& c = GetParam();
  cSystemIni ini = Defaults();
  // The length is passed along with the pointer, so the parser sees the bytes after a NUL as part
  // of the text and has to stop at the NUL by itself.
  EXPECT_EQ(c.result, ParseSystemIni(c.text.data(), c.text.size(), &ini, Keys()));
  EXPECT_EQ(c.direct3D, ini.m_nDirect3D);
  EXPECT_EQ(c.windowMode, ini.m_nWindowMode);
  EXPECT_EQ(c.bpp, ini.m_nBpp);
  EXPECT_EQ(c.vsync, ini.m_nVSync);
  EXPECT_EQ(c.showFps, ini.m_nShowFps);
  EXPECT_EQ(c.english, ini.m_nEnglish);
  EXPECT_STREQ(c.freeStage, ini.m_szFreeStage);
}

// Defaults of a new project: Direct3D 2, WindowMode 0, Bpp 0, VSync 2, ShowFps 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemIniFiles,
    testing::Values(
        IniCase{"ExitWithoutNewlineFails", "WindowMode=1\nExit", 0, 2, 1, 0, 2, 1, 0, ""},
        IniCase{"ExitLf", "WindowMode=1\nExit\n", 1, 2, 1, 0, 2, 1, 0, ""},
        IniCase{"ExitCrLf", "WindowMode=1\r\nBpp=32\r\nExit\r\n", 1, 2, 1, 32, 2, 1, 0, ""},
        IniCase{"CommentAfterValue", "Bpp=16 //c\nExit\n", 1, 2, 0, 16, 2, 1, 0, ""},
        IniCase{"SpaceAfterEqualsIsEmpty", "Bpp= 16\nExit\n", 1, 2, 0, 0, 2, 1, 0, ""},
        IniCase{"KeysAreCaseSensitive", "bpp=16\nwindowmode=1\nExit\n", 1, 2, 0, 0, 2, 1, 0, ""},
        IniCase{"BlanksInKeyDropped", " Window Mode \t=1\nExit\n", 1, 2, 1, 0, 2, 1, 0, ""},
        IniCase{"UnknownKeyIgnored", "Colour=3\nShowFps=2\nExit\n", 1, 2, 0, 0, 2, 2, 0, ""},
        IniCase{"NegativeAndSigned", "Direct3D=-1\nVSync=+1\nExit\n", 1, -1, 0, 0, 1, 1, 0, ""},
        IniCase{"NoDigitsIsZero", "ShowFps=x\nExit\n", 1, 2, 0, 0, 2, 0, 0, ""},
        IniCase{"NulEndsSuccessfully", std::string("English=1\n\0ignored", 19), 1, 2, 0, 0, 2, 1, 1, ""},
        IniCase{"NulInValueEnds", std::string("English=1\0", 10), 1, 2, 0, 0, 2, 1, 1, ""},
        IniCase{"EmptyFileFails", "", 0, 2, 0, 0, 2, 1, 0, ""},
        IniCase{"OneCharStageIgnored", "FreeStage=a\nExit\n", 1, 2, 0, 0, 2, 1, 0, ""},
        IniCase{"StageTaken", "FreeStage=data\\mapq\\s.mapq_776\nExit\n", 1, 2, 0, 0, 2, 1, 0,
                "data\\mapq\\s.mapq_776"},
        // The carriage return stays in a text value; the number stops at it.
        IniCase{"CrStaysInStage", "FreeStage=ab\r\nBpp=16\r\nExit\r\n", 1, 2, 0, 16, 2, 1, 0, "ab\r"},
        IniCase{"LineAfterSlashIsOwnLine", "Bpp=16/\nExit\n", 1, 2, 0, 16, 2, 1, 0, ""},
        IniCase{"HugeNumberSaturates", "Bpp=99999999999\nExit\n", 1, 2, 0, 2147483647, 2, 1, 0, ""}),
    [](const testing::TestParamInfo<IniCase>& i) { return std::string(i.param.name); });

TEST(SystemIni, StageNameTooLongKeepsThePreviousOne) {
  cSystemIni ini = Defaults();
  // The second name has 300 characters, more than the field takes. It is dropped whole and not cut
  // short, the value from the line before stays, and the parse still succeeds.
  std::string text = "FreeStage=ab\nFreeStage=" + std::string(300, 'x') + "\nExit\n";
  EXPECT_EQ(1, ParseSystemIni(text.data(), text.size(), &ini, Keys()));
  EXPECT_STREQ("ab", ini.m_szFreeStage);
}

TEST(SystemIni, OverlongKeyStaysInsideItsBuffer) {
  cSystemIni ini = Defaults();
  // After 5000 characters of key the parser must still find the end of that line: the Bpp line
  // that follows is read as its own and gives 8.
  std::string text = std::string(5000, 'K') + "=1\nBpp=8\nExit\n";
  EXPECT_EQ(1, ParseSystemIni(text.data(), text.size(), &ini, Keys()));
  EXPECT_EQ(8, ini.m_nBpp);
}

TEST(SystemIni, TenThousandLinesWithoutExitSucceed) {
  cSystemIni ini = Defaults();
  std::string text;
  // These 10001 lines use up the parser's line limit before the Bpp line comes. Reaching the limit
  // counts as success even though no Exit was seen.
  for (int i = 0; i < 10001; ++i) text += "x\n";
  text += "Bpp=16\n";
  EXPECT_EQ(1, ParseSystemIni(text.data(), text.size(), &ini, Keys()));
  EXPECT_EQ(0, ini.m_nBpp);  // never reached
}

TEST(SystemIni, KeyNamesComeFromTheProject) {
  cSystemData system;
  // Renames one key in the table. Depth=16 is then taken and Bpp=32 is an unknown key; if the old
  // name still matched, the later line would win and the value would be 32.
  system.m_IniKeys.At(kIniBpp).m_Key = "Depth";
  cSystemIni ini;
  SetSystemIniDefaults(&ini, system.m_IniKeys);
  const std::string text = "Depth=16\nBpp=32\nExit\n";
  ParseSystemIni(text.data(), text.size(), &ini, system.m_IniKeys);
  EXPECT_EQ(16, ini.m_nBpp);
}

TEST(SystemIni, DefaultsIgnoreTheEnglishEntry) {
  cSystemData system;
  system.m_IniKeys.At(kIniEnglish).m_IntDefault = 1;
  system.m_IniKeys.At(kIniFreeStage).m_TextDefault = "data\\mapq\\a.mapq";
  cSystemIni ini;
  // A value that is neither the table's 1 nor the expected 0 shows that the defaults really write
  // the field instead of leaving it as it was.
  ini.m_nEnglish = 5;
  SetSystemIniDefaults(&ini, system.m_IniKeys);
  EXPECT_EQ(0, ini.m_nEnglish);
  EXPECT_STREQ("data\\mapq\\a.mapq", ini.m_szFreeStage);
  EXPECT_EQ(2, ini.m_nDirect3D);
  EXPECT_EQ(1, ini.m_nDDFontCache);
}

// A missing file answers 0 and a readable one passes its text to the parser, whose settings land
// in the same record.
TEST(SystemIni, FileMissingOrPresent) {
  const std::string dir = testing_util::ScratchDir("system_ini");
  cSystemIni ini = Defaults();
  EXPECT_EQ(0, ReadSystemIni((dir + "\\none.ini").c_str(), &ini, Keys()));
  const std::string text = "WindowMode=1\r\nExit\r\n";
  testing_util::WriteAll(dir + "\\System.ini", testing_util::Bytes(text.begin(), text.end()));
  EXPECT_EQ(1, ReadSystemIni((dir + "\\System.ini").c_str(), &ini, Keys()));
  EXPECT_EQ(1, ini.m_nWindowMode);
}

}  // namespace

namespace {
// Memory that runs out while System.ini is read leaves the file closed and
// the read failed (the game then goes on with the defaults).
TEST(SystemIniFile, AReadOutOfMemoryLeavesTheFileClosed) {
  const char* path = "system_ini_memory.ini";
  // Longer than one block of the read, so that the text grows more than once.
  const std::string text = "Bpp=16\n" + std::string(9000, ' ') + "\nExit\n";
  bool failed = true;
  // Run n lets allocation n fail. The loop goes on until a run ends with no failure, which means n
  // has passed the last allocation of the read, so each of them has failed once by then. The bound
  // of 1000 stops a reader that keeps asking for memory.
  for (uint64_t n = 1; failed && n < 1000; ++n) {
    SCOPED_TRACE(testing::Message() << "allocation " << n);
    ASSERT_TRUE(testing_util::WriteAll(path, testing_util::Bytes(text.begin(), text.end())));
    cSystemIni ini = Defaults();
    // Counted before the read, as the mark against which a descriptor left open is found.
    const size_t open = testing_util::OpenDescriptors();
    // Neither -1 nor -2 equals the 0 expected after a failure, so an exception that escapes the
    // reader fails the test too: the reader has to catch it and answer 0.
    int result = -1;
    {
      // Lives only in this inner block, because the checks and messages after it need memory of
      // their own.
      testing_util::cFailingAllocation fail(n);
      try {
        result = ReadSystemIni(path, &ini, Keys());
      } catch (const std::bad_alloc&) {
        result = -2;
      }
      // Has to be asked before the block ends and the object is gone; the answer also decides
      // whether the loop goes round again.
      failed = fail.Failed();
    }
    EXPECT_FALSE(testing_util::LeftOpen(path, open));
    // A failed allocation must give a failed read; the one run without a failure must deliver the
    // file's Bpp value.
    if (failed) EXPECT_EQ(result, 0) << "a read that could not keep the file's bytes failed";
    else EXPECT_EQ(ini.m_nBpp, 16);
  }
  // Still true here if the loop ended at its bound and not through a complete read.
  EXPECT_FALSE(failed) << "the reader allocates without end";
  remove(path);
}
}  // namespace
