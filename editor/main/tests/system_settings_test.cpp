// The rules of the system settings sheet: the enable tables of pages 1 to 4,
// one binding per control, and the save of data\System.dat.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "datamodel/project_paths.h"
#include "editor/main/system_settings.h"
#include "editor/main/tests/editor_test_util.h"

using namespace editor_test;

namespace {

// Evaluate gets control ids with their check states and answers two things for an id: bEnabled,
// and bClear for a control that must also lose its value. They are checked apart because a
// disabled control may keep what it holds: 1320 at 0 gives 1356 and 1358 bClear 1, while 1327 at 1
// disables 1321 with bClear 0.
TEST(SystemSettings, PlayModeRulesClearOnlyTheSharedLivesDependents) {
  // Shared lives off: both dependents disabled and cleared; "∞" disables the
  // count without clearing it; ranking kinds follow their "ランキングON".
  auto out = Evaluate(kSys2Rules, {{1320, 0}, {1327, 1}, {1328, 0}, {1344, 1}, {1325, 1}, {1335, 0}, {1342, 1}});
  for (int id : {1356, 1358}) {
    EXPECT_EQ(out[id].bEnabled, 0) << id;
    EXPECT_EQ(out[id].bClear, 1) << id;
  }
  EXPECT_EQ(out[1321].bEnabled, 0);
  EXPECT_EQ(out[1321].bClear, 0) << "the lives count is still saved";
  EXPECT_EQ(out[1330].bEnabled, 1);
  EXPECT_EQ(out[1337].bEnabled, 0);
  // One evaluation expects row 0 enabled and row 1 disabled, so kinds tied to the other row's box
  // would fail here.
  for (int k = 0; k < kRankItems; ++k) {
    EXPECT_EQ(out[kSys2Rankings[0].awKinds[k]].bEnabled, 1);
    EXPECT_EQ(out[kSys2Rankings[1].awKinds[k]].bEnabled, 0);
    EXPECT_EQ(out[kSys2Rankings[1].awKinds[k]].bClear, 0);
  }
  auto shared = Evaluate(kSys2Rules, {{1320, 1}});
  EXPECT_EQ(shared[1356].bEnabled, 1);
  EXPECT_EQ(shared[1356].bClear, 0) << "ticking again enables them as they are";
}

TEST(SystemSettings, GeneralFormatAndStatusRules) {
  auto page1 = Evaluate(kSys1Rules, {{1357, 0}, {1361, 1}});
  ExpectEnabled(page1, {{1327, 0}, {1329, 1}});

  // Bitmap format 0 (256 colours) has no transparent colour; a reset box
  // only with its stock box.
  std::map<int, int> states = {{1409, 0}};
  // Alternating states give neighbouring stock boxes opposite values: item 0 is off and its reset
  // box disabled, item 1 is on and its reset box enabled. A reset box paired with its neighbour's
  // stock box would therefore fail.
  for (int i = 0; i < kStockItemCount; ++i) states[kSys3Stock[i]] = i % 2;
  auto page3 = Evaluate(kSys3Rules, states);
  for (int id : {1410, 1412, 1414}) EXPECT_EQ(page3[id].bEnabled, 0) << id;
  for (int i = 0; i < kStockItemCount; ++i) EXPECT_EQ(page3[kSys3Reset[i]].bEnabled, i % 2) << i;
  // The same map is evaluated again with only the format changed, so 1412 turning from disabled to
  // enabled can come from nothing else.
  states[1409] = 1;
  EXPECT_EQ(Evaluate(kSys3Rules, states)[1412].bEnabled, 1);

  // Status item 0 shown with its symbol: the text gives way; item 4 hidden.
  auto page4 = Evaluate(kSys4Rules, {{1358, 1}, {1359, 1}, {1370, 0}, {1371, 0}, {1387, 1}, {1380, 1}});
  ExpectEnabled(page4, {{1359, 1}, {1002, 0}, {1360, 1}, {1371, 0}, {1006, 0}, {1372, 0}});
  EXPECT_EQ(page4[1013].bEnabled, 1) << "a menu entry's text with its box";
  EXPECT_EQ(page4[1014].bEnabled, 0);
  for (uint16_t id : kSys4RankKindNames) EXPECT_EQ(page4[id].bEnabled, 1);
  // The other half of the symbol rule: 1361 on with 1362 off leaves the text 1003 enabled, whereas
  // 1358 and 1359 both on disabled 1002 above.
  auto shownText = Evaluate(kSys4Rules, {{1361, 1}, {1362, 0}});
  EXPECT_EQ(shownText[1003].bEnabled, 1);
}

// No page binds one control twice; the id lists match the record's lists.
TEST(SystemSettings, EveryControlOfAPageIsBoundOnce) {
  // insert gives second as false when the id is already in the set, so a duplicate fails with its
  // number printed and the walk goes on to the remaining controls.
  auto once = [](std::set<int>& ids, int id) { EXPECT_TRUE(ids.insert(id).second) << id; };
  // Ids need to be unique only within a page, hence a set for each: 1327, for example, is used
  // with the rules of both page 1 and page 2. Pages 7 and 8 share p78, because their switches are
  // counted together.
  std::set<int> p1, p2, p3, p4, p5, p6, p78;
  once(p1, kSys1Title.wID);
  for (const auto& b : kSys1Checks) once(p1, b.wID);
  for (const auto& b : kSys1Edits) once(p1, b.wID);
  once(p1, kSys1Font.wID);
  for (const auto& b : kSys2Checks) once(p2, b.wID);
  once(p2, kSys2Worlds.wID);
  for (const auto& b : kSys2Lives) once(p2, b.wID);
  for (const auto& b : kSys2Infinite) once(p2, b.wID);
  for (const auto& r : kSys2Rankings) {
    once(p2, r.wOn);
    for (uint16_t id : r.awKinds) once(p2, id);
  }
  for (int i = 0; i < kStockItemCount; ++i) {
    once(p3, kSys3Stock[i]);
    once(p3, kSys3Reset[i]);
  }
  for (const auto& r : kSys3Sounds) {
    once(p3, r.wEdit);
    once(p3, r.wBrowse);
    once(p3, r.wPlay);
  }
  for (const auto& r : kSys3Music) {
    once(p3, r.wCombo);
    once(p3, r.wPlay);
    once(p3, r.wLoop);
  }
  // A zero id stands for a control the row does not have. It must be skipped, since a second zero
  // in p4 would count as a duplicate.
  for (const auto& r : kSys4Status)
    for (uint16_t id : {r.wShow, r.wSymbol, r.wText, r.wNumber, r.wDigits})
      if (id) once(p4, id);
  for (const auto& r : kSys4TitleMenu) once(p4, r.wCheck), once(p4, r.wText);
  for (const auto& r : kSys4MapMenu) once(p4, r.wCheck), once(p4, r.wText);
  for (const auto& r : kSys4OptionMenu) once(p4, r.wCheck), once(p4, r.wText);
  for (uint16_t id : kSys4RankKindNames) once(p4, id);
  for (const auto& r : kSys5Terms) once(p5, r.wID);
  for (const auto& r : kSys6Keys) once(p6, r.wName), once(p6, r.wDefault);
  // With the duplicates ruled out by once, the size of p78 is the number of switches bound on the
  // two pages, which must come to kCompatSwitchCount.
  for (uint16_t id : kSys7Compat) once(p78, id);
  for (uint16_t id : kSys8Compat) once(p78, id);
  EXPECT_EQ(p78.size(), static_cast<size_t>(kCompatSwitchCount));
  EXPECT_EQ(kSys5Terms[16].nMax, 24) << "the save message";
  EXPECT_EQ(kSys6Keys[kIniFreeStage].wSpin, 0) << "the one text key's edit has no up-down";
}

TEST(SystemSettings, AFailedWriteOfTheSystemDataIsNamed) {
  cEditorFixture f("system_save");
  g_SystemData.SetDefault();
  g_SystemData.m_CompatMoveLock = 1;
  ASSERT_EQ(SaveSystemData(), 1);
  cSystemData back;
  ASSERT_EQ(back.LoadFile(ProjectPaths[kPathSystem].c_str()), 1);
  EXPECT_EQ(back.m_CompatMoveLock, 1);
  // No box may be there yet, so that the single box counted below belongs to the failed save.
  EXPECT_TRUE(Boxes().shown.empty());

  // The project's data folder gone: nothing can be written there.
  std::filesystem::remove_all("data");
  EXPECT_EQ(SaveSystemData(), 0);
  ASSERT_EQ(Boxes().shown.size(), 1u);
  EXPECT_EQ(Boxes().shown[0],
            "エラー|data\\System.dat の保存に失敗しました！\n保存先のフォルダー data がありません。フォルダー名を確かめて下さい。")
      << "the folder named, not a full disk";
  // g_SystemData is global and outlives this test, so the changed switch is not left in it.
  g_SystemData.SetDefault();
}

}  // namespace
