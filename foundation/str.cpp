/*
 * Formats printf-style text for cString and for plain strings, all of it through FormatStringV.
 * The result is built as a separate string before the target changes, so arguments may point into
 * the target's old text.
 */
#include "foundation/str.h"

#include <cstdio>

const char* cString::Set(const char* text) {
  if (!text) {
    clear();
    return nullptr;
  }
  assign(text);
  return c_str();
}

void cString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void cString::FormatV(const char* format, va_list args) {
  assign(FormatStringV(format, args));
}

cString& cString::AppendF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string piece = FormatStringV(format, args);
  va_end(args);
  append(piece);
  return *this;
}

const char* cString::GetStr() const {
  static const char kEmpty[1] = "";
  return empty() ? kEmpty : c_str();
}

std::string FormatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string s = FormatStringV(format, args);
  va_end(args);
  return s;
}

std::string FormatStringV(const char* format, va_list args) {
  if (!format) return std::string();
  // Most texts fit the classic 5120-byte buffer; longer ones are formatted again
  // into a buffer of their own size rather than cut or overrun.
  char buf[5120];
  // A pass uses up its va_list: the first takes the copy, so `args` is still fresh for the second.
  va_list copy;
  va_copy(copy, args);
  int n = vsnprintf(buf, sizeof(buf), format, copy);
  va_end(copy);
  if (n < 0) return std::string();
  // n leaves out the terminator: 5119 still fits, while 5120 takes a second pass into 5121 bytes,
  // whose last one is then dropped.
  if (static_cast<size_t>(n) < sizeof(buf)) return std::string(buf, static_cast<size_t>(n));
  std::string out(static_cast<size_t>(n) + 1, '\0');
  vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<size_t>(n));
  return out;
}
