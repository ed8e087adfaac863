#pragma once
// Shorthands for the rows of the dialog tables (dialog_specs.h), so that a
// row reads as the dialog's control does: an edit with its up-down, a check
// box with its caption.
#include "editor/tests/win/dialog_specs.h"

#define ROWS(a) a, int(sizeof(a) / sizeof(a[0]))

#define ROW_STATIC(id, text) \
  { id, CK_STATIC, text, 0, 0, 0 }
#define ROW_PICTURE(id, w, h) \
  { id, CK_PICTURE, nullptr, 0, w, h }
#define ROW_BUTTON(id, text) \
  { id, CK_BUTTON, text, 0, 0, 0 }
#define ROW_CHECK(id, text) \
  { id, CK_CHECK, text, 0, 0, 0 }
#define ROW_EDIT(id) \
  { id, CK_EDIT, nullptr, 0, 0, 0 }
#define ROW_COMBO(id) \
  { id, CK_COMBO, nullptr, 0, 0, 0 }
#define ROW_LIST(id) \
  { id, CK_LIST, nullptr, 0, 0, 0 }
#define ROW_LIST_EXTENDED(id) \
  { id, CK_LIST_EXTENDED, nullptr, 0, 0, 0 }
#define ROW_TRACKBAR(id) \
  { id, CK_TRACKBAR, nullptr, 0, 0, 0 }
#define ROW_SCROLLBAR(id) \
  { id, CK_SCROLLBAR, nullptr, 0, 0, 0 }
// A numeric edit and the up-down attached to it.
#define ROW_NUM(id, spin) \
  ROW_EDIT(id), { spin, CK_UPDOWN, nullptr, id, 0, 0 }
#define ROW_OK_CANCEL ROW_BUTTON(1000, "OK"), ROW_BUTTON(1001, "ｷｬﾝｾﾙ")
