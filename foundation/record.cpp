#include "foundation/record.h"

#include <cstring>

#include "foundation/path.h"

uint32_t g_dwDataVersion = kDataVersion;
uint32_t g_dwFileVersion = 0;
int32_t g_bStripCR = 0;

cSerialRecord::cSerialRecord(const cSerialRecord& src) { TakeListsFrom(src); }

cSerialRecord::cSerialRecord(cSerialRecord&& src) noexcept
    : m_Fields(std::move(src.m_Fields)), m_Strings(std::move(src.m_Strings)) {
  Rebase(&src);
}

cSerialRecord& cSerialRecord::operator=(const cSerialRecord& src) {
  if (this != &src) TakeListsFrom(src);
  return *this;
}

cSerialRecord& cSerialRecord::operator=(cSerialRecord&& src) noexcept {
  if (this != &src) {
    m_Fields = std::move(src.m_Fields);
    m_Strings = std::move(src.m_Strings);
    Rebase(&src);
  }
  return *this;
}

// The copy describes its own members: each address moves by the distance
// between the two records. Derived classes copy the member values themselves.
void cSerialRecord::TakeListsFrom(const cSerialRecord& src) {
  m_Fields = src.m_Fields;
  m_Strings = src.m_Strings;
  Rebase(&src);
}

void cSerialRecord::Rebase(const cSerialRecord* from) {
  const char* oldBase = reinterpret_cast<const char*>(from);
  char* newBase = reinterpret_cast<char*>(this);
  for (FieldDesc& f : m_Fields) {
    f.lpAddr = newBase + (static_cast<char*>(f.lpAddr) - oldBase);
    f.lpOwner = this;
  }
  for (StringDesc& s : m_Strings) {
    s.lpStr = reinterpret_cast<std::string*>(newBase + (reinterpret_cast<char*>(s.lpStr) - oldBase));
    s.lpOwner = this;
  }
}

void cSerialRecord::ClearFields() {
  m_Fields.clear();
  m_Strings.clear();
  // One allocation per list for a new record instead of one per growth step:
  // tables construct many records.
  if (m_Fields.capacity() == 0) m_Fields.reserve(16);
  if (m_Strings.capacity() == 0) m_Strings.reserve(4);
}

void cSerialRecord::Clear() {
  RegisterFields(g_dwDataVersion);
  for (FieldDesc& f : m_Fields) memset(f.lpAddr, 0, static_cast<size_t>(f.nCount) * f.nSize);
  for (StringDesc& s : m_Strings) s.lpStr->clear();
}

void cSerialRecord::CopyFrom(const cSerialRecord& src) {
  RegisterFields(g_dwDataVersion);
  const_cast<cSerialRecord&>(src).RegisterFields(g_dwDataVersion);
  const int nFields = static_cast<int>(m_Fields.size());
  for (int i = 0; i < nFields; ++i) {
    FieldDesc& d = m_Fields.At(i);
    const FieldDesc& s = src.m_Fields.At(i);
    memcpy(d.lpAddr, s.lpAddr, static_cast<size_t>(d.nCount) * d.nSize);
  }
  const int nStrings = static_cast<int>(m_Strings.size());
  for (int i = 0; i < nStrings; ++i) *m_Strings.At(i).lpStr = *src.m_Strings.At(i).lpStr;
}

int cSerialRecord::IsEqual(const cSerialRecord& a, const cSerialRecord& b) {
  const int nFields = static_cast<int>(a.m_Fields.size());
  for (int i = 0; i < nFields; ++i) {
    const FieldDesc& fa = a.m_Fields.At(i);
    const FieldDesc& fb = b.m_Fields.At(i);
    // Member arrays take part with every element.
    const size_t bytes = static_cast<size_t>(fa.nCount) * fa.nSize;
    if (fa.nSize == 8) {
      for (int k = 0; k < fa.nCount; ++k) {
        double x, y;
        memcpy(&x, static_cast<const char*>(fa.lpAddr) + 8 * k, 8);
        memcpy(&y, static_cast<const char*>(fb.lpAddr) + 8 * k, 8);
        if (!(x == y)) return 0;
      }
    } else if (fa.nSize == 1 || fa.nSize == 2 || fa.nSize == 4) {
      if (memcmp(fa.lpAddr, fb.lpAddr, bytes) != 0) return 0;
    }
  }
  const int nStrings = static_cast<int>(a.m_Strings.size());
  for (int i = 0; i < nStrings; ++i) {
    if (strcmp(a.m_Strings.At(i).lpStr->c_str(), b.m_Strings.At(i).lpStr->c_str()) != 0) return 0;
  }
  return 1;
}

void ReadStoredString(FILE* fp, std::string& s) {
  uint32_t len = 0;
  if (!ReadValue(fp, len)) return;  // a damaged file keeps the previous text
  if (len <= 1) {
    s.clear();
    return;
  }
  char buf[256];
  if (len <= sizeof(buf)) {
    size_t got = ReadBytes(fp, buf, len);
    s.assign(buf, strnlen(buf, got));
    return;
  }
  // Long texts arrive in pieces, so a damaged length never allocates more than
  // the file really holds.
  std::string text;
  uint32_t left = len;
  while (left > 0) {
    size_t want = left < sizeof(buf) ? left : sizeof(buf);
    size_t got = ReadBytes(fp, buf, want);
    text.append(buf, got);
    if (got < want) break;
    left -= static_cast<uint32_t>(got);
  }
  s.assign(text.c_str());
}

void WriteStoredString(FILE* fp, std::string& s) {
  s.resize(strlen(s.c_str()));  // a string is stored up to its first NUL
  uint32_t len = static_cast<uint32_t>(s.size()) + 1;
  WriteValue(fp, len);
  if (len > 1) WriteBytes(fp, s.c_str(), len);
}

void cSerialRecord::Load(FILE* fp) {
  RegisterFields(g_dwFileVersion);
  int32_t n = 0;
  if (!ReadValue(fp, n)) n = 0;
  const int registered = static_cast<int>(m_Fields.size());
  for (int i = 0; i < n; ++i) {
    if (i < registered) {
      FieldDesc& f = m_Fields.At(i);
      ReadBytes(fp, f.lpAddr, static_cast<size_t>(f.nCount) * f.nSize);
      continue;
    }
    // More fields in the file than this version knows: report, then step over
    // the entry in the shape of the first field. The members stay untouched.
    ReportBoundsError('V', i, registered, static_cast<int>(sizeof(FieldDesc)), CLOSE_POST);
    if (registered == 0) break;
    const FieldDesc& f0 = m_Fields.At(0);
    size_t skip = static_cast<size_t>(f0.nCount) * f0.nSize;
    char scratch[256];
    while (skip > 0) {
      size_t want = skip < sizeof(scratch) ? skip : sizeof(scratch);
      if (ReadBytes(fp, scratch, want) != want) break;
      skip -= want;
    }
    if (skip > 0 || AtFileEnd(fp)) break;
  }
  int32_t m = 0;
  if (!ReadValue(fp, m)) m = 0;
  const int registeredStrings = static_cast<int>(m_Strings.size());
  for (int j = 0; j < m; ++j) {
    if (j < registeredStrings) {
      ReadStoredString(fp, *m_Strings.At(j).lpStr);
      continue;
    }
    ReportBoundsError('V', j, registeredStrings, static_cast<int>(sizeof(StringDesc)), CLOSE_POST);
    std::string scratch;
    ReadStoredString(fp, scratch);
    if (AtFileEnd(fp)) break;
  }
  if (g_bStripCR) RemoveCR();
  if (g_dwDataVersion != g_dwFileVersion) RegisterFields(g_dwDataVersion);
}

void cSerialRecord::Save(FILE* fp) {
  RegisterFields(g_dwDataVersion);
  WriteValue(fp, static_cast<int32_t>(m_Fields.size()));
  for (const FieldDesc& f : m_Fields) WriteBytes(fp, f.lpAddr, static_cast<size_t>(f.nCount) * f.nSize);
  WriteValue(fp, static_cast<int32_t>(m_Strings.size()));
  for (StringDesc& s : m_Strings) WriteStoredString(fp, *s.lpStr);
}

void cSerialRecord::RemoveCR() {
  for (StringDesc& d : m_Strings) {
    std::string& s = *d.lpStr;
    s.resize(strlen(s.c_str()));
    size_t out = 0;
    for (size_t i = 0; i < s.size(); ++i)
      if (s[i] != '\r') s[out++] = s[i];
    s.resize(out);
  }
}

int cSerialRecord::LoadFile(const char* path) {
  FILE* fp = OpenDataFile(path);
  if (!fp) return 0;
  Load(fp);
  CloseDataFile(fp);
  return 1;
}

int cSerialRecord::SaveFile(const char* path) {
  FILE* fp = CreateDataFile(path);
  if (!fp) return 0;
  Save(fp);
  // A full disk must not pass for a saved file.
  int ok = ferror(fp) ? 0 : 1;
  if (fclose(fp) != 0) ok = 0;
  return ok;
}

int cSerialRecord::LoadNewestFile(const char* path, const char* extension) {
  std::string found;
  if (!FindNewestNumberedFile(found, path, extension)) return 0;
  return LoadFile(found.c_str());
}

FILE* OpenDataFile(const char* path) {
  if (!path || !*path) path = "err";
  std::string p(path);
  if (p.size() > 259) p.resize(259);
  FILE* fp = OpenFile(p.c_str(), "rb");
  if (!fp) return nullptr;
  uint32_t v;
  if (ReadValue(fp, v)) g_dwFileVersion = v;
  return fp;
}

FILE* CreateDataFile(const char* path) {
  if (!path || !*path) return nullptr;
  FILE* fp = OpenFile(path, "wb");
  if (!fp) return nullptr;
  WriteValue(fp, g_dwDataVersion);
  return fp;
}

void CloseDataFile(FILE* fp) {
  if (fp) fclose(fp);
}

bool AtFileEnd(FILE* fp) {
#ifdef _WIN32
  int c = _getc_nolock(fp);
  if (c == EOF) return true;
  ungetc(c, fp);
#else
  int c = getc_unlocked(fp);
  if (c == EOF) return true;
  ungetc(c, fp);
#endif
  return false;
}
