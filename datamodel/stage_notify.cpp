/*
 * Formats printf-style messages through one shared helper that caps their length, then shows them
 * with ErrorBox and returns its result.
 */
#include "datamodel/stage_notify.h"

#include <cstdarg>

#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/str.h"

namespace stage_notify {
namespace {
// The boxes of the programs cut their texts at 1023 bytes.
std::string CutText(const char* format, va_list args) {
  std::string text = FormatStringV(format, args);
  if (text.size() > static_cast<size_t>(kLogTextMax)) text.resize(kLogTextMax);
  return text;
}
}  // namespace

int ErrorBoxF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // CutText consumes the list, so each caller starts and ends its own.
  std::string text = CutText(format, args);
  va_end(args);
  return ErrorBox(text.c_str());
}

int DebugErrorBoxF(const char* format, ...) {
  // With the log off, this returns 0 before any argument is read or formatted.
  if (!IsLogEnabled()) return 0;
  va_list args;
  va_start(args, format);
  std::string text = CutText(format, args);
  va_end(args);
  return ErrorBox(text.c_str());
}
}  // namespace stage_notify
