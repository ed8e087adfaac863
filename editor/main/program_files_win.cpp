/*
 * Reads one numbered string from a module's string table and returns it as a zero-terminated wide
 * string that the caller must free with delete[], or null on failure.
 */
#include "editor/main/program_files_win.h"

#include <cstring>
#include <string>

#include "editor/main/game_finder.h"

namespace {
HRSRC FindStringBlock(HMODULE module, int number) {
  // Blocks hold 16 strings and count from 1: number 100 is in block 7, at position 4.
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
  std::u16string read;
  // The length in words is passed along to bound the read.
  if (!ReadStringTableEntry(p, SizeofResource(module, found) / sizeof(WORD), number % 16, &read)) return nullptr;
  auto* text = new wchar_t[read.size() + 1];
  memcpy(text, read.data(), read.size() * sizeof(wchar_t));
  text[read.size()] = 0;
  return text;
}
