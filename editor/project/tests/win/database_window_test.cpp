// The database window: opening, OK, Apply and Cancel, what every page shares
// (row numbers, "データ数", cutting, names that follow their files), the idle
// step's pacing, and the picture, sound and music pages.
#include "editor/project/tests/win/db_window_fixture.h"

#include "editor/main/editor_startup.h"
#include "editor/main/frame_window.h"
#include "foundation/frame_clock.h"
#include "foundation/win/timer_win.h"
#include "media/bgm_base.h"
#include "media/midi_stream.h"
#include "tools/testing/vox_watch.h"

using namespace db_win_test;

namespace {

int FileEntries(int table) {
  // Every table file starts with the version and the count of entries.
  FILE* fp = fopen(DbTablePath(table), "rb");
  if (!fp) return -1;
  uint32_t header[2] = {0, 0};
  const size_t read = fread(header, sizeof(header[0]), 2, fp);
  fclose(fp);
  return read == 2 ? static_cast<int>(header[1]) : -1;
}

TEST_F(DatabaseWindowTest, OpeningFillsAShortTableCancelKeepsItAndApplySavesIt) {
  Database.m_Anime.resize(1);
  ASSERT_EQ(Database.SaveAll(), 1);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(WindowText(Sheet()), "データベース");
  EXPECT_FALSE(IsWindowVisible(Main()));
  EXPECT_EQ(Database.m_Anime.size(), 2u);
  Close(PSBTN_CANCEL);
  EXPECT_EQ(Database.m_Anime.size(), 2u);
  EXPECT_EQ(FileEntries(1), 1);
  EXPECT_TRUE(IsWindowVisible(Main()));
  EXPECT_TRUE(IsWindowEnabled(Main()));

  ASSERT_NE(Open(), nullptr);
  // A tab never shown writes nothing back: what the table holds now stays.
  Database.m_Sound.At(1).m_Name = "direct";
  Apply();
  EXPECT_NE(Window(), nullptr);
  EXPECT_EQ(FileEntries(1), 2);
  EXPECT_EQ(Database.m_Sound.At(1).m_Name, "direct");
  cDbPageBase* sound = Show(DBTAB_SOUND);
  const std::string row = RowText(Item(sound, 1057), 0);
  EXPECT_EQ(row.substr(row.find(' ')), " direct");
  EXPECT_TRUE(Boxes().shown.empty());
}

TEST_F(DatabaseWindowTest, OkAfterChangesOnSeveralTabsSavesAllTenFiles) {
  EnsureTableSize(Database.m_Effect, 2);
  ASSERT_NE(Open(), nullptr);
  Type(Item(Window()->GetPage(DBTAB_ANIMESET), IDC_DB_NAME), "set0");
  Type(Item(Show(DBTAB_EFFECT), IDC_DB_NAME), "fx1");
  for (int i = 0; i < kDbTables; ++i) DeleteFileA(DbTablePath(i));
  Close(PSBTN_OK);
  EXPECT_EQ(g_pMainEditWindow->m_pDatabaseWindow, nullptr);
  for (int i = 0; i < kDbTables; ++i) EXPECT_GT(FileEntries(i), 0) << DbTablePath(i);
  EXPECT_EQ(Database.m_AnimeSet.At(0).m_Name, "set0");
  EXPECT_EQ(Database.m_Effect.At(1).m_Name, "fx1");
  cCheckedVector<cDbEffect> saved;
  ASSERT_EQ(LoadTable(saved, DbTablePath(DBTAB_EFFECT)), 1);
  EXPECT_EQ(saved.At(1).m_Name, "fx1");
}

// The box names the table and says why, also when tables after it were
// written (each save has a reason of its own).
TEST_F(DatabaseWindowTest, ATableThatCannotBeWrittenIsNamed) {
  const std::string bgm = DbTablePath(DBTAB_BGM), sound = DbTablePath(DBTAB_SOUND);
  const struct {
    std::string folder;  // made where the save needs a file
    std::string box;
  } cases[] = {
      {bgm, "エラー|" + bgm +
                " の保存に失敗しました！\n同じ名前のフォルダーがあるため、ファイルとして保存できません。"
                "フォルダーを移すか名前を変えてから保存して下さい。"},
      {sound + ".tmp", "エラー|" + sound + " の保存に失敗しました！\n一時ファイルを作る場所に同じ名前のフォルダー " + sound +
                           ".tmp があるため、保存できません。このフォルダーを移すか名前を変えてから保存して下さい。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    Boxes().shown.clear();
    DeleteFileA(c.folder.c_str());
    ASSERT_TRUE(CreateDirectoryA(c.folder.c_str(), nullptr));
    // The table changes: the save must write it.
    Database.m_Sound.At(1).m_Name += "x";
    ASSERT_NE(Open(), nullptr);
    Apply();
    Close(PSBTN_CANCEL);
    RemoveDirectoryA(c.folder.c_str());
    ASSERT_EQ(Boxes().shown.size(), 1u);
    EXPECT_EQ(Boxes().shown[0], c.box);
    EXPECT_GT(FileEntries(DBTAB_ANIME), 0);
    EXPECT_EQ(Database.SaveAll(), 1);
  }
}

TEST_F(DatabaseWindowTest, RowsAreNumberedFromTheFirstShownEntryAndTheCountExcludesAHiddenOne) {
  Database.m_AnimeSet.resize(1);
  Database.m_AnimeSet.At(0).m_Name = "base";
  Database.m_Anime.resize(11);
  for (int i = 1; i < 11; ++i) Database.m_Anime.At(i).m_Name = "a" + std::to_string(i);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(RowText(Item(Window()->GetPage(DBTAB_ANIMESET), 1159), 0), "1 base");
  cDbPageBase* anime = Show(DBTAB_ANIME);
  HWND list = Item(anime, 1160);
  ASSERT_EQ(RowCount(list), 11);  // ten entries and the end row
  EXPECT_EQ(RowText(list, 0), "01 a1");
  EXPECT_EQ(RowText(list, 9), "10 a10");
  EXPECT_EQ(RowText(list, 10), std::string(64, '-'));

  std::string shown;
  {
    cDialogDriver d("データ数", [&](HWND dialog) {
      shown = ItemText(dialog, 1003);
      TypeInto(dialog, 1003, "5");
      SendMessageA(GetDlgItem(dialog, 1000), BM_CLICK, 0, 0);
    });
    Click(Item(anime, IDC_DB_COUNT));
    EXPECT_TRUE(d.Found());
  }
  EXPECT_EQ(shown, "10");
  EXPECT_EQ(Window()->m_pAnimePage->Work().size(), 6u);
  EXPECT_EQ(RowCount(list), 6);
  Apply();
  EXPECT_EQ(Database.m_Anime.size(), 6u);
}

TEST_F(DatabaseWindowTest, CuttingAnEffectMovesTheLaterOnesDownAndKeepsReferences) {
  Database.m_Effect.resize(6);
  for (int i = 0; i < 6; ++i) Database.m_Effect.At(i).m_Name = "e" + std::to_string(i);
  ASSERT_GE(CommonPalette.m_Charas.size(), 2u);
  CommonPalette.m_Charas.At(1).m_BodyEffect = 4;
  ASSERT_NE(Open(), nullptr);
  cDbPageBase* page = Show(DBTAB_EFFECT);
  HWND list = Item(page, 1158);
  ClickRow(list, 2);
  EXPECT_EQ(WindowText(Item(page, IDC_DB_NAME)), "e3");
  SetFocus(list);
  SendMessageA(page->GetHwnd(), WM_COMMAND, ID_LIST1_CUT, 0);
  Pump();
  EXPECT_EQ(RowText(list, 2), "3 e4");
  EXPECT_EQ(WindowText(Item(page, IDC_DB_NAME)), "e4");
  Close(PSBTN_OK);
  EXPECT_EQ(Names(Database.m_Effect), (std::vector<std::string>{"e0", "e1", "e2", "e4", "e5"}));
  EXPECT_EQ(CommonPalette.m_Charas.At(1).m_BodyEffect, 4);
}

// The first shown entry of a table, a default record named "keep".
template <class T>
void KeepFirstShown(cCheckedVector<T>& table, int tab) {
  const int first = kDbPages[tab].nFirstIndex;
  EnsureTableSize(table, first + 1);
  table.At(first) = T();
  table.At(first).m_Name = "keep";
}

TEST_F(DatabaseWindowTest, ANewRecordIsTheCurrentRowAloneOnEveryPage) {
  cDatabase& d = Database;
  KeepFirstShown(d.m_AnimeSet, DBTAB_ANIMESET);
  KeepFirstShown(d.m_Anime, DBTAB_ANIME);
  KeepFirstShown(d.m_BmpCharaExc, DBTAB_CHARAEXC);
  KeepFirstShown(d.m_SwordType, DBTAB_SWORDTYPE);
  KeepFirstShown(d.m_Effect, DBTAB_EFFECT);
  KeepFirstShown(d.m_CharaEffect, DBTAB_CHARAEFFECT);
  KeepFirstShown(d.m_ScrEffect, DBTAB_SCREFFECT);
  KeepFirstShown(d.m_Picture, DBTAB_PICTURE);
  KeepFirstShown(d.m_Sound, DBTAB_SOUND);
  KeepFirstShown(d.m_Bgm, DBTAB_BGM);
  ASSERT_NE(Open(), nullptr);
  for (int tab = 0; tab < DBTAB_COUNT; ++tab) {
    cDbPageBase* page = Show(tab);
    HWND list = Item(page, kDbPages[tab].wList);
    ClickRow(list, 0);
    const std::string first = RowText(list, 0);
    ASSERT_NE(first.find("keep"), std::string::npos) << tab;
    Click(Item(page, IDC_DB_NEW));
    const int added = RowCount(list) - 2;  // before the end row
    EXPECT_EQ(SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(added), 0), 1) << tab;
    EXPECT_EQ(SendMessageA(list, LB_GETSEL, 0, 0), 0) << tab;
    EXPECT_EQ(SendMessageA(list, LB_GETCARETINDEX, 0, 0), added) << tab;
    Click(Item(page, IDC_DB_CLEAR));
    EXPECT_EQ(RowText(list, 0), first) << "クリア works on the new record: " << tab;
  }
  // The page's own button works on the new record at once.
  cDbPageBase* anime = Show(DBTAB_ANIME);
  Click(Item(anime, IDC_DB_NEW));
  {
    cDialogDriver d("アニメパターン", [&](HWND dialog) { SendMessageA(GetDlgItem(dialog, 1001), BM_CLICK, 0, 0); });
    Click(Item(anime, 1226));
    EXPECT_TRUE(d.Found());
  }
  // The list's append key too.
  HWND list = Item(anime, 1160);
  ClickRow(list, 0);
  SetFocus(list);
  SendMessageA(anime->GetHwnd(), WM_COMMAND, ID_LIST1_APPEND, 0);
  Pump();
  const int added = RowCount(list) - 2;
  EXPECT_EQ(SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(added), 0), 1);
  EXPECT_EQ(SendMessageA(list, LB_GETSEL, 0, 0), 0);
}

TEST_F(DatabaseWindowTest, EveryListDrawsItsRowsWhenItsTabIsFirstShownAndAfterAFileOutsideTheProject) {
  ASSERT_NE(Open(), nullptr);
  for (int tab = 0; tab < DBTAB_COUNT; ++tab)
    EXPECT_TRUE(ListDrawsRows(Item(Show(tab), kDbPages[tab].wList))) << tab;
  EXPECT_TRUE(ListDrawsRows(Item(Window()->GetPage(DBTAB_ANIMESET), 1160))) << "animations of a set";
  EXPECT_TRUE(ListDrawsRows(Item(Window()->GetPage(DBTAB_SWORDTYPE), 1215))) << "sword positions";
  EXPECT_TRUE(ListDrawsRows(Item(Window()->GetPage(DBTAB_EFFECT), 1206))) << "effect frames";
  // A file that has no path relative to the project folder ends the
  // command at once.
  cDbPageBase* sound = Show(DBTAB_SOUND);
  s_strChosen = "elsewhere\\jump.wav";
  EditorPorts().MakeRelative = [](std::string*) { return 0; };
  Click(Item(sound, IDC_DB_BROWSE));
  EXPECT_TRUE(ListDrawsRows(Item(sound, 1057))) << "after 参照 chose a file outside the project";
}

// Opening the window, showing its tabs, choosing another row and closing a
// dropped list with Escape change nothing: Apply stays off until a value does.
TEST_F(DatabaseWindowTest, ApplyStaysOffUntilAValueChanges) {
  EnsureTableSize(Database.m_Sound, 3);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(ApplyEnabled(), 0) << "opened";
  for (int tab = 0; tab < DBTAB_COUNT; ++tab) Show(tab);
  EXPECT_EQ(ApplyEnabled(), 0) << "every tab shown";
  cDbPageBase* effects = Show(DBTAB_CHARAEFFECT);
  HWND kind = Item(effects, IDC_EFFECT_KIND);
  SetFocus(kind);
  SendMessageA(kind, CB_SHOWDROPDOWN, TRUE, 0);
  Pump();
  SendMessageA(kind, WM_KEYDOWN, VK_ESCAPE, 0);
  Pump();
  EXPECT_FALSE(SendMessageA(kind, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(ApplyEnabled(), 0) << "a dropped list closed with Escape";
  cDbPageBase* sound = Show(DBTAB_SOUND);
  ClickRow(Item(sound, kDbPages[DBTAB_SOUND].wList), 2);
  EXPECT_EQ(ApplyEnabled(), 0) << "another row chosen";
  Type(Item(sound, IDC_DB_NAME), "new");
  EXPECT_EQ(ApplyEnabled(), 1) << "a name typed";
  Apply();
  EXPECT_EQ(ApplyEnabled(), 0) << "applied";
  ClickRow(Item(sound, kDbPages[DBTAB_SOUND].wList), 1);
  EXPECT_EQ(ApplyEnabled(), 0) << "another row chosen after the apply";
}

TEST_F(DatabaseWindowTest, ARowFollowsItsNameWhileItIsTyped) {
  Database.m_AnimeSet.resize(1);
  ASSERT_NE(Open(), nullptr);
  cDbPageBase* page = Window()->GetPage(DBTAB_ANIMESET);
  HWND edit = Item(page, IDC_DB_NAME);
  HWND list = Item(page, 1159);
  MarkUnchanged();
  Type(edit, "");
  SendMessageA(edit, WM_CHAR, 'h', 1);
  Pump();
  EXPECT_EQ(RowText(list, 0), "1 h");
  SendMessageA(edit, WM_CHAR, 'i', 1);
  Pump();
  EXPECT_EQ(RowText(list, 0), "1 hi");
  EXPECT_EQ(Window()->m_pAnimeSetPage->Work().At(0).m_Name, "hi");
  EXPECT_EQ(ApplyEnabled(), 1);
}

TEST_F(DatabaseWindowTest, TheNameFollowsTheFileNameWhileTheBoxIsTicked) {
  EnsureTableSize(Database.m_Picture, 2);
  Database.m_Picture.At(1).m_Name = "old";
  Database.m_Picture.At(1).m_bSameAsFile = 0;
  ASSERT_NE(Open(), nullptr);
  cDbPageBase* page = Show(DBTAB_PICTURE);
  HWND name = Item(page, IDC_DB_NAME);
  Click(Item(page, IDC_DB_SAME_AS_FILE));
  EXPECT_FALSE(IsWindowEnabled(name));
  Type(Item(page, IDC_DB_PATH), "bmp\\表\\hero.bmp");  // 表 ends in the byte of a backslash
  EXPECT_EQ(WindowText(name), "hero");
  EXPECT_EQ(Window()->m_pPicturePage->Work().At(1).m_Name, "hero");
  Type(Item(page, IDC_DB_PATH), "bmp\\picture\\plain");
  EXPECT_EQ(WindowText(name), "hero");
  Click(Item(page, IDC_DB_SAME_AS_FILE));
  EXPECT_TRUE(IsWindowEnabled(name));
  EXPECT_EQ(WindowText(name), "hero");
  EXPECT_EQ(Window()->m_pPicturePage->Work().At(1).m_bSameAsFile, 0);
}

// A chooser that is cancelled leaves the path and Apply as they were; a
// chosen file is stored relative to the project folder.
TEST_F(DatabaseWindowTest, AChosenSoundNamesItsRecord) {
  EnsureTableSize(Database.m_Sound, 2);
  Database.m_Sound.At(1).m_bSameAsFile = 1;
  ASSERT_NE(Open(), nullptr);
  cDbPageBase* page = Show(DBTAB_SOUND);
  // The focus already on the button: its click is the only command.
  SetFocus(Item(page, IDC_DB_BROWSE));
  Pump();
  MarkUnchanged();
  Click(Item(page, IDC_DB_BROWSE));
  EXPECT_EQ(s_strFolder, "wave");
  EXPECT_EQ(Window()->m_pSoundPage->Work().At(1).m_File, Database.m_Sound.At(1).m_File);
  EXPECT_EQ(ApplyEnabled(), 0) << "a cancelled chooser changes nothing";
  s_strChosen = cInProcessEditor::Get().Folder() + "\\wave\\jump.wav";
  Click(Item(page, IDC_DB_BROWSE));
  const std::string path = WindowText(Item(page, IDC_DB_PATH));
  EXPECT_EQ(path.substr(path.size() > 13 ? path.size() - 13 : 0), "wave\\jump.wav");
  EXPECT_NE(path.find("wave"), std::string::npos);
  EXPECT_EQ(path.find(':'), std::string::npos);
  EXPECT_EQ(WindowText(Item(page, IDC_DB_NAME)), "jump");
  EXPECT_EQ(Window()->m_pSoundPage->Work().At(1).m_Name, "jump");
  EXPECT_EQ(Window()->m_pSoundPage->Work().At(1).m_File, path);
  EXPECT_EQ(ApplyEnabled(), 1);
}

TEST_F(DatabaseWindowTest, PlayingSoundsAndMusic) {
  EnsureTableSize(Database.m_Sound, 2);
  EnsureTableSize(Database.m_Bgm, 2);
  Database.m_Sound.At(1).m_File.clear();
  Database.m_Bgm.At(1).m_File.clear();
  ASSERT_NE(Open(), nullptr);
  cDbPageBase* sound = Show(DBTAB_SOUND);
  Click(Item(sound, IDC_DB_PLAY));
  EXPECT_TRUE(Boxes().shown.empty());
  Type(Item(sound, IDC_DB_PATH), "wave\\music.ogg");
  Click(Item(sound, IDC_DB_PLAY));
  EXPECT_EQ(Boxes().shown, (std::vector<std::string>{"エラー|読み込み失敗！"}));

  // An empty path plays nothing; playing changes nothing.
  cDbPageBase* bgm = Show(DBTAB_BGM);
  MarkUnchanged();
  Click(Item(bgm, IDC_DB_PLAY));
  EXPECT_EQ(Boxes().shown.size(), 1u);
  EXPECT_EQ(ApplyEnabled(), 0);

  testing_util::cVoxWatch watch(g_Bgm.m_Vox, 0);
  IVoxPlayer* player = watch.Player();
  ASSERT_NE(player, nullptr);
  Type(Item(bgm, IDC_DB_PATH), "bgm\\Title.ogg");
  Click(Item(bgm, IDC_DB_PLAY));
  EXPECT_EQ(Boxes().shown.size(), 1u);
  EXPECT_GT(player->GetFramesWritten(), 0u);
  Click(Item(bgm, IDC_DB_PLAY));
  EXPECT_EQ(watch.m_FramesAtPlay, (std::vector<uint32_t>{0, 0})) << "a second press plays from the start again";
  EXPECT_TRUE(player->IsPlaying());

  // A file that cannot be played ends the command at once.
  Type(Item(bgm, IDC_DB_PATH), "bgm\\none.ogg");
  SetFocus(Item(bgm, IDC_DB_PLAY));
  Pump();
  MarkUnchanged();
  Click(Item(bgm, IDC_DB_PLAY));
  EXPECT_EQ(Boxes().shown.size(), 2u);
  EXPECT_EQ(ApplyEnabled(), 0);

  Type(Item(bgm, IDC_DB_PATH), "bgm\\Title.ogg");
  Click(Item(bgm, IDC_DB_PLAY));
  ASSERT_TRUE(player->IsPlaying());

  // A MIDI piece over the Ogg one, pressed twice: without a device (as under
  // our Wine) each press says so, the first as well.
  const bool midiPlays = cMidiStream::MapperError() == MMSYSERR_NOERROR;
  Type(Item(bgm, IDC_DB_PATH), "bgm\\Title.mid");
  for (size_t press = 1; press <= 2; ++press) {
    Click(Item(bgm, IDC_DB_PLAY));
    EXPECT_EQ(Boxes().shown.size(), midiPlays ? 2u : 2u + press) << press;
    EXPECT_EQ(g_Bgm.m_ChannelState.At(0), midiPlays ? 2 : 0) << press;
    EXPECT_FALSE(player->IsPlaying()) << press;
  }
  Type(Item(bgm, IDC_DB_PATH), "bgm\\Title.ogg");
  Click(Item(bgm, IDC_DB_PLAY));
  ASSERT_TRUE(player->IsPlaying());
  Close(PSBTN_CANCEL);
  EXPECT_FALSE(player->IsPlaying());  // the window stops the music it started
}

// The editor's loop as RunEditor runs it, for a while: the idle steps it ran.
int RunLoop(DWORD ms, bool stopOnWake) {
  const DWORD start = GetTickCount();
  int steps = 0;
  MSG msg;
  while (GetTickCount() - start < ms) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (stopOnWake && msg.hwnd == nullptr && msg.message == WM_APP) break;
      if (g_WindowList.PreTranslateMessage(&msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      continue;
    }
    IdleStep();
    ++steps;
  }
  return steps;
}

uint64_t ProcessCpuMs() {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  auto ms = [](const FILETIME& t) { return ((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000; };
  return ms(kernel) + ms(user);
}

// The frame clock while a test holds it: time moves by the pacing's sleeps
// alone, so that steps are counted in frames whatever the machine's load.
class cSleepClock {
 public:
  cSleepClock() {
    s_dwNow = 1000;
    s_nPolls = 0;
    ResetFrameClocks();
    SetClock(&Now, &Sleep);
  }
  ~cSleepClock() {
    UseSystemTimer();
    ResetFrameClocks();
  }
  cSleepClock(const cSleepClock&) = delete;
  cSleepClock& operator=(const cSleepClock&) = delete;
  static uint32_t Time() { return s_dwNow; }

 private:
  static uint32_t Now() {
    // A wait that does not sleep through this clock would wait for ever: a
    // second passes instead, and the count of frames shows it.
    if (++s_nPolls > 100000) Sleep(1000);
    return s_dwNow;
  }
  static void Sleep(uint32_t ms) {
    s_dwNow += ms;
    s_nPolls = 0;
  }
  static inline uint32_t s_dwNow = 0;
  static inline int s_nPolls = 0;
};

TEST_F(DatabaseWindowTest, TheIdleStepRunsSixtyTimesASecondOnlyBehindAnAnimationPage) {
  Database.m_AnimeSet.resize(1);
  cDbAnime& stand = Database.m_AnimeSet.At(0).m_Anime.At(0);
  stand.m_Frames.resize(2);
  for (int i = 0; i < 2; ++i) {
    stand.m_Frames.At(i).m_Frame = i;
    stand.m_Frames.At(i).m_Time = 5;  // 30 steps
  }
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Window()->GetCurPage(), DBTAB_ANIMESET);
  cAnimeSetPage* page = Window()->m_pAnimeSetPage;
  {
    cSleepClock clock;
    IdleStep();  // after the messages of the opening
    const int draws = page->GetPreviewDraws();
    const uint32_t start = clock.Time();
    const unsigned waits = IdleStepsWaitingForAMessage();
    // Nothing but the pacing between the steps: 120 frames of 1000 / 60
    // whole milliseconds, a draw at each of the four new animation frames.
    for (int i = 0; i < 120; ++i) IdleStep();
    EXPECT_EQ(clock.Time() - start, 120u * 16u);
    EXPECT_EQ(IdleStepsWaitingForAMessage(), waits);
    EXPECT_EQ(page->GetPreviewDraws() - draws, 4);
    // A message to a page: the next step draws at once.
    SendMessageA(page->GetHwnd(), WM_NULL, 0, 0);
    IdleStep();
    EXPECT_EQ(page->GetPreviewDraws() - draws, 5);
  }

  Show(DBTAB_CHARAEXC);
  Pump();
  // Nothing but a message two seconds on wakes the loop.
  const DWORD thread = GetCurrentThreadId();
  HANDLE waker = CreateThread(
      nullptr, 0,
      [](void* arg) -> DWORD {
        Sleep(2000);
        PostThreadMessageA(static_cast<DWORD>(reinterpret_cast<uintptr_t>(arg)), WM_APP, 0, 0);
        return 0;
      },
      reinterpret_cast<void*>(static_cast<uintptr_t>(thread)), 0, nullptr);
  const uint64_t before = ProcessCpuMs();
  const DWORD start = GetTickCount();
  const unsigned waits = IdleStepsWaitingForAMessage();
  const int resting = RunLoop(10000, true);
  const DWORD took = GetTickCount() - start;
  const uint64_t used = ProcessCpuMs() - before;
  WaitForSingleObject(waker, 5000);
  CloseHandle(waker);
  EXPECT_GE(took, 1900u);
  // Every step at rest waited for a message, however many the system sent
  // meanwhile (more of them on a busy machine).
  EXPECT_GE(resting, 1);
  EXPECT_EQ(IdleStepsWaitingForAMessage() - waits, static_cast<unsigned>(resting));
  EXPECT_LE(used, 250u) << "CPU time in ms over two seconds of rest";
}

}  // namespace
