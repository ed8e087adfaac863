// The base of the kind dialogs on stand-in kinds (classes of the test, on
// the templates of kinds 1, 9 and 10, never registered): the parameter
// vector sized from the table of the command's variant at OK, the caption,
// the name rows, the sound preview; and the registry of the kinds' openers.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "datamodel/database.h"
#include "editor/commands/command_dialog_win.h"
#include "editor/commands/name_lists.h"
#include "editor/commands/tests/win/command_window_test.h"

using namespace command_test;
using editor_win_test::Boxes;

namespace {

using CommandDialogTest = cCommandWindowTest;

// The time block alone, on the wait's template.
class cBareCmdDialog : public cCommandDialog {
 public:
  cBareCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                 cCtrl* ownerCtrl)
      : cCommandDialog(dialogId, parent, 1, context, windowList, ownerCtrl, 1) {
    AddTimeBlock();
  }
};

// Opens a stand-in kind on the command with the page as its parent.
template <class T>
int OpenStandIn(WORD dialogId, cEdCommand* command, int insert) {
  CMDEDITCONTEXT context;
  context.lpCommand = command;
  context.bInsert = insert;
  cCommandDialog* slot = nullptr;
  return OpenCommandDialog<T>(&slot, dialogId, &cTestPage::Get(), context, &g_WindowList, nullptr);
}

TEST_F(CommandDialogTest, OkSizesTheParametersFromTheTableOfTheVariant) {
  struct Case {
    int nVariant, nKind;
    const char* lpCaption;
    std::vector<int32_t> Before, After;
  } cases[] = {
      {0, 9, "向き変更", {}, {0}},
      {0, 10, "ジャンプ", {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5}},
      {0, 10, "ジャンプ", {8}, {8, 0, 0, 0, 0}},
      // Item effects: フローの変更 has two, ゲームウエイト (item kind 3) one.
      {1, 1, "フローの変更", {}, {0, 0}},
      {1, 3, "ゲームウエイト", {4, 4, 4}, {4}},
  };
  for (const Case& c : cases) {
    for (bool ok : {false, true}) {
      cEdCommand command;
      command.m_Variant = static_cast<int8_t>(c.nVariant);
      command.m_Kind = static_cast<int8_t>(c.nKind);
      command.m_Params.assign(c.Before.begin(), c.Before.end());
      command.m_Time = 5;
      Script().Then(c.lpCaption, [&](HWND dialog) { Press(dialog, ok ? 1000 : 1001); });
      EXPECT_EQ(OpenStandIn<cBareCmdDialog>(207, &command, 0), ok ? 1 : 0) << c.lpCaption;
      EXPECT_TRUE(Script().Done()) << c.lpCaption << ": the caption names the command's kind";
      const std::vector<int32_t> params(command.m_Params.begin(), command.m_Params.end());
      EXPECT_EQ(params, ok ? c.After : c.Before) << c.lpCaption << (ok ? " OK" : " cancel");
      EXPECT_EQ(command.m_Variant, c.nVariant);
      EXPECT_EQ(command.m_Kind, c.nKind);
      EXPECT_EQ(command.m_Time, 5);
    }
  }
}

// A new command's defaults as the movement kinds write them, a fresh
// movement record among them, on the wait's template: 1113 the time, 1115
// the movement's speed, 1117 its inertia.
class cMoveStandIn : public cCommandDialog {
 public:
  cMoveStandIn(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
               cCtrl* ownerCtrl)
      : cCommandDialog(dialogId, parent, 1, context, windowList, ownerCtrl, 1) {
    if (IsInsert()) {
      m_Command.NewEdMove();
      m_Command.m_Time = 1;
      m_Command.GetMove()->m_MaxSpeed = 200;
    }
    AddEdit<int16_t>(1113, &m_Command.m_Time, 1, 9999, 1114, 1);
    AddEdit<int16_t>(1115, &Move().m_Speed, -200, 200, 1116, 1);
    AddCheck(1117, &Move().m_Inertia);
  }
};

TEST_F(CommandDialogTest, ANewCommandsDefaultsAndRecordsReachThePageOnlyAtOk) {
  for (bool ok : {false, true}) {
    cEdCommand command;
    command.m_Kind = CMD_LINE_MOVE;
    command.m_Time = 40;
    command.NewEdMove();
    command.GetMove()->m_Speed = 5;
    command.GetMove()->m_MaxSpeed = 9;
    command.GetMove()->m_Direction = 3;
    const cEdMove* record = command.GetMove();
    const cEdCommand before = command;
    std::string time, speed;
    Script().Then("直線移動", [&](HWND dialog) {
      time = Text(dialog, 1113);
      speed = Text(dialog, 1115);
      Type(dialog, 1115, "-30");
      Press(dialog, 1117);
      Press(dialog, ok ? 1000 : 1001);
    });
    EXPECT_EQ(OpenStandIn<cMoveStandIn>(207, &command, 1), ok ? 1 : 0);
    EXPECT_TRUE(Script().Done());
    EXPECT_EQ(time, "1");
    EXPECT_EQ(speed, "10") << "a fresh record's speed";
    if (!ok) {
      EXPECT_EQ(command, before);
      EXPECT_EQ(command.GetMove(), record) << "the page's record itself, untouched";
      continue;
    }
    EXPECT_EQ(command.m_Time, 1);
    EXPECT_EQ(command.GetMove()->m_Speed, -30);
    EXPECT_EQ(command.GetMove()->m_Inertia, 1);
    EXPECT_EQ(command.GetMove()->m_MaxSpeed, 200);
    EXPECT_EQ(command.GetMove()->m_Direction, 0) << "the old record's fields are gone";
  }
}

TEST_F(CommandDialogTest, ACommandWithoutTheRecordItsKindBindsGetsOneAtOkOnly) {
  for (bool ok : {false, true}) {
    // A kind-0 row the author turns into a movement: it holds no record yet.
    cEdCommand command;
    ASSERT_EQ(command.GetMove(), nullptr);
    std::string speed;
    Script().Then("直線移動", [&](HWND dialog) {
      speed = Text(dialog, 1115);
      Press(dialog, ok ? 1000 : 1001);
    });
    command.m_Kind = CMD_LINE_MOVE;
    EXPECT_EQ(OpenStandIn<cMoveStandIn>(207, &command, 0), ok ? 1 : 0);
    EXPECT_EQ(speed, "10");
    EXPECT_EQ(command.GetMove() != nullptr, ok);
    EXPECT_EQ(command.GetShot(), nullptr) << "no record the kind does not bind";
  }
}

// Kind 9's template: a sound combobox that previews, the animation rows,
// and the characters of a palette in 1127.
class cSoundCmdStandIn : public cCommandDialog {
 public:
  static cCheckedVector<cEdChara> s_Before, s_Charas;

  cSoundCmdStandIn(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                   cCtrl* ownerCtrl)
      : cCommandDialog(dialogId, parent, 1, context, windowList, ownerCtrl, 1) {
    AddTimeBlock();
    AddAnimeCombo();
    AddSoundCombo();
    // Shown first with the rows of another palette, then refilled.
    MakeCharaNameList(m_CharaRows, s_Before);
    AddCombo<int16_t>(1127, &m_nChara, &m_CharaRows, 1);
  }
  void OnInitKind() override { SetComboCharaNames(m_Combo16, 1127, m_CharaRows, s_Charas); }
  int Preview() { return PlaySoundPreview(m_hWnd, m_Combo16, IDC_CMD_SOUND); }

  int16_t m_nChara = 2;
  std::vector<cString> m_CharaRows;
};
cCheckedVector<cEdChara> cSoundCmdStandIn::s_Before, cSoundCmdStandIn::s_Charas;

// Kind 10's template: the items of a palette in the 32-bit combobox 1178.
class cItemCmdStandIn : public cCommandDialog {
 public:
  static cCheckedVector<cEdItem> s_Items;

  cItemCmdStandIn(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                  cCtrl* ownerCtrl)
      : cCommandDialog(dialogId, parent, 1, context, windowList, ownerCtrl, 1) {
    MakeItemNameList(m_ItemRows, s_Items);
    AddCombo<int32_t>(1178, Param(0), &m_ItemRows, 1);
  }
  void OnInitKind() override { SetIntComboItemNames(m_Combo32, 1178, m_ItemRows, s_Items); }

  std::vector<cString> m_ItemRows;
};
cCheckedVector<cEdItem> cItemCmdStandIn::s_Items;

template <class T>
cCheckedVector<T> Named(std::vector<const char*> names) {
  cCheckedVector<T> entries;
  for (const char* name : names) {
    T entry;
    entry.m_Name = name;
    entries.push_back(entry);
  }
  return entries;
}

TEST_F(CommandDialogTest, TheSoundPreviewPlaysNothingForNoneAndReportsAFileItCannotPlay) {
  const cCheckedVector<cDbSound> saved = Database.m_Sound;
  Database.m_Sound = Named<cDbSound>({"", "鳴らない音"});
  // The preview player takes wav and mid files only.
  Database.m_Sound[1].m_File = "wave\\se\\missing.ogg";
  cEdCommand command;
  command.m_Kind = CMD_FACE;
  command.m_Sound = 1;
  std::vector<std::string> rows;
  size_t afterNone = 99, afterBad = 0;
  int noneResult = -1, outsideResult = -1;
  Script().Then("向き変更", [&](HWND dialog) {
    rows = Rows(dialog, 1131);
    Choose(dialog, 1131, 0);
    noneResult = static_cast<cSoundCmdStandIn*>(cDialog::FromWindow(dialog))->Preview();
    outsideResult = PlaySoundEntry(dialog, 2);
    afterNone = Boxes().shown.size();
    Choose(dialog, 1131, 1);
    afterBad = Boxes().shown.size();
    Press(dialog, 1000);
  });
  EXPECT_EQ(OpenStandIn<cSoundCmdStandIn>(263, &command, 0), 1);
  Database.m_Sound = saved;
  ASSERT_TRUE(Script().Done());
  EXPECT_EQ(rows, (std::vector<std::string>{"なし", "01 鳴らない音"}));
  EXPECT_EQ(noneResult, 0);
  EXPECT_EQ(outsideResult, 0);
  EXPECT_EQ(afterNone, 0u) << "なし plays nothing and says nothing";
  ASSERT_EQ(afterBad, 1u);
  EXPECT_EQ(Boxes().shown[0], "エラー|読み込み失敗！");
  EXPECT_EQ(command.m_Sound, 1);
}

TEST_F(CommandDialogTest, NameRowsNumberTheEntriesAndKeepTheChosenValue) {
  cSoundCmdStandIn::s_Before = Named<cEdChara>({"固定", "旧1", "旧2"});
  cSoundCmdStandIn::s_Charas = Named<cEdChara>({"固定", "スライム", "カエル", "ゴースト"});
  cItemCmdStandIn::s_Items = Named<cEdItem>({"固定", "コイン", "ハート", "1UP"});
  cEdCommand face;
  face.m_Kind = CMD_FACE;
  face.m_Anime = 1;
  std::vector<std::string> charas, anime;
  int charaRow = -1, animeRow = -1;
  Script().Then("向き変更", [&](HWND dialog) {
    charas = Rows(dialog, 1127);
    charaRow = static_cast<int>(SendDlgItemMessageA(dialog, 1127, CB_GETCURSEL, 0, 0));
    anime = Rows(dialog, 1263);
    animeRow = static_cast<int>(SendDlgItemMessageA(dialog, 1263, CB_GETCURSEL, 0, 0));
    Press(dialog, 1001);
  });
  EXPECT_EQ(OpenStandIn<cSoundCmdStandIn>(263, &face, 0), 0);
  // Entry 0 of a palette is never offered: row p is entry p + 1.
  EXPECT_EQ(charas, (std::vector<std::string>{"001 スライム", "002 カエル", "003 ゴースト"}));
  EXPECT_EQ(charaRow, 1) << "the refill keeps entry 2 chosen";
  ASSERT_EQ(anime.size(), Database.m_Anime.size());
  EXPECT_EQ(anime[0], "なし");
  if (anime.size() > 1) {
    EXPECT_EQ(anime[1], "01 " + std::string(Database.m_Anime[1].m_Name));
  }
  EXPECT_EQ(animeRow, anime.size() > 1 ? 1 : 0);

  cEdCommand jump;
  jump.m_Kind = CMD_JUMP;
  jump.m_Params = {3, 0, 0, 0, 0};
  std::vector<std::string> items;
  Script().Then("ジャンプ", [&](HWND dialog) {
    items = Rows(dialog, 1178);
    Choose(dialog, 1178, 0);
    Press(dialog, 1000);
  });
  EXPECT_EQ(OpenStandIn<cItemCmdStandIn>(243, &jump, 0), 1);
  EXPECT_EQ(items, (std::vector<std::string>{"001 コイン", "002 ハート", "003 1UP"}));
  EXPECT_EQ(jump.m_Params.At(0), 1);
}

TEST_F(CommandDialogTest, OpenersAreFoundByKindAndRegisteredOnce) {
  ASSERT_NE(FindCommandDialogOpener(0, CMD_WAIT), nullptr);
  // Item effects of kinds 2 to 24 open the dialogs of flow kinds 17 to 39.
  for (int kind = 2; kind < kItemCommandKindCount; ++kind)
    EXPECT_EQ(FindCommandDialogOpener(1, kind), FindCommandDialogOpener(0, kind + kItemKindOffset)) << kind;
  struct Case {
    int nVariant, nKind;
  } outside[] = {{0, 0}, {0, 40}, {0, -1}, {1, 0}, {1, 25}, {2, 1}};
  for (const Case& c : outside) {
    EXPECT_EQ(FindCommandDialogOpener(c.nVariant, c.nKind), nullptr) << c.nVariant << "/" << c.nKind;
    EXPECT_EQ(RegisterCommandDialog(c.nVariant, c.nKind, &OpenCommandDialog<cBareCmdDialog>), 0);
  }
  // Item kinds from 2 on have no openers of their own; the first stays.
  EXPECT_EQ(RegisterCommandDialog(1, 2, &OpenCommandDialog<cBareCmdDialog>), 0);
  const CommandDialogOpener wait = FindCommandDialogOpener(0, CMD_WAIT);
  EXPECT_EQ(RegisterCommandDialog(0, CMD_WAIT, &OpenCommandDialog<cBareCmdDialog>), 0);
  EXPECT_EQ(FindCommandDialogOpener(0, CMD_WAIT), wait);
}

}  // namespace
