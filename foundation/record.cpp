#include "foundation/record.h"

#include <bit>
#include <cerrno>
#include <cstring>

#include "foundation/log.h"
#include "foundation/path.h"

uint32_t g_dwDataVersion = kDataVersion;
uint32_t g_dwFileVersion = 0;
int32_t g_bStripCR = 0;

namespace {
thread_local unsigned t_nLoadFaults = 0;
thread_local unsigned t_nExtraEntries = 0;

// Room for many record bodies per refill.
constexpr size_t kDataFileBuffer = 64 * 1024;

// Fields, runs of fields and most texts are short: up to 16 bytes move as two
// fixed-size copies that may overlap, without a call.
inline void CopyField(void* to, const void* from, size_t bytes) {
  char* d = static_cast<char*>(to);
  const char* s = static_cast<const char*>(from);
  if (bytes >= 8 && bytes <= 16) {
    uint64_t a, b;
    memcpy(&a, s, 8);
    memcpy(&b, s + bytes - 8, 8);
    memcpy(d, &a, 8);
    memcpy(d + bytes - 8, &b, 8);
  } else if (bytes >= 4 && bytes < 8) {
    uint32_t a, b;
    memcpy(&a, s, 4);
    memcpy(&b, s + bytes - 4, 4);
    memcpy(d, &a, 4);
    memcpy(d + bytes - 4, &b, 4);
  } else if (bytes == 2) {
    memcpy(d, s, 2);
  } else if (bytes == 1) {
    *d = *s;
  } else if (bytes > 0) {
    memcpy(d, s, bytes);
  }
}

// Bytes before the first NUL among the `n` at `p` (sizeof(Word) <= n <=
// 2 * sizeof(Word)), looked at as two words that may overlap. The words are
// read little-endian, as the files are, so the lowest flagged byte is the
// first NUL; only the lowest flag of the classic test is exact, and only it is
// used.
template <class Word>
inline size_t TextBytesInTwoWords(const char* p, size_t n) {
  constexpr Word kLow = static_cast<Word>(~Word{0}) / 0xFF, kHigh = kLow * 0x80;
  Word a, b;
  memcpy(&a, p, sizeof(Word));
  memcpy(&b, p + n - sizeof(Word), sizeof(Word));
  if (const Word z = (a - kLow) & ~a & kHigh) return static_cast<size_t>(std::countr_zero(z)) / 8;
  if (const Word z = (b - kLow) & ~b & kHigh) return n - sizeof(Word) + static_cast<size_t>(std::countr_zero(z)) / 8;
  return n;
}

// Bytes before the first NUL among the `n` at `p`; `n` when there is none.
// Stored texts are mostly short: up to 16 bytes are measured without a call.
inline size_t TextBytes(const char* p, size_t n) {
  if (n >= 8 && n <= 16) return TextBytesInTwoWords<uint64_t>(p, n);
  if (n >= 4 && n < 8) return TextBytesInTwoWords<uint32_t>(p, n);
  if (n < 4) {
    for (size_t i = 0; i < n; ++i)
      if (p[i] == 0) return i;
    return n;
  }
  return strnlen(p, n);
}

// The usual body, whole in the stream's buffer: the count this version
// writes, its fields, the string count it writes and every text. Taken in one
// pass; anything else (another count, a text beyond the buffer) is left to
// the general reader, which starts over from the same place, so both say the
// same of every file. Nothing of the record changes before the whole body is
// known to be there: the plain fields are copied only once the texts' lengths
// have been checked too.
bool LoadBufferedBody(FILE* fp, const cFieldList& list, char* base) {
  const char* start = nullptr;
  const size_t have = BufferedInput(fp, &start);
  const size_t fixed = list.nFieldBytes + 8;
  if (have < fixed) return false;
  int32_t n, m;
  memcpy(&n, start, 4);
  memcpy(&m, start + 4 + list.nFieldBytes, 4);
  if (n != static_cast<int32_t>(list.Fields.size()) || m != static_cast<int32_t>(list.Strings.size())) return false;
  const char* const end = start + have;
  const char* p = start + fixed;
  for (int32_t j = 0; j < m; ++j) {
    if (end - p < 4) return false;
    uint32_t len;
    memcpy(&len, p, 4);
    p += 4;
    if (len <= 1) continue;
    if (len > static_cast<size_t>(end - p)) return false;
    p += len;
  }
  const char* q = start + 4;
  for (const cFieldRun& r : list.Runs) {
    CopyField(base + r.nOffset, q, r.nBytes);
    q += r.nBytes;
  }
  q += 4;
  for (const StringDesc& d : list.Strings) {
    uint32_t len;
    memcpy(&len, q, 4);
    q += 4;
    std::string& s = *reinterpret_cast<std::string*>(base + d.nOffset);
    if (len <= 1) {
      s.clear();
      continue;
    }
    s.assign(q, TextBytes(q, len));
    q += len;
  }
  TakeBuffered(fp, static_cast<size_t>(p - start));
  return true;
}

// A string's stored length with terminator: the text up to its first NUL,
// which is all a file keeps; the string is cut there.
inline uint32_t StoredLength(std::string& s) {
  const size_t n = TextBytes(s.data(), s.size());
  if (n != s.size()) s.resize(n);
  return static_cast<uint32_t>(n) + 1;
}

// The whole base body put in the stream's buffer at once when it fits there.
bool SaveBufferedBody(FILE* fp, const cFieldList& list, char* base) {
  const int32_t fields = static_cast<int32_t>(list.Fields.size()), strings = static_cast<int32_t>(list.Strings.size());
  size_t need = list.nFieldBytes + 8 + 4 * static_cast<size_t>(strings);
  for (const StringDesc& d : list.Strings) {
    const uint32_t len = StoredLength(*reinterpret_cast<std::string*>(base + d.nOffset));
    if (len > 1) need += len;
  }
  char* start = nullptr;
  if (BufferedOutput(fp, &start) < need) return false;
  char* q = start;
  memcpy(q, &fields, 4);
  q += 4;
  for (const cFieldRun& r : list.Runs) {
    CopyField(q, base + r.nOffset, r.nBytes);
    q += r.nBytes;
  }
  memcpy(q, &strings, 4);
  q += 4;
  for (const StringDesc& d : list.Strings) {
    const std::string& s = *reinterpret_cast<const std::string*>(base + d.nOffset);
    const uint32_t len = static_cast<uint32_t>(s.size()) + 1;
    memcpy(q, &len, 4);
    q += 4;
    if (len > 1) {
      CopyField(q, s.c_str(), len);
      q += len;
    }
  }
  PutBuffered(fp, need);
  return true;
}
}  // namespace

size_t StoredBaseBytes(const char* p, size_t have, const cFieldList& list) {
  if (have < list.nFieldBytes + 8) return 0;
  int32_t n, m;
  memcpy(&n, p, 4);
  memcpy(&m, p + 4 + list.nFieldBytes, 4);
  if (n != static_cast<int32_t>(list.Fields.size()) || m != static_cast<int32_t>(list.Strings.size())) return 0;
  size_t at = list.nFieldBytes + 8;
  for (int32_t j = 0; j < m; ++j) {
    if (have - at < 4) return 0;
    uint32_t len;
    memcpy(&len, p + at, 4);
    at += 4;
    if (len <= 1) continue;
    if (len > have - at) return 0;
    at += len;
  }
  return at;
}

void NoteLoadFault() { ++t_nLoadFaults; }
unsigned LoadFaultCount() { return t_nLoadFaults; }
unsigned ExtraEntryCount() { return t_nExtraEntries; }

void ReportExtraEntries(const cLoadCheck& check, const char* path) {
  if (!check.MetExtraEntries()) return;
  WriteReportAndLog(
      "%s : バージョン %u の形式より多い項目があったため、読み飛ばしました。"
      "ファイルが破損している可能性があります。",
      path ? path : "", g_dwFileVersion);
}

const cFieldList& cSerialRecord::UseFieldsSlow(uint32_t version) {
  // The table may come from a base class's constructor, or be none yet in a
  // copy: the root of the record's own class knows what its registration
  // makes.
  const std::type_info& type = typeid(*this);
  const cFieldTable* held = m_lpTable;
  const cFieldRoot* root = held->Root();
  if (!root || !root->IsExactly(type)) root = FieldRootFor(type);
  if (const cFieldUse* use = root->Find(version)) {
    if (held->IsExactly(type)) held->NoteUse(use);
    m_lpTable = use->lpTable;
    return *use->lpList;
  }
  return Register(version);
}

const cFieldList& cSerialRecord::Register(uint32_t version) {
  m_lpTable = &g_NoFields;
  RegisterFields(version);
  // A class that registers nothing keeps the table of no fields, which has no
  // root to remember it by; it is asked again each time, at the cost of a call.
  const cFieldRoot* root = m_lpTable->Root();
  if (root && root->IsFor(typeid(*this))) root->Remember(version, m_lpTable);
  return m_lpTable->List();
}

void cSerialRecord::Clear() {
  const cFieldList& list = UseFields(g_dwDataVersion);
  char* base = reinterpret_cast<char*>(this);
  for (const cFieldRun& r : list.Runs) memset(base + r.nOffset, 0, r.nBytes);
  for (const StringDesc& s : list.Strings) StringAt(s).clear();
}

void cSerialRecord::CopyFrom(const cSerialRecord& src) {
  const cFieldList& mine = UseFields(g_dwDataVersion);
  cSerialRecord& from = const_cast<cSerialRecord&>(src);
  const cFieldList& theirs = from.UseFields(g_dwDataVersion);
  char* base = reinterpret_cast<char*>(this);
  if (&mine == &theirs) {
    // Two records of one class share the table: the same offsets on both sides.
    const char* other = reinterpret_cast<const char*>(&src);
    for (const cFieldRun& r : mine.Runs) CopyField(base + r.nOffset, other + r.nOffset, r.nBytes);
    for (const StringDesc& s : mine.Strings) StringAt(s) = from.StringAt(s);
    return;
  }
  const int nFields = static_cast<int>(mine.Fields.size());
  for (int i = 0; i < nFields; ++i) {
    const FieldDesc& d = mine.Fields[static_cast<size_t>(i)];
    memcpy(base + d.nOffset, from.FieldAddress(theirs.Fields.At(i)), d.Bytes());
  }
  const int nStrings = static_cast<int>(mine.Strings.size());
  for (int i = 0; i < nStrings; ++i) StringAt(mine.Strings[static_cast<size_t>(i)]) = from.StringAt(theirs.Strings.At(i));
}

int cSerialRecord::IsEqual(const cSerialRecord& a, const cSerialRecord& b) {
  cSerialRecord& x = const_cast<cSerialRecord&>(a);
  cSerialRecord& y = const_cast<cSerialRecord&>(b);
  const cFieldList& la = a.m_lpTable->List();
  const cFieldList& lb = b.m_lpTable->List();
  const int nFields = static_cast<int>(la.Fields.size());
  for (int i = 0; i < nFields; ++i) {
    const FieldDesc& fa = la.Fields[static_cast<size_t>(i)];
    const char* pa = static_cast<const char*>(x.FieldAddress(fa));
    const char* pb = static_cast<const char*>(y.FieldAddress(lb.Fields.At(i)));
    // Member arrays take part with every element; doubles compare as numbers.
    if (fa.nKind == FIELD_REAL && fa.nSize == 8) {
      for (int k = 0; k < fa.nCount; ++k) {
        double u, v;
        memcpy(&u, pa + 8 * k, 8);
        memcpy(&v, pb + 8 * k, 8);
        if (!(u == v)) return 0;
      }
    } else if (memcmp(pa, pb, fa.Bytes()) != 0) {
      return 0;
    }
  }
  const int nStrings = static_cast<int>(la.Strings.size());
  for (int i = 0; i < nStrings; ++i) {
    const std::string& sa = x.StringAt(la.Strings[static_cast<size_t>(i)]);
    const std::string& sb = y.StringAt(lb.Strings.At(i));
    if (strcmp(sa.c_str(), sb.c_str()) != 0) return 0;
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
  const char* at = nullptr;
  if (len <= BufferedInput(fp, &at)) {
    s.assign(at, TextBytes(at, len));
    TakeBuffered(fp, len);
    return;
  }
  char buf[256];
  if (len <= sizeof(buf)) {
    size_t got = ReadBytes(fp, buf, len);
    s.assign(buf, TextBytes(buf, got));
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
  const uint32_t len = StoredLength(s);
  WriteValue(fp, len);
  if (len > 1) WriteBytes(fp, s.c_str(), len);
}

inline void cSerialRecord::ReadBaseBody(FILE* fp, const cFieldList& list) {
  if (!LoadBufferedBody(fp, list, reinterpret_cast<char*>(this))) LoadFieldByField(fp, list);
  if (g_bStripCR) RemoveCR(list);
}

const cFieldList& cSerialRecord::LoadBase(FILE* fp) {
  const cFieldList& list = UseFields(g_dwFileVersion);
  ReadBaseBody(fp, list);
  if (g_dwDataVersion != g_dwFileVersion) UseFields(g_dwDataVersion);
  return list;
}

void cSerialRecord::Load(FILE* fp) { LoadBase(fp); }

void cSerialRecord::LoadBaseBody(FILE* fp, cBodyPlan& plan) {
  if (plan.lpList && plan.dwFileVersion == g_dwFileVersion && plan.dwDataVersion == g_dwDataVersion) {
    ReadBaseBody(fp, *plan.lpList);
    m_lpTable = plan.lpAfter;
    return;
  }
  plan.dwFileVersion = g_dwFileVersion;
  plan.dwDataVersion = g_dwDataVersion;
  plan.lpList = &LoadBase(fp);
  plan.lpAfter = m_lpTable;
}

void cSerialRecord::LoadFieldByField(FILE* fp, const cFieldList& list) {
  char* base = reinterpret_cast<char*>(this);
  int32_t n = 0;
  if (!ReadValue(fp, n)) n = 0;
  const int registered = static_cast<int>(list.Fields.size());
  // Every version writes exactly what it registers: another count is damage.
  if (n != registered) NoteLoadFault();
  const char* at = nullptr;
  if (n == registered && BufferedInput(fp, &at) >= list.nFieldBytes) {
    // The usual body: every field of this version, all in the buffer.
    for (const cFieldRun& r : list.Runs) {
      CopyField(base + r.nOffset, at, r.nBytes);
      at += r.nBytes;
    }
    TakeBuffered(fp, list.nFieldBytes);
    n = 0;
  }
  for (int i = 0; i < n; ++i) {
    if (i < registered) {
      const FieldDesc& f = list.Fields[static_cast<size_t>(i)];
      ReadBytes(fp, base + f.nOffset, f.Bytes());
      continue;
    }
    // More fields in the file than this version knows: step over the entry
    // in the shape of the first field. The members stay untouched, and the
    // program goes on: the load tells the report once, naming the file, and
    // the file's reader tells the user it is damaged.
    if (i == registered) ++t_nExtraEntries;
    if (registered == 0) break;
    size_t skip = list.Fields[0].Bytes();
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
  const int registeredStrings = static_cast<int>(list.Strings.size());
  if (m != registeredStrings) NoteLoadFault();
  int j = 0;
  {
    // Texts that lie whole in the buffer are taken from it in one pass.
    const char* start = nullptr;
    const char* p = nullptr;
    const size_t have = BufferedInput(fp, &start);
    p = start;
    const char* end = start + have;
    const int fit = m < registeredStrings ? m : registeredStrings;
    for (; j < fit && end - p >= 4; ++j) {
      uint32_t len;
      memcpy(&len, p, 4);
      if (len > 1 && len > static_cast<size_t>(end - p - 4)) break;
      std::string& s = StringAt(list.Strings[static_cast<size_t>(j)]);
      if (len <= 1) {
        s.clear();
        p += 4;
        continue;
      }
      s.assign(p + 4, TextBytes(p + 4, len));
      p += 4 + static_cast<size_t>(len);
    }
    TakeBuffered(fp, static_cast<size_t>(p - start));
  }
  for (; j < m; ++j) {
    if (j < registeredStrings) {
      ReadStoredString(fp, StringAt(list.Strings[static_cast<size_t>(j)]));
      continue;
    }
    if (j == registeredStrings) ++t_nExtraEntries;
    std::string scratch;
    ReadStoredString(fp, scratch);
    if (AtFileEnd(fp)) break;
  }
}

void cSerialRecord::Save(FILE* fp) {
  const cFieldList& list = UseFields(g_dwDataVersion);
  if (SaveBufferedBody(fp, list, reinterpret_cast<char*>(this))) return;
  const char* base = reinterpret_cast<const char*>(this);
  WriteValue(fp, static_cast<int32_t>(list.Fields.size()));
  char* at = nullptr;
  if (BufferedOutput(fp, &at) >= list.nFieldBytes) {
    for (const cFieldRun& r : list.Runs) {
      CopyField(at, base + r.nOffset, r.nBytes);
      at += r.nBytes;
    }
    PutBuffered(fp, list.nFieldBytes);
  } else {
    for (const FieldDesc& f : list.Fields) WriteBytes(fp, base + f.nOffset, f.Bytes());
  }
  WriteValue(fp, static_cast<int32_t>(list.Strings.size()));
  for (const StringDesc& s : list.Strings) WriteStoredString(fp, StringAt(s));
}

void cSerialRecord::RemoveCR() { RemoveCR(m_lpTable->List()); }

void cSerialRecord::RemoveCR(const cFieldList& list) {
  for (const StringDesc& d : list.Strings) {
    std::string& s = StringAt(d);
    s.resize(strlen(s.c_str()));
    size_t out = 0;
    for (size_t i = 0; i < s.size(); ++i)
      if (s[i] != '\r') s[out++] = s[i];
    s.resize(out);
  }
}

int cSerialRecord::LoadFile(const char* path) {
  const cLoadCheck check;
  const DataFileHeld fp(OpenDataFile(path));
  if (!fp) return 0;
  Load(fp.get());
  ReportExtraEntries(check, path);
  return 1;
}

int cSerialRecord::LoadWholeFile(const char* path) {
  return ReadDataFile(path, [this](FILE* fp) { Load(fp); });
}

int LoadOpenFailure(const char* path) { return path && *path && FileExists(path) ? LOAD_FAILED : LOAD_MISSING; }

int cSerialRecord::SaveFile(const char* path) {
  FILE* fp = CreateDataFile(path);
  if (!fp) return 0;
  Save(fp);
  // A full disk must not pass for a saved file.
  return CloseWrittenFile(fp);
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
  UseStreamBuffer(fp, kDataFileBuffer);
  uint32_t v;
  if (ReadValue(fp, v)) {
    g_dwFileVersion = v;
  } else if (StreamFailed(fp)) {
    // A version that could not be read is no version: the body would be read
    // by the fields of the file opened before. Such a file counts as one
    // that could not be opened (LoadOpenFailure: LOAD_FAILED while it is there).
    CloseStream(fp);
    errno = EIO;
    return nullptr;
  }
  return fp;
}

FILE* CreateDataFile(const char* path) {
  if (!path || !*path) return nullptr;
  FILE* fp = OpenFile(path, "wb");
  if (!fp) return nullptr;
  UseStreamBuffer(fp, kDataFileBuffer);
  WriteValue(fp, g_dwDataVersion);
  return fp;
}

void CloseDataFile(FILE* fp) {
  if (fp) CloseStream(fp);
}

