// The block data sheet on the editor in the test's process: edit modes,
// stepping, the action value, the inherit boxes, graphic ranges, the
// write-back by mode and what the sheet looks like.
#include "editor/objects/block_sheet_win.h"

#include "datamodel/database.h"
#include "datamodel/project_paths.h"
#include "editor/main/editor_startup.h"
#include "editor/main/main_commands.h"
#include "editor/main/map_mouse.h"
#include "editor/main/palette_window.h"
#include "editor/main/tool_bitmaps_win.h"
#include "editor/objects/tests/win/object_window_fixture.h"
#include "editor/toolkit/unapplied_changes.h"
#include "game/shell/tests/win/game_process.h"

using namespace objects_test;

namespace {

// Empty on purpose: it gives the suite its name, while the helpers that open the sheet and work
// its controls come from the base class and objects_test.
class BlockSheetTest : public cBlockSheetTest {};

// On the page, 1022 steps forward, 1021 steps back, 1023 shows the entry's number and 1002 holds
// its name. The first half cancels after stepping, the second presses OK on the same kind of
// edits.
TEST_F(BlockSheetTest, SteppingWrapsAndOnlyOkWritesTheSteppedEntries) {
  OpenStage();
  CommonPalette.m_Blocks.assign({cEdBlock(), Named("c1"), Named("c2"), Named("c3")});
  ASSERT_NE(Open(EDITMODE_COMMON_PALETTE, &CommonPalette.m_Blocks.At(3), 3), nullptr);
  HWND page = Page();
  EXPECT_EQ(Text(page, 1023), "No.3");
  EXPECT_EQ(Text(page, 1002), "c3");
  Click(page, 1022);
  EXPECT_EQ(Text(page, 1023), "No.1") << "→ on the last entry";
  EXPECT_EQ(Text(page, 1002), "c1");
  Type(page, 1002, "one");
  Click(page, 1022);
  Type(page, 1002, "two");
  Click(page, 1021);
  // The second click back goes from entry 1 to 3, the last; the first only went from 2 to 1.
  Click(page, 1021);
  EXPECT_EQ(Text(page, 1023), "No.3") << "← on entry 1";
  Click(page, 1022);
  EXPECT_EQ(Text(page, 1002), "one") << "the stepped records stay in the page's copy";
  CloseSheet(PSBTN_CANCEL);
  EXPECT_EQ(CommonPalette.m_Blocks.At(1).m_Name, "c1");
  EXPECT_EQ(CommonPalette.m_Blocks.At(2).m_Name, "c2");
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 0);

  // The cancelled sheet took its copy with it, so this one starts again from the unchanged
  // palette. The page handle has to be fetched anew, since the old page went with its sheet.
  Open(EDITMODE_COMMON_PALETTE, &CommonPalette.m_Blocks.At(1), 1);
  page = Page();
  Type(page, 1002, "one");
  Click(page, 1022);
  Type(page, 1002, "two");
  Click(page, 1022);
  Type(page, 1002, "three");
  // "three" was typed without a step after it, so OK must also take over what the page's controls
  // hold at that moment.
  CloseSheet(PSBTN_OK);
  EXPECT_EQ(CommonPalette.m_Blocks.At(1).m_Name, "one");
  EXPECT_EQ(CommonPalette.m_Blocks.At(2).m_Name, "two");
  EXPECT_EQ(CommonPalette.m_Blocks.At(3).m_Name, "three");
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 1);
  EXPECT_TRUE(IsWindowEnabled(g_pMainEditWindow->GetHwnd())) << "the other windows come back";
}

TEST_F(BlockSheetTest, APaletteOfEntriesZeroAndOneStaysOnOne) {
  OpenStage();
  Stage.m_PalBlocks.assign({cEdBlock(), Named("s1")});
  Open(EDITMODE_STAGE_PALETTE, &Stage.m_PalBlocks.At(1), 1);
  // Forward, back and forward again: with one entry to edit, each step wraps onto the same record.
  for (int id : {1022, 1021, 1022}) {
    Click(Page(), id);
    EXPECT_EQ(Text(Page(), 1023), "No.1");
    EXPECT_EQ(Text(Page(), 1002), "s1");
  }
}

// Each case gives the rows of the inherit list (1268) and the item source list (1270), whether the
// inherit list can be used, and whether the entry number with its two arrows is shown.
TEST_F(BlockSheetTest, WhatEachModeOffers) {
  OpenStage();
  Cell(3, 3) = Named("placed");
  struct Case {
    int mode;
    cEdBlock* record;
    int inheritRows, itemRows, inheritEnabled, numberShown;
  } cases[] = {
      {EDITMODE_PLACED, &Cell(3, 3), 3, 3, 1, 0},
      {EDITMODE_STAGE_PALETTE, &Stage.m_PalBlocks.At(1), 2, 3, 1, 1},
      {EDITMODE_COMMON_PALETTE, &CommonPalette.m_Blocks.At(1), 1, 2, 0, 1},
      {EDITMODE_DEFAULT, &PrjOption.m_DefBlock, 1, 2, 0, 0},
  };
  for (const Case& c : cases) {
    // Index 1 is passed in all four modes, though only the two palette modes show a number for it.
    Open(c.mode, c.record, 1);
    HWND page = Page();
    EXPECT_EQ(Rows(page, 1268), c.inheritRows) << c.mode;
    EXPECT_EQ(Rows(page, 1270), c.itemRows) << c.mode;
    EXPECT_EQ(Enabled(page, 1268), c.inheritEnabled) << c.mode;
    // The number and both arrows must appear or vanish together, so the sum is either 3 or 0.
    EXPECT_EQ(Shown(page, 1023) + Shown(page, 1021) + Shown(page, 1022), 3 * c.numberShown) << c.mode;
    if (c.mode == EDITMODE_DEFAULT) {
      EXPECT_EQ(Enabled(page, 1269), 0);
      for (int box = 1024; box <= 1034; ++box) EXPECT_EQ(Enabled(page, box), 0) << box;
    }
    CloseSheet(PSBTN_CANCEL);
  }
}

TEST_F(BlockSheetTest, ChangingTheActionSetsItsDefaultButAStoredValueShows) {
  OpenStage();
  cEdBlock b = Named("walkway");
  b.m_Action = 4;  // 左移動 X=移動速度
  b.m_ActionX = 5;
  Cell(2, 2) = b;
  Open(EDITMODE_PLACED, &Cell(2, 2));
  HWND page = Page();
  // Opening must show the stored 5 and not the action's default; a default is filled in only when
  // the author picks another action, as the 7 and the 200 below show.
  EXPECT_EQ(Text(page, 1130), "5");
  EXPECT_EQ(SpinRange(page, 1087), std::make_pair(1, 200));
  Choose(page, 1263, 1);  // ジャンプ X=高さ(hbl)
  EXPECT_EQ(Text(page, 1130), "7");
  Choose(page, 1263, 3);  // 移動速度変更 X=％
  EXPECT_EQ(Text(page, 1130), "200");
  // The range changes with the action too: 200 was the upper end for the walkway, while this
  // action allows up to 500.
  EXPECT_EQ(SpinRange(page, 1087), std::make_pair(0, 500));
  Choose(page, 1263, 2);  // ジャンプ禁止
  // An action without a value leaves the edit box disabled.
  EXPECT_EQ(Enabled(page, 1130), 0);
}

TEST_F(BlockSheetTest, TheInheritBoxesTakeTheSourcesGroupsAndNoInheritanceClearsThem) {
  OpenStage();
  cEdBlock source = Named("source", 20);
  source.m_GraphicSource = 1;  // キャラ
  source.m_GraphicFrame = 3;
  Stage.m_PalBlocks.assign({cEdBlock(), source});
  cEdBlock placed = Named("own", 4);
  placed.m_InheritKind = INHERIT_STAGE;
  placed.m_InheritIndex = 1;
  // Flags 0 and 6 are set and the graphic's group is left free, so the page opens with a mix of
  // inherited and own fields.
  placed.m_bbInherit.At(0) = 1;
  placed.m_bbInherit.At(6) = 1;
  Cell(5, 5) = placed;
  Open(EDITMODE_PLACED, &Cell(5, 5));
  HWND page = Page();
  EXPECT_EQ(Text(page, 1002), "source") << "the name is inherited";
  EXPECT_EQ(Enabled(page, 1002), 0);
  // The graphic is still the block's own kind 0, although the source has kind 1.
  EXPECT_EQ(Selected(page, 1254), 0);
  for (int id : {1254, 1036, 1446}) EXPECT_EQ(Enabled(page, id), 1) << id;

  // Ticking the graphic's box brings in the source's kind 1, number 20 and frame 3 together, and
  // locks their controls so that the inherited values cannot be edited here.
  Click(page, 1026);
  EXPECT_EQ(Selected(page, 1254), 1) << "キャラ";
  EXPECT_EQ(Text(page, 1036), "20");
  EXPECT_EQ(Text(page, 1038), "3");
  for (int id : {1254, 1036, 1446, 1038}) EXPECT_EQ(Enabled(page, id), 0) << id;

  Choose(page, 1268, 0);  // 継承しない
  for (int box = 1024; box <= 1034; ++box) {
    EXPECT_EQ(Checked(page, box), 0) << box;
    EXPECT_EQ(Enabled(page, box), 0) << box;
  }
  for (int id : {1002, 1254, 1036, 1259}) EXPECT_EQ(Enabled(page, id), 1) << id;
  // The working record is read directly, with no apply in between: clearing the flags must not
  // wait until the page's controls are collected.
  const cInheritFlags& flags = PageObject().GetModel().m_Work.m_bbInherit;
  EXPECT_EQ(std::count(flags.begin(), flags.end(), 0), kBlockGroupCount) << "stored at once";
  EXPECT_EQ(PageObject().GetModel().m_Work.m_InheritKind, INHERIT_NONE);
}

TEST_F(BlockSheetTest, GraphicNumberAndFrameRangesFollowTheKind) {
  OpenStage();
  // The upper end of the last kind's range comes from this database table, so the test sets its
  // size and puts the saved table back at the end.
  cCheckedVector<cDbBmpCharaExc> saved = Database.m_BmpCharaExc;
  Database.m_BmpCharaExc.resize(2);
  Cell(1, 2) = Named("b");
  Open(EDITMODE_PLACED, &Cell(1, 2));
  HWND page = Page();
  EXPECT_EQ(Enabled(page, 1038), 0) << "blocks have no frame";
  Choose(page, 1254, 1);  // キャラ
  EXPECT_EQ(SpinRange(page, 1039), std::make_pair(0, 39));
  // The range starts at 1, not 0: a graphic number of 0 marks an unused palette entry.
  EXPECT_EQ(SpinRange(page, 1037), std::make_pair(1, 119));
  EXPECT_EQ(Enabled(page, 1446), 1);
  Choose(page, 1254, 4);  // 専用bmp
  // Two table entries with entry 0 not on offer leave only number 1, hence the range 1 to 1.
  EXPECT_EQ(SpinRange(page, 1037), std::make_pair(1, 1));
  EXPECT_EQ(SpinRange(page, 1039), std::make_pair(0, 239));
  EXPECT_EQ(Enabled(page, 1446), 0);
  EXPECT_EQ(Text(page, 1036), "1");
  CloseSheet(PSBTN_CANCEL);
  Database.m_BmpCharaExc = saved;
}

// The spin range starts at 1, but a stored 0 must not be pulled up to it: entries with graphic 0
// count as unused, and merely naming one or changing its kind would otherwise turn it into a used
// one.
TEST_F(BlockSheetTest, AGraphicNumberOfZeroStaysUntilTheAuthorGivesOne) {
  OpenStage();
  Stage.m_PalBlocks.assign({cEdBlock(), Named("unused", 0), Named("unused too", 0)});
  Open(EDITMODE_STAGE_PALETTE, &Stage.m_PalBlocks.At(1), 1);
  HWND page = Page();
  EXPECT_EQ(Text(page, 1036), "0");
  Type(page, 1002, "named");
  Choose(page, 1254, 1);  // キャラ: another range, the 0 kept
  EXPECT_EQ(Text(page, 1036), "0");
  Click(page, 1022);
  EXPECT_EQ(Text(page, 1036), "0");
  // The step before moved to entry 2, so the 5 belongs there and entry 1 keeps its 0. Going back
  // to kind 0 keeps the 5 as well, since only the kind changes.
  Type(page, 1036, "5");
  Choose(page, 1254, 0);
  EXPECT_EQ(Text(page, 1036), "5");
  CloseSheet(PSBTN_OK);
  EXPECT_EQ(Stage.m_PalBlocks.At(1).m_Name, "named");
  EXPECT_EQ(Stage.m_PalBlocks.At(1).m_GraphicNo, 0);
  EXPECT_FALSE(Stage.m_PalBlocks.At(1).IsUsed()) << "applying does not make an unused entry used";
  EXPECT_EQ(Stage.m_PalBlocks.At(2).m_GraphicNo, 5);
}

TEST_F(BlockSheetTest, OkWritesAPlacedBlockWithOneUndoStep) {
  OpenStage();
  Cell(4, 2) = Named("before");
  Open(EDITMODE_PLACED, &Cell(4, 2));
  Type(Page(), 1002, "after");
  // Typing changes just the page; the stage's cell waits for OK.
  EXPECT_EQ(Cell(4, 2).m_Name, "before");
  CloseSheet(PSBTN_OK);
  EXPECT_EQ(Cell(4, 2).m_Name, "after");
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 1);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
}

// The end of the Windows session with a common palette entry's name changed
// and not applied: the sheet asks as its apply would. Cancel refuses the end
// and No lets it go on, both with the palette as it was and the name still
// typed; Yes applies it, and the common palette's own question then saves
// it. Unchanged, or once applied, the sheet holds nothing up.
TEST_F(BlockSheetTest, TheEndOfTheSessionAsksAboutANameNotApplied) {
  OpenStage();
  CommonPalette.m_Blocks.assign({cEdBlock(), Named("c1"), Named("c2")});
  ASSERT_NE(Open(EDITMODE_COMMON_PALETTE, &CommonPalette.m_Blocks.At(1), 1), nullptr);
  const HWND frame = cInProcessEditor::Get().Frame();
  // SendMessage returns only after the frame has dealt with the message and any question it
  // raised, so the answers have to be queued before the call.
  auto queryEnd = [frame] { return SendMessageA(frame, WM_QUERYENDSESSION, 0, 0); };
  EXPECT_EQ(queryEnd(), TRUE);
  EXPECT_TRUE(Boxes().shown.empty()) << "a question with nothing changed";

  Type(Page(), 1002, "c1QQ");
  char caption[256] = {};
  GetWindowTextA(Sheet(), caption, sizeof(caption));
  // Boxes are recorded as "caption|text"; the text is built from the sheet's own caption.
  const std::string question = std::string("適用確認|") + UnappliedQuestion(caption);
  for (int answer : {IDCANCEL, IDNO}) {
    SCOPED_TRACE(answer);
    // Each pass starts with an empty record, so one answer's box cannot count for the next.
    Boxes() = editor_win_test::cBoxes();
    Boxes().answers = {answer};
    EXPECT_EQ(queryEnd(), answer == IDNO ? TRUE : FALSE);
    EXPECT_EQ(Boxes().shown, std::vector<std::string>{question});
    EXPECT_EQ(CommonPalette.m_Blocks.At(1).m_Name, "c1");
    EXPECT_EQ(g_EditHistory.m_bCommonModified, 0);
    // The typed name has to survive both answers, or the second pass and the Yes below would have
    // nothing to ask about.
    EXPECT_EQ(Text(Page(), 1002), "c1QQ");
  }

  // The project's common palette file comes back after the test.
  const std::string path = ProjectPaths[kPathCommonPalette];
  const editor_win_test::cFileKept kept(path);
  ASSERT_TRUE(kept.Kept());
  Boxes() = editor_win_test::cBoxes();
  // The first Yes applies the sheet. That sets the common palette's modified flag, which raises
  // the second question, and the second Yes saves the file.
  Boxes().answers = {IDYES, IDYES};
  EXPECT_EQ(queryEnd(), TRUE);
  EXPECT_EQ(Boxes().shown,
            (std::vector<std::string>{question, "保存確認|コモンパレットが変更された可能性があります。\n保存しますか？"}));
  EXPECT_EQ(CommonPalette.m_Blocks.At(1).m_Name, "c1QQ");
  // The file is read into a separate palette, because the one in memory would show the new name
  // even if nothing had been saved.
  cPalette saved;
  ASSERT_EQ(saved.LoadFile(path.c_str()), 1);
  ASSERT_GE(saved.m_Blocks.size(), 2u);
  EXPECT_EQ(saved.m_Blocks.At(1).m_Name, "c1QQ");
  Boxes() = editor_win_test::cBoxes();
  EXPECT_EQ(queryEnd(), TRUE);
  EXPECT_TRUE(Boxes().shown.empty()) << "asked again after the apply";
}

// Apply, then OK at once with the mouse: the sheet goes as the click that
// ended it is handled, not with whatever message comes next (none may come
// for seconds, and a press after one did went through to the map where the
// sheet had been); the clicks leave the stage's other cells as they were.
TEST_F(BlockSheetTest, OkRightAfterApplyClosesTheSheetAtOnce) {
  OpenStage();
  Cell(4, 2) = Named("before");
  Open(EDITMODE_PLACED, &Cell(4, 2));
  const HWND sheet = Sheet();
  ASSERT_NE(sheet, nullptr);
  Type(Page(), 1002, "after");
  // A copy of the whole grid with just the edited cell changed: a click that fell through to the
  // map would show up as a difference in some other cell.
  auto expected = Stage.m_BlockGrid;
  expected.At(Stage.CellIndex(4, 2)).m_Name = "after";
  // SendInput makes real mouse input that goes to whatever window is under the pointer, so the
  // sheet has to be in front first.
  SetForegroundWindow(sheet);
  Pump();
  // The pointer rests on the button before the press: a warp comes back as motion.
  auto pointTo = [&](int id) {
    RECT r = {};
    GetWindowRect(GetDlgItem(sheet, id), &r);
    const POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    INPUT move = game_test::MouseAt(0, p);
    SendInput(1, &move, sizeof(move));
    // The move is handled asynchronously, so wait up to 2 seconds until the cursor has really
    // arrived.
    PumpUntil([&] {
      POINT at = {};
      GetCursorPos(&at);
      return at.x == p.x && at.y == p.y;
    }, 2000);
    return p;
  };
  auto press = [](POINT p) {
    // Press and release go in as one call, so no other input can come between them.
    INPUT click[2] = {game_test::MouseAt(MOUSEEVENTF_LEFTDOWN, p), game_test::MouseAt(MOUSEEVENTF_LEFTUP, p)};
    SendInput(2, click, sizeof(INPUT));
  };
  press(pointTo(0x3021));  // 適用
  press(pointTo(IDOK));
  int leftOnScreen = 0;
  const DWORD start = GetTickCount();
  // Messages are handled one at a time here instead of with Pump, so the sheet's state can be
  // checked after each one. The 5 second limit keeps a sheet that never closes from hanging the
  // test.
  while (m_pSheet && GetTickCount() - start < 5000) {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      Sleep(1);
      continue;
    }
    if (msg.message == WM_QUIT) continue;
    DispatchEditorMessage(&msg);
    // A modeless property sheet answers PSM_GETCURRENTPAGEHWND with null once OK or Cancel has
    // ended it. If its window still exists after the message was dispatched, destroying it was
    // left to a later message.
    if (IsWindow(sheet) && !SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) leftOnScreen = 1;
  }
  EXPECT_EQ(leftOnScreen, 0) << "the ended sheet waited for the next message";
  EXPECT_EQ(m_pSheet, nullptr);
  EXPECT_FALSE(IsWindow(sheet));
  // Clicks that may have reached the map are handled here, before the grids are compared.
  Pump();
  ASSERT_EQ(Stage.m_BlockGrid.size(), expected.size());
  for (int i = 0; i < static_cast<int>(expected.size()); ++i)
    EXPECT_TRUE(Stage.m_BlockGrid.At(i) == expected.At(i)) << "cell " << i;
  EXPECT_EQ(Cell(4, 2).m_Name, "after");
}

TEST_F(BlockSheetTest, ClosingAStageEntrysSheetMakesItThePen) {
  OpenStage();
  Stage.m_PalBlocks.assign({cEdBlock(), Named("s1"), Named("s2")});
  Open(EDITMODE_STAGE_PALETTE, &Stage.m_PalBlocks.At(2), 2);
  Type(Page(), 1002, "pen");
  // Apply writes the entry but leaves the sheet open; it is the close that makes the entry the
  // pen.
  Apply();
  EXPECT_EQ(Stage.m_PalBlocks.At(2).m_Name, "pen") << "Apply writes and the sheet stays";
  ASSERT_NE(Sheet(), nullptr);
  CloseSheet(PSBTN_OK);
  const cEdBlock& pen = g_EditHistory.m_PenBlock.At(0);
  EXPECT_EQ(pen.m_Name, "pen");
  EXPECT_EQ(pen.m_InheritKind, PrjOption.m_DefInheritKind[2][0]);
  // The pen refers back to stage entry 2, so blocks drawn with it can inherit from that entry.
  EXPECT_EQ(pen.m_InheritIndex, 2);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
}

TEST_F(BlockSheetTest, ThePaletteWindowsAndTheMapOpenTheSheet) {
  OpenStage();
  Stage.m_PalBlocks.assign({cEdBlock(), Named("s1"), Named("s2")});
  cPaletteWindow* stageWindow = g_pMainEditWindow->PaletteWindow(1, LAYER_BLOCK);
  ASSERT_NE(stageWindow, nullptr);
  // A window the author could not use before the sheet stays so after it.
  const HWND common = g_pMainEditWindow->PaletteWindow(0, LAYER_BLOCK)->GetHwnd();
  // The common palette window is disabled before the sheet opens, to show that closing gives back
  // each window's earlier state and does not simply enable them all.
  EnableWindow(common, FALSE);
  // A right click in mode 0 of a palette window.
  ASSERT_EQ(stageWindow->OpenDataSheet(2), 1);
  ASSERT_NE(g_pBlockSheet, nullptr);
  EXPECT_EQ(stageWindow->m_pBlockSheet, g_pBlockSheet);
  EXPECT_EQ(Text(Page(), 1023), "No.2");
  EXPECT_EQ(Text(Page(), 1002), "s2");
  EXPECT_FALSE(IsWindowEnabled(stageWindow->GetHwnd())) << "the other windows wait for the sheet";
  SendMessageA(Sheet(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  PumpUntil([&] {
    // The posted WM_NULL does nothing itself; it gives the message loop something to dispatch
    // while the palette window has yet to let go of its closed sheet.
    PostMessageA(g_pMainEditWindow->GetHwnd(), WM_NULL, 0, 0);
    return stageWindow->m_pBlockSheet == nullptr;
  });
  EXPECT_EQ(g_pBlockSheet, nullptr);
  EXPECT_TRUE(IsWindowEnabled(stageWindow->GetHwnd()));
  EXPECT_TRUE(IsWindowEnabled(g_pMainEditWindow->GetHwnd()));
  EXPECT_FALSE(IsWindowEnabled(common)) << "given back as it was";
  // The test disabled this window itself, so it enables it again for the tests after it.
  EnableWindow(common, TRUE);

  // The map's placed object, with the pen "パラメーターの編集" or a right double click.
  Cell(7, 4) = Named("placed");
  // OpenPlacedObjectSheet takes no cell; it edits the object under the map cursor, so the cursor
  // is put on (7, 4) first.
  g_MapCursor.m_lpCur->nCol = 7;
  g_MapCursor.m_lpCur->nRow = 4;
  ASSERT_EQ(OpenPlacedObjectSheet(), 1);
  EXPECT_EQ(stageWindow->m_pBlockSheet, g_pBlockSheet) << "owned by the stage block palette";
  EXPECT_EQ(Text(Page(), 1002), "placed");
  EXPECT_EQ(Shown(Page(), 1023), 0);
  Type(Page(), 1002, "renamed");
  SendMessageA(Sheet(), PSM_PRESSBUTTON, PSBTN_OK, 0);
  PumpUntil([&] {
    PostMessageA(g_pMainEditWindow->GetHwnd(), WM_NULL, 0, 0);
    return stageWindow->m_pBlockSheet == nullptr;
  });
  EXPECT_EQ(Cell(7, 4).m_Name, "renamed");
}

TEST_F(BlockSheetTest, ThePreviewsShowTheGraphicAndTheSheetLooksRight) {
  OpenStage();
  cEdBlock b = Named("レンガブロック", 7);
  b.m_AppearConds.resize(2);
  b.m_AppearConds.At(0).m_Kind = 1;
  b.m_AppearConds.At(0).m_LeftVar = 1;
  b.m_AppearConds.At(1).m_Kind = 6;
  b.m_Action = 1;
  b.m_ActionX = 7;
  Cell(6, 6) = b;
  Open(EDITMODE_PLACED, &Cell(6, 6));
  // Painting is called directly, so the preview is filled without waiting for a paint message.
  PageObject().OnPaint();
  const cGdiBitmap& preview = PageObject().GetPreview(0);
  const cGdiBitmap& image = g_ToolBitmaps[TOOLBMP_PALETTE_BLOCK];
  // Counts equal pixels between the preview and the cell in the palette image. More than 32 * 32 *
  // 9 / 10 = 921 of the 1024 must match, which leaves room for pixels that differ.
  int same = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) same += GetPixel(preview.GetDC(), x, y) == GetPixel(image.GetDC(), 32 * 0 + x, 7 * 32 + y);
  EXPECT_GT(same, 32 * 32 * 9 / 10) << "block cell 7 is column 0, row 7";
  EXPECT_EQ(RowCount(), 3) << "two conditions and the end row";
  // rfind with position 0 can match only at the very start, so this compares the row's beginning
  // and ignores the rest.
  EXPECT_EQ(Row(0).rfind("コモン変数条件 ： 「001 ", 0), 0u) << Row(0);
  RECT r = {};
  GetWindowRect(Sheet(), &r);
  // With SWP_NOSIZE the two zeros are ignored: the sheet moves to (20, 20) and keeps its size.
  SetWindowPos(Sheet(), HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  // The picture is saved for someone to look at; no check compares it.
  game_test::SavePng(Painted(Sheet()), "block_sheet");
}

}  // namespace
