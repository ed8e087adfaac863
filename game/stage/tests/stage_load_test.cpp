#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/msgbox.h"
#include "game/stage/stage_load.h"
#include "game/stage/tests/stage_fixture.h"
#include "tools/testing/failed_questions.h"

using testing_util::ForEachFailedQuestion;

namespace {
bool ReadWholeFile(const char* path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return static_cast<bool>(in);
}
bool WriteWholeFile(const char* path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string Dir() {
  static const std::string d = "stage_load_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
  MakeFolder(d.c_str());
  return d + "/";
}

class StageLoad : public ::testing::Test {
 protected:
  void SetUp() override { ResetPlayGlobals(); }
};

TEST_F(StageLoad, WrittenStageLoadsBackWithItsPlacementsInOrder) {
  cStage s = MakeStage(20, 15, 2, 3);
  PlaceEnemy(s, 7, 4);
  PlaceEnemy(s, 5, 9);
  cEdBlock b;
  b.m_GraphicNo = 3;
  b.m_X = 4;
  b.m_Y = 14;
  s.m_BlockGrid.push_back(b);
  const std::string path = Dir() + "order.mapq_776";
  ASSERT_EQ(WriteStageFile(s, path, 776), 1);
  cStage snapshot;
  ASSERT_EQ(LoadStageForPlay(path.c_str(), 0, &snapshot), 1);
  ASSERT_EQ(g_Stage.m_CharaGrid.size(), 3u);
  EXPECT_EQ(g_Stage.m_CharaGrid[1].m_X, 7);
  EXPECT_EQ(g_Stage.m_CharaGrid[2].m_Y, 9);
  ASSERT_EQ(g_Stage.m_BlockGrid.size(), 1u);
  EXPECT_EQ(g_Stage.m_BlockGrid[0].m_X, 4);
  EXPECT_TRUE(snapshot.m_CharaGrid.empty());
  EXPECT_EQ(snapshot.m_Width, 20);
}

TEST_F(StageLoad, NewestVersionOfANameIsChosen) {
  cStage old = MakeStage(20, 15, 1, 1);
  cStage now = MakeStage(30, 15, 1, 1);
  ASSERT_EQ(WriteStageFile(old, Dir() + "pick.mapq_774", 776), 1);
  ASSERT_EQ(WriteStageFile(now, Dir() + "pick.mapq_776", 776), 1);
  ASSERT_EQ(LoadStageForPlay((Dir() + "pick.mapq").c_str(), 1, nullptr), 1);
  EXPECT_EQ(g_Stage.m_Width, 30);
  EXPECT_NE(std::string(CurrentStagePath()).find("pick.mapq_776"), std::string::npos);
  EXPECT_EQ(LoadStageForPlay((Dir() + "missing.mapq").c_str(), 1, nullptr), 0);
}

// The end value: version 173 files are not checked, 174 and later must end
// with it.
TEST_F(StageLoad, EndValueIsCheckedFromVersion174) {
  cStage s = MakeStage(20, 15, 1, 1);
  struct Case {
    uint32_t version;
    bool cut;
    int expected;
  } cases[] = {{173, true, 1}, {174, true, 0}, {776, true, 0}, {776, false, 1}};
  for (const Case& c : cases) {
    const std::string path = Dir() + "end" + std::to_string(c.version) + (c.cut ? "c" : "") + ".mapq_776";
    ASSERT_EQ(WriteStageFile(s, path, c.version), 1);
    if (c.cut) {
      std::string bytes;
      ASSERT_TRUE(ReadWholeFile(path.c_str(), bytes));
      bytes[bytes.size() - 1] ^= 0x55;
      ASSERT_TRUE(WriteWholeFile(path.c_str(), bytes));
    }
    EXPECT_EQ(CheckStageEndValue(path.c_str()), c.expected) << c.version << " cut " << c.cut;
  }
}

// A question about the stage's file that the system could not answer (its
// size, the position in it), at any place of the end check and the load, is
// no damage either: the stage is played, or not, with the box that says it
// could not be read.
TEST_F(StageLoad, AQuestionThatFailsIsNotTakenForDamage) {
  cStage s = MakeStage(20, 15, 1, 1);
  const std::string path = Dir() + "asked.mapq_776";
  ASSERT_EQ(WriteStageFile(s, path, 776), 1);
  static std::vector<std::string> s_Boxes;
  SetMessageBoxHandler([](const char* text, const char*, unsigned) {
    s_Boxes.push_back(text);
    return 1;
  });
  int refused = 0;
  // The game asks again when a question is interrupted: EIO is enough.
  ForEachFailedQuestion({EIO}, [&](const cFileFaults& faults) {
    s_Boxes.clear();
    SetFileFaults(&faults);
    const int played = LoadStageForPlay(path.c_str(), 0, nullptr);
    SetFileFaults(nullptr);
    if (faults.nFailCall < 0) {
      ASSERT_EQ(played, 1);
    }
    if (played) {
      EXPECT_TRUE(s_Boxes.empty());
      return;
    }
    ++refused;
    ASSERT_EQ(s_Boxes.size(), 1u);
    EXPECT_NE(s_Boxes[0].find("の読み込みに失敗しました"), std::string::npos) << s_Boxes[0];
  });
  EXPECT_GT(refused, 0);
  SetMessageBoxHandler(nullptr);
}

#ifndef _WIN32
// A read of the stage that fails (another program held it for a moment, the
// disk did not answer) is no damage: the stage is not played and the box
// says it could not be read, at the end check and at the load alike; read
// again, it plays.
TEST_F(StageLoad, AReadThatFailsIsNotTakenForDamage) {
  cStage s = MakeStage(20, 15, 1, 1);
  const std::string path = Dir() + "flaky.mapq_776";
  ASSERT_EQ(WriteStageFile(s, path, 776), 1);
  static std::vector<std::string> s_Boxes;
  SetMessageBoxHandler([](const char* text, const char*, unsigned) {
    s_Boxes.push_back(text);
    return 1;
  });
  for (int opening : {0, 1}) {  // the end check's, the load's
    s_Boxes.clear();
    cFileFaults faults;
    faults.lpFlaky = path.c_str();
    faults.nFailReadAt = opening;
    SetFileFaults(&faults);
    EXPECT_EQ(LoadStageForPlay(path.c_str(), 0, nullptr), 0) << opening;
    SetFileFaults(nullptr);
    ASSERT_EQ(s_Boxes.size(), 1u) << opening;
    EXPECT_NE(s_Boxes[0].find("の読み込みに失敗しました"), std::string::npos) << opening << ": " << s_Boxes[0];
  }
  SetMessageBoxHandler(nullptr);
  EXPECT_EQ(LoadStageForPlay(path.c_str(), 0, nullptr), 1);
}
#endif

TEST_F(StageLoad, HugePlacementCountIsRefusedBeforeAnythingIsAllocated) {
  cStage s = MakeStage(20, 15, 1, 1);
  const std::string path = Dir() + "huge.mapq_776";
  ASSERT_EQ(WriteStageFile(s, path, 776), 1);
  // The same stage without its character list: the files part at the low
  // byte of the character count.
  cStage noChara = s;
  noChara.m_CharaGrid.clear();
  const std::string shorter = Dir() + "huge_nochara.mapq_776";
  ASSERT_EQ(WriteStageFile(noChara, shorter, 776), 1);
  std::string bytes, other;
  ASSERT_TRUE(ReadWholeFile(path.c_str(), bytes));
  ASSERT_TRUE(ReadWholeFile(shorter.c_str(), other));
  const size_t at = std::mismatch(bytes.begin(), bytes.end(), other.begin(), other.end()).first - bytes.begin();
  ASSERT_LT(at + 4, bytes.size());
  ASSERT_EQ(bytes.substr(at, 4), std::string("\1\0\0\0", 4));
  // Its count becomes 2^31 - 1.
  bytes.replace(at, 4, "\xff\xff\xff\x7f", 4);
  ASSERT_TRUE(WriteWholeFile(path.c_str(), bytes));
  EXPECT_EQ(LoadStageForPlay(path.c_str(), 0, nullptr), 0);
}

TEST_F(StageLoad, StageWithoutHeroIsRefused) {
  cStage s = MakeStage(20, 15, 1, 1);
  s.m_CharaGrid.clear();
  const std::string path = Dir() + "nohero.mapq_776";
  ASSERT_EQ(WriteStageFile(s, path, 776), 1);
  EXPECT_EQ(LoadStageForPlay(path.c_str(), 0, nullptr), 0);
}
}  // namespace
