/*
 * Holds the labels offered for the choices in blocks, characters, items and commands, plus a
 * counter for such lists. A label is found by its position, so inserting or reordering entries
 * changes what an existing index means; a new choice belongs just before the closing empty string.
 * Several lists are shortened or extended forms of one another, and the same label may then sit at
 * a different index.
 */
#include "datamodel/option_lists.h"

// Walks the list until it meets a label whose first character is the terminator, so OffOnNames
// gives 2 and a list holding only the empty string gives 0. The list must not be null and must
// have its closing entry, or the walk runs past the array. An empty label in the middle would cut
// the count short.
int OptionCount(const char* const* list) {
  int n = 0;
  while (list[n][0] != '\0') ++n;
  // The count is also the index of the closing string, so valid choices run from 0 to n - 1.
  return n;
}

const char* const InheritNames3[] = {"継承しない", "コモンパレット", "ステージパレット", ""};
const char* const InheritNamesCommon[] = {"継承しない", "コモンパレット", ""};
// The stage palette is index 1 here but 2 in InheritNames3, so a position in this list cannot be
// used as a position in the full one.
const char* const InheritNamesStage[] = {"継承しない", "ステージパレット", ""};
const char* const InheritNamesNone[] = {"継承しない", ""};
const char* const GraphicSourceNames[] = {"ブロック", "キャラ", "アイテム", "ショット", "専用bmp", ""};
const char* const OffOnNames[] = {"OFF", "ON", ""};
const char* const MarkShowNames[] = {"表示しない", "表示する", "エディターでのみ表示", ""};
const char* const BlockTypeNames[] = {"当たらない", "当たる", "主人公が当たると即死", ""};
// The first label stands for value -1, which shifts the digits: faction 3 is at position 4.
const char* const FactionNames[] = {"なし", "0", "1", "2", "3", "4", "5", "6", "7", ""};
const char* const BlockActionNames[] = {"なし",
                                        "ジャンプ X=高さ(hbl)",
                                        "ジャンプ禁止",
                                        "移動速度変更 X=％",
                                        "左移動 X=移動速度",
                                        "右移動 X=移動速度",
                                        ""};
// Positions match InheritNames3; only the first label differs, saying none instead of not
// inheriting.
const char* const ItemSourceNames3[] = {"なし", "コモンパレット", "ステージパレット", ""};
const char* const ItemSourceNamesCommon[] = {"なし", "コモンパレット", ""};
const char* const OperatorNames[] = {"プレイヤー", "コンピューター", ""};
// The only choice is shown as 1 but has index 0.
const char* const PlayerNoNames[] = {"1", ""};
const char* const FlyNames[] = {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)",
                                "ON (ブロックに当たると即死)", ""};
const char* const InvincibleNames[] = {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)", ""};
const char* const InvincibleColorNames[] = {"なし", "白", "黒", "赤", "緑", "青", "黄", "赤紫", "青紫", "4色", ""};
// Value n is shown as the square of n: value 2 is at position 1 as ×4, and value 10 is at position
// 9 as ×100. Value 1 is the label for no enlargement.
const char* const GiantNames[] = {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};
// Without the leading off entry, ×4 moves to index 0, so index i shows the square of i + 2.
const char* const GiantSizeNames[] = {"×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};
const char* const SightNames[] = {"画面内全て", "キャラを中心とした円形", "キャラの前方に円形",
                                  "キャラを中心とした正方形", "キャラの前方に正方形", ""};
const char* const BodyHitRangeNames[] = {"キャラ対キャラの当たり判定範囲（推奨）", "キャラ対ショットの当たり判定範囲",
                                         "ショット対キャラの当たり判定範囲", "32×32", ""};
const char* const ActRangeNames[] = {"画面内", "X座標のみ画面内", "Y座標のみ画面内", "全範囲", ""};
// Index 1 latches: once the range or the group has been true, the condition holds from then on.
// Index 0 needs one of them true each time, and index 2 needs both false.
const char* const ActCombineNames[] = {"範囲かグループが真なら成立",
                                       "一度範囲かグループが真になると、以後無条件で成立",
                                       "範囲とグループが偽なら成立", ""};
const char* const PickupTypeNames[] = {"1回だけ取れる", "何回でも取れる", "取れない", ""};

const char* const FlowOpObjectNames[] = {"自分", "ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4", ""};
const char* const FlowOpNames[] = {"開始", "終了", "一時停止", "再開", "削除", "永久停止", ""};
const char* const FlowOpScopeNames[] = {"このフロー", "このフロー以外全て", "指定IDのフロー", ""};
const char* const SelfTargetNames[] = {"自分", "ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4", ""};
// The system entry is appended at index 5, so indexes 0 to 4 mean the same as in SelfTargetNames.
const char* const SelfTargetSysNames[] = {"自分",        "ターゲット1", "ターゲット2", "ターゲット3",
                                          "ターゲット4", "システム",    ""};
// Same layout as SelfTargetNames except that index 0 is the hero, not the object itself.
const char* const HeroTargetNames[] = {"主人公", "ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4", ""};
const char* const HeroTargetSysNames[] = {"主人公",      "ターゲット1", "ターゲット2", "ターゲット3",
                                          "ターゲット4", "システム",    ""};
const char* const StatusLeftKindNames[] = {"ステータス", "変数", ""};
// Constant and random number come first, so status and variable are 2 and 3 here but 0 and 1 in
// StatusLeftKindNames.
const char* const StatusRightKindNames[] = {"定数", "乱数", "ステータス", "変数", ""};
const char* const VarScopeNames[] = {"コモン変数", "ステージ変数", ""};
const char* const StatusCalcNames[] = {"通常の計算", "最大値に対する％で指定", "現在値に対する％で指定", ""};
// ON is index 0 here, whereas in OffOnNames index 0 is OFF.
const char* const OnOnlyNames[] = {"ON", ""};
const char* const CharaStateNames[] = {"左向き", "右向き", "ブロックに乗っている(ブロックキャラも含む)",
                                       "画面内にいる", "存在している", ""};
const char* const StageClearNames[] = {"次のステージへ", "番号で指定", "パスで指定", "ワールドクリア", ""};
const char* const ClearFacingNames[] = {"左向き", "右向き", "ステージクリア時の向きと同じ", ""};
// Indexes 1 to 3 are above, below and centre of the object itself, and 4 to 6 the same for the
// hero; 7 and 8 take screen and stage coordinates.
const char* const MessagePosNames[] = {"画面中央に表示",     "自分の上に表示",     "自分の下に表示",
                                       "自分の中心に表示",   "主人公の上に表示",   "主人公の下に表示",
                                       "主人公の中心に表示", "画面座標で指定",     "ステージ座標で指定",
                                       ""};
const char* const MessageTimeNames[] = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定", ""};
// Target n sits at 6 + n here, against n in SelfTargetNames: target 2 is 8 in this list and 2 in
// that one.
const char* const TargetChoiceNames[] = {"主人公",
                                         "自分",
                                         "最も近いキャラ",
                                         "キャラ（キャラIDで指定）",
                                         "親キャラ（自分を召喚したキャラ）",
                                         "子キャラ（最後に召喚したキャラ）",
                                         "子キャラ（条件付き。後で召喚したキャラ優先)",
                                         "ターゲット1",
                                         "ターゲット2",
                                         "ターゲット3",
                                         "ターゲット4",
                                         ""};
const char* const TargetRangeNames[] = {"全範囲（画面内のキャラ優先）", "全範囲", "画面内", ""};
const char* const NoTargetNames[] = {"ターゲット無し", "ターゲットを変更しない", ""};
const char* const VanishObjectNames[] = {"キャラ",
                                         "ショット",
                                         "子以下のキャラ",
                                         "子のショット",
                                         "子以下のキャラと子以下のショット",
                                         "子以下のキャラと孫以下のショット",
                                         ""};
// On-screen is index 0 here but 2 in TargetRangeNames.
const char* const VanishRangeNames[] = {"画面内", "全範囲", ""};
// There is no entry for none, so both palettes are one lower than in InheritNames3.
const char* const PaletteNames[] = {"コモンパレット", "ステージパレット", ""};
const char* const CommonPaletteOnlyNames[] = {"コモンパレット", ""};
const char* const EffectPosNames[] = {"画面中央に表示", "キャラの中心に表示", "主人公の中心に表示",
                                      "画面座標で指定", "ステージ座標で指定", ""};
const char* const EffectTimeNames[] = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定", ""};
const char* const PlayModeNames[] = {"通常実行", "反転実行", "往復実行", ""};
const char* const ShowHideNames[] = {"表示", "非表示", "反転(表示⇔非表示)", ""};
// Extends VarScopeNames with character variables at index 2; the first two positions agree.
const char* const VarKindNames[] = {"コモン変数", "ステージ変数", "キャラ変数", ""};
const char* const ItemFlowOpNames[] = {"追加", "変更", "削除", ""};
// Index 0 deletes everything, so the letters start at 1: A is 1 and Z is 26.
const char* const DeleteIdNames[] = {"全て削除", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                     "N",        "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", ""};
