#include "editor/main/program_files_win.h"

#include <cstring>

namespace {
HRSRC FindStringBlock(HMODULE module, int number) {
  const LPCSTR block = MAKEINTRESOURCEA(number / 16 + 1);
  HRSRC found = FindResourceExA(module, MAKEINTRESOURCEA(6), block, LANG_USER_DEFAULT);
  if (!found) found = FindResourceA(module, block, MAKEINTRESOURCEA(6));
  return found;
}
}  // namespace

wchar_t* LoadStringResource(HMODULE module, int number) {
  if (!module || number < 0) return nullptr;
  HRSRC found = FindStringBlock(module, number);
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(module, found);
  const auto* p = loaded ? static_cast<const WORD*>(LockResource(loaded)) : nullptr;
  if (!p) return nullptr;
  const DWORD size = SizeofResource(module, found) / sizeof(WORD);
  const WORD* end = p + size;
  // Sixteen counted texts; an empty one stands for a string that is not there.
  for (int i = 0; i < number % 16; ++i) {
    if (p >= end) return nullptr;
    p += 1 + *p;
  }
  if (p >= end || *p == 0 || p + 1 + *p > end) return nullptr;
  const WORD length = *p;
  auto* text = new wchar_t[length + 1];
  memcpy(text, p + 1, length * sizeof(wchar_t));
  text[length] = 0;
  return text;
}
