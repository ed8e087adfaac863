#pragma once
// Rows of the tables that bind a settings page's controls to the fields of
// one record: the control's id, the field, and the limits of its edit. The
// pages keep such tables as plain data beside their enable rules and turn
// each row into a bound control of the toolkit.
#include <cstdint>

#include "foundation/str.h"

// A check box or combobox over a field of the record R.
template <class R, class T>
struct cFieldBind {
  uint16_t wID;
  T R::*lpField;
};

// A numeric edit over a field, with its range and up-down control (0: none).
template <class R, class T>
struct cEditBind {
  uint16_t wID;
  T R::*lpField;
  T Min;
  T Max;
  uint16_t wSpin;
};

// A string edit over a field: at most nMax bytes, or nMax characters of
// either width with bFullWidth.
template <class R>
struct cStringBind {
  uint16_t wID;
  cString R::*lpField;
  int nMax;
  int bFullWidth;
};

// A combobox over a field whose rows come from a name table; row p stands
// for the value p + nOffset.
template <class R>
struct cComboBind {
  uint16_t wID;
  int32_t R::*lpField;
  const char* const* lpNames;
  int nOffset;
};
