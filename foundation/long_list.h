#pragma once
// A box that names many files must still fit on the screen, caption and
// buttons included: it shows the first of them and how many more there are,
// and the report keeps the whole list.
#include <cstddef>
#include <string>
#include <vector>

// At most this many entries, and this many of their lines, go into a box.
constexpr size_t kBoxListEntries = 10;
constexpr size_t kBoxListLines = 20;

// The entries joined by `separator` as a box shows them: all of them when
// they fit, otherwise as many as fit (at least one), then 「ほか N 件」 and
// where the whole list is. The whole list is then written to the report,
// under `title`.
std::string BoxListText(const std::vector<std::string>& entries, const char* separator, const char* title);
