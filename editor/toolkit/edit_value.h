#pragma once
// The rules of the numeric edits, apart from any window: which characters a
// number text keeps, how a text becomes a value of the edit's type, what the
// edit shows for a value, the spin step, and the decimals of a step. The
// control on a dialog item is editor/toolkit/edit_val_ctrl.h.
#include <cstdint>
#include <string>
#include <type_traits>

// Value type codes: 0 char, 1 unsigned char, 2 short, 3 unsigned short, 4 int,
// 5 unsigned int, 6 float, 7 double; -1 for any other type. Taken from the
// type itself: the run-time name of a type differs between compilers.
template <class T>
constexpr int GetTypeCode() {
  if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char>) return 0;
  if constexpr (std::is_same_v<T, unsigned char>) return 1;
  if constexpr (std::is_same_v<T, short>) return 2;
  if constexpr (std::is_same_v<T, unsigned short>) return 3;
  if constexpr (std::is_same_v<T, int>) return 4;
  if constexpr (std::is_same_v<T, unsigned int>) return 5;
  if constexpr (std::is_same_v<T, float>) return 6;
  if constexpr (std::is_same_v<T, double>) return 7;
  return -1;
}

// Limits of the whole-number codes 0 to 5; -1 for every other code.
int64_t GetTypeMaxOfCode(int code);
int64_t GetTypeMinOfCode(int code);
template <class T>
T GetTypeMax(int code) {
  return static_cast<T>(GetTypeMaxOfCode(code));
}
template <class T>
T GetTypeMin(int code) {
  return static_cast<T>(GetTypeMinOfCode(code));
}

// Decimals of a step: 0.1 gives 1, 0.25 and 0.01 give 2, 1.0 gives 0; at most 10.
int GetDecimalsOf(double step);
template <class T>
int GetDecimals(T step) {
  return GetDecimalsOf(static_cast<double>(step));
}

// 1 for the characters a numeric edit lets through its key filter: control
// characters and space to apostrophe (1-39), minus, point and the digits.
int IsNumberEditChar(unsigned code);

// Keeps digits and points, and a minus sign only as the first character kept;
// double-byte characters go whole. 'a-5' gives '-5', '1-2' '12', '--5' '-5'.
std::string FilterNumberText(const char* text);

// The leading whole number of a filtered text ("12.5" gives 12, "-" 0),
// saturated at the 64-bit limits instead of overflowing.
int64_t ReadWholeNumber(const char* text);

// A filtered text as a floating-point number ("-" and "" give 0).
double ReadDecimalNumber(const char* text);

// The value rounded to a number of decimals, as its fixed-point text reads
// back; never -0.
double RoundToDecimals(double value, int decimals);
std::string FormatDecimals(double value, int decimals);

// The half-width characters that an input method's result stands for:
// full-width digits, minus and point, in order; everything else is dropped.
std::string FullWidthNumberChars(const char* sjis);

// An up-down value as the up-down control takes it: whole values extended,
// decimals truncated toward zero, both kept within signed 32 bits (an
// unsigned 32-bit value above them is the largest signed one).
template <class T>
int ToRange32(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
  } else if constexpr (std::is_unsigned_v<T> && sizeof(T) >= 4) {
    if (value > 2147483647u) return 2147483647;
  }
  return static_cast<int>(value);
}

// The state of one numeric edit: limits, step, the kept display text and
// whether the last text held no usable character.
template <class T>
class cEditValModel {
 public:
  static constexpr int kTypeCode = GetTypeCode<T>();
  static constexpr int kDecimal = kTypeCode == 6 || kTypeCode == 7 ? 1 : 0;

  void SetLimits(T min, T max, T step) {
    m_Min = min;
    m_Max = max;
    m_Step = step;
    m_nDecimals = GetDecimals(step);
  }

  // What an edit without a usable character stands for.
  T EmptyValue() const { return m_Min > 0 ? m_Min : T(0); }

  // The value of an edit's text; sets m_bInvalid and m_strKeep.
  T ParseText(const char* text) {
    if (!text || !*text) {
      m_strKeep.clear();
      m_bInvalid = 1;
      return EmptyValue();
    }
    std::string f = FilterNumberText(text);
    T v = T(0);
    if constexpr (kDecimal) {
      v = static_cast<T>(RoundToDecimals(ReadDecimalNumber(f.c_str()), m_nDecimals));
      m_strKeep = f;
    } else {
      int64_t n = ReadWholeNumber(f.c_str());
      m_strKeep.clear();
      if (f == "-") {
        // Copied from the text, not from a literal: GCC 12 at -O3 takes the
        // literal's copy after the clear above for an overflow.
        m_strKeep = f;
      } else if (!f.empty() && f[0] == '-' && ReadWholeNumber(f.c_str() + 1) == n) {
        // Only a zero reads the same with and without its sign: '-0' stays
        // on screen so that the next digit makes a negative number.
        m_strKeep = "-0";
      }
      if (n > GetTypeMaxOfCode(kTypeCode)) {
        v = GetTypeMax<T>(kTypeCode);
        m_strKeep.clear();
      } else if (n < GetTypeMinOfCode(kTypeCode)) {
        v = GetTypeMin<T>(kTypeCode);
        m_strKeep.clear();
      } else {
        v = static_cast<T>(n);
      }
    }
    if (f.empty()) {
      m_bInvalid = 1;
      return EmptyValue();
    }
    m_bInvalid = 0;
    return v;
  }

  // The text the edit shows for a value; 0 when nothing is written. While
  // the author types (force 0) the text stays as typed, even outside the
  // limits, since a value within them is often typed through values outside
  // them ("100" in 16..207 passes "1" and "10"): whole numbers show the kept
  // sign text or the value within their type, decimals what was typed. With
  // force (a value of the program's, or the focus leaving) the value shows
  // within the limits, decimals in the normal form; a kept '-' or '-0' stays
  // while 0 is within them, as the author's start of a negative number.
  int DisplayText(T value, int force, std::string* text) const {
    if (m_bInvalid) return 0;
    const int outside = value < m_Min || value > m_Max ? 1 : 0;
    if constexpr (!kDecimal) {
      // 64 bits hold every whole type, unsigned 32-bit values included.
      const T shown = force ? Clamp(value) : value;
      *text = m_strKeep.empty() || (force && outside) ? std::to_string(static_cast<long long>(shown)) : m_strKeep;
      return 1;
    } else {
      if (force) {
        *text = FormatDecimals(static_cast<double>(Clamp(value)), m_nDecimals);
        return 1;
      }
      if (m_strKeep.empty()) return 0;
      *text = m_strKeep;
      return 1;
    }
  }

  // One spin click of delta steps; whole numbers stop at the limits of T
  // instead of wrapping around.
  T Spin(T value, int delta) const {
    if constexpr (kDecimal) {
      return static_cast<T>(value + m_Step * delta);
    } else {
      int64_t sum = static_cast<int64_t>(value) + static_cast<int64_t>(m_Step) * delta;
      if (sum > GetTypeMaxOfCode(kTypeCode)) return GetTypeMax<T>(kTypeCode);
      if (sum < GetTypeMinOfCode(kTypeCode)) return GetTypeMin<T>(kTypeCode);
      return static_cast<T>(sum);
    }
  }

  // The value as it may be stored: within the edit's own limits.
  T Clamp(T value) const {
    if (value < m_Min) return m_Min;
    if (value > m_Max) return m_Max;
    return value;
  }

  T m_Min = T(0);
  T m_Max = T(0);
  T m_Step = T(0);
  int m_nTypeCode = kTypeCode;
  int m_bDecimal = kDecimal;
  int m_nDecimals = 0;
  int m_bInvalid = 0;
  std::string m_strKeep;
};
