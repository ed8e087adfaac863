#pragma once
// The seven list commands, their keys, and the four command sets in their two
// modes: which ids a list's keys and popup entries send. The resources that
// bind these ids are in list_commands.rc.
#include <cstdint>

// Slots, always in this order.
enum {
  LIST_SLOT_CUT = 0,
  LIST_SLOT_COPY,
  LIST_SLOT_PASTE,
  LIST_SLOT_APPEND,
  LIST_SLOT_INSERT,
  LIST_SLOT_CLEAR,
  LIST_SLOT_DELETE,
  LIST_SLOT_COUNT
};

// Mode 0: Ctrl+I appends and Delete clears (the database tables); mode 1:
// Ctrl+I inserts and Delete deletes.
enum { LIST_MODE_APPEND = 0, LIST_MODE_INSERT = 1 };

struct LISTCOMMANDSET {
  int nMode;
  int nSet;
  uint16_t awAccelId[LIST_SLOT_COUNT];
  uint16_t wAccelTable;
  uint16_t awPopupId[LIST_SLOT_COUNT];
  uint16_t wPopupMenu;
};

// Null for a mode or set outside the table.
const LISTCOMMANDSET* FindListCommandSet(int mode, int set);
const LISTCOMMANDSET* GetListCommandSets(int* count);

// What a list sends before its owner chooses a set.
extern const uint16_t kListDefaultAccelIds[LIST_SLOT_COUNT];
extern const uint16_t kListDefaultPopupIds[LIST_SLOT_COUNT];

// The key of a slot: a virtual key, and whether Ctrl must be held.
struct LISTSLOTKEY {
  int nKey;
  int bCtrl;
};
extern const LISTSLOTKEY kListSlotKeys[LIST_SLOT_COUNT];

// The first slot whose id is `id`; -1 for none and for id 0.
int FindListSlot(const uint16_t ids[LIST_SLOT_COUNT], uint16_t id);
