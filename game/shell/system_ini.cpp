#include "game/shell/system_ini.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "foundation/file_io.h"
#include "game/shell/shell_requests.h"

int IsEnglishMode() { return g_SystemIni.m_nEnglish == 1; }

int32_t* cSystemIni::IntSetting(int key) {
  switch (key) {
    case kIniDirect3D: return &m_nDirect3D;
    case kIniWindowMode: return &m_nWindowMode;
    case kIniBpp: return &m_nBpp;
    case kIniVSync: return &m_nVSync;
    case kIniD3DFontCache: return &m_nD3DFontCache;
    case kIniDDFontCache: return &m_nDDFontCache;
    case kIniDDVideoStretch: return &m_nDDVideoStretch;
    case kIniShowFps: return &m_nShowFps;
    case kIniEnglish: return &m_nEnglish;
    default: return nullptr;
  }
}

namespace {

void SetFreeStage(cSystemIni* settings, const char* text) {
  const size_t n = strnlen(text, kFreeStageSize - 1);
  memcpy(settings->m_szFreeStage, text, n);
  settings->m_szFreeStage[n] = 0;
}

int KeyCount(const cCheckedVector<cSysIniKey>& keys) {
  const int n = static_cast<int>(keys.size());
  return n < kIniKeyCount ? n : kIniKeyCount;
}

// Keys and values are collected in buffers of this size; what does not fit is
// read and dropped, so that an overlong line never runs past its buffer.
constexpr size_t kIniBufferSize = 2048;
constexpr int kMaxPasses = 10000;

class cIniReader {
 public:
  cIniReader(const char* bytes, size_t size) : m_lpBytes(bytes), m_nSize(size) {}
  // The next byte, or -1 at the end of the file.
  int Next() { return m_nPos < m_nSize ? static_cast<unsigned char>(m_lpBytes[m_nPos++]) : -1; }

 private:
  const char* m_lpBytes;
  size_t m_nSize;
  size_t m_nPos = 0;
};

void Append(std::string& s, int c) {
  if (s.size() < kIniBufferSize - 1) s.push_back(static_cast<char>(c));
}

void ApplyValue(cSystemIni* settings, const cCheckedVector<cSysIniKey>& keys, const std::string& key,
                const std::string& value) {
  const int n = KeyCount(keys);
  for (int i = 0; i < n; ++i) {
    if (keys.At(i).m_Key != key) continue;
    if (i == kIniFreeStage) {
      // A one-character value is no stage name; a name too long for the path
      // buffer leaves the previous one.
      if (value.size() > 1 && value.size() < static_cast<size_t>(kFreeStageSize)) SetFreeStage(settings, value.c_str());
    } else if (int32_t* field = settings->IntSetting(i)) {
      *field = IniValueToInt(value.c_str());
    }
    return;
  }
}

}  // namespace

int32_t IniValueToInt(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') ++p;
  int negative = 0;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    if (v > 2147483648LL) v = 2147483648LL;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  return static_cast<int32_t>(v);
}

void SetSystemIniDefaults(cSystemIni* settings, const cCheckedVector<cSysIniKey>& keys) {
  for (int i = 0; i < kIniFreeStage; ++i) {
    int32_t* field = settings->IntSetting(i);
    *field = i < static_cast<int>(keys.size()) ? keys.At(i).m_IntDefault : 0;
  }
  SetFreeStage(settings, static_cast<int>(keys.size()) > kIniFreeStage ? keys.At(kIniFreeStage).m_TextDefault.c_str() : "");
  settings->m_nEnglish = 0;
}

int ParseSystemIni(const char* bytes, size_t size, cSystemIni* settings, const cCheckedVector<cSysIniKey>& keys) {
  cIniReader in(bytes, size);
  std::string key, value;
  key.reserve(64);
  value.reserve(kIniFreeStage);
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    key.clear();
    int c;
    // White space and carriage returns never belong to a key.
    while ((c = in.Next()) != '=' && c != '\n') {
      if (c < 0) return 0;
      if (c == 0) return 1;
      if (c == ' ' || c == '\t' || c == '\r') continue;
      Append(key, c);
    }
    if (c == '\n') {
      if (key == "Exit") return 1;
      continue;
    }
    // The value ends at the first blank or slash; the rest of the line is read
    // as a line of its own, so a trailing comment is ignored. A carriage
    // return stays in the value.
    value.clear();
    while ((c = in.Next()) > 0 && c != ' ' && c != '\t' && c != '/' && c != '\n') Append(value, c);
    ApplyValue(settings, keys, key, value);
    if (c == 0) return 1;
  }
  return 1;
}

int ReadSystemIni(const char* fileName, cSystemIni* settings, const cCheckedVector<cSysIniKey>& keys) {
  // A file whose bytes could not be kept is one that could not be read.
  try {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(fileName, &bytes)) return 0;
    return ParseSystemIni(reinterpret_cast<const char*>(bytes.data()), bytes.size(), settings, keys);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}
