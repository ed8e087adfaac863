// The pages of the database window with rules of their own: the animation
// previews and samples, the pattern dialog, the special bitmaps, the sword
// positions, the effect frames and the kinds of character and screen effects.
#include "editor/main/editor_startup.h"
#include "editor/main/tool_bitmaps_win.h"
#include "editor/project/sample_graphic_win.h"
#include "editor/project/tests/win/db_window_fixture.h"
#include "editor/toolkit/gdi_palette.h"
#include "game/shell/tests/win/game_process.h"

using namespace db_win_test;

namespace {

// What the preview shows for a sample at a column, drawn apart.
std::vector<uint32_t> SamplePicture(int kind, int number, int column) {
  // The ground is black and the size fixed at 32 by 32, because the result is compared pixel by
  // pixel with the preview's surface, including what the sample graphic leaves undrawn.
  cGdiBitmap b;
  b.Create(32, 32, 32, 0);
  b.Fill(RGB(0, 0, 0));
  DrawSampleGraphic(b, kind, number, column);
  return Pixels(b);
}

// The cast is unchecked, so the dialog passed in must be one of the database pages. A page without
// the preview control gives an empty vector, which equals no picture of SamplePicture, so the
// comparison fails instead of reading through null.
std::vector<uint32_t> Preview(cDialog* page) {
  auto* p = static_cast<cDbPageBase*>(page);
  cPictureCtrl* picture = p->PictureCtrl(IDC_SAMPLE_PREVIEW);
  return picture ? Pixels(picture->m_Surface) : std::vector<uint32_t>();
}

// Each pair is a frame number and its time. The old frames are dropped first, and the command flag
// keeps the value a new frame has.
void SetFrames(cDbAnime& anime, std::initializer_list<std::pair<int, int>> frames) {
  anime.m_Frames.clear();
  for (const auto& f : frames) {
    cDbAnimeFrame frame;
    frame.m_Frame = f.first;
    frame.m_Time = f.second;
    anime.m_Frames.push_back(frame);
  }
}

// The fields are narrower than the parameters: the kind must fit 8 bits, the number and the start
// 16.
void SetSample(cDbAnime& anime, int kind, int number, int start) {
  anime.m_SampleKind = static_cast<int8_t>(kind);
  anime.m_SampleNo = static_cast<int16_t>(number);
  anime.m_SampleStart = static_cast<int16_t>(start);
}

// The columns of the sample graphic used below differ from each other.
constexpr int kSampleKind = 1, kSampleNumber = 1;

// A picture that cannot be written fails the test but does not stop it, so the checks after the
// call still run.
void KeepPicture(HWND sheet, const char* name) {
  // The pictures land beside the test program, out of the project folder.
  EXPECT_TRUE(game_test::SavePng(Painted(sheet), std::string("..\\") + name)) << name;
}

TEST_F(DatabaseWindowTest, AnimationPreviewsPlayTheFramesAndFlyingAnimationsTheirOffset) {
  // The columns told apart below must really look different, or a preview showing the wrong one
  // would pass unnoticed.
  ASSERT_NE(SamplePicture(kSampleKind, kSampleNumber, 3), SamplePicture(kSampleKind, kSampleNumber, 5));
  ASSERT_NE(SamplePicture(kSampleKind, kSampleNumber, 2), SamplePicture(kSampleKind, kSampleNumber, 6));
  Database.m_AnimeSet.resize(1);
  cDbAnimeSet& set = Database.m_AnimeSet.At(0);
  set.m_FlyShift = 4;
  // With one frame of number 0 in each animation, the column shown depends only on the sample's
  // start and the flying offset.
  for (cDbAnime& a : set.m_Anime) SetFrames(a, {{0, 1}});
  SetSample(set.m_Anime.At(0), kSampleKind, kSampleNumber, 2);
  Database.m_Anime.resize(2);
  // The animation list begins at record 1: row 0 stands for m_Anime.At(1), row 1 for At(2). The
  // set list has no such gap, and its first row is record 0.
  SetFrames(Database.m_Anime.At(1), {{3, 2}, {5, 1}});
  SetSample(Database.m_Anime.At(1), kSampleKind, kSampleNumber, 0);
  ASSERT_NE(Open(), nullptr);

  cAnimeSetPage* setPage = Window()->m_pAnimeSetPage;
  Window()->DrawCurrentPage(1);
  EXPECT_EQ(Preview(setPage), SamplePicture(kSampleKind, kSampleNumber, 2));  // "立ち"
  ClickRow(Item(setPage, 1160), 2);                                           // "飛行"
  Window()->DrawCurrentPage(1);
  // Column 6 is the sample's start 2, plus frame 0, plus the set's fly shift 4. The standing
  // animation above gets no shift and stays at column 2.
  EXPECT_EQ(Preview(setPage), SamplePicture(kSampleKind, kSampleNumber, 6));
  KeepPicture(Sheet(), "db_anime_set_page");

  cAnimePage* page = Window()->m_pAnimePage;
  Show(DBTAB_ANIME);
  ClickRow(Item(page, 1160), 0);  // any command starts the preview again
  const std::vector<uint32_t> three = SamplePicture(kSampleKind, kSampleNumber, 3);
  const std::vector<uint32_t> five = SamplePicture(kSampleKind, kSampleNumber, 5);
  std::string ticks;
  for (int tick = 0; tick < 36; ++tick) {
    // The first pass draws the starting step without advancing, and each later pass advances one
    // tick before it draws. Advancing on the first pass too would leave only eleven 3s at the
    // front.
    Window()->DrawCurrentPage(tick ? 1 : 0);
    const std::vector<uint32_t> shown = Preview(page);
    // A picture that matches neither column becomes '?', so a failed comparison of the strings
    // shows at which tick the preview went wrong.
    ticks += shown == three ? '3' : shown == five ? '5' : '?';
  }
  // One unit of time lasts six ticks: frame 3 with time 2 holds for 12, frame 5 with time 1 for 6.
  // One round is 18 ticks, so 36 show the whole pattern twice and prove that it starts over.
  EXPECT_EQ(ticks, std::string(12, '3') + std::string(6, '5') + std::string(12, '3') + std::string(6, '5'));
  KeepPicture(Sheet(), "db_anime_page");
}

TEST_F(DatabaseWindowTest, TheSampleRangesFollowTheKindAndStoredValuesShowAgain) {
  // The count of special bitmaps sets the upper end of the sample number. Four entries, of which
  // entry 0 is none, give the range 1..3 expected below.
  Database.m_BmpCharaExc.resize(4);
  for (cDbBmpCharaExc& r : Database.m_BmpCharaExc) r.m_File.clear();
  Database.m_Anime.resize(3);
  // Both records start alike, so that after record 1 is cut to the narrower range, record 2 can
  // show that its own 50 and 10 were left alone.
  for (int i = 1; i < 3; ++i) SetSample(Database.m_Anime.At(i), 1, 50, 10);
  ASSERT_NE(Open(), nullptr);
  cDbPageBase* page = Show(DBTAB_ANIME);
  HWND number = Item(page, IDC_SAMPLE_NUMBER);
  HWND start = Item(page, IDC_SAMPLE_START);
  // Control 1037 is the spin of the sample number and 1039 that of the start frame. Their ranges
  // are read directly, apart from the text in the edits.
  EXPECT_EQ(SpinRange(Item(page, 1037)), std::make_pair(1, 119));
  EXPECT_EQ(SpinRange(Item(page, 1039)), std::make_pair(0, 19));
  Choose(page->GetHwnd(), IDC_SAMPLE_KIND, 4);  // 専用bmp
  EXPECT_EQ(SpinRange(Item(page, 1037)), std::make_pair(1, 3));
  EXPECT_EQ(SpinRange(Item(page, 1039)), std::make_pair(0, 239));
  EXPECT_EQ(WindowText(number), "3");
  EXPECT_TRUE(IsWindowEnabled(start));
  EXPECT_FALSE(IsWindowEnabled(Item(page, IDC_SAMPLE_PICK)));
  // The stored 50 does not fit 1..3, so the change of kind brings it to 3 in the edit and in the
  // page's working copy alike.
  EXPECT_EQ(Window()->m_pAnimePage->Work().At(1).m_SampleNo, 3);

  ClickRow(Item(page, 1160), 1);  // a record of kind キャラ with sample 50
  // The values are read after an idle step, so a late correction against the range of the record
  // shown before would be caught as well.
  IdleStep();
  EXPECT_EQ(WindowText(number), "50");
  EXPECT_EQ(WindowText(start), "10");
  EXPECT_EQ(Window()->m_pAnimePage->Work().At(2).m_SampleNo, 50);
  EXPECT_TRUE(IsWindowEnabled(Item(page, IDC_SAMPLE_PICK)));
  Choose(page->GetHwnd(), IDC_SAMPLE_KIND, 0);  // ブロック: no start frame
  EXPECT_FALSE(IsWindowEnabled(start));
  EXPECT_EQ(WindowText(start), "10");

  // "一覧": the cell picked in column 1, row 0 of the sheet.
  {
    // The driver has to stand ready before the click that opens the dialog, since that click
    // returns only when the dialog is over. No OK is pressed here: the one press in the sheet is
    // the whole choice.
    cDialogDriver d("グラフィック", [&](HWND dialog) {
      PostMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 5));
    });
    Click(Item(page, IDC_SAMPLE_PICK));
    EXPECT_TRUE(d.Found());
  }
  EXPECT_EQ(WindowText(number), "15");
  EXPECT_EQ(Window()->m_pAnimePage->Work().At(2).m_SampleNo, 15);

  // A start frame that the kind does not use keeps its value, through a
  // record of a narrower range and a change that stores every control, for
  // the kind that uses it again.
  Choose(page->GetHwnd(), IDC_SAMPLE_KIND, 4);
  // 200 is valid for kind 4, whose start frames run 0..239, but not for kind 1 with its 0..19.
  // That makes any cut on the way visible as 19.
  Type(start, "200");
  Choose(page->GetHwnd(), IDC_SAMPLE_KIND, 2);  // アイテム
  EXPECT_FALSE(IsWindowEnabled(start));
  EXPECT_EQ(WindowText(start), "200");
  ClickRow(Item(page, 1160), 0);
  Choose(page->GetHwnd(), IDC_SAMPLE_KIND, 1);  // キャラ: 0..19
  ClickRow(Item(page, 1160), 1);
  IdleStep();
  EXPECT_EQ(WindowText(start), "200");
  // Changing the name stores the disabled start edit too. Had the visit to the other record cut
  // its text to 19, the record would now lose its 200.
  Type(Item(page, IDC_DB_NAME), "item");
  EXPECT_EQ(Window()->m_pAnimePage->Work().At(2).m_SampleStart, 200);
  Choose(page->GetHwnd(), IDC_SAMPLE_KIND, 4);
  EXPECT_EQ(WindowText(start), "200");
  EXPECT_EQ(Window()->m_pAnimePage->Work().At(2).m_SampleStart, 200);
}

TEST_F(DatabaseWindowTest, ThePatternDialogEditsTheFramesOfOneAnimation) {
  Database.m_AnimeSet.resize(1);
  cDbAnimeSet& set = Database.m_AnimeSet.At(0);
  SetSample(set.m_Anime.At(0), 1, 7, 4);
  // The last animation begins with a sample unlike that of animation 0, so the values found after
  // the dialog can only have come from the set.
  SetSample(set.m_Anime.At(3), 0, 0, 0);
  Database.m_Anime.resize(2);
  SetFrames(Database.m_Anime.At(1), {{2, 1}});
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(UsableEditorWindows(), 0) << "held under the database window";

  // An animation of a set takes the set's sample even when the dialog is
  // cancelled, and runs no commands.
  cAnimeSetPage* setPage = Window()->m_pAnimeSetPage;
  ClickRow(Item(setPage, 1160), 3);  // "飛行移動"
  // -1 means that the driver's callback never ran. It matches neither expected value, so a dialog
  // that failed to open is not mistaken for one with the box disabled.
  int executeEnabled = -1;
  {
    cDialogDriver d("アニメパターン", [&](HWND dialog) {
      executeEnabled = IsWindowEnabled(GetDlgItem(dialog, 1201)) ? 1 : 0;
      // In these dialogs 1001 is the cancel button and 1000 the OK button.
      SendMessageA(GetDlgItem(dialog, 1001), BM_CLICK, 0, 0);
    });
    Click(Item(setPage, 1067));
    EXPECT_TRUE(d.Found());
  }
  EXPECT_EQ(executeEnabled, 0);
  const cDbAnime& flying = setPage->Work().At(0).m_Anime.At(3);
  EXPECT_EQ(flying.m_SampleKind, 1);
  EXPECT_EQ(flying.m_SampleNo, 7);
  EXPECT_EQ(flying.m_SampleStart, 4);

  cAnimePage* page = Window()->m_pAnimePage;
  Show(DBTAB_ANIME);
  std::vector<std::string> texts;
  {
    cDialogDriver d("アニメパターン", [&](HWND dialog) {
      executeEnabled = IsWindowEnabled(GetDlgItem(dialog, 1201)) ? 1 : 0;
      HWND list = GetDlgItem(dialog, 1206);
      // The new frame goes in above the one already there and becomes the selected row, so the
      // typing below fills row 0 while "2-1" moves down to row 1.
      SendMessageA(GetDlgItem(dialog, 1066), BM_CLICK, 0, 0);  // 挿入
      TypeInto(dialog, 1202, "7");
      TypeInto(dialog, 1204, "15");
      SendMessageA(GetDlgItem(dialog, 1201), BM_CLICK, 0, 0);
      texts.push_back(RowText(list, 0));
      SendMessageA(GetDlgItem(dialog, 1201), BM_CLICK, 0, 0);
      texts.push_back(RowText(list, 0));
      texts.push_back(RowText(list, 1));
      // This is the third click on the command box: on, off, on again. The frame is therefore
      // stored with its command flag set, though the last text read shows it without the mark.
      SendMessageA(GetDlgItem(dialog, 1201), BM_CLICK, 0, 0);
      SendMessageA(GetDlgItem(dialog, 1000), BM_CLICK, 0, 0);
    });
    Click(Item(page, 1226));
    EXPECT_TRUE(d.Found());
  }
  EXPECT_EQ(executeEnabled, 1);
  EXPECT_EQ(texts, (std::vector<std::string>{"実行 7-15", "7-15", "2-1"}));
  const cDbAnime& stored = page->Work().At(1);
  ASSERT_EQ(stored.m_Frames.size(), 2u);
  EXPECT_EQ(stored.m_Frames.At(0).m_Frame, 7);
  EXPECT_EQ(stored.m_Frames.At(0).m_Time, 15);
  EXPECT_EQ(stored.m_Frames.At(0).m_bCommand, 1);
  EXPECT_EQ(stored.m_Frames.At(1).m_Frame, 2);

  // Cancel leaves the frames as they were.
  {
    cDialogDriver d("アニメパターン", [&](HWND dialog) {
      // The frame is really removed inside the dialog before the cancel, which proves that the
      // dialog works on a copy and not on the page's frames.
      SendMessageA(GetDlgItem(dialog, 1067), BM_CLICK, 0, 0);  // 削除
      SendMessageA(GetDlgItem(dialog, 1001), BM_CLICK, 0, 0);
    });
    Click(Item(page, 1226));
    EXPECT_TRUE(d.Found());
  }
  EXPECT_EQ(page->Work().At(1).m_Frames.size(), 2u);
  // The dialog gave back what it held and no more: the windows hidden under
  // the database window stay held, the database window takes clicks.
  EXPECT_EQ(UsableEditorWindows(), 0);
  EXPECT_TRUE(IsWindowEnabled(Sheet()));
}

TEST_F(DatabaseWindowTest, SpecialBitmapsAndTheirGiantSizes) {
  Database.m_BmpCharaExc.resize(2);
  Database.m_BmpCharaExc.At(1) = cDbBmpCharaExc();
  ASSERT_NE(Open(), nullptr);
  cDbPageBase* page = Show(DBTAB_CHARAEXC);
  cBmpCharaExcPage* exc = Window()->m_pBmpCharaExcPage;
  HWND size = Item(page, 1266);
  EXPECT_FALSE(IsWindowEnabled(size));
  Click(Item(page, 14391));
  EXPECT_TRUE(IsWindowEnabled(size));
  // The caption is the square of the stored size: row 0 is ×4 for size 2, and row 2 is ×16 for
  // size 4. The stored value is thus the row plus 2.
  Choose(page->GetHwnd(), 1266, 2);  // ×16
  EXPECT_EQ(exc->Work().At(1).m_GiantSize, 4);
  EXPECT_EQ(exc->Work().At(1).m_bGiant, 1);

  Click(Item(page, IDC_DB_NEW));
  ASSERT_EQ(exc->Work().size(), 3u);
  // The new record must not take over the giant flag and size 4 of the record shown before it. It
  // starts with the flag off and size 2, shown as ×4 in a disabled box.
  EXPECT_EQ(exc->Work().At(2).m_bGiant, 0);
  EXPECT_EQ(exc->Work().At(2).m_GiantSize, 2);
  EXPECT_EQ(SendMessageA(Item(page, 14391), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(WindowText(size), "×4");
  EXPECT_FALSE(IsWindowEnabled(size));

  Apply();
  // Until the apply, edits live only in the page's working copy. The apply carries them into
  // Database and builds the bitmaps again, six for the three records.
  EXPECT_EQ(Database.m_BmpCharaExc.At(1).m_GiantSize, 4);
  EXPECT_EQ(g_CharaExcBitmaps.size(), 6u);
  EXPECT_TRUE(Boxes().shown.empty());

  Type(Item(page, IDC_DB_PATH), "bmp\\chara_sp\\missing.bmp");
  Apply();
  // An assertion that ends the test is needed here, as the next lines read the first two boxes.
  // The file that failed is named first, then the failure of the whole set.
  ASSERT_GE(Boxes().shown.size(), 2u);
  EXPECT_EQ(Boxes().shown[0], "エラー|bmp\\chara_sp\\missing.bmp の読み込みに失敗！");
  EXPECT_EQ(Boxes().shown[1], "エラー|キャラの専用bmpの生成に失敗しました！");
  // The path is emptied and applied again so that Database does not go on naming a missing file
  // after this test.
  Type(Item(page, IDC_DB_PATH), "");
  Apply();
}

TEST_F(DatabaseWindowTest, SwordTypesAndTheirPositions) {
  Database.m_SwordType.resize(2);
  cDbSwordType& blade = Database.m_SwordType.At(0);
  blade = cDbSwordType();
  blade.m_Name = "x";
  blade.m_FileLeft = "bmp\\sword\\blade.bmp";
  // The two files have different names, so the result shows that the button takes the record's
  // name from the left one.
  blade.m_FileRight = "bmp\\sword\\other.bmp";
  Database.m_SwordType.At(1).m_Positions.resize(99);
  ASSERT_NE(Open(), nullptr);
  cDbPageBase* page = Show(DBTAB_SWORDTYPE);
  cSwordTypePage* sword = Window()->m_pSwordTypePage;
  Click(Item(page, IDC_DB_SAME_AS_FILE));
  EXPECT_EQ(WindowText(Item(page, IDC_DB_NAME)), "blade");
  EXPECT_EQ(sword->Work().At(0).m_Name, "blade");

  HWND positions = Item(page, 1215);
  std::vector<std::string> typed;
  {
    cDialogDriver d("ソードの位置", [&](HWND dialog) {
      HWND combo = GetDlgItem(dialog, 1128);
      SendMessageA(combo, CB_SETCURSEL, 2, 0);
      // CB_SETCURSEL does not notify the parent, so the test sends the selection change itself.
      // Without it the dialog would not learn of the new direction.
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1128, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
      for (const char* x : {"400", "-400", "-320", "320"}) {
        TypeInto(dialog, 1040, x);
        typed.push_back(ItemText(dialog, 1040));
      }
      TypeInto(dialog, 1040, "4");
      TypeInto(dialog, 1048, "-8");
      TypeInto(dialog, 11210, "32");
      TypeInto(dialog, 11211, "16");
      TypeInto(dialog, 1113, "3");
      SendMessageA(GetDlgItem(dialog, 1000), BM_CLICK, 0, 0);
    });
    Click(Item(page, 1212));
    EXPECT_TRUE(d.Found());
  }
  // As typed: a number outside -320..320 is brought within them when the
  // edit is left or stored.
  EXPECT_EQ(typed, (std::vector<std::string>{"400", "-400", "-320", "320"}));
  EXPECT_EQ(RowText(positions, 0), "上(4,-8) 横32 縦16 時間3");
  EXPECT_EQ(sword->Work().At(0).m_Positions.At(0).m_ShiftY, -8);

  {
    cDialogDriver d("ソードの位置", [&](HWND dialog) { SendMessageA(GetDlgItem(dialog, 1001), BM_CLICK, 0, 0); });
    Click(Item(page, 1214));
    EXPECT_TRUE(d.Found());
  }
  // The list has one row more than there are positions: one position gives two rows. The cancelled
  // dialog has added nothing.
  EXPECT_EQ(RowCount(positions), 2);
  EXPECT_EQ(RowText(positions, 0), "上(4,-8) 横32 縦16 時間3");

  // A full list opens no dialog.
  ClickRow(Item(page, 1207), 1);
  // 99 positions and the extra row make 100. At this count the button must do nothing.
  ASSERT_EQ(RowCount(positions), 100);
  {
    // The callback cancels the dialog in case it does open, so that a broken limit ends as a
    // failed check and not as a test that hangs.
    cDialogDriver d("ソードの位置", [&](HWND dialog) { SendMessageA(GetDlgItem(dialog, 1001), BM_CLICK, 0, 0); },
                    1500);
    Click(Item(page, 1214));
    EXPECT_FALSE(d.Found());
  }
  EXPECT_EQ(RowCount(positions), 100);
  EXPECT_EQ(sword->Work().At(1).m_Positions.size(), 99u);
}

TEST_F(DatabaseWindowTest, EffectsAndTheirFrames) {
  Database.m_Effect.resize(2);
  Database.m_Effect.At(1).m_Frames.clear();
  ASSERT_NE(Open(), nullptr);
  cDbPageBase* page = Show(DBTAB_EFFECT);
  cEffectPage* effect = Window()->m_pEffectPage;
  Click(Item(page, IDC_DB_NEW));
  ASSERT_EQ(effect->Work().size(), 3u);
  // The frame list is on the new record, number 2, and the edits show what a new effect starts
  // with: cells of 32 by 32 and the giant box off.
  EXPECT_EQ(WindowText(Item(page, 11210)), "32");
  EXPECT_EQ(WindowText(Item(page, 11211)), "32");
  EXPECT_EQ(SendMessageA(Item(page, 1225), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(effect->Work().At(2).m_CellWidth, 32);
  EXPECT_EQ(effect->Work().At(2).m_bAllowGiant, 0);

  HWND frames = Item(page, 1206);
  {
    cDialogDriver d("アニメ", [&](HWND dialog) {
      TypeInto(dialog, 1202, "12");
      TypeInto(dialog, 1204, "3");
      SendMessageA(GetDlgItem(dialog, 1000), BM_CLICK, 0, 0);
    });
    Click(Item(page, 1227));
    EXPECT_TRUE(d.Found());
  }
  EXPECT_EQ(RowText(frames, 0), "12-3");
  EXPECT_EQ(RowCount(frames), 2);
  {
    cDialogDriver d("アニメ", [&](HWND dialog) { SendMessageA(GetDlgItem(dialog, 1001), BM_CLICK, 0, 0); });
    Click(Item(page, 1227));
    EXPECT_TRUE(d.Found());
  }
  EXPECT_EQ(RowCount(frames), 2);
  EXPECT_EQ(RowText(frames, 0), "12-3");
  // The list's two rows are one real frame and the extra row, so the record itself holds a single
  // frame.
  ASSERT_EQ(effect->Work().At(2).m_Frames.size(), 1u);
  EXPECT_EQ(effect->Work().At(2).m_Frames.At(0).m_Frame, 12);
  Type(Item(page, IDC_DB_NAME), "spark");
  KeepPicture(Sheet(), "db_effect_page");
}

// The values fill m_Param from the front, and a shorter list leaves the rest as they were. Nothing
// checks the length, so a caller must not pass more values than the record has parameters.
void SetEffect(cDbCharaEffect& e, int kind, std::initializer_list<int> params) {
  e.m_Kind = kind;
  int i = 0;
  for (int p : params) e.m_Param[i++] = p;
}

std::vector<int> ShownParams(cDialog* page) {
  std::vector<int> shown;
  // An edit that is empty or holds no number reads as 0, so a 0 in an expected list does not tell
  // a blank edit from a typed zero.
  for (WORD id : kEffectParamIds) shown.push_back(atoi(WindowText(GetDlgItem(page->GetHwnd(), id)).c_str()));
  return shown;
}

TEST_F(DatabaseWindowTest, CharacterEffectKindsGiveTheirLabelsRangesAndDefaults) {
  Database.m_CharaEffect.resize(4);
  SetEffect(Database.m_CharaEffect.At(1), 1, {5, 0, 32, 0, 0});
  SetEffect(Database.m_CharaEffect.At(2), 7, {10, 720, 1440, 0, 0});
  SetEffect(Database.m_CharaEffect.At(3), 13, {10, 2, 3, 100, 0});
  ASSERT_NE(Open(), nullptr);
  cDbPageBase* page = Show(DBTAB_CHARAEFFECT);
  cCharaEffectPage* chara = Window()->m_pCharaEffectPage;
  HWND list = Item(page, 1157);
  HWND swatch = Item(page, IDC_EFFECT_SWATCH);
  EXPECT_FALSE(IsWindowVisible(swatch));
  EXPECT_EQ(ShownParams(page), (std::vector<int>{5, 0, 32, 0, 0}));

  // The kinds count from 1 and the rows of the box from 0, so row 12 chooses kind 13. The
  // parameters then become that kind's defaults, with none of kind 1's values kept.
  Choose(page->GetHwnd(), IDC_EFFECT_KIND, 12);  // 1 -> 13 色変化
  EXPECT_EQ(ShownParams(page), (std::vector<int>{10, 1, 1, 16, 0}));
  EXPECT_EQ(chara->Work().At(1).m_Param[3], 16);
  EXPECT_EQ(WindowText(Item(page, 1168)), "色");
  EXPECT_TRUE(IsWindowVisible(swatch));
  cPictureCtrl* picture = chara->PictureCtrl(IDC_EFFECT_SWATCH);
  auto swatchIs = [&](int v) {
    const std::vector<uint32_t> px = Pixels(picture->m_Surface);
    const uint8_t* c = g_GdiPalette[v];
    // The palette entry holds blue, green and red in that order, while the pixel has red in bits
    // 16 to 23. One pixel is enough, as the swatch is a single colour, but the surface must have
    // more than 100.
    return !px.empty() && px[100] == (uint32_t(c[2]) << 16 | uint32_t(c[1]) << 8 | c[0]);
  };
  EXPECT_TRUE(swatchIs(16));
  // Typed over the whole text at once: a first digit alone would be below 16.
  HWND colour = Item(page, 1169);
  auto typeColour = [&](const char* text) {
    SetFocus(colour);
    SendMessageA(colour, EM_SETSEL, 0, -1);
    SendMessageA(colour, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
    Pump();
  };
  typeColour("40");
  EXPECT_TRUE(swatchIs(40));
  EXPECT_EQ(chara->Work().At(1).m_Param[3], 40);
  // Key by key: "1" and "10" stand on the way to 100 and stay as typed.
  SendMessageA(colour, EM_SETSEL, 0, -1);
  // The keys arrive one at a time, each as a change of its own. If "1" were raised to 16 at once,
  // the following zeros would be added to the wrong number.
  for (char key : std::string("100")) SendMessageA(colour, WM_CHAR, static_cast<WPARAM>(key), 1);
  Pump();
  EXPECT_EQ(WindowText(colour), "100");
  EXPECT_TRUE(swatchIs(100));
  EXPECT_EQ(chara->Work().At(1).m_Param[3], 100);
  typeColour("400");
  EXPECT_TRUE(swatchIs(207));  // kept within 16..207
  KeepPicture(Sheet(), "db_chara_effect_page");

  Choose(page->GetHwnd(), IDC_EFFECT_KIND, 5);  // 点滅: no third parameter
  EXPECT_FALSE(IsWindowEnabled(Item(page, 1162)));
  EXPECT_FALSE(IsWindowEnabled(Item(page, 1057)));
  EXPECT_TRUE(IsWindowEnabled(Item(page, 1161)));
  EXPECT_FALSE(IsWindowVisible(swatch));

  // Each record shows its own values with its own kind's ranges.
  ClickRow(list, 2);  // kind 13
  ClickRow(list, 1);  // kind 7, values beyond kind 13's ranges
  // 720 and 1440 come through whole only if the ranges of kind 7 are in force before its values
  // are put into the edits.
  EXPECT_EQ(ShownParams(page), (std::vector<int>{10, 720, 1440, 0, 0}));
  EXPECT_EQ(chara->GetRememberedKind(), 7);

  // A kind chosen for a record that is not its own resets the parameters,
  // whatever kind was chosen on the record shown before.
  Choose(page->GetHwnd(), IDC_EFFECT_KIND, 2);  // 3 分割（縦）
  EXPECT_EQ(ShownParams(page), (std::vector<int>{5, 0, 32, 4, 0}));
  ClickRow(list, 2);
  EXPECT_EQ(ShownParams(page), (std::vector<int>{10, 2, 3, 100, 0}));
  // The same row was the last one chosen, on the other record. A page that compared with the last
  // choice would see no change and leave 10, 2, 3, 100 in place; it has to compare with kind 13,
  // which this record showed.
  Choose(page->GetHwnd(), IDC_EFFECT_KIND, 2);
  EXPECT_EQ(ShownParams(page), (std::vector<int>{5, 0, 32, 4, 0}));
  EXPECT_EQ(chara->Work().At(3).m_Kind, 3);

  // A new record shows its own kind's labels.
  Click(Item(page, IDC_DB_NEW));
  EXPECT_EQ(chara->Work().At(4).m_Kind, 1);
  EXPECT_EQ(WindowText(Item(page, 1165)), "実行時間(1/10s)");
  // Control 1169 edits the fourth parameter, which was the colour under kind 13. Kind 1 has no
  // such parameter, so the edit must be disabled again.
  EXPECT_FALSE(IsWindowEnabled(Item(page, 1169)));
  EXPECT_EQ(chara->GetRememberedKind(), 1);
}

TEST_F(DatabaseWindowTest, ScreenEffectKindsGiveTheirNotes) {
  Database.m_ScrEffect.resize(2);
  Database.m_ScrEffect.At(1).m_Kind = 1;
  ASSERT_NE(Open(), nullptr);
  cDbPageBase* page = Show(DBTAB_SCREFFECT);
  EXPECT_EQ(WindowText(Item(page, IDC_EFFECT_NOTE)), ScrEffectNotes[0]);
  Choose(page->GetHwnd(), IDC_EFFECT_KIND, 11);  // 12 レンズ
  // The notes are indexed by kind minus 1, but ScrEffectParamTable by the kind itself. Kind 12
  // therefore has note 11 and parameter row 12.
  EXPECT_EQ(WindowText(Item(page, IDC_EFFECT_NOTE)), ScrEffectNotes[11]);
  EXPECT_EQ(Window()->m_pScrEffectPage->Work().At(1).m_Kind, 12);
  // Choosing another kind must give every parameter the default from that kind's row of the table,
  // not only those with a label.
  for (int i = 0; i < kEffectParams; ++i)
    EXPECT_EQ(Window()->m_pScrEffectPage->Work().At(1).m_Param[i], ScrEffectParamTable[12][i].def) << i;
}

}  // namespace
