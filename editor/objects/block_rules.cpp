#include "editor/objects/block_rules.h"

#include <algorithm>

const BLOCKACTIONRANGE BlockActionRanges[kBlockActionCount] = {
    {0, 0, 0},      // なし
    {1, 20, 7},     // ジャンプ X=高さ(hbl)
    {0, 0, 0},      // ジャンプ禁止
    {0, 500, 200},  // 移動速度変更 X=％
    {1, 200, 30},   // 左移動 X=移動速度
    {1, 200, 30},   // 右移動 X=移動速度
};

const BLOCKACTIONRANGE* BlockActionRange(int action) {
  return action >= 0 && action < kBlockActionCount ? &BlockActionRanges[action] : nullptr;
}

cGraphicRange GraphicRangeOfKind(int kind, int charaExcCount) {
  cGraphicRange r;
  switch (kind) {
    case 1:  // キャラ: eight sheets of 40 columns
      r.bFrame = 1;
      r.nFrameMax = 39;
      break;
    case 4:  // 専用bmp: an entry of the table, 240 frames, no picker
      r.bFrame = 1;
      r.nFrameMax = 239;
      r.nNumberMax = std::max(1, charaExcCount - 1);
      r.bPicker = 0;
      break;
    default:
      break;
  }
  return r;
}

const BLOCKINHERITGROUP BlockInheritGroups[kBlockGroupCount] = {
    {1024, {1002}},                                // name
    {1025, {1044, 1041, 1042, 1043, 1255, 1051}},  // appearance conditions
    {1026, {1254, 1036, 1446, 1038}},              // graphic
    {1027, {1181}},                                // in front of characters
    {1028, {1258}},                                // transparent
    {1029, {1260, 11040, 1445}},                   // mark
    {1030, {1259}},                                // block type
    {1031, {1262}},                                // no-collision faction
    {1032, {1263, 1130}},                          // action and X
    {1033, {1270, 12640}},                         // acquired item
    {1034, {1182}},                                // block summoning disabled
};
