#pragma once
// The palette data move: a range of entries of one palette vector moved to
// another place, inserted as a copy at another place, or deleted. Entry 0
// lies outside every range. References to entries by index are never
// renumbered: inheritance is applied again from the entries now at those
// indexes.
#include "datamodel/block.h"
#include "datamodel/chara.h"
#include "datamodel/item.h"
#include "foundation/checked.h"
#include "foundation/str.h"

enum eDataMoveOperation { DATA_MOVE = 0, DATA_COPY_INSERT = 1, DATA_DELETE = 2 };

// "移動", "コピー＆挿入", "削除", ended by an empty text.
extern const cString DataMoveOperationNames[];

// One operation on entries first..last with the destination dest: a move
// to a destination inside the range or right after it, and a first entry
// after the last, change nothing; a last entry beyond the vector counts as
// its last, a destination beyond it as its end. 1 when the vector changed.
int MovePaletteEntries(cCheckedVector<cEdBlock>& list, int operation, int first, int last, int dest);
int MovePaletteEntries(cCheckedVector<cEdChara>& list, int operation, int first, int last, int dest);
int MovePaletteEntries(cCheckedVector<cEdItem>& list, int operation, int first, int last, int dest);

// The dialog's OK on a palette of the editor (scope 0 common, 1 stage; kind
// 0 block, 1 character, 2 item): the operation, the selection kept inside
// the entries, inheritance applied again, the palette clipboard emptied
// and the palette marked modified.
void ApplyDataMove(int stage, int kind, int operation, int first, int last, int dest);
