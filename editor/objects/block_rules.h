#pragma once
// The rules of the block data page apart from its window: the range of the
// action value by action, the ranges of the graphic number and frame by
// graphic kind, and the field groups that the "継承→" boxes inherit.
#include <cstdint>

#include "datamodel/inherit.h"

// The action value X of an action: a row of minimum and maximum 0 has none.
struct BLOCKACTIONRANGE {
  int32_t nMin;
  int32_t nMax;
  int32_t nDefault;
};
constexpr int kBlockActionCount = 6;
extern const BLOCKACTIONRANGE BlockActionRanges[kBlockActionCount];
// The row of an action; null outside the table.
const BLOCKACTIONRANGE* BlockActionRange(int action);
inline int HasActionValue(const BLOCKACTIONRANGE* r) { return r && (r->nMin != 0 || r->nMax != 0); }

// What a graphic kind allows: the graphic number's range, whether the frame
// (コマ) applies and up to which, whether the cell picker opens.
struct cGraphicRange {
  int nNumberMin = 1;
  int nNumberMax = 119;
  int bFrame = 0;
  int nFrameMax = 0;
  int bPicker = 1;
};
// `charaExcCount`: the entries of the Bmp_CharaExc table (entry 0 is none).
cGraphicRange GraphicRangeOfKind(int kind, int charaExcCount);

// One field group of a block: its "継承→" box and the controls it disables
// while ticked (ended by 0).
struct BLOCKINHERITGROUP {
  uint16_t wBox;
  uint16_t awCtrls[7];
};
extern const BLOCKINHERITGROUP BlockInheritGroups[kBlockGroupCount];
