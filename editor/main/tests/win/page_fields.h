#pragma once
// The controls of a settings page listed with the field of the record that
// each one edits, for tests that set every control and compare the whole
// record, and that fill the record and read every control. The lists are
// written from the pages' tables, not from the code's binding tables, so a
// control bound to another field than its own shows as a difference.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "game/shell/tests/win/game_process.h"

namespace page_test {

using cFieldRef = std::variant<int32_t*, uint8_t*, double*, std::string*>;
using cValue = std::variant<int32_t, double, std::string>;

enum ePageFieldKind {
  PF_CHECK,   // check box
  PF_NUMBER,  // numeric edit over [nMin, nMax]
  PF_REAL,    // real number edit over [nMin, nMax] tenths
  PF_NAME,    // text of at most nMax characters of either width
  PF_PATH,    // text of at most nMax bytes
  PF_COMBO,   // combobox of nMax rows, row 0 standing for the value nMin
};

template <class R>
struct cPageField {
  int nID;
  int nKind;
  std::function<cFieldRef(R&)> Field;
  int nMin = 0, nMax = 0;
};

template <class R>
using cPageFields = std::vector<cPageField<R>>;

template <class R>
cValue FieldHeld(R& record, const cPageField<R>& f) {
  const cFieldRef ref = f.Field(record);
  if (auto p = std::get_if<int32_t*>(&ref)) return **p;
  if (auto p = std::get_if<uint8_t*>(&ref)) return static_cast<int32_t>(**p);
  if (auto p = std::get_if<double*>(&ref)) return **p;
  return *std::get<std::string*>(ref);
}

template <class R>
void FieldPut(R& record, const cPageField<R>& f, const cValue& v) {
  const cFieldRef ref = f.Field(record);
  if (auto p = std::get_if<int32_t*>(&ref)) **p = std::get<int32_t>(v);
  if (auto p = std::get_if<uint8_t*>(&ref)) **p = static_cast<uint8_t>(std::get<int32_t>(v));
  if (auto p = std::get_if<double*>(&ref)) **p = std::get<double>(v);
  if (auto p = std::get_if<std::string*>(&ref)) **p = std::get<std::string>(v);
}

// A text of exactly `count` double-byte characters that names the control
// k, so that no two controls hold the same.
inline std::string WideText(int count, int k) {
  static const char* const kDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string s = "字";
  for (int n = 1; n < count; ++n) s += n <= 3 ? kDigits[(k / (n == 1 ? 100 : n == 2 ? 10 : 1)) % 10] : "あ";
  return s;
}

// A value in the control's range that the record does not hold yet, made
// from the number k of the control.
template <class R>
cValue DistinctValue(R& record, const cPageField<R>& f, int k) {
  const cValue now = FieldHeld(record, f);
  switch (f.nKind) {
    case PF_CHECK:
      return std::get<int32_t>(now) ? 0 : 1;
    case PF_NUMBER:
    case PF_REAL: {
      const int span = f.nMax - f.nMin + 1;
      int v = f.nMin + (k * 37 + 11) % span;
      const int held = f.nKind == PF_REAL ? static_cast<int>(std::get<double>(now) * 10 + 0.5) : std::get<int32_t>(now);
      if (v == held) v = v == f.nMax ? f.nMin : v + 1;
      if (f.nKind == PF_REAL) return v / 10.0;
      return v;
    }
    case PF_NAME:
      return WideText(f.nMax, k);
    case PF_PATH:
      return "path\\" + std::to_string(k) + ".dat";
    default: {
      const int row = std::get<int32_t>(now) - f.nMin;
      return f.nMin + (row + 1) % f.nMax;
    }
  }
}

// The control set as the author would: typed, ticked or chosen, with the
// notification the page acts on.
template <class R>
void SetPageCtrl(HWND page, const cPageField<R>& f, const cValue& v) {
  HWND item = GetDlgItem(page, f.nID);
  switch (f.nKind) {
    case PF_CHECK:
      SendMessageA(item, BM_SETCHECK, std::get<int32_t>(v) ? BST_CHECKED : BST_UNCHECKED, 0);
      SendMessageA(page, WM_COMMAND, MAKEWPARAM(f.nID, BN_CLICKED), reinterpret_cast<LPARAM>(item));
      break;
    case PF_NUMBER:
      SetWindowTextA(item, std::to_string(std::get<int32_t>(v)).c_str());
      break;
    case PF_REAL: {
      char text[32];
      snprintf(text, sizeof(text), "%.1f", std::get<double>(v));
      SetWindowTextA(item, text);
      break;
    }
    case PF_NAME:
    case PF_PATH:
      SetWindowTextA(item, std::get<std::string>(v).c_str());
      break;
    default:
      SendMessageA(item, CB_SETCURSEL, static_cast<WPARAM>(std::get<int32_t>(v) - f.nMin), 0);
      SendMessageA(page, WM_COMMAND, MAKEWPARAM(f.nID, CBN_SELCHANGE), reinterpret_cast<LPARAM>(item));
      break;
  }
}

// What the control shows, as a value of its field.
template <class R>
cValue PageCtrlShows(HWND page, const cPageField<R>& f) {
  const std::string text = game_test::ItemText(page, f.nID);
  switch (f.nKind) {
    case PF_CHECK:
      return IsDlgButtonChecked(page, f.nID) == BST_CHECKED ? 1 : 0;
    case PF_NUMBER:
      return static_cast<int32_t>(atoi(text.c_str()));
    case PF_REAL:
      return static_cast<int>(atof(text.c_str()) * 10 + 0.5) / 10.0;
    case PF_NAME:
    case PF_PATH:
      return text;
    default:
      return f.nMin + static_cast<int32_t>(SendDlgItemMessageA(page, f.nID, CB_GETCURSEL, 0, 0));
  }
}

inline std::string DescribeValue(const cValue& v) {
  if (auto p = std::get_if<int32_t>(&v)) return std::to_string(*p);
  if (auto p = std::get_if<double>(&v)) return std::to_string(*p);
  return "\"" + std::get<std::string>(v) + "\"";
}

}  // namespace page_test
