#include "foundation/long_list.h"

#include <algorithm>

#include "foundation/log.h"
#include "foundation/path.h"
#include "foundation/str.h"

namespace {
size_t LinesOf(const std::string& text) { return 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }
}  // namespace

std::string BoxListText(const std::vector<std::string>& entries, const char* separator, const char* title) {
  size_t shown = 0, lines = 0;
  while (shown < entries.size() && shown < kBoxListEntries) {
    lines += LinesOf(entries[shown]);
    if (shown > 0 && lines > kBoxListLines) break;
    ++shown;
  }
  // "One more" takes a line as well as the entry would.
  if (shown + 1 == entries.size() && LinesOf(entries.back()) == 1) ++shown;
  std::string text;
  for (size_t i = 0; i < shown; ++i) {
    if (i > 0) text += separator;
    text += entries[i];
  }
  if (shown == entries.size()) return text;
  std::string report = GetReportPath() ? GetReportPath() : "";
  report = report.substr(FileNameStart(report));
  text += separator;
  text += FormatString("ほか %d 件", static_cast<int>(entries.size() - shown));
  if (!report.empty()) text += FormatString("（すべて %s に書き出しました）", report.c_str());
  // In one piece: every report line is put on the disk on its own, and a
  // list may hold hundreds.
  std::string listed = FormatString("%s (%d)\n", title ? title : "", static_cast<int>(entries.size()));
  for (const std::string& entry : entries) listed += "  " + entry + "\n";
  AppendReportText(listed);
  return text;
}
