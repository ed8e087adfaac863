#include <gtest/gtest.h>

#include <cerrno>

#include "media/tests/sound_fixtures.h"
#include "media/wave.h"
#include "tools/testing/failed_questions.h"

using namespace sound_fixture;

namespace {

struct WaveCase {
  const char* name;
  WavShape shape;
  int ok;
  const char* message;  // a line the report must hold, or null for none
};

const char* const kBadFile = "の読み込みに失敗しました…\n不正なファイルです。";
const char* const kUnsupported =
    "の読み込みに失敗しました…\n対応していない形式か、不正なwavファイルです。\n本ソフトではPCM形式のみ再生できます。";
const char* const kNotPcm = "の読み込みに失敗しました…\nPCM形式以外の形式です。\n本ソフトではPCM形式のみ再生できます。";

WavShape Shape(uint16_t tag, uint32_t fmtSize, bool data = true, std::string junk = "") {
  WavShape s;
  s.tag = tag;
  s.fmtSize = fmtSize;
  s.withData = data;
  s.junkBefore = junk;
  return s;
}

}  // namespace

TEST(WaveTest, LoadsPcmAndRefusesWhatItCannotPlay) {
  const WaveCase cases[] = {
      {"stereo16_fmt18", Shape(1, 18), 1, nullptr},
      {"fmt16", Shape(1, 16), 1, nullptr},
      {"odd_chunk_first", Shape(1, 16, true, "abc"), 1, nullptr},
      {"fmt40", Shape(1, 40), 0, kUnsupported},
      {"ima_adpcm", Shape(0x11, 18), 0, kNotPcm},
      {"no_data", Shape(1, 18, false), 0, nullptr},
  };
  std::string dir = testing_util::ScratchDir("wave");
  for (const WaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir + "\\" + c.name + ".wav";
    ASSERT_TRUE(testing_util::WriteAll(path, MakeWav(c.shape)));
    ReportCapture report(dir + "\\report.txt");
    WAVEDATA wd;
    EXPECT_EQ(DS_LoadWave(path.c_str(), &wd), c.ok);
    std::string text = report.Text();
    if (c.message) {
      EXPECT_NE(text.find(path + " " + c.message), std::string::npos) << text;
    } else {
      EXPECT_EQ(text, "");
    }
    if (c.ok) {
      EXPECT_EQ(wd.Format.wFormatTag, 1);
      EXPECT_EQ(wd.Format.nChannels, 2);
      EXPECT_EQ(wd.Format.nSamplesPerSec, 22050u);
      EXPECT_EQ(wd.Format.wBitsPerSample, 16);
      EXPECT_EQ(wd.Format.cbSize, 0);  // a 16-byte chunk is zero-padded
      ASSERT_EQ(wd.dwDataSize, 2205u * 4);
      EXPECT_EQ(wd.lpData[3], 21);
    } else {
      EXPECT_EQ(wd.lpData, nullptr);
    }
    FreeWave(&wd);
  }
}

TEST(WaveTest, NotRiffMissingAndTruncatedFiles) {
  std::string dir = testing_util::ScratchDir("wave_bad");
  ReportCapture report(dir + "\\report.txt");
  WAVEDATA wd;
  EXPECT_EQ(DS_LoadWave((dir + "\\missing.wav").c_str(), &wd), 0);
  EXPECT_EQ(report.Text(), "");

  std::string text = dir + "\\text.wav";
  testing_util::WriteAll(text, Bytes{'h', 'e', 'l', 'l', 'o'});
  EXPECT_EQ(DS_LoadWave(text.c_str(), &wd), 0);
  EXPECT_NE(report.Text().find(text + " " + kBadFile), std::string::npos);

  // A data chunk that claims more than the file holds gives what is there.
  Bytes cut = MakeWav(WavShape{});
  cut.erase(cut.end() - 100, cut.end());
  std::string cutPath = dir + "\\cut.wav";
  testing_util::WriteAll(cutPath, cut);
  ASSERT_EQ(DS_LoadWave(cutPath.c_str(), &wd), 1);
  EXPECT_EQ(wd.dwDataSize, 2205u * 4 - 100);
  FreeWave(&wd);
}

// A size, a move or a position the system could not give is a read that
// failed, as of a file that could not be opened: no reason of another form
// is written, and a file that loads loads whole.
TEST(WaveTest, AQuestionThatFailsIsNoReasonOfAnotherForm) {
  std::string dir = testing_util::ScratchDir("wave_questions");
  std::string path = dir + "\\odd_chunk_first.wav";
  ASSERT_TRUE(testing_util::WriteAll(path, MakeWav(Shape(1, 16, true, "abc"))));
  for (const int kind : {CALL_FSTAT, CALL_SEEK})
    testing_util::ForEachFailedCall(kind, EIO, [&](const cFileFaults& faults) {
      ReportCapture report(dir + "\\report.txt");
      WAVEDATA wd;
      SetFileFaults(&faults);
      const int ok = DS_LoadWave(path.c_str(), &wd);
      SetFileFaults(nullptr);
      if (ok) {
        EXPECT_EQ(wd.dwDataSize, 2205u * 4);
      }
      EXPECT_EQ(report.Text(), "");
      FreeWave(&wd);
    });
}
