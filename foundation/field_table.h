#pragma once
// The stored members of a record class, registered once per data version and
// shared by every record of the class. A descriptor holds a member's offset
// from its record, never an address, so one table serves every record and a
// copy of a record needs no registration of its own.
//
// A registration is a walk: ClearFields starts at the root of the record's
// class, each AddField or AddStringField steps to the child node for that
// member, creating it the first time. The node where the walk ends is the
// table of that registration; walking the same members again reaches the same
// node without allocating. Each class root remembers which node each version
// of its registration ended at, so the record base finds the table of a
// version without calling RegisterFields again; each node remembers which of
// those its records asked for last, so the next record asking finds it
// without going through the root.
//
// Nodes live as long as the program. They are created under one lock and
// published complete, so records on several threads may register at once.
#include <atomic>
#include <cstdint>
#include <typeinfo>

#include "foundation/checked.h"

enum eFieldKind : int8_t { FIELD_INT = 0, FIELD_REAL = 1, FIELD_STRING = 2 };

// One registered plain field: `nCount` elements of `nSize` bytes at `nOffset`
// bytes from the start of the record's base.
struct FieldDesc {
  int32_t nOffset;
  int32_t nCount;
  int8_t nSize;
  int8_t nKind;  // FIELD_INT or FIELD_REAL
  size_t Bytes() const { return static_cast<size_t>(nCount) * static_cast<size_t>(nSize); }
};

// One registered string member (a standard string or a cString).
struct StringDesc {
  int32_t nOffset;
};

// Plain fields that follow each other both in the file and in the record,
// moved as one block.
struct cFieldRun {
  int32_t nOffset;
  uint32_t nBytes;
};

// The descriptors of one registration, in file order.
struct cFieldList {
  cCheckedVector<FieldDesc> Fields;
  cCheckedVector<StringDesc> Strings;
  cCheckedVector<cFieldRun> Runs;
  size_t nFieldBytes = 0;  // of all plain fields together
};

class cFieldTable;

// The table a class's records use for one data version, with its list.
// Made once per class and version, never changed, kept to the program's end.
struct cFieldUse {
  uint32_t dwVersion;
  const cFieldTable* lpTable;
  const cFieldList* lpList;
  mutable std::atomic<const cFieldUse*> lpNext{nullptr};
};

class cFieldRoot;

// One registration step packed into 64 bits: offset (32), count (24), size (4)
// and kind (4); equal steps describe the same member.
using FieldStep = uint64_t;

class cFieldTable {
 public:
  constexpr cFieldTable() = default;
  cFieldTable(FieldStep step, const cFieldTable* parent, const cFieldRoot* root, const std::type_info* type)
      : m_nStep(step), m_lpParent(parent), m_lpRoot(root), m_lpType(type) {}
  cFieldTable(const cFieldTable&) = delete;
  cFieldTable& operator=(const cFieldTable&) = delete;

  // The node one registration step further.
  const cFieldTable* Next(FieldStep step) const {
    // The first child's step is kept here too: one load less on the chain of
    // nodes a registration walks. It is published after the child, so a
    // matching step finds the child there.
    if (m_nFirstStep.load(std::memory_order_acquire) == step) return m_lpFirst.load(std::memory_order_relaxed);
    return NextSlow(step);
  }

  const cFieldList& List() const {
    const cFieldList* list = m_lpList.load(std::memory_order_acquire);
    return list ? *list : BuildList();
  }
  // The root of the class that registered this node; null for the table of
  // no fields.
  const cFieldRoot* Root() const { return m_lpRoot; }
  // True when the node belongs to the registration of exactly this class.
  bool IsExactly(const std::type_info& type) const { return m_lpType == &type; }

  // What a record holding this node took last: a record of the node's own
  // class that asks for the same version again finds its table here in a few
  // loads, without going through the class's root.
  const cFieldUse* LastUse() const { return m_lpLastUse.load(std::memory_order_acquire); }
  void NoteUse(const cFieldUse* use) const {
    // Written only when it changes, so that records loading on several
    // threads do not pass the node's memory back and forth.
    if (m_lpLastUse.load(std::memory_order_relaxed) != use) m_lpLastUse.store(use, std::memory_order_release);
  }

 protected:
  const std::type_info* Type() const { return m_lpType; }

 private:
  const cFieldTable* NextSlow(FieldStep step) const;
  const cFieldList& BuildList() const;

  FieldStep m_nStep = 0;
  const cFieldTable* m_lpParent = nullptr;
  const cFieldRoot* m_lpRoot = nullptr;
  const std::type_info* m_lpType = nullptr;  // the root's class
  // No registration makes this step: its kind would be 15.
  static constexpr FieldStep kNoStep = ~FieldStep{0};
  mutable std::atomic<FieldStep> m_nFirstStep{kNoStep};
  mutable std::atomic<const cFieldTable*> m_lpFirst{nullptr};  // first child
  mutable std::atomic<const cFieldTable*> m_lpNext{nullptr};   // next sibling
  mutable std::atomic<const cFieldList*> m_lpList{nullptr};    // built on first use
  mutable std::atomic<const cFieldUse*> m_lpLastUse{nullptr};
};

// Where the registration of one record class starts, with the tables its
// versions ended at.
class cFieldRoot : public cFieldTable {
 public:
  explicit cFieldRoot(const std::type_info& type) : cFieldTable(0, nullptr, this, &type) {}

  bool IsFor(const std::type_info& type) const { return IsExactly(type) || type == *Type(); }
  // The table of `version`, or null when that version has not registered yet.
  // The first version a class registers (the constructors') is found at once.
  // A class remembers a few dozen versions; files of others (damaged headers)
  // register each time instead of growing the list.
  const cFieldUse* Find(uint32_t version) const {
    const cFieldUse* v = m_lpVersions.load(std::memory_order_acquire);
    if (v && v->dwVersion == version) return v;
    return v ? FindSlow(v, version) : nullptr;
  }
  void Remember(uint32_t version, const cFieldTable* table) const;

 private:
  static const cFieldUse* FindSlow(const cFieldUse* v, uint32_t version);
  friend const cFieldRoot* FieldRootForSlow(const std::type_info& type);

  static constexpr int kMaxVersions = 32;

  std::atomic<const cFieldRoot*> m_lpNextRoot{nullptr};
  mutable std::atomic<const cFieldUse*> m_lpVersions{nullptr};
  mutable int m_nVersions = 0;  // under the registry's lock
};

// The table of no fields: where every record starts, and what a class that
// registers nothing keeps.
extern constinit const cFieldTable g_NoFields;

// Recently asked class roots, found without the lock; a slot keeps the last
// root of the classes that share it.
constexpr size_t kFieldRootSlots = 256;
extern std::atomic<const cFieldRoot*> g_FieldRootSlots[kFieldRootSlots];
inline size_t FieldRootSlot(const std::type_info& type) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(&type);
  return static_cast<size_t>((a >> 4) ^ (a >> 12)) & (kFieldRootSlots - 1);
}
const cFieldRoot* FieldRootForSlow(const std::type_info& type);

// The root of a class, made on first use.
inline const cFieldRoot* FieldRootFor(const std::type_info& type) {
  const cFieldRoot* root = g_FieldRootSlots[FieldRootSlot(type)].load(std::memory_order_acquire);
  if (root && root->IsExactly(type)) return root;
  return FieldRootForSlow(type);
}

// A member outside the range a step can hold is a programming error: reported
// and the program stopped, before a table could describe the wrong bytes.
[[noreturn]] void BadFieldStep(const char* what, int64_t value);

inline FieldStep MakeFieldStep(int64_t offset, int64_t count, int size, int kind) {
  if (offset < INT32_MIN || offset > INT32_MAX) BadFieldStep("offset", offset);
  if (count < 0 || count >= (int64_t{1} << 24)) BadFieldStep("count", count);
  return static_cast<uint32_t>(offset) | static_cast<FieldStep>(count) << 32 |
         static_cast<FieldStep>(size & 15) << 56 | static_cast<FieldStep>(kind & 15) << 60;
}
