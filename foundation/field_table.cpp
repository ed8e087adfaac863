#include "foundation/field_table.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "foundation/log.h"

constinit const cFieldTable g_NoFields;
constinit std::atomic<const cFieldRoot*> g_FieldRootSlots[kFieldRootSlots];

namespace {
// Everything made here stays until the program ends: records registered by
// global objects may be used up to the last moment.
struct cRegistry {
  std::mutex Lock;
  std::atomic<const cFieldRoot*> lpRoots{nullptr};
};

cRegistry& Registry() {
  static cRegistry* s_Registry = new cRegistry;
  return *s_Registry;
}

FieldDesc FieldOf(FieldStep step) {
  return FieldDesc{static_cast<int32_t>(static_cast<uint32_t>(step)),
                   static_cast<int32_t>((step >> 32) & 0xFFFFFF), static_cast<int8_t>((step >> 56) & 15),
                   static_cast<int8_t>(step >> 60)};
}
}  // namespace

void BadFieldStep(const char* what, int64_t value) {
  WriteReportAndLog("record field %s %lld outside the record", what, static_cast<long long>(value));
  fprintf(stderr, "record field %s %lld outside the record\n", what, static_cast<long long>(value));
  abort();
}

const cFieldTable* cFieldTable::NextSlow(FieldStep step) const {
  // Another version's walk may have branched here first: look at every child
  // before taking the lock.
  for (const cFieldTable* c = m_lpFirst.load(std::memory_order_acquire); c;
       c = c->m_lpNext.load(std::memory_order_acquire))
    if (c->m_nStep == step) return c;
  std::lock_guard<std::mutex> hold(Registry().Lock);
  const cFieldTable* last = nullptr;
  for (const cFieldTable* c = m_lpFirst.load(std::memory_order_acquire); c;
       c = c->m_lpNext.load(std::memory_order_acquire)) {
    if (c->m_nStep == step) return c;
    last = c;
  }
  // New children go last, so that the first walk (the constructors' current
  // version) stays the one Next finds at once.
  const cFieldTable* node = new cFieldTable(step, this, m_lpRoot, m_lpType);
  (last ? last->m_lpNext : m_lpFirst).store(node, std::memory_order_release);
  if (!last) m_nFirstStep.store(step, std::memory_order_release);
  return node;
}

const cFieldList& cFieldTable::BuildList() const {
  std::lock_guard<std::mutex> hold(Registry().Lock);
  if (const cFieldList* list = m_lpList.load(std::memory_order_acquire)) return *list;
  std::vector<FieldStep> steps;
  for (const cFieldTable* t = this; t->m_lpParent; t = t->m_lpParent) steps.push_back(t->m_nStep);
  cFieldList* list = new cFieldList;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    const FieldDesc f = FieldOf(*it);
    if (f.nKind == FIELD_STRING)
      list->Strings.push_back(StringDesc{f.nOffset});
    else
      list->Fields.push_back(f);
  }
  for (const FieldDesc& f : list->Fields) {
    const uint32_t bytes = static_cast<uint32_t>(f.Bytes());
    list->nFieldBytes += bytes;
    if (!list->Runs.empty() && list->Runs.back().nOffset + static_cast<int64_t>(list->Runs.back().nBytes) == f.nOffset)
      list->Runs.back().nBytes += bytes;
    else
      list->Runs.push_back(cFieldRun{f.nOffset, bytes});
  }
  m_lpList.store(list, std::memory_order_release);
  return *list;
}

const cFieldUse* cFieldRoot::FindSlow(const cFieldUse* v, uint32_t version) {
  for (v = v->lpNext.load(std::memory_order_acquire); v; v = v->lpNext.load(std::memory_order_acquire))
    if (v->dwVersion == version) return v;
  return nullptr;
}

void cFieldRoot::Remember(uint32_t version, const cFieldTable* table) const {
  // Built before the lock is taken: the list is built under the same lock.
  const cFieldList* list = &table->List();
  std::lock_guard<std::mutex> hold(Registry().Lock);
  const cFieldUse* last = nullptr;
  for (const cFieldUse* v = m_lpVersions.load(std::memory_order_acquire); v;
       v = v->lpNext.load(std::memory_order_acquire)) {
    if (v->dwVersion == version) return;
    last = v;
  }
  if (m_nVersions >= kMaxVersions) return;
  ++m_nVersions;
  const cFieldUse* entry = new cFieldUse{version, table, list};
  (last ? last->lpNext : m_lpVersions).store(entry, std::memory_order_release);
}

const cFieldRoot* FieldRootForSlow(const std::type_info& type) {
  cRegistry& reg = Registry();
  // Two classes may share a slot: the list of all roots answers without the
  // lock, which is taken only to add a class.
  const cFieldRoot* root = nullptr;
  for (const cFieldRoot* r = reg.lpRoots.load(std::memory_order_acquire); r && !root;
       r = r->m_lpNextRoot.load(std::memory_order_acquire))
    if (r->IsFor(type)) root = r;
  if (!root) {
    std::lock_guard<std::mutex> hold(reg.Lock);
    for (const cFieldRoot* r = reg.lpRoots.load(std::memory_order_acquire); r && !root;
         r = r->m_lpNextRoot.load(std::memory_order_acquire))
      if (r->IsFor(type)) root = r;
    if (!root) {
      cFieldRoot* made = new cFieldRoot(type);
      made->m_lpNextRoot.store(reg.lpRoots.load(std::memory_order_relaxed), std::memory_order_relaxed);
      reg.lpRoots.store(made, std::memory_order_release);
      root = made;
    }
  }
  g_FieldRootSlots[FieldRootSlot(type)].store(root, std::memory_order_release);
  return root;
}
