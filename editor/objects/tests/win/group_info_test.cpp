// The character group overview in the main editor window: the boxes of the
// groups in use, the keys it passes on, its close box and its placement.
#include "editor/objects/group_info_win.h"

#include "editor/main/main_commands.h"
#include "editor/objects/tests/win/object_window_fixture.h"

using namespace objects_test;

namespace {

class GroupInfoTest : public cObjectWindowTest {
 protected:
  // Looked up afresh on each call, because rebuilding the editor replaces the window and an old
  // handle would be stale.
  HWND Window() const {
    cDialog* w = g_pMainEditWindow ? g_pMainEditWindow->m_pGroupInfoWindow : nullptr;
    return w ? w->GetHwnd() : nullptr;
  }
  // Writes straight into the stage's grid, in row 3. The window learns of it when the palettes are
  // redrawn.
  void Place(int x, int has, int16_t group) {
    cEdChara c = stage_test::Enemy();
    c.m_HasGroup = static_cast<int8_t>(has);
    c.m_GroupNo = group;
    Stage.m_CharaGrid.At(Stage.CellIndex(x, 3)) = c;
  }
};

TEST_F(GroupInfoTest, TheBoxesOfTheGroupsInUseAreTicked) {
  OpenStage();
  ASSERT_NE(Window(), nullptr);
  // Group 3 is used twice but has one box. Group 8 is stored without the group flag, and 75 is
  // outside the boxes, so neither may tick anything.
  Place(2, 1, 3);
  Place(3, 1, 3);
  Place(4, 1, 59);
  Place(5, 0, 8);
  Place(6, 1, 75);
  g_EditHistory.SetLayer(LAYER_CHARA);
  g_pMainEditWindow->RedrawPalettes();
  EXPECT_TRUE(IsWindowVisible(Window()));
  std::vector<int> ticked;
  for (int g = 0; g < kCharaGroupNumberCount; ++g)
    if (Checked(Window(), GroupCheckIds[g])) ticked.push_back(GroupCheckIds[g]);
  EXPECT_EQ(ticked, (std::vector<int>{1415, 1472}));
  char caption[8] = {};
  GetDlgItemTextA(Window(), 1453, caption, sizeof(caption));
  EXPECT_STREQ(caption, "0");
  GetDlgItemTextA(Window(), 1472, caption, sizeof(caption));
  EXPECT_STREQ(caption, "59");

  // A click does not change what the stage holds.
  SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(1416, BN_CLICKED), 0);
  EXPECT_EQ(Checked(Window(), 1416), 0);
  // BM_CLICK goes through the button's own click handling, unlike the bare command above, so a box
  // that ticks itself would lose its tick here.
  SendMessageA(GetDlgItem(Window(), 1415), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(Checked(Window(), 1415), 1);
}

TEST_F(GroupInfoTest, TheMainWindowsKeysWorkHereAndTheCloseBoxDoesNothing) {
  OpenStage();
  g_EditHistory.SetLayer(LAYER_CHARA);
  // Gives the undo command one level to take back: undo goes from 1 to 0 and redo from 0 to 1,
  // then redo returns to 0.
  g_pMainEditWindow->PushUndo(UNDO_CHARAS);
  ASSERT_EQ(g_EditHistory.m_nUndoLevel, 1);
  SendMessageA(Window(), WM_COMMAND, CMD_KEY_UNDO, 0);
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 0);
  EXPECT_EQ(g_EditHistory.m_nRedoLevel, 1);
  SendMessageA(Window(), WM_COMMAND, CMD_KEY_REDO, 0);
  EXPECT_EQ(g_EditHistory.m_nRedoLevel, 0);
  // Space: the next layer, as in the main window.
  SendMessageA(Window(), WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(g_EditHistory.m_nLayer, LAYER_ITEM);
  SendMessageA(Window(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(Window()));
}

TEST_F(GroupInfoTest, ItsPlacementIsKeptWhenItGoes) {
  OpenStage();
  HWND w = Window();
  ASSERT_NE(w, nullptr);
  SetWindowPos(w, nullptr, 123, 234, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT r = {};
  // The position is read back, so the checks use what the window really got and not the numbers
  // asked for.
  GetWindowRect(w, &r);
  // Cleared first, so the 1 expected below can come only from the rebuild.
  EditConfig.m_Windows[kWinCharaGroups].m_Saved = 0;
  cInProcessEditor::Get().Rebuild();
  const cWindowPos& pos = EditConfig.m_Windows[kWinCharaGroups];
  EXPECT_EQ(pos.m_Saved, 1);
  EXPECT_EQ(pos.m_X, r.left);
  EXPECT_EQ(pos.m_Y, r.top);
  EXPECT_EQ(pos.m_Width, r.right - r.left);
  // A separate object loaded from disk shows that the placement reached the file, not just the
  // configuration in memory.
  cEditConfig written;
  ASSERT_TRUE(written.LoadFile("e_data\\EditConfig.dat"));
  EXPECT_EQ(written.m_Windows[kWinCharaGroups].m_X, r.left);
  // The new window opens where the old one was.
  RECT now = {};
  // w belonged to the window that went, so the new one is asked for.
  GetWindowRect(Window(), &now);
  EXPECT_EQ(now.left, r.left);
  EXPECT_EQ(now.top, r.top);
}

}  // namespace
