#pragma once
// cSerialRecord: base of every data record. A record class registers its
// stored members once per data version into a table that all its records
// share (field_table.h); the base clears, copies, compares, loads and saves
// the record by walking that table.
//
// Body layout (little-endian): i32 N, the N plain fields' bytes in registration
// order, i32 M, M strings each as u32 length-with-terminator (1 = empty, no
// bytes) and the bytes, then what the derived record adds (its vectors).
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "foundation/checked.h"
#include "foundation/field_table.h"
#include "foundation/file_io.h"
#include "foundation/str.h"

constexpr uint32_t kDataVersion = 776;

extern uint32_t g_dwDataVersion;  // written as the header of every file created
extern uint32_t g_dwFileVersion;  // header of the data file opened last
extern int32_t g_bStripCR;        // 1 in the game: loaded strings lose their CRs

class cSerialRecord {
 public:
  cSerialRecord() = default;
  // A copy shares the source's table: offsets describe its own members.
  cSerialRecord(const cSerialRecord& src) noexcept : m_lpTable(src.m_lpTable) {}
  cSerialRecord(cSerialRecord&& src) noexcept : m_lpTable(src.m_lpTable) {}
  cSerialRecord& operator=(const cSerialRecord& src) noexcept {
    m_lpTable = src.m_lpTable;
    return *this;
  }
  cSerialRecord& operator=(cSerialRecord&& src) noexcept {
    m_lpTable = src.m_lpTable;
    return *this;
  }
  virtual ~cSerialRecord() = default;

  // Registration depends on the version alone: the table a version ends at is
  // kept for the class and used for every record of it.
  virtual void RegisterFields(uint32_t /*version*/) const {}
  virtual void RegisterFields(uint32_t /*version*/) {}
  virtual void Load(FILE* fp);
  virtual void Save(FILE* fp);

  void Clear();
  // Only for two records of the same class.
  void CopyFrom(const cSerialRecord& src);
  static int IsEqual(const cSerialRecord& a, const cSerialRecord& b);
  int LoadFile(const char* path);
  // LoadFile that also tells a damaged file: LOAD_WHOLE, LOAD_MISSING (the
  // record untouched), LOAD_DAMAGED (read as far as it went) or LOAD_FAILED
  // (there, but not opened or not read to its end).
  int LoadWholeFile(const char* path);
  int SaveFile(const char* path);
  int LoadNewestFile(const char* path, const char* extension);
  void RemoveCR();

  // What the records of one vector share while it loads: every element is of
  // the vector's class and reads the same versions, so the tables one found
  // serve the next ones.
  struct cBodyPlan {
    uint32_t dwFileVersion = 0;
    uint32_t dwDataVersion = 0;
    const cFieldList* lpList = nullptr;  // of the file's version; null before the first
    const cFieldTable* lpAfter = nullptr;  // the records' table once loaded
  };
  // Load, for a record whose class reads nothing after the base body; the
  // same bytes read and the same record made, without finding its table.
  void LoadBaseBody(FILE* fp, cBodyPlan& plan);

  const cCheckedVector<FieldDesc>& GetFieldList() const { return m_lpTable->List().Fields; }
  const cCheckedVector<StringDesc>& GetStringList() const { return m_lpTable->List().Strings; }
  // The member a descriptor of this record's class describes.
  void* FieldAddress(const FieldDesc& f) { return reinterpret_cast<char*>(this) + f.nOffset; }
  // The fields this record's class registers for `version`, or null when it
  // has not registered that version yet.
  const cFieldList* StoredFields(uint32_t version) const {
    const cFieldUse* use = FieldRootFor(typeid(*this))->Find(version);
    return use ? use->lpList : nullptr;
  }
  std::string& StringAt(const StringDesc& s) { return *reinterpret_cast<std::string*>(reinterpret_cast<char*>(this) + s.nOffset); }

 protected:
  // Starts a registration at the root of the record's class.
  void ClearFields() { m_lpTable = FieldRootFor(typeid(*this)); }
  // Kept for the record classes that ask for room before registering; the
  // shared tables need none.
  void ReserveFields(int /*fields*/, int /*strings*/ = 0) {}
  // One registered plain field: `count` elements of 1, 2, 4 or 8 bytes, a
  // member of this record. Flags are 8-bit integers, never bool: a file may
  // hold any byte there.
  template <class T>
  void AddField(T* p, int count = 1) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>,
                  "stored fields are integers or doubles");
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);
    constexpr int kind = std::is_floating_point_v<T> ? FIELD_REAL : FIELD_INT;
    m_lpTable = m_lpTable->Next(MakeFieldStep(OffsetOf(p), count, static_cast<int>(sizeof(T)), kind));
  }
  template <class T, size_t N>
  void AddArrayField(T (&arr)[N]) {
    AddField(&arr[0], static_cast<int>(N));
  }
  void AddStringField(std::string* s) { m_lpTable = m_lpTable->Next(MakeFieldStep(OffsetOf(s), 1, 0, FIELD_STRING)); }

 private:
  int64_t OffsetOf(const void* member) const {
    return static_cast<int64_t>(reinterpret_cast<uintptr_t>(member) - reinterpret_cast<uintptr_t>(this));
  }
  // Makes the table of `version` this record's, registering only when the
  // class has not registered that version before.
  const cFieldList& UseFields(uint32_t version) {
    // Records of a class mostly ask for the version the last one asked for.
    const cFieldTable* held = m_lpTable;
    const cFieldUse* use = held->LastUse();
    if (use && use->dwVersion == version && held->IsExactly(typeid(*this))) {
      m_lpTable = use->lpTable;
      return *use->lpList;
    }
    return UseFieldsSlow(version);
  }
  const cFieldList& UseFieldsSlow(uint32_t version);
  const cFieldList& Register(uint32_t version);
  // The body as any file may hold it, for what the buffered reader leaves: a
  // body cut by the buffer's end, another count, a damaged file. Kept out of
  // line, so that the usual load stays a short call.
  [[gnu::noinline]] void LoadFieldByField(FILE* fp, const cFieldList& list);
  // The base body, its texts without CRs in the game.
  inline void ReadBaseBody(FILE* fp, const cFieldList& list);
  // The base's Load: the body of the file's version, then the table of the
  // program's; gives the list the body was read by.
  const cFieldList& LoadBase(FILE* fp);
  void RemoveCR(const cFieldList& list);

  const cFieldTable* m_lpTable = &g_NoFields;
};

// Bytes of the base body at `p` (the two counts, the plain fields and the
// texts) when it has the counts of `list` and lies whole within `have` bytes;
// 0 otherwise.
size_t StoredBaseBytes(const char* p, size_t have, const cFieldList& list);

// A data file that did not load whole is damaged: a read ran past its end, or
// a reader met a body of another shape or a count the file cannot hold and
// noted it here. Counted per thread, as a stage loads on a worker while the
// program goes on.
void NoteLoadFault();
unsigned LoadFaultCount();
// Bodies that held more fields or texts than their version registers, which
// the reader stepped over; counted per thread as the faults are.
unsigned ExtraEntryCount();

// LOAD_UNREADABLE: opened, but damaged where nothing of it can be used (a
// stage whose settings are noise). LOAD_FAILED: the file is there, but could
// not be opened, or a read of it failed before its end (another program held
// it for a moment, the disk answered with an error): nothing is known of what
// it holds, so it is neither missing nor damaged, and the next try may read it.
enum eLoadResult { LOAD_FAILED = -5, LOAD_UNREADABLE = -2, LOAD_DAMAGED = -1, LOAD_MISSING = 0, LOAD_WHOLE = 1 };

// Made before a load; Whole tells whether the stream was read without a fault
// since: nothing noted, neither its end nor an error met. Result tells them
// apart: LOAD_WHOLE, LOAD_FAILED for a read that failed (or a question about
// the stream, its size, that could not be answered: what the reader decided
// from it is no sign of damage), LOAD_DAMAGED for one read to its end (or
// noted by a reader) that did not hold what it should.
class cLoadCheck {
 public:
  cLoadCheck()
      : m_nFaults(LoadFaultCount()), m_nQueryFailures(StreamQueryFailures()), m_nExtraEntries(ExtraEntryCount()) {}
  int Failed(FILE* fp) const { return StreamFailed(fp) || StreamQueryFailures() != m_nQueryFailures ? 1 : 0; }
  int Whole(FILE* fp) const { return LoadFaultCount() == m_nFaults && !feof(fp) && !Failed(fp) ? 1 : 0; }
  int Result(FILE* fp) const { return Failed(fp) ? LOAD_FAILED : Whole(fp) ? LOAD_WHOLE : LOAD_DAMAGED; }
  bool MetExtraEntries() const { return ExtraEntryCount() != m_nExtraEntries; }

 private:
  unsigned m_nFaults;
  unsigned m_nQueryFailures;
  unsigned m_nExtraEntries;
};

// One line in the report for the load of the file at `path` since `check`
// when it met bodies with more fields or texts than their version knows,
// however many: a damaged file may hold thousands.
void ReportExtraEntries(const cLoadCheck& check, const char* path);

// What a file that could not be opened for reading is: LOAD_MISSING when
// nothing of that name is there, LOAD_FAILED otherwise.
int LoadOpenFailure(const char* path);

// Data files: the 4-byte version header is read into g_dwFileVersion / written
// from g_dwDataVersion. A null or empty path opens "err". A header whose read
// failed (not a file shorter than it) opens nothing: null, as for a file that
// could not be opened.
FILE* OpenDataFile(const char* path);
FILE* CreateDataFile(const char* path);
void CloseDataFile(FILE* fp);
// A data file opened for reading, closed however its read ends: a reader may
// throw (no memory), and on Windows a file left open can be neither removed
// nor replaced, so every later save of it would fail.
struct cDataFileCloser {
  void operator()(FILE* fp) const { CloseDataFile(fp); }
};
typedef std::unique_ptr<FILE, cDataFileCloser> DataFileHeld;

// Opens the data file at `path`, lets `read` take its body and tells how that
// went: LOAD_WHOLE, LOAD_MISSING or LOAD_FAILED when it could not be opened
// (`read` is not called), LOAD_FAILED for a read that failed, LOAD_DAMAGED.
template <class Read>
int ReadDataFile(const char* path, Read read) {
  const cLoadCheck check;
  const DataFileHeld fp(OpenDataFile(path));
  if (!fp) return LoadOpenFailure(path);
  read(fp.get());
  ReportExtraEntries(check, path);
  return check.Result(fp.get());
}

// A file judged by its own loader, read into records of their own: LOAD_WHOLE
// for a whole file, LOAD_FAILED when it is there but could not be opened or
// read to its end, LOAD_MISSING when nothing is there, anything else for a
// file read that holds no whole one (cut, empty, noise). What a cut save left
// beside a file is judged so, by the load that settles it
// (foundation/saved_file.h) and by a later save (foundation/safe_save.h).
typedef std::function<int(const char* path)> FileCheckFn;

// The check of a file that a record of class T loads with LoadWholeFile.
template <class T>
int RecordFileCheck(const char* path) {
  T read;
  return read.LoadWholeFile(path);
}

// Little helpers for what derived records read and write after the base body.
template <class T>
inline bool ReadValue(FILE* fp, T& v) {
  static_assert(std::is_trivially_copyable_v<T>);
  return ReadBytes(fp, &v, sizeof(T)) == sizeof(T);
}
template <class T>
inline void WriteValue(FILE* fp, const T& v) {
  static_assert(std::is_trivially_copyable_v<T>);
  WriteBytes(fp, &v, sizeof(T));
}
// A count that cannot be read counts as 0.
inline uint32_t ReadCount(FILE* fp) {
  uint32_t n = 0;
  return ReadValue(fp, n) ? n : 0;
}
// A string as stored in a body (u32 length with terminator, then the bytes).
void ReadStoredString(FILE* fp, std::string& s);
void WriteStoredString(FILE* fp, std::string& s);

// True when nothing is left to read. Vector loaders stop there, so that a
// damaged count never creates more elements than the file holds.
inline bool AtFileEnd(FILE* fp) {
  const char* at = nullptr;
  return BufferedInput(fp, &at) == 0 && AtStreamEnd(fp);
}

// BytesLeft for a bound: 0 when it could not be found out (the load then
// fails as a read that failed, never allocating for a count it cannot check).
inline uint64_t BoundingBytesLeft(FILE* fp) {
  const int64_t left = BytesLeft(fp);
  return left > 0 ? static_cast<uint64_t>(left) : 0;
}

// A count read from a file, bounded by what the rest of the file could hold
// (`minBytes` per element). Only large counts are checked: asking the file
// system for its size costs system calls, a stage file holds hundreds of
// thousands of small vectors, and small counts cannot make a damaged file
// allocate much. Readers still stop at the end of the file.
constexpr uint32_t kSmallCount = 256;
inline uint32_t BoundedCount(FILE* fp, uint32_t n, uint32_t minBytes) {
  if (n <= kSmallCount) return n;
  const uint64_t most = BoundingBytesLeft(fp) / minBytes + 1;
  return n < most ? n : static_cast<uint32_t>(most);
}

// True when the class's Load is the base's own: no class between them
// overrides it, so its records read the base body and nothing more. A class
// whose Load cannot be named so (overloads of its own) counts as overriding.
template <class T>
constexpr bool kLoadsBaseBodyOnly =
    requires { requires std::is_same_v<decltype(&T::Load), void (cSerialRecord::*)(FILE*)>; };

// A vector of sub-records: u32 count, then each element's body.
template <class Vec>
void LoadRecordVector(FILE* fp, Vec& v) {
  using T = typename Vec::value_type;
  const uint32_t n = ReadCount(fp);
  v.clear();
  // Every element body takes at least 8 bytes (its two counts).
  v.reserve(BoundedCount(fp, n, 8));
  cSerialRecord::cBodyPlan plan;
  for (uint32_t i = 0; i < n; ++i) {
    if (AtFileEnd(fp)) break;
    v.emplace_back();
    if constexpr (kLoadsBaseBodyOnly<T>)
      v.back().LoadBaseBody(fp, plan);
    else
      v.back().Load(fp);
  }
}
template <class Vec>
void SaveRecordVector(FILE* fp, Vec& v) {
  WriteValue(fp, static_cast<uint32_t>(v.size()));
  for (auto& e : v) e.Save(fp);
}
