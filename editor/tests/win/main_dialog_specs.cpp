// What the dialog templates and menus of the main window and of stage
// editing hold, as the resource test checks them.
#include "editor/editor_ids.h"
#include "editor/tests/win/dialog_specs.h"

namespace {

// Expands to the array's name and its element count, so one use fills a pointer member and the
// count member after it: ROWS(kMainWindow) becomes kMainWindow, 3. It needs a real array; on a
// pointer the division would give a wrong count.
#define ROWS(a) a, int(sizeof(a) / sizeof(a[0]))

// The 0, 0 at the end of the picture row leaves its size unchecked.
const sCtrlSpec kMainWindow[] = {
    {1006, CK_PICTURE, nullptr, 0, 0, 0},
    {1008, CK_SCROLLBAR, nullptr, 0, 0, 0},
    {1009, CK_SCROLLBAR, nullptr, 0, 0, 0},
};

// Ids only have to be unique inside one template, so 1006 and 1009 appear here again.
const sCtrlSpec kPaletteWindow[] = {
    {1006, CK_PICTURE, nullptr, 0, 0, 0},
    {1009, CK_SCROLLBAR, nullptr, 0, 0, 0},
};

// 1011 names 1003 as its buddy in the fourth member. The cancel caption is half-width katakana, a
// different string from the full-width spelling.
const sCtrlSpec kValueInput[] = {
    {1075, CK_PICTURE, nullptr, 0, 0, 0},        {1003, CK_EDIT, nullptr, 0, 0, 0},
    {1011, CK_UPDOWN, nullptr, 1003, 0, 0},      {1000, CK_BUTTON, "OK", 0, 0, 0},
    {1001, CK_BUTTON, "ｷｬﾝｾﾙ", 0, 0, 0},
};

// The rows of kValueInput without the up-down, as this edit takes text.
const sCtrlSpec kStringInput[] = {
    {1075, CK_PICTURE, nullptr, 0, 0, 0},
    {1003, CK_EDIT, nullptr, 0, 0, 0},
    {1000, CK_BUTTON, "OK", 0, 0, 0},
    {1001, CK_BUTTON, "ｷｬﾝｾﾙ", 0, 0, 0},
};

// The null caption leaves the message text unchecked.
const sCtrlSpec kWaitMessage[] = {
    {1017, CK_STATIC, nullptr, 0, 0, 0},
};

// ROWS supplies two members of each row. The size limits are left out and become 0, which means
// 640 x 480.
const sDialogSpec kDialogs[] = {
    {104, "Tessaly", false, ROWS(kMainWindow), 0, true},
    {103, "パレット（仮）", false, ROWS(kPaletteWindow), 0, true},
    {101, "値の入力", false, ROWS(kValueInput), 0, false},
    {102, "文字列の入力", false, ROWS(kStringInput), 0, false},
    {132, nullptr, false, ROWS(kWaitMessage), 0, false},
};

// Holds the same five ids as kDialogs; a new template needs an entry in both.
const int kTemplateIds[] = {104, 101, 102, 132, 103};

// Menu 128: every command of the main window's command map, once.
const sMenuItemSpec kMainMenu[] = {
    {ID_NEW_STAGE, "ステージの新規作成(&N)\tCtrl+N", nullptr},
    {ID_OPEN_STAGE, "ステージを開く(&O)\tCtrl+O", nullptr},
    {ID_CLOSE_STAGE, "ステージを閉じる(&C)", nullptr},
    {ID_SAVE_STAGE, "コモンパレットの上書き保存＆ステージの上書き保存(&S)\tCtrl+S", nullptr},
    {ID_SAVE_STAGE_AS, "コモンパレットの上書き保存＆ステージの新規保存(&A)", nullptr},
    {ID_SAVE_COMMON_PALETTE, "コモンパレットの上書き保存(&B)", nullptr},
    {ID_UNDO, "元に戻す(&U)\tCtrl+Z", nullptr},
    {ID_REDO, "やり直し(&R)\tCtrl+Y", nullptr},
    {ID_LAYER_BLOCK, "ブロック(&B)", nullptr},
    {ID_LAYER_CHARA, "キャラ(&C)", nullptr},
    {ID_LAYER_ITEM, "アイテム(&I)", nullptr},
    {ID_CLEAR_ALL, "全ての配置データをクリア(&A)", nullptr},
    {ID_CLEAR_BLOCKS, "全てのブロックをクリア(&B)", nullptr},
    {ID_CLEAR_CHARAS, "全てのキャラをクリア(&C)", nullptr},
    {ID_CLEAR_ITEMS, "全てのアイテムをクリア(&I)", nullptr},
    {ID_SHOW_COMMON_PALETTE, "コモンパレット(&C)", "表示(&V)"},
    {ID_SHOW_STAGE_PALETTE, "ステージパレット(&S)", "表示(&V)"},
    {ID_SHOW_GROUP_INFO, "グループ情報(&G)", "表示(&V)"},
    {ID_STAGE_SETTINGS, "ステージの設定(&E)", nullptr},
    {ID_LOAD_STAGE_PALETTE, "ステージパレットの読み込み(&L)", nullptr},
    {ID_SAVE_STAGE_PALETTE, "ステージパレットの保存(&A)", nullptr},
    {ID_STAGE_OPTIONS, "ステージオプション(&O)", nullptr},
    {ID_DATABASE, "データベース(&D)", nullptr},
    {ID_WORLD_MAP, "ワールドマップ(&W)", nullptr},
    {ID_SYSTEM, "システム(&S)", nullptr},
    {ID_PROJECT_OPTIONS, "プロジェクトオプション(&O)", nullptr},
    {ID_TEST_PLAY, "テストプレイ(&T)\tF5 or Ctrl+T", nullptr},
    {ID_TEST_PLAY_GAME, "ゲーム全体のテストプレイ(&G)\tF7 or Ctrl+G", nullptr},
    {ID_BITMAP_TOOL, "ビットマップ変換ツール(&B)", nullptr},
};

// Both commands must sit under the top-level menu named in the third member.
const sMenuItemSpec kPaletteMenu[] = {
    {ID_PALETTE_COUNT, "データ数の変更(&C)", "編集(&E)"},
    {ID_PALETTE_MOVE, "データの移動(&M)", "編集(&E)"},
};

// The popup member stays null because kMenus already picks the popup.
const sMenuItemSpec kPalettePopup[] = {
    {ID_ENTRY_EDIT, "編集", nullptr},
    {ID_ENTRY_CUT, "切り取り", nullptr},
    {ID_ENTRY_COPY, "コピー", nullptr},
    {ID_ENTRY_PASTE, "貼り付け", nullptr},
    {ID_ENTRY_DELETE, "削除", nullptr},
    {ID_ENTRY_INSERT, "新規挿入", nullptr},
    {ID_ENTRY_INSERT_COPY, "コピーしたデータを挿入", nullptr},
    {ID_ENTRY_APPEND_COPY, "末尾へコピーしたデータを作成", nullptr},
    {ID_ENTRY_APPEND, "末尾へ新規作成", nullptr},
};

// -1 checks the whole menu, 0 only its first popup. With bExact true, a command added to a menu
// needs a row too.
const sMenuSpec kMenus[] = {
    {IDM_MAIN, -1, nullptr, true, ROWS(kMainMenu)},
    {IDM_PALETTE, -1, nullptr, true, ROWS(kPaletteMenu)},
    {IDM_PALETTE_POPUP, 0, nullptr, true, ROWS(kPalettePopup)},
};

}  // namespace

// A const at namespace scope is local to its source file by default; the extern declaration in
// dialog_specs.h is what lets other files link to it.
const sDialogSpecTable g_MainDialogSpecs = {ROWS(kDialogs), ROWS(kTemplateIds), ROWS(kMenus)};
