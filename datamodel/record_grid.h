#pragma once
// cRecordGrid: the records of one placement layer of a stage, one per cell
// (or, in the game's layout, one per placed object), with the interface of
// the vector it replaces. The largest stage has 262144 cells a layer, nearly
// all of them empty or holding one of a few palette records: cells that hold
// the same record share it, so that a stage costs a pointer per cell and a
// record per distinct object instead of a whole record per cell.
//
// Sharing never shows: writable access (At, [], the iterators) first gives
// the cell a record of its own, which then stays where it is until the grid
// is emptied, resized or replaced, as the element of a vector does. A grid's
// records are its own: a copy shares nothing with its source.
//
// The fields that a stage writer sets per cell (the cell's column and row and
// a character's carried-item position) keep what each cell read; a record
// shared since its load holds 0 there and the cells' own values lie beside
// it. So a const grid hands out no record by reference as the cell's: Cell
// gives a copy with the cell's own fields, CellKeys the fields alone, and
// Shared the record as its cells share it, for what it holds apart from them
// (the reads of drawing, saving and searching, which copy nothing).
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/checked.h"
#include "foundation/record.h"

struct cCellKeys {
  int16_t nX = 0;
  int16_t nY = 0;
  int32_t nOrdinal = 0;
  bool operator==(const cCellKeys&) const = default;
};

template <class T>
cCellKeys CellKeysOf(const T& r) {
  cCellKeys k;
  k.nX = r.m_X;
  k.nY = r.m_Y;
  if constexpr (requires { r.m_ItemOrdinal; }) k.nOrdinal = r.m_ItemOrdinal;
  return k;
}

template <class T>
void SetCellKeys(T& r, const cCellKeys& k) {
  r.m_X = k.nX;
  r.m_Y = k.nY;
  if constexpr (requires { r.m_ItemOrdinal; }) r.m_ItemOrdinal = k.nOrdinal;
}

template <class T>
class cRecordGrid {
  struct cHeld {
    explicit cHeld(const T& r) : record(r) {}
    T record;
    uint32_t nRefs = 1;
    uint32_t nVisit = 0;
    // The record's per-cell fields are 0; each cell's own are in m_Keys.
    bool bKeysBeside = false;
  };

 public:
  using value_type = T;

  class iterator {
   public:
    iterator(cRecordGrid* grid, size_t i) : m_lpGrid(grid), m_nIndex(i) {}
    T& operator*() const { return m_lpGrid->Own(m_nIndex); }
    iterator& operator++() {
      ++m_nIndex;
      return *this;
    }
    bool operator==(const iterator& o) const { return m_nIndex == o.m_nIndex; }
    bool operator!=(const iterator& o) const { return m_nIndex != o.m_nIndex; }

   private:
    cRecordGrid* m_lpGrid;
    size_t m_nIndex;
  };

  cRecordGrid() = default;
  cRecordGrid(const cRecordGrid& src) { CopyFrom(src); }
  cRecordGrid(cRecordGrid&& src) noexcept { swap(src); }
  cRecordGrid& operator=(const cRecordGrid& src) {
    if (this != &src) {
      cRecordGrid copy(src);
      swap(copy);
    }
    return *this;
  }
  cRecordGrid& operator=(cRecordGrid&& src) noexcept {
    if (this != &src) {
      clear();
      swap(src);
    }
    return *this;
  }
  ~cRecordGrid() { ReleaseAll(); }

  // Where the cells lie: the same place after a clear and a new size that fits.
  const void* CellStorage() const { return m_lpCells.data(); }
  size_t size() const { return m_lpCells.size(); }
  bool empty() const { return m_lpCells.empty(); }
  // The cells go; the memory that held them stays for the next size.
  void clear() {
    ReleaseAll();
    m_lpCells.clear();
    m_Keys.clear();
  }
  void swap(cRecordGrid& o) noexcept {
    m_lpCells.swap(o.m_lpCells);
    m_Keys.swap(o.m_Keys);
  }

  // n cells sharing one copy of value. Nothing changes when the memory
  // cannot hold them (std::bad_alloc).
  void assign(size_t n, const T& value) {
    cHeld* held = new cHeld(value);
    held->nRefs = static_cast<uint32_t>(n);
    try {
      if (n > m_lpCells.capacity()) {
        std::vector<cHeld*> cells(n, held);
        ReleaseAll();
        m_lpCells.swap(cells);
      } else {
        ReleaseAll();
        m_lpCells.assign(n, held);
      }
    } catch (...) {
      delete held;
      throw;
    }
    m_Keys.clear();
    if (!n) delete held;
  }
  void resize(size_t n) {
    const size_t had = size();
    if (n <= had) {
      for (size_t i = n; i < had; ++i) Release(m_lpCells[i]);
      m_lpCells.resize(n);
      if (!m_Keys.empty()) m_Keys.resize(n);
      return;
    }
    cHeld* held = new cHeld(T());
    held->nRefs = static_cast<uint32_t>(n - had);
    try {
      m_lpCells.resize(n, held);
      if (!m_Keys.empty()) m_Keys.resize(n);
    } catch (...) {
      m_lpCells.resize(had);
      delete held;
      throw;
    }
  }
  void push_back(const T& value) {
    cHeld* held = new cHeld(value);
    try {
      m_lpCells.push_back(held);
    } catch (...) {
      delete held;
      throw;
    }
    if (m_Keys.empty()) return;
    try {
      m_Keys.emplace_back();
    } catch (...) {
      m_lpCells.pop_back();
      delete held;
      throw;
    }
  }
  T& back() { return Own(size() - 1); }

  // Bounds-checked as cCheckedVector::At.
  T& At(int index) {
    if (index >= 0 && static_cast<size_t>(index) < size()) return Own(static_cast<size_t>(index));
    return Bad(index);
  }
  T& operator[](size_t i) { return Own(i); }
  // Reads that keep the cells shared; bounds-checked as At.
  //
  // Cell i's record with the cell's own column, row and carried item.
  T Cell(size_t i) const {
    T r = Shared(i);
    if (i < size() && m_lpCells[i]->bKeysBeside) SetCellKeys(r, m_Keys[i]);
    return r;
  }
  // The same, copied into `out` (a record has no move, so a copy through
  // Cell's result would copy it twice).
  void CopyCell(size_t i, T& out) const {
    out = Shared(i);
    if (i < size() && m_lpCells[i]->bKeysBeside) SetCellKeys(out, m_Keys[i]);
  }
  // Cell i's own column, row and carried item.
  cCellKeys CellKeys(size_t i) const {
    if (i < size() && m_lpCells[i]->bKeysBeside) return m_Keys[i];
    return CellKeysOf(Shared(i));
  }
  // The record that cell i holds, as the cells holding it share it: its
  // column, row and carried item are not the cell's (CellKeys gives those).
  const T& Shared(size_t i) const {
    if (i < size()) return m_lpCells[i]->record;
    ReportBoundsError('V', static_cast<int>(i), static_cast<int>(size()), static_cast<int>(sizeof(T)), CLOSE_POST);
    return empty() ? DefaultElement<T>() : m_lpCells[0]->record;
  }

  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, size()); }

  // The records the cells hold, each shared one counted once.
  size_t RecordCount() const {
    size_t n = 0;
    const_cast<cRecordGrid*>(this)->ForEachRecord([&n](T&) { ++n; });
    return n;
  }

  // f(record) once for each distinct record, for a change that every cell
  // holding the record takes alike (one that depends on the record alone).
  template <class F>
  void ForEachRecord(F&& f) {
    const uint32_t visit = ++s_nVisits;
    for (cHeld* held : m_lpCells) {
      if (held->nVisit == visit) continue;
      held->nVisit = visit;
      f(held->record);
    }
  }

  // f(record) on cell i's record with the cell's own per-cell fields, without
  // giving the cell a record of its own: for a writer, whose changes (the
  // per-cell fields, a validation) every cell holding the record takes alike.
  template <class F>
  void VisitCell(size_t i, F&& f) {
    cHeld* held = m_lpCells[i];
    if (!held->bKeysBeside) {
      f(Own(i));
      return;
    }
    SetCellKeys(held->record, m_Keys[i]);
    f(held->record);
    m_Keys[i] = CellKeysOf(held->record);
    SetCellKeys(held->record, cCellKeys());
  }

  // Makes the room that TakeCell from `from` needs, so that the moves
  // themselves allocate nothing: an operation that moves cells allocates
  // before its first move and cannot fail halfway.
  void PrepareToTake(const cRecordGrid& from) {
    if (!from.m_Keys.empty() && m_Keys.empty()) m_Keys.resize(size());
  }
  // Moves cell j of `from` (a grid about to go) into cell i of this grid.
  void TakeCell(size_t i, cRecordGrid& from, size_t j) noexcept {
    cHeld* held = from.m_lpCells[j];
    if (!held) return;
    if (held->bKeysBeside) m_Keys[i] = from.m_Keys[j];
    from.m_lpCells[j] = nullptr;
    Release(m_lpCells[i]);
    m_lpCells[i] = held;
  }

 private:
  // The stored bytes of a record that cells share, kept for the cells that
  // follow: in the file the per-cell fields follow the base body, column and
  // row (16 bits each) and, for a character, the carried item's position (32
  // bits).
  static constexpr size_t kCellKeyBytes = requires(T r) { r.m_ItemOrdinal; } ? 8 : 4;
  static constexpr size_t kBodyRoom = 1 << 20;
  static constexpr size_t kNoBody = ~size_t{0};
  static constexpr uint64_t kSeed = 0x84222325cbf29ce4ULL;
  struct cBody {
    std::string Bytes;
    size_t nBase = 0;         // where the cell's own fields start
    size_t nBytes = 0;        // of the whole body
    cHeld* lpHeld = nullptr;  // referenced
  };

  static cCellKeys KeysAt(const char* p) {
    cCellKeys k;
    memcpy(&k.nX, p, 2);
    memcpy(&k.nY, p + 2, 2);
    if constexpr (kCellKeyBytes == 8) memcpy(&k.nOrdinal, p + 4, 4);
    return k;
  }
  // The body of `bytes` at `start` kept as record `held`, when the cell's
  // own fields lie where `fields` say and hold the cell's keys `own`.
  static bool MakeBody(const char* start, size_t bytes, const cFieldList& fields, const cCellKeys& own, cHeld* held,
                       cBody* out) {
    const size_t base = StoredBaseBytes(start, bytes, fields);
    if (!base || bytes - base < kCellKeyBytes || !(KeysAt(start + base) == own)) return false;
    *out = cBody{std::string(start, bytes), base, bytes, held};
    return true;
  }
  static bool Matches(const cBody& b, const char* p, size_t have) {
    if (have < b.nBytes) return false;
    const char* kept = b.Bytes.data();
    const size_t after = b.nBase + kCellKeyBytes;
    return memcmp(p, kept, b.nBase) == 0 && memcmp(p + after, kept + after, b.nBytes - after) == 0;
  }

 public:
  // Cells written to a file: a record that cells share since their load is
  // saved once, and each other cell holding it writes the same bytes with its
  // own per-cell fields, as saving the record again would (its save leaves it
  // as it finds it, apart from those fields).
  class cWriting {
   public:
    explicit cWriting(cRecordGrid& grid) : m_Grid(grid) {}
    ~cWriting() {
      for (cBody& b : m_Bodies) Release(b.lpHeld);
    }
    cWriting(const cWriting&) = delete;
    cWriting& operator=(const cWriting&) = delete;

    // Writes cell i's record, its per-cell fields set by `keys(record)`.
    template <class F>
    void Write(size_t i, FILE* fp, F&& keys) {
      cHeld* held = m_Grid.m_lpCells[i];
      auto save = [&](T& r) {
        keys(r);
        r.Save(fp);
      };
      if (!held->bKeysBeside) {
        m_Grid.VisitCell(i, save);
        return;
      }
      size_t found = m_nLastBody < m_Bodies.size() && m_Bodies[m_nLastBody].lpHeld == held ? m_nLastBody : kNoBody;
      if (found == kNoBody) {
        auto it = m_Index.find(held);
        if (it != m_Index.end()) found = it->second;
      }
      if (found != kNoBody) {
        m_nLastBody = found;
        T& r = held->record;
        SetCellKeys(r, m_Grid.m_Keys[i]);
        keys(r);
        m_Grid.m_Keys[i] = CellKeysOf(r);
        SetCellKeys(r, cCellKeys());
        WriteWithKeys(fp, m_Bodies[found], m_Grid.m_Keys[i]);
        return;
      }
      char* start = nullptr;
      const size_t room = BufferedOutput(fp, &start);
      const unsigned refills = StreamRefills();
      m_Grid.VisitCell(i, save);
      char* end = nullptr;
      BufferedOutput(fp, &end);
      if (StreamRefills() != refills || end < start || static_cast<size_t>(end - start) > room) return;
      const size_t bytes = static_cast<size_t>(end - start);
      if (m_nBodyBytes + bytes > kBodyRoom) return;
      const cFieldList* fields = held->record.StoredFields(g_dwDataVersion);
      cBody body;
      if (!fields || !MakeBody(start, bytes, *fields, m_Grid.m_Keys[i], held, &body)) return;
      // Nothing is changed before the last step that may throw.
      m_Bodies.reserve(m_Bodies.size() + 1);
      m_Index.emplace(held, m_Bodies.size());
      m_Bodies.push_back(std::move(body));
      ++held->nRefs;
      m_nBodyBytes += bytes;
    }

   private:
    static void WriteWithKeys(FILE* fp, const cBody& b, const cCellKeys& k) {
      char keys[8];
      memcpy(keys, &k.nX, 2);
      memcpy(keys + 2, &k.nY, 2);
      memcpy(keys + 4, &k.nOrdinal, 4);
      char* at = nullptr;
      if (BufferedOutput(fp, &at) >= b.nBytes) {
        memcpy(at, b.Bytes.data(), b.nBytes);
        memcpy(at + b.nBase, keys, kCellKeyBytes);
        PutBuffered(fp, b.nBytes);
        return;
      }
      WriteBytes(fp, b.Bytes.data(), b.nBase);
      WriteBytes(fp, keys, kCellKeyBytes);
      WriteBytes(fp, b.Bytes.data() + b.nBase + kCellKeyBytes, b.nBytes - b.nBase - kCellKeyBytes);
    }

    cRecordGrid& m_Grid;
    std::vector<cBody> m_Bodies;
    std::unordered_map<const cHeld*, size_t> m_Index;
    size_t m_nBodyBytes = 0;
    size_t m_nLastBody = kNoBody;
  };

  // Cells read from a file: equal records met in one load share one.
  //
  // A record met again is mostly met as the same bytes: those of a record
  // that came twice are kept (up to kBodyRoom a load), and a cell whose bytes
  // are the same apart from its own fields takes that record without being
  // read, as reading the same bytes in the same load makes the same record.
  class cSharing {
   public:
    explicit cSharing(cRecordGrid& grid) : m_Grid(grid) {}
    // The records met stay until the load ends, also those whose cells were
    // read again.
    ~cSharing() {
      for (auto& known : m_Known) Release(known.second);
      for (cBody& b : m_Bodies) Release(b.lpHeld);
    }
    cSharing(const cSharing&) = delete;
    cSharing& operator=(const cSharing&) = delete;

    // Puts the next record of the stream into cell i when its bytes are kept
    // ones; false, with nothing read, otherwise.
    bool PlaceKnownBytes(size_t i, FILE* fp) {
      if (m_Bodies.empty()) return false;
      const char* p = nullptr;
      const size_t have = BufferedInput(fp, &p);
      size_t found = m_nLastBody < m_Bodies.size() && Matches(m_Bodies[m_nLastBody], p, have) ? m_nLastBody : kNoBody;
      if (found == kNoBody) {
        const size_t base = StoredBaseBytes(p, have, *m_lpFileFields);
        if (!base) return false;
        auto range = m_BodyIndex.equal_range(Mix(kSeed, p, base));
        for (auto it = range.first; it != range.second && found == kNoBody; ++it)
          if (Matches(m_Bodies[it->second], p, have)) found = it->second;
        if (found == kNoBody) return false;
      }
      const cBody& body = m_Bodies[found];
      m_nLastBody = found;
      m_lpLast = body.lpHeld;
      ++body.lpHeld->nRefs;
      m_Grid.m_Keys[i] = KeysAt(p + body.nBase);
      m_Grid.Put(i, body.lpHeld);
      TakeBuffered(fp, body.nBytes);
      return true;
    }

    // Reads the next record of the stream over `record` (a fresh one) and
    // puts it into cell i.
    void Read(size_t i, T& record, FILE* fp) {
      const char* start = nullptr;
      const size_t have = BufferedInput(fp, &start);
      const unsigned refills = StreamRefills();
      const cLoadCheck check;
      record.Load(fp);
      const bool whole = check.Whole(fp) && StreamRefills() == refills;
      Place(i, record);
      // Bytes are kept of a record met a second time (the cell's and the
      // load's references and one more), read without a fault, and whole in
      // the buffer, which no read past it has changed since.
      cHeld* held = m_lpLast;
      if (!whole || !held || held->nRefs < 3 || m_Grid.m_lpCells[i] != held) return;
      const char* end = nullptr;
      BufferedInput(fp, &end);
      if (end < start || static_cast<size_t>(end - start) > have) return;
      Keep(i, held, start, static_cast<size_t>(end - start), record);
    }

    // Puts `record` (read for cell i; changed here) into cell i.
    void Place(size_t i, T& record) {
      if (!Shareable(record)) {
        cHeld* own = new cHeld(record);
        m_Grid.Put(i, own);
        return;
      }
      if (m_Grid.m_Keys.empty()) m_Grid.m_Keys.resize(m_Grid.size());
      const cCellKeys keys = CellKeysOf(record);
      SetCellKeys(record, cCellKeys());
      UseTable(record);
      // Equal records often follow each other (a row of ground).
      cHeld* held = m_lpLast && SameRecord(m_lpLast->record, record) ? m_lpLast : nullptr;
      const uint64_t hash = held ? 0 : Hash(record);
      if (!held) {
        auto range = m_Known.equal_range(hash);
        for (auto it = range.first; it != range.second && !held; ++it)
          if (SameRecord(it->second->record, record)) held = it->second;
      }
      m_lpLast = held;
      if (held) {
        ++held->nRefs;
      } else {
        held = new cHeld(record);
        held->bKeysBeside = true;
        try {
          m_Known.emplace(hash, held);
        } catch (...) {
          delete held;
          throw;
        }
        ++held->nRefs;
        m_lpLast = held;
      }
      m_Grid.m_Keys[i] = keys;
      m_Grid.Put(i, held);
    }

   private:
    // Records with sub-lists are rare among those placed in numbers, and
    // comparing the lists exactly costs more than their sharing saves.
    static bool Shareable(const T& r) {
      if (!r.IsUsed() || !r.m_AppearConds.empty()) return false;
      if constexpr (requires { r.m_Flows; })
        if (!r.m_Flows.empty()) return false;
      if constexpr (requires { r.m_Effects; })
        if (!r.m_Effects.empty()) return false;
      return true;
    }
    static const char* Base(const T& r) { return reinterpret_cast<const char*>(static_cast<const cSerialRecord*>(&r)); }
    static const std::string& Text(const T& r, const StringDesc& s) {
      return *reinterpret_cast<const std::string*>(Base(r) + s.nOffset);
    }
    // The stored fields of the record's table as spans of adjacent members,
    // made once for the table that the records of a load share.
    void UseTable(const T& r) {
      if (&r.GetFieldList() == m_lpTable) return;
      m_lpTable = &r.GetFieldList();
      std::vector<cSpan> fields;
      for (const FieldDesc& f : r.GetFieldList()) fields.push_back({f.nOffset, f.Bytes()});
      std::sort(fields.begin(), fields.end(), [](const cSpan& a, const cSpan& b) { return a.nOffset < b.nOffset; });
      m_Spans.clear();
      for (const cSpan& f : fields) {
        if (!m_Spans.empty() && m_Spans.back().nOffset + static_cast<int64_t>(m_Spans.back().nBytes) == f.nOffset)
          m_Spans.back().nBytes += f.nBytes;
        else
          m_Spans.push_back(f);
      }
    }
    // Byte for byte, so that the stage saved again is the file that was read.
    bool SameRecord(const T& a, const T& b) const {
      if (&a.GetFieldList() != &b.GetFieldList() || a.m_bbInherit != b.m_bbInherit) return false;
      for (const cSpan& f : m_Spans)
        if (memcmp(Base(a) + f.nOffset, Base(b) + f.nOffset, f.nBytes) != 0) return false;
      for (const StringDesc& s : a.GetStringList())
        if (Text(a, s) != Text(b, s)) return false;
      return true;
    }
    // Two independent lanes of 8-byte words; the last word of a span read
    // where it ends, over bytes already taken.
    static uint64_t Mix(uint64_t h, const void* p, size_t n) {
      const char* b = static_cast<const char*>(p);
      uint64_t a = h ^ n, c = h + 0x632BE59BD9B4E019ULL;
      if (n < 8) {
        uint64_t w = 0;
        memcpy(&w, b, n);
        a = (a ^ w) * 0x9E3779B97F4A7C15ULL;
      } else {
        size_t k = 0;
        for (; k + 16 <= n; k += 16) {
          uint64_t w0, w1;
          memcpy(&w0, b + k, 8);
          memcpy(&w1, b + k + 8, 8);
          a = (a ^ w0) * 0x9E3779B97F4A7C15ULL;
          c = (c ^ w1) * 0xC2B2AE3D27D4EB4FULL;
        }
        uint64_t w;
        memcpy(&w, b + n - 8, 8);
        a = (a ^ w) * 0x9E3779B97F4A7C15ULL;
        if (k + 8 < n) {
          memcpy(&w, b + k, 8);
          c = (c ^ w) * 0xC2B2AE3D27D4EB4FULL;
        }
      }
      const uint64_t m = (a ^ (c >> 31) ^ (c << 7)) * 0x9E3779B97F4A7C15ULL;
      return m ^ (m >> 29);
    }
    uint64_t Hash(const T& r) const {
      uint64_t h = 0xcbf29ce484222325ULL;
      for (const cSpan& f : m_Spans) h = Mix(h, Base(r) + f.nOffset, f.nBytes);
      for (const StringDesc& s : r.GetStringList()) h = Mix(h, Text(r, s).data(), Text(r, s).size());
      return Mix(h, r.m_bbInherit.data(), r.m_bbInherit.size());
    }

    // Keeps the `bytes` read at `start` as record `held` of cell i, when the
    // cell's own fields lie where the layout says.
    void Keep(size_t i, cHeld* held, const char* start, size_t bytes, const T& record) {
      if (m_nBodyBytes + bytes > kBodyRoom) return;
      if (!m_lpFileFields) m_lpFileFields = record.StoredFields(g_dwFileVersion);
      if (!m_lpFileFields) return;
      cBody body;
      if (!MakeBody(start, bytes, *m_lpFileFields, m_Grid.m_Keys[i], held, &body)) return;
      // Nothing is changed before the last step that may throw.
      m_Bodies.reserve(m_Bodies.size() + 1);
      m_BodyIndex.emplace(Mix(kSeed, start, body.nBase), m_Bodies.size());
      m_Bodies.push_back(std::move(body));
      ++held->nRefs;
      m_nBodyBytes += bytes;
    }

    struct cSpan {
      int64_t nOffset;
      size_t nBytes;
    };
    cRecordGrid& m_Grid;
    std::unordered_multimap<uint64_t, cHeld*> m_Known;
    const void* m_lpTable = nullptr;
    std::vector<cSpan> m_Spans;
    cHeld* m_lpLast = nullptr;
    std::vector<cBody> m_Bodies;
    std::unordered_multimap<uint64_t, size_t> m_BodyIndex;
    size_t m_nBodyBytes = 0;
    size_t m_nLastBody = kNoBody;
    const cFieldList* m_lpFileFields = nullptr;
  };

 private:
  // Cell i's record, its own from now on.
  T& Own(size_t i) {
    cHeld* held = m_lpCells[i];
    if (held->nRefs == 1) {
      if (held->bKeysBeside) {
        SetCellKeys(held->record, m_Keys[i]);
        held->bKeysBeside = false;
      }
      return held->record;
    }
    cHeld* own = new cHeld(held->record);
    if (held->bKeysBeside) SetCellKeys(own->record, m_Keys[i]);
    --held->nRefs;
    m_lpCells[i] = own;
    return own->record;
  }
  void Put(size_t i, cHeld* held) {
    Release(m_lpCells[i]);
    m_lpCells[i] = held;
  }
  static void Release(cHeld* held) {
    if (held && --held->nRefs == 0) delete held;
  }
  void ReleaseAll() {
    for (cHeld* held : m_lpCells) Release(held);
  }
  T& Bad(int index) {
    ReportBoundsError('V', index, static_cast<int>(size()), static_cast<int>(sizeof(T)), CLOSE_POST);
    if (empty()) return DefaultElement<T>();
    return Own(0);
  }
  // Records shared in the source are shared in the copy.
  void CopyFrom(const cRecordGrid& src) {
    m_lpCells.reserve(src.size());
    m_Keys = src.m_Keys;
    std::unordered_map<const cHeld*, cHeld*> made;
    const cHeld* last = nullptr;
    cHeld* lastCopy = nullptr;
    try {
      for (const cHeld* held : src.m_lpCells) {
        if (held != last) {
          last = held;
          lastCopy = nullptr;
          if (held->nRefs > 1) {
            auto it = made.find(held);
            if (it != made.end()) lastCopy = it->second;
          }
          if (lastCopy) {
            ++lastCopy->nRefs;
          } else {
            lastCopy = new cHeld(held->record);
            lastCopy->bKeysBeside = held->bKeysBeside;
            m_lpCells.push_back(lastCopy);
            if (held->nRefs > 1) made.emplace(held, lastCopy);
            continue;
          }
        } else {
          ++lastCopy->nRefs;
        }
        m_lpCells.push_back(lastCopy);
      }
    } catch (...) {
      clear();
      throw;
    }
  }

  std::vector<cHeld*> m_lpCells;
  std::vector<cCellKeys> m_Keys;  // empty, or one per cell
  // Numbers of ForEachRecord passes, shared by the grids of a kind, as their
  // records move between them.
  inline static std::atomic<uint32_t> s_nVisits{0};
};
