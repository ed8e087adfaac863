/*
 * Inspects live dialogs, loaded menus and raw dialog templates through Win32 calls and describes
 * mismatches as lines of text. CheckControls walks the rows of a spec and passes the child it
 * finds to KindFault, while CheckLayout walks the children themselves and passes them to
 * TextFault, which measures captions through TextExtent. CheckMenu flattens a menu with
 * CollectMenu before comparing it with its row. Texts are compared as the bytes the A functions
 * return; Utf8 converts them for messages alone. The checks share no state, but a dialog must
 * exist before it is checked, and SaveWindowPicture copies the screen, so its window must be
 * showing.
 */
#include "editor/tests/win/resource_checks.h"

#include <commctrl.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>

#include "tools/testing/file_bytes.h"

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Results longer than 1023 bytes are cut, because vsnprintf stops at the buffer's end and still
// terminates it.
std::string Format(const char* format, ...) {
  char buf[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(buf, sizeof(buf), format, args);
  va_end(args);
  return buf;
}

std::string ClassOf(HWND h) {
  char cls[64] = {};
  GetClassNameA(h, cls, sizeof(cls));
  return cls;
}

std::string TextOf(HWND h) {
  char text[1024] = {};
  GetWindowTextA(h, text, sizeof(text));
  return text;
}

// Window class names ignore case in Windows, so the comparison does too.
bool IsClass(HWND h, const char* cls) { return lstrcmpiA(ClassOf(h).c_str(), cls) == 0; }

DWORD StyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE)); }

// Direct children only, in z-order: the edit inside a combo box, for example, is not listed and so
// is not checked as a control.
std::vector<HWND> ChildrenOf(HWND dialog) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  return out;
}

// The child's rectangle in the dialog's client coordinates.
RECT RectIn(HWND dialog, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  // The source window is null, so the points come from screen coordinates; the count of 2 treats
  // the RECT as its two corner points.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string Name(HWND child) {
  const int id = GetDlgCtrlID(child);
  const std::string text = TextOf(child);
  return Format("%s %d", ClassOf(child).c_str(), id) + (text.empty() ? "" : " \"" + Utf8(text.c_str()) + "\"");
}

// The button types are numbers, not flags: BS_AUTOCHECKBOX (3) contains the bits of
// BS_DEFPUSHBUTTON (1) and BS_CHECKBOX (2). They must be masked out and compared whole.
DWORD ButtonType(DWORD style) { return style & BS_TYPEMASK; }

// What kind of control the row asks for: empty when the window is one.
std::string KindFault(HWND h, eCtrlKind kind, int buddy) {
  // A fault is returned as the noun phrase that ends the caller's sentence "control N (class) is
  // not ...". The buddy id is read only for CK_UPDOWN.
  const DWORD style = StyleOf(h);
  switch (kind) {
    case CK_STATIC: {
      const DWORD type = style & SS_TYPEMASK;
      if (!IsClass(h, "Static") || !(type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP))
        return "a text static";
      return "";
    }
    case CK_PICTURE: {
      // The exact complement of the test in CK_STATIC: a type that counts as text there cannot
      // count as a picture here.
      const DWORD type = style & SS_TYPEMASK;
      if (!IsClass(h, "Static") || type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP)
        return "a picture static";
      return "";
    }
    case CK_GROUP:
      return IsClass(h, "Button") && ButtonType(style) == BS_GROUPBOX ? "" : "a group box";
    case CK_BUTTON:
      return IsClass(h, "Button") && (ButtonType(style) == BS_PUSHBUTTON || ButtonType(style) == BS_DEFPUSHBUTTON)
                 ? ""
                 : "a push button";
    case CK_CHECK:
      return IsClass(h, "Button") && ButtonType(style) == BS_AUTOCHECKBOX && !(style & BS_PUSHLIKE) ? ""
                                                                                                : "an auto check box";
    case CK_CHECK_PUSHLIKE:
      return IsClass(h, "Button") && ButtonType(style) == BS_AUTOCHECKBOX && (style & BS_PUSHLIKE)
                 ? ""
                 : "a push-like auto check box";
    case CK_RADIO:
      return IsClass(h, "Button") && ButtonType(style) == BS_AUTORADIOBUTTON ? "" : "an auto radio button";
    case CK_EDIT:
      return IsClass(h, "Edit") && !(style & ES_MULTILINE) ? "" : "a one-line edit";
    case CK_EDIT_MULTI:
      return IsClass(h, "Edit") && (style & ES_MULTILINE) ? "" : "a multi-line edit";
    case CK_UPDOWN: {
      if (!IsClass(h, UPDOWN_CLASSA)) return "an up-down";
      HWND attached = reinterpret_cast<HWND>(SendMessageA(h, UDM_GETBUDDY, 0, 0));
      // Having some buddy is not enough; an up-down attached to the wrong edit is reported too.
      if (!attached || GetDlgCtrlID(attached) != buddy) return Format("an up-down attached to %d", buddy);
      if (!(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) return "an up-down beside its edit (UDS_ALIGNRIGHT)";
      return "";
    }
    case CK_COMBO:
      // The combo styles are values in two bits: simple 1, drop-down 2, drop-down list 3. Testing
      // for a single bit would also accept one of the others.
      return IsClass(h, "ComboBox") && (style & 3) == CBS_DROPDOWNLIST ? "" : "a drop-down list";
    case CK_LIST:
      return IsClass(h, "ListBox") && !(style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) ? "" : "a single-selection list";
    case CK_LIST_EXTENDED:
      return IsClass(h, "ListBox") && (style & LBS_EXTENDEDSEL) ? "" : "an extended-selection list";
    case CK_TRACKBAR:
      return IsClass(h, TRACKBAR_CLASSA) ? "" : "a track bar";
    case CK_TAB:
      return IsClass(h, WC_TABCONTROLA) ? "" : "a tab control";
    case CK_SCROLLBAR:
      return IsClass(h, "ScrollBar") ? "" : "a scroll bar";
  }
  // Reached by a kind that has no case above; the text is not empty, so the row is reported
  // instead of passing unnoticed.
  return "a known kind";
}

// The extent of a text in the control's own font, as DrawText lays it out
// within `width` (0: one line, no wrapping).
SIZE TextExtent(HWND h, const std::string& text, int width, UINT flags) {
  HDC dc = GetDC(h);
  // A control that uses the system font answers WM_GETFONT with null. Selecting null fails and the
  // DC keeps its default, which is that same font.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0)));
  RECT r = {0, 0, width > 0 ? width : 1, 0};
  UINT f = DT_CALCRECT | DT_EXPANDTABS | flags;
  // With DT_CALCRECT a single line widens the rectangle to the text, so the starting width of 1
  // does not matter. Wrapped text grows in height instead, and in width only when one word is
  // wider than the rectangle.
  f |= width > 0 ? DT_WORDBREAK : DT_SINGLELINE;
  DrawTextA(dc, text.c_str(), -1, &r, f);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// Room that the system keeps around a control's text.
const int kCheckRoom = 13 + 4;
const int kButtonRoom = 4;
const int kGroupRoom = 2 * 8;

// Returns an empty string both when the text fits and when the control has no fixed text to
// measure, such as an edit or a picture static.
std::string TextFault(HWND h) {
  const std::string text = TextOf(h);
  if (text.empty()) return "";
  RECT r;
  GetClientRect(h, &r);
  // A client rectangle starts at 0,0, so right and bottom are the width and the height.
  const int w = r.right, ht = r.bottom;
  const DWORD style = StyleOf(h);
  SIZE need = {0, 0};
  int room = 0;
  if (IsClass(h, "Static")) {
    const DWORD type = style & SS_TYPEMASK;
    if (!(type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP)) return "";
    // Without SS_NOPREFIX an ampersand marks the underlined letter and takes no room: "&Open" is
    // measured as "Open".
    const UINT prefix = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    need = type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP ? TextExtent(h, text, 0, prefix) : TextExtent(h, text, w, prefix);
  } else if (IsClass(h, "Button")) {
    const DWORD type = ButtonType(style);
    const bool multi = (style & BS_MULTILINE) != 0;
    if (type == BS_GROUPBOX) {
      need = TextExtent(h, text, 0, 0);
      room = kGroupRoom;
      need.cy = 0;  // the title sits on the frame
    } else if ((type == BS_AUTOCHECKBOX || type == BS_CHECKBOX || type == BS_AUTORADIOBUTTON ||
                type == BS_RADIOBUTTON || type == BS_AUTO3STATE) &&
               !(style & BS_PUSHLIKE)) {
      room = kCheckRoom;
      // Multi-line text wraps in what the box leaves over: a control 100 pixels wide wraps at 83,
      // and adding the 17 back gives 100, which still fits. On one line the width passed is 0 and
      // the whole text must fit.
      need = TextExtent(h, text, multi ? w - room : 0, 0);
    } else {
      // Push-like check boxes and radio buttons come here as well, since they are drawn as buttons
      // without a box beside the text.
      room = kButtonRoom;
      need = TextExtent(h, text, multi ? w - room : 0, 0);
    }
  } else {
    return "";
  }
  if (need.cx + room > w || need.cy > ht)
    return Format("%s needs %ld x %ld pixels for its text, has %d x %d", Name(h).c_str(), need.cx + room, need.cy, w, ht);
  return "";
}

// Shared edges count as inside, so a control may touch the border of its container.
bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool IsGroupBox(HWND h) { return IsClass(h, "Button") && ButtonType(StyleOf(h)) == BS_GROUPBOX; }

// Controls that the author works with, reached by the keyboard.
bool TakesInput(HWND h) {
  if (IsClass(h, "Button")) return !IsGroupBox(h);
  // Statics, up-downs, scroll bars and tab controls give false, so CheckLayout does not ask them
  // for WS_TABSTOP.
  return IsClass(h, "Edit") || IsClass(h, "ComboBox") || IsClass(h, "ListBox") || IsClass(h, TRACKBAR_CLASSA);
}

bool IsBuddyPair(HWND upDown, HWND edit) {
  // The class is tested first because UDM_GETBUDDY is a WM_USER number, which another class may
  // take for a message of its own.
  return IsClass(upDown, UPDOWN_CLASSA) && reinterpret_cast<HWND>(SendMessageA(upDown, UDM_GETBUDDY, 0, 0)) == edit;
}

}  // namespace

std::string Utf8(const char* sjis) {
  if (!sjis) return "(null)";
  // The length of -1 makes both conversions count the terminator; the final resize drops it again.
  // The two bytes 82 A0 give n = 2 and m = 4, and the result holds 3 bytes. If a conversion fails,
  // its buffer still has one zero, and the result is empty.
  const int n = MultiByteToWideChar(932, 0, sjis, -1, nullptr, 0);
  std::wstring w(size_t(n > 0 ? n : 1), L'\0');
  MultiByteToWideChar(932, 0, sjis, -1, w.data(), n);
  const int m = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(size_t(m > 0 ? m : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, out.data(), m, nullptr, nullptr);
  out.resize(strlen(out.c_str()));
  return out;
}

tFaults CheckControls(HWND dialog, const sDialogSpec& spec) {
  tFaults faults;
  const std::vector<HWND> children = ChildrenOf(dialog);
  for (int i = 0; i < spec.nCtrls; ++i) {
    const sCtrlSpec& c = spec.pCtrls[i];
    std::vector<HWND> found;
    // All children are searched, since GetDlgItem would stop at the first match and hide a
    // duplicate id. After a missing or repeated id the other checks are skipped, as no single
    // window is meant.
    for (HWND h : children)
      if (GetDlgCtrlID(h) == c.nId) found.push_back(h);
    if (found.size() != 1) {
      faults.push_back(Format("control %d: %d in the template, 1 expected", c.nId, int(found.size())));
      continue;
    }
    HWND h = found[0];
    const std::string kind = KindFault(h, c.eKind, c.nBuddy);
    if (!kind.empty()) faults.push_back(Format("control %d (%s) is not %s", c.nId, ClassOf(h).c_str(), kind.c_str()));
    // A null caption in the row leaves the text unchecked.
    if (c.lpszCaption && TextOf(h) != c.lpszCaption)
      faults.push_back(Format("control %d reads \"%s\", not \"%s\"", c.nId, Utf8(TextOf(h).c_str()).c_str(),
                              Utf8(c.lpszCaption).c_str()));
    RECT r;
    GetWindowRect(h, &r);
    // Only a picture that is too small is a fault; a row with sizes of 0 accepts any size.
    if (c.eKind == CK_PICTURE && (r.right - r.left < c.nWidth || r.bottom - r.top < c.nHeight))
      faults.push_back(Format("picture %d is %ld x %ld pixels, the code draws %d x %d", c.nId, r.right - r.left,
                              r.bottom - r.top, c.nWidth, c.nHeight));
    // For this kind nWidth counts characters and nHeight lines, not pixels as for a picture.
    if (c.eKind == CK_EDIT_MULTI && c.nWidth > 0) {
      RECT fmt = {};
      // The formatting rectangle is the area where the edit really draws text, without borders or
      // scroll bars.
      SendMessageA(h, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&fmt));
      std::string row;
      for (int k = 0; k < c.nWidth; ++k) row += "\x82\xa0";  // あ
      const SIZE line = TextExtent(h, row, 0, 0);
      if (line.cx > fmt.right - fmt.left || line.cy * c.nHeight > fmt.bottom - fmt.top)
        faults.push_back(Format("edit %d shows %ld x %ld pixels of text, %d characters x %d lines need %ld x %ld",
                                c.nId, fmt.right - fmt.left, fmt.bottom - fmt.top, c.nWidth, c.nHeight, line.cx,
                                line.cy * c.nHeight));
    }
  }
  return faults;
}

tFaults CheckLayout(HWND dialog) {
  tFaults faults;
  RECT client;
  GetClientRect(dialog, &client);
  const std::vector<HWND> children = ChildrenOf(dialog);
  std::vector<RECT> rects;
  for (HWND h : children) rects.push_back(RectIn(dialog, h));
  for (size_t i = 0; i < children.size(); ++i) {
    if (!Inside(rects[i], client))
      faults.push_back(Format("%s at (%ld,%ld)-(%ld,%ld) lies outside the client area %ld x %ld",
                              Name(children[i]).c_str(), rects[i].left, rects[i].top, rects[i].right, rects[i].bottom,
                              client.right, client.bottom));
    const std::string text = TextFault(children[i]);
    if (!text.empty()) faults.push_back(text);
    if (TakesInput(children[i]) && !(StyleOf(children[i]) & WS_TABSTOP))
      faults.push_back(Format("%s cannot be reached with the Tab key", Name(children[i]).c_str()));
    // Starting at i + 1 visits each pair once, so an overlap is not reported twice.
    for (size_t j = i + 1; j < children.size(); ++j) {
      RECT both;
      // Rectangles that only touch do not intersect: one ending at x = 50 and one starting there
      // pass.
      if (!IntersectRect(&both, &rects[i], &rects[j])) continue;
      // Only a control wholly within the group box is excused; one that crosses its frame is
      // reported. Either of the two may come first in z-order, hence the mirrored test below.
      if (IsGroupBox(children[i]) && Inside(rects[j], rects[i])) continue;
      if (IsGroupBox(children[j]) && Inside(rects[i], rects[j])) continue;
      // An up-down beside its edit lies over the edit's border.
      if (IsBuddyPair(children[i], children[j]) || IsBuddyPair(children[j], children[i])) continue;
      faults.push_back(Format("%s overlaps %s", Name(children[i]).c_str(), Name(children[j]).c_str()));
    }
  }
  return faults;
}

bool TemplateSize(int id, int* cx, int* cy) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));  // RT_DIALOG
  // On failure the outputs keep the caller's values.
  if (!res) return false;
  const auto* p = static_cast<const uint8_t*>(LockResource(LoadResource(module, res)));
  if (!p) return false;
  // Reads a little-endian word with its sign, so the bytes FF FF become -1, the value that the
  // test for the extended form compares with.
  auto word = [&](size_t at) { return int(int16_t(p[at] | (p[at + 1] << 8))); };
  // DLGTEMPLATEEX begins with version 1 and 0xFFFF; DLGTEMPLATE with its style.
  const bool ex = word(0) == 1 && word(2) == -1;
  // The extended header has 22 bytes before cx: version, signature, help id, two styles, item
  // count, x and y. The plain one has 14: two styles, item count, x and y.
  const size_t at = ex ? 22 : 14;
  *cx = word(at);
  *cy = word(at + 2);
  return true;
}

namespace {

struct cMenuEntry {
  int nId;
  std::string strText;
  int nTop;  // index of the top-level popup that holds it
};

// Appends commands depth first; popups and separators are not entries themselves. At the bar top
// is -1 and each popup passes on its own index; deeper levels keep it, so a command nested
// anywhere under popup 2 has nTop 2.
void CollectMenu(HMENU menu, int top, std::vector<cMenuEntry>* out) {
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    char text[256] = {};
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING;
    mii.dwTypeData = text;
    // The call overwrites cch with the length of the text, so it has to be set afresh for each
    // item.
    mii.cch = sizeof(text);
    GetMenuItemInfoA(menu, UINT(i), TRUE, &mii);
    if (mii.hSubMenu) {
      CollectMenu(mii.hSubMenu, top < 0 ? i : top, out);
    } else if (!(mii.fType & MFT_SEPARATOR)) {
      out->push_back({int(mii.wID), text, top});
    }
  }
}

std::string MenuText(HMENU menu, int index) {
  char text[256] = {};
  GetMenuStringA(menu, UINT(index), text, sizeof(text), MF_BYPOSITION);
  return text;
}

}  // namespace

tFaults CheckMenu(const sMenuSpec& spec) {
  tFaults faults;
  HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(spec.nMenu));
  if (!menu) return {Format("menu %d is not in the script", spec.nMenu)};
  std::vector<cMenuEntry> entries;
  if (spec.nSubmenu < 0) {
    CollectMenu(menu, -1, &entries);
  } else {
    HMENU sub = GetSubMenu(menu, spec.nSubmenu);
    if (!sub) {
      // A loaded menu that belongs to no window must be destroyed by its loader, on this early
      // return as well; its popups go with it.
      DestroyMenu(menu);
      return {Format("menu %d has no popup %d", spec.nMenu, spec.nSubmenu)};
    }
    if (spec.lpszSubmenu && MenuText(menu, spec.nSubmenu) != spec.lpszSubmenu)
      faults.push_back(Format("menu %d: popup %d reads \"%s\", not \"%s\"", spec.nMenu, spec.nSubmenu,
                              Utf8(MenuText(menu, spec.nSubmenu).c_str()).c_str(), Utf8(spec.lpszSubmenu).c_str()));
    // The popup's index is passed as top, so the texts of popups can still be looked up in the
    // whole menu below.
    CollectMenu(sub, spec.nSubmenu, &entries);
  }
  std::map<int, int> seen;
  for (const cMenuEntry& e : entries) ++seen[e.nId];
  for (int i = 0; i < spec.nItems; ++i) {
    const sMenuItemSpec& item = spec.pItems[i];
    // Looking up an absent id inserts a 0, so a missing command is reported as held 0 times and a
    // duplicate as 2 or more.
    if (seen[item.nId] != 1) {
      faults.push_back(Format("menu %d holds command %d %d times", spec.nMenu, item.nId, seen[item.nId]));
      continue;
    }
    for (const cMenuEntry& e : entries) {
      if (e.nId != item.nId) continue;
      if (item.lpszText && e.strText != item.lpszText)
        faults.push_back(Format("menu %d: command %d reads \"%s\", not \"%s\"", spec.nMenu, item.nId,
                                Utf8(e.strText.c_str()).c_str(), Utf8(item.lpszText).c_str()));
      if (item.lpszPopup && MenuText(menu, e.nTop) != item.lpszPopup)
        faults.push_back(Format("menu %d: command %d is under \"%s\", not \"%s\"", spec.nMenu, item.nId,
                                Utf8(MenuText(menu, e.nTop).c_str()).c_str(), Utf8(item.lpszPopup).c_str()));
    }
  }
  // The reverse direction: entries of the menu that no row names are faults only when the row asks
  // for an exact match.
  if (spec.bExact) {
    for (const cMenuEntry& e : entries) {
      bool named = false;
      for (int i = 0; i < spec.nItems; ++i) named |= spec.pItems[i].nId == e.nId;
      if (!named) faults.push_back(Format("menu %d holds command %d \"%s\", which it should not", spec.nMenu, e.nId,
                                          Utf8(e.strText.c_str()).c_str()));
    }
  }
  DestroyMenu(menu);
  return faults;
}

bool SaveWindowPicture(HWND window, const std::string& path) {
  RECT r;
  GetWindowRect(window, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;  // bottom-up, as the file stores it
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = false;
  if (dib) {
    HGDIOBJ old = SelectObject(mem, dib);
    // The window's rectangle is in screen coordinates, as is the screen DC. Whatever covers the
    // window is copied too.
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    // GDI may hold drawing calls back in a batch; the pixels must be finished before they are read
    // through the pointer.
    GdiFlush();
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3
    // gives 16.
    const size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
    // The 14-byte file header and the 40-byte info header, zeroed first: fields not written below
    // stay 0, which for the compression means plain RGB.
    testing_util::Bytes file(54, 0);
    // Writes the low n bytes of v, lowest first, as BMP stores its numbers.
    auto put = [&](size_t at, uint32_t v, int n) {
      for (int i = 0; i < n; ++i) file[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put(2, uint32_t(54 + stride * size_t(h)), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, uint32_t(w), 4);
    put(22, uint32_t(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    const auto* p = static_cast<const uint8_t*>(bits);
    // The DIB section already has the file's row order and padding, so its memory is copied whole.
    // It belongs to the bitmap and must be read before DeleteObject.
    file.insert(file.end(), p, p + stride * size_t(h));
    ok = testing_util::WriteAll(path.c_str(), file);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(mem, old);
    DeleteObject(dib);
  }
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return ok;
}
