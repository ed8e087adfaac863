/*
 * Supplies the fixed lookup data for command kinds, statuses and flags: display names, parameter
 * counts and permitted ranges. Rows are found by position, so the order of a table is part of the
 * data format. The command and status tables are plain constants, while the flag descriptors own
 * strings and are built at run time by MakeFlagDesc. The two system flags stay blank until
 * FillSystemFlagDescs is called.
 */
#include "datamodel/command_kinds.h"

#include "datamodel/option_lists.h"

// These 23 rows close both command tables, which keeps the offset of 15 true: "メッセージ" is flow row
// 19 and item row 4. A row inserted here moves the later kinds in both tables, so both counts and
// eCommandKind must change with it.
#define FLOW_KIND_ROWS_FROM_17                                                              \
  {"ステージクリア", 9}, {"ゲームウエイト", 1}, {"メッセージ", 18}, {"ワープ", 0},          \
      {"ターゲットの設定", 16}, {"ステータスの操作", 18}, {"ステータスの操作2", 3},           \
      {"消滅", 3}, {"アイテムの取得", 2}, {"グラフィックの変更", 3},                          \
      {"基本アニメセットの変更", 1}, {"アニメの実行", 1}, {"エフェクトの実行", 8},            \
      {"キャラエフェクトの実行", 3}, {"画面エフェクトの実行", 3}, {"ピクチャーの表示", 15},   \
      {"画面の色を変更", 8}, {"背景の変更", 2}, {"効果音の再生", 1}, {"BGMの再生", 2},        \
      {"コードの実行", 0}, {"アレンジ", 5}, {"ループ", 2}

const CommandKindDesc CommandKindTable[kCommandKindCount] = {
    {"", 0},
    {"ウエイト", 0},
    {"直線移動", 0},
    {"地上折り返し移動", 0},
    {"円移動", 0},
    {"突撃移動", 0},
    {"誘導移動", 0},
    {"画面外回避移動", 0},
    {"移動の無効化", 0},
    {"向き変更", 1},
    {"ジャンプ", 5},
    {"ショット", 0},
    {"ソード", 0},
    {"ブロック召喚", 0},
    {"キャラ召喚", 0},
    {"アイテム召喚", 0},
    {"フローの操作", 4},
    FLOW_KIND_ROWS_FROM_17,
};

// Item kinds 2 to 24 repeat flow kinds 17 to 39 row for row.
const CommandKindDesc ItemCommandKindTable[kItemCommandKindCount] = {
    {"", 0},
    {"フローの変更", 2},
    FLOW_KIND_ROWS_FROM_17,
};
#undef FLOW_KIND_ROWS_FROM_17

// Operand ranges reach below zero even where the status cannot, so that an addition can also lower
// it: HP stays in 0..999999 but takes -999999.
const StatusDesc CharaStatusDescs[kCharaStatusCount] = {
    {"キャラ変数", -999999, 999999, -999999, 999999, 0, 0, 1},
    {"HP", 0, 999999, -999999, 999999, 0, 1, 1},
    {"SP", 0, 999999, -999999, 999999, 0, 1, 1},
    {"最大HP", 0, 999999, -999999, 999999, 0, 0, 1},
    {"最大SP", 0, 999999, -999999, 999999, 0, 0, 1},
    {"キャラID", 0, 99, -99, 99, 0, 0, 0},
    {"Z座標", 0, 8, -8, 8, 0, 0, 0},
    // The operand reaches -121 so that any mark can be stepped down to none.
    {"マーク番号", 0, 119, -121, 119, 0, 0, 0},
    {"視界範囲(hbl)", 0, 40, -40, 40, 0, 0, 1},
    {"体当たりの威力", -999999, 999999, -999999, 999999, 0, 0, 1},
    {"体当たりの衝撃", -20, 20, -20, 20, 0, 0, 1},
    {"防御力", 0, 999999, -999999, 999999, 0, 0, 1},
    {"衝撃耐性", 0, 20, -20, 20, 0, 0, 1},
    {"止まりやすさ", 0, 200, -200, 200, 0, 0, 1},
    {"倒したら獲得するスコア", -999999, 999999, -999999, 999999, 0, 0, 1},
};

const StatusDesc SystemStatusDescs[kSystemStatusCount] = {
    {"時間", 0, 999, -999, 999, 0, 0, 1},
    {"横スクロール速度", -480, 480, -480, 480, 0, 0, 1},
    {"縦スクロール速度", -480, 480, -480, 480, 0, 0, 1},
    {"スコア", 0, 999999, -999999, 999999, 0, 0, 1},
    {"残り人数", 0, 99, -99, 99, 0, 0, 1},
};

FlagDesc MakeFlagDesc(const char* name, int32_t min, int32_t max, const char* const* options,
                      int32_t def) {
  FlagDesc d;
  d.strName = name;
  d.nMin = min;
  d.nMax = max;
  // Null options give an empty list. Otherwise the closing empty string is the sole end mark,
  // since no length is passed.
  if (options)
    for (int i = 0; options[i][0] != '\0'; ++i) d.Options.emplace_back(options[i]);
  d.nDefault = def;
  return d;
}

// Filled during static initialisation, so initialisers of other globals must not rely on it. "巨大化"
// starts at 1, so its value 1 is option 0.
const FlagDesc CharaFlagDescs[kCharaFlagCount] = {
    MakeFlagDesc("消滅", 0, 0, OnOnlyNames, 0),
    MakeFlagDesc("透明", 0, 1, OffOnNames, 0),
    MakeFlagDesc("向き固定", 0, 1, OffOnNames, 0),
    MakeFlagDesc("飛行", 0, 3, FlyNames, 0),
    MakeFlagDesc("無敵", 0, 2, InvincibleNames, 0),
    MakeFlagDesc("巨大化", 1, 10, GiantNames, 1),
    MakeFlagDesc("オートスクロールとシンクロ", 0, 1, OffOnNames, 0),
};

FlagDesc SystemFlagDescs[kSystemFlagCount];

// The option texts are copied, so the caller's lists may go away afterwards; a second call
// replaces both descriptors.
void FillSystemFlagDescs(const char* const* horizontalOptions, const char* const* verticalOptions) {
  SystemFlagDescs[0] = MakeFlagDesc("横スクロール", 0, 1, horizontalOptions, 0);
  SystemFlagDescs[1] = MakeFlagDesc("縦スクロール", 0, 1, verticalOptions, 0);
}
