/*
 * Holds the fixed tables that describe character and screen effects: a name, a speed note and five
 * parameter descriptions for each kind. The tables are tied together by position alone, with names
 * and notes one place lower than the parameter rows. A kind must therefore be added, removed or
 * moved in the name, note and parameter tables together.
 */
#include "datamodel/effect_kinds.h"

EffectParamDesc::EffectParamDesc(const char* text, short lo, short hi, short start)
    : min(lo), max(hi), def(start) {
  label.Set(text);
}

namespace {
// Fills the parameter slots a kind does not use: empty label, zero range, zero start. The tables
// below copy this and the two time entries while they are being initialised, so these three must
// stay defined above them.
const EffectParamDesc kNone{};
// The two time entries differ only in their start value: 5 is half a second, 10 a full second.
const EffectParamDesc kTime5{"実行時間(1/10s)", 1, 9999, 5};
const EffectParamDesc kTime10{"実行時間(1/10s)", 1, 9999, 10};

const char kNoteNone[] = "Direct3D有効時：\nDirect3D無効時：";
const char kNoteSlowish[] = "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い";
const char kNoteFast[] = "Direct3D有効時：速い\nDirect3D無効時：速い";
}  // namespace

// The position fixes the kind: "点滅" is at index 5, so it is kind 6, its note is
// CharaEffectNotes[5] and its parameters are CharaEffectParamTable[6].
const cString CharaEffectNames[kCharaEffectKinds + 1] = {
    "破裂", "分割（横）", "分割（縦）", "波（横）", "波（縦）", "点滅", "回転A", "回転B", "回転（奥）",
    "円", "拡大", "レンズ", "色変化", "半透明", "モザイク", "ぼかし", ""};

// Too few strings would still compile, leaving empty ones at the end, and each note after the gap
// would belong to the wrong kind.
const cString CharaEffectNotes[kCharaEffectKinds + 1] = {
    kNoteNone,
    kNoteNone,
    kNoteNone,
    kNoteSlowish,
    kNoteSlowish,
    kNoteFast,
    "Direct3D有効時：回転Aと回転Bは同じ\nDirect3D無効時：巨大キャラには実行速度重視",
    "Direct3D有効時：回転Aと回転Bは同じ\nDirect3D無効時：やや遅い。巨大キャラには描画精度重視",
    kNoteNone,
    kNoteSlowish,
    kNoteNone,
    "Direct3D有効時：遅過ぎ\nDirect3D無効時：遅い",
    "Direct3D有効時：\nDirect3D無効時：画面が8bit色→精度悪い、16bit色以上→やや遅い",
    "Direct3D有効時：\nDirect3D無効時：画面が8bit色→精度悪い、16bit色以上→遅過ぎ",
    "Direct3D有効時：遅い\nDirect3D無効時：画面が16bit色以上だと遅い",
    "Direct3D有効時：遅い\nDirect3D無効時：画面が16bit色以上でのみ有効。遅い",
    ""};

// Each entry reads label, lowest, highest, start value. Start and end parameters are independent,
// and the end may be the smaller: kind 10 begins at radius 32 and ends at 0. Units differ within a
// row: kind 6 runs for 10 tenths of a second, but its interval of 2 is counted in sixtieths. Kinds
// 7 and 8 have the same parameters and differ only in name and note.
const EffectParamDesc CharaEffectParamTable[kCharaEffectKinds + 1][kEffectParams] = {
    {kNone, kNone, kNone, kNone, kNone},
    {kTime5, {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, kNone, kNone},
    {kTime5, {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, {"分割数", 2, 16, 4}, kNone},
    {kTime5, {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, {"分割数", 2, 16, 4}, kNone},
    {kTime5, {"開始幅(dot)", 0, 999, 0}, {"終了幅(dot)", 0, 999, 32}, {"波の数", 2, 16, 2}, {"波の粗さ(dot)", 1, 4, 2}},
    {kTime5, {"開始幅(dot)", 0, 999, 0}, {"終了幅(dot)", 0, 999, 32}, {"波の数", 2, 16, 2}, {"波の粗さ(dot)", 1, 4, 2}},
    {kTime10, {"点滅間隔(1/60s)", 1, 9999, 2}, kNone, kNone, kNone},
    {kTime10, {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, kNone, kNone},
    {kTime10, {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, kNone, kNone},
    {kTime10, {"開始位置(dot)", 0, 9999, 0}, {"終了位置(dot)", 0, 9999, 256}, kNone, kNone},
    {kTime5, {"開始半径(dot)", 0, 32, 32}, {"終了半径(dot)", 0, 32, 0}, {"円の粗さ(dot)", 1, 4, 2}, kNone},
    {kTime10, {"開始幅(dot)", 0, 320, 32}, {"終了幅(dot)", 0, 320, 64}, kNone, kNone},
    {kTime10, {"開始距離", 0, 100, 100}, {"終了距離", 0, 100, 5}, {"ズレX(dot)", -16, 16, 0}, {"ズレY(dot)", -16, 16, 0}},
    {kTime10, {"開始合成度", 1, 4, 1}, {"終了合成度", 1, 4, 1}, {"色", 16, 207, 16}, kNone},
    {kTime10, {"点滅間隔(1/60s)", 1, 9999, 9999}, kNone, kNone, kNone},
    {kTime10, {"開始強度", 1, 16, 1}, {"終了強度", 1, 16, 8}, kNone, kNone},
    {kTime10, {"開始強度", 1, 4, 1}, {"終了強度", 1, 4, 4}, kNone, kNone},
};

// Numbered separately from the character kinds: "点滅" is kind 8 here but 6 there, so a kind number
// means nothing without knowing which of the two tables it belongs to.
const cString ScrEffectNames[kScrEffectKinds + 1] = {
    "移動", "振動（横）", "振動（縦）", "分割（横）", "分割（縦）", "波（横）", "波（縦）",
    "点滅", "回転", "円", "拡大", "レンズ", "モザイク", ""};

const cString ScrEffectNotes[kScrEffectKinds + 1] = {
    kNoteNone,
    kNoteNone,
    kNoteNone,
    kNoteNone,
    kNoteNone,
    kNoteSlowish,
    kNoteSlowish,
    kNoteFast,
    "Direct3D有効時：\nDirect3D無効時：遅い",
    kNoteSlowish,
    "Direct3D有効時：\nDirect3D無効時：やや遅い",
    "Direct3D有効時：遅過ぎ\nDirect3D無効時：遅過ぎ",
    "Direct3D有効時：遅過ぎ\nDirect3D無効時：画面が16bit色以上だと遅過ぎ",
    ""};

// Paired kinds swap their limits with the axis: the horizontal split (kind 4) has positions up to
// 640 and 2 to 240 parts, the vertical one (kind 5) positions up to 480 and 2 to 320 parts.
// Offsets and coordinates may be negative, so a lower limit of 0 cannot be assumed.
const EffectParamDesc ScrEffectParamTable[kScrEffectKinds + 1][kEffectParams] = {
    {kNone, kNone, kNone, kNone, kNone},
    {kTime10, {"開始座標X(dot)", -640, 640, 0}, {"開始座標Y(dot)", -480, 480, 0}, {"終了座標X(dot)", -640, 640, 640},
     {"終了座標Y(dot)", -480, 480, 0}},
    {kTime10, {"振動幅(dot)", 1, 640, 4}, {"振動回数", 1, 9999, 4}, kNone, kNone},
    {kTime10, {"振動幅(dot)", 1, 480, 4}, {"振動回数", 1, 9999, 4}, kNone, kNone},
    {kTime10, {"開始位置(dot)", 0, 640, 0}, {"終了位置(dot)", 0, 640, 640}, {"分割数", 2, 240, 15}, kNone},
    {kTime10, {"開始位置(dot)", 0, 480, 0}, {"終了位置(dot)", 0, 480, 480}, {"分割数", 2, 320, 20}, kNone},
    {kTime10, {"開始幅(dot)", 0, 640, 0}, {"終了幅(dot)", 0, 640, 640}, {"波の数", 2, 240, 4}, {"波の粗さ(dot)", 1, 48, 8}},
    {kTime10, {"開始幅(dot)", 0, 480, 0}, {"終了幅(dot)", 0, 480, 480}, {"波の数", 2, 320, 4}, {"波の粗さ(dot)", 1, 64, 10}},
    {kTime10, {"点滅間隔(1/60s)", 1, 9999, 10}, kNone, kNone, kNone},
    {kTime10, {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, kNone, kNone},
    {kTime10, {"開始半径(dot)", 0, 640, 640}, {"終了半径(dot)", 0, 640, 0}, {"円の粗さ(dot)", 1, 48, 8}, kNone},
    {kTime10, {"開始幅(dot)", 0, 6400, 640}, {"終了幅(dot)", 0, 6400, 1280}, kNone, kNone},
    {kTime10, {"開始距離", 0, 1500, 1500}, {"終了距離", 0, 1500, 5}, {"ズレX(dot)", -320, 320, 0}, {"ズレY(dot)", -240, 240, 0}},
    {kTime10, {"開始強度", 1, 240, 1}, {"終了強度", 1, 240, 60}, kNone, kNone},
};
