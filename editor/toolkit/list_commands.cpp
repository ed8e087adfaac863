/*
 * Constant tables tie the list commands to their ids and keys, and linear searches read them. A
 * list's control finds its row by mode and set and copies the ids into its own arrays; later an
 * incoming command id is looked up in those arrays to get the slot to run. Id arrays are indexed
 * by slot, and 0 marks a slot without a command.
 */
#include "editor/toolkit/list_commands.h"

#include "editor/toolkit/command_ids.h"

namespace {
constexpr int kVkDelete = 0x2E;

// Mode 0 rows leave insert and delete at 0, mode 1 rows append and clear. In mode 0 append has a
// key but no popup entry.
const LISTCOMMANDSET kSets[] = {
    {0, 1, {ID_LIST1_CUT, ID_LIST1_COPY, ID_LIST1_PASTE, ID_LIST1_APPEND, 0, ID_LIST1_CLEAR, 0}, IDA_LIST1_APPEND,
     {ID_POPUP1_CUT, ID_POPUP1_COPY, ID_POPUP1_PASTE, 0, 0, ID_POPUP1_CLEAR, 0}, IDM_LIST1_APPEND},
    {0, 2, {ID_LIST2_CUT, ID_LIST2_COPY, ID_LIST2_PASTE, ID_LIST2_APPEND, 0, ID_LIST2_CLEAR, 0}, IDA_LIST2_APPEND,
     {ID_POPUP2_CUT, ID_POPUP2_COPY, ID_POPUP2_PASTE, 0, 0, ID_POPUP2_CLEAR, 0}, IDM_LIST2_APPEND},
    {0, 3, {ID_LIST3_CUT, ID_LIST3_COPY, ID_LIST3_PASTE, ID_LIST3_APPEND, 0, ID_LIST3_CLEAR, 0}, IDA_LIST3_APPEND,
     {ID_POPUP3_CUT, ID_POPUP3_COPY, ID_POPUP3_PASTE, 0, 0, ID_POPUP3_CLEAR, 0}, IDM_LIST3_APPEND},
    {0, 4, {ID_LIST4_CUT, ID_LIST4_COPY, ID_LIST4_PASTE, ID_LIST4_APPEND, 0, ID_LIST4_CLEAR, 0}, IDA_LIST4_APPEND,
     {ID_POPUP4_CUT, ID_POPUP4_COPY, ID_POPUP4_PASTE, 0, 0, ID_POPUP4_CLEAR, 0}, IDM_LIST4_APPEND},
    {1, 1, {ID_LIST1_CUT, ID_LIST1_COPY, ID_LIST1_PASTE, 0, ID_LIST1_INSERT, 0, ID_LIST1_DELETE}, IDA_LIST1_INSERT,
     {ID_POPUP1_CUT, ID_POPUP1_COPY, ID_POPUP1_PASTE, 0, ID_POPUP1_INSERT, 0, ID_POPUP1_DELETE}, IDM_LIST1_INSERT},
    {1, 2, {ID_LIST2_CUT, ID_LIST2_COPY, ID_LIST2_PASTE, 0, ID_LIST2_INSERT, 0, ID_LIST2_DELETE}, IDA_LIST2_INSERT,
     {ID_POPUP2_CUT, ID_POPUP2_COPY, ID_POPUP2_PASTE, 0, ID_POPUP2_INSERT, 0, ID_POPUP2_DELETE}, IDM_LIST2_INSERT},
    {1, 3, {ID_LIST3_CUT, ID_LIST3_COPY, ID_LIST3_PASTE, 0, ID_LIST3_INSERT, 0, ID_LIST3_DELETE}, IDA_LIST3_INSERT,
     {ID_POPUP3_CUT, ID_POPUP3_COPY, ID_POPUP3_PASTE, 0, ID_POPUP3_INSERT, 0, ID_POPUP3_DELETE}, IDM_LIST3_INSERT},
    {1, 4, {ID_LIST4_CUT, ID_LIST4_COPY, ID_LIST4_PASTE, 0, ID_LIST4_INSERT, 0, ID_LIST4_DELETE}, IDA_LIST4_INSERT,
     {ID_POPUP4_CUT, ID_POPUP4_COPY, ID_POPUP4_PASTE, 0, ID_POPUP4_INSERT, 0, ID_POPUP4_DELETE}, IDM_LIST4_INSERT},
};
}  // namespace

const uint16_t kListDefaultAccelIds[LIST_SLOT_COUNT] = {ID_LIST1_CUT,    ID_LIST1_COPY,  ID_LIST1_PASTE,
                                                        ID_LIST1_APPEND, ID_LIST1_INSERT, ID_LIST1_CLEAR,
                                                        ID_LIST1_DELETE};
const uint16_t kListDefaultPopupIds[LIST_SLOT_COUNT] = {ID_POPUP1_CUT,    ID_POPUP1_COPY,  ID_POPUP1_PASTE, 0,
                                                        ID_POPUP1_INSERT, ID_POPUP1_CLEAR, ID_POPUP1_DELETE};

// Append and insert share a key, as do clear and delete; OnKeyDown skips slots with id 0, so the
// chosen set decides which of the pair is sent.
const LISTSLOTKEY kListSlotKeys[LIST_SLOT_COUNT] = {{'X', 1}, {'C', 1}, {'V', 1}, {'I', 1},
                                                    {'I', 1}, {kVkDelete, 0}, {kVkDelete, 0}};

// The result points into the static table, so it stays valid and is not the caller's to free.
const LISTCOMMANDSET* FindListCommandSet(int mode, int set) {
  for (const LISTCOMMANDSET& s : kSets)
    if (s.nMode == mode && s.nSet == set) return &s;
  return nullptr;
}

const LISTCOMMANDSET* GetListCommandSets(int* count) {
  if (count) *count = static_cast<int>(sizeof(kSets) / sizeof(kSets[0]));
  return kSets;
}

int FindListSlot(const uint16_t ids[LIST_SLOT_COUNT], uint16_t id) {
  // Without this test id 0 would match the first empty slot, such as slot 4 in mode 0.
  if (!id) return -1;
  for (int slot = 0; slot < LIST_SLOT_COUNT; ++slot)
    if (ids[slot] == id) return slot;
  return -1;
}
