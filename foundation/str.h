#pragma once
// cString: the string class of both programs. Text is Shift-JIS bytes.
#include <cstdarg>
#include <string>

class cString : public std::string {
 public:
  cString() = default;
  cString(const cString&) = default;
  cString(cString&&) = default;
  cString(const std::string& s) : std::string(s) {}
  cString(const char* text) : std::string(text ? text : "") {}
  cString& operator=(const cString&) = default;
  cString& operator=(cString&&) = default;
  cString& operator=(const char* text) {
    Set(text);
    return *this;
  }

  // A null text empties the string and answers null.
  const char* Set(const char* text);
  // printf-style formatting into the string. Results of any length come out whole.
  void Format(const char* format, ...)
#ifdef __GNUC__
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  void FormatV(const char* format, va_list args);
  // printf-style formatting appended to the text (lines built piece by
  // piece); the arguments may point into the string itself.
  cString& AppendF(const char* format, ...)
#ifdef __GNUC__
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  // Never null: an empty string gives a static empty text.
  const char* GetStr() const;
  int IsEmpty() const { return empty() ? 1 : 0; }
  int IsNotEmpty() const { return empty() ? 0 : 1; }
  // 1 when both texts hold the same bytes (letter case counts).
  int Equals(const cString& other) const { return compare(other) == 0 ? 1 : 0; }
};

// vsnprintf into a standard string, whatever the result's length.
std::string FormatString(const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;
std::string FormatStringV(const char* format, va_list args);
