/*
 * Keeps one sorted, fixed-length table per ranking kind and moves them to and from a binary
 * stream. A ranking holds tables and a table holds rows; loading and saving go down that chain,
 * each level handling its own registered fields before its nested records. New results enter
 * through Insert, which asks FindRank for the row, so the order comes from insertion and not from
 * sorting.
 */
#include "game/shell/ranking.h"

#include <algorithm>

#include "foundation/text.h"

cRanking g_Ranking;

namespace {

// Files up to this version knew three ranking kinds and ordered remaining HP
// and SP as the lower-first default.
constexpr uint32_t kLastThreeKindVersion = 180;

// Indexed by ranking kind: only entry 2, the clear time, is 0 and so ranks the lower value first.
const int32_t kHigherFirst[kRankingKinds] = {1, 1, 0, 1, 1};

cRankingTable DefaultTable(int kind) {
  cRankingTable t;
  t.m_bHigherFirst = kHigherFirst[kind];
  return t;
}

}  // namespace

// ---- Records -----------------------------------------------------------------------------

cRankingEntry::cRankingEntry() { RegisterFields(kDataVersion); }

cRankingEntry::cRankingEntry(const char* name, int32_t value) : cRankingEntry() {
  m_bUsed = 1;
  m_strName = name;
  m_nValue = value;
}

void cRankingEntry::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_bUsed);
  AddField(&m_nValue);
  AddStringField(&m_strName);
}

cRankingTable::cRankingTable() : m_Entries(kRankingRows) { RegisterFields(kDataVersion); }

void cRankingTable::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_bHigherFirst);
}

void cRankingTable::Load(FILE* fp) {
  cSerialRecord::Load(fp);
  LoadRecordVector(fp, m_Entries);
}

void cRankingTable::Save(FILE* fp) {
  cSerialRecord::Save(fp);
  SaveRecordVector(fp, m_Entries);
}

// Relies on the used rows standing first and in order, as the first unused row ends the search.
// With higher first and rows 50, 40, 40, a value of 40 passes all three and takes index 3.
int cRankingTable::FindRank(int32_t value) const {
  for (int i = 0; i < static_cast<int>(m_Entries.size()); ++i) {
    const cRankingEntry& e = m_Entries[static_cast<size_t>(i)];
    if (!e.m_bUsed) return i;
    if (m_bHigherFirst ? value > e.m_nValue : value < e.m_nValue) return i;
  }
  return -1;
}

void cRankingTable::Insert(const char* name, int32_t value) {
  if (m_Entries.empty()) return;
  const int r = FindRank(value);
  if (r < 0) return;
  m_Entries.insert(m_Entries.begin() + r, cRankingEntry(name, value));
  m_Entries.pop_back();
}

cRanking::cRanking() { Reset(); }

void cRanking::Reset() {
  Clear();
  // Emptied first, so a repeated Reset does not append a second set of tables.
  m_Tables.clear();
  for (int k = 0; k < kRankingKinds; ++k) m_Tables.push_back(DefaultTable(k));
}

void cRanking::Load(FILE* fp) {
  cSerialRecord::Load(fp);
  LoadRecordVector(fp, m_Tables);
  const bool old = g_dwFileVersion <= kLastThreeKindVersion;
  if (old && m_Tables.size() > static_cast<size_t>(kRankingKinds)) m_Tables.resize(kRankingKinds);
  // Every caller addresses the five kinds: a short file of any version gets
  // the missing tables, each ordered as its kind ranks.
  for (int k = static_cast<int>(m_Tables.size()); k < kRankingKinds; ++k) m_Tables.push_back(DefaultTable(k));
  // Comes after the filling above, so both indexes exist even when the file held three tables.
  if (old) {
    m_Tables.At(RANK_HP_LEFT).m_bHigherFirst = 1;
    m_Tables.At(RANK_SP_LEFT).m_bHigherFirst = 1;
  }
}

void cRanking::Save(FILE* fp) {
  cSerialRecord::Save(fp);
  SaveRecordVector(fp, m_Tables);
}

// ---- Times -------------------------------------------------------------------

std::string FormatRankTime(int32_t t) {
  // One sign in front of the whole time, not one per part.
  const int64_t a = t < 0 ? -static_cast<int64_t>(t) : t;
  // 12345 gives 2 minutes, 123 % 60 = 3 seconds and 45 hundredths, "02:03.45". The 64-bit copy
  // lets even the lowest int32_t be negated.
  std::string mm, ss, hh;
  FormatNumber(&mm, static_cast<int>(a / 6000), 2, 1, 0);
  FormatNumber(&ss, static_cast<int>((a / 100) % 60), 2, 1, 0);
  FormatNumber(&hh, static_cast<int>(a % 100), 2, 1, 0);
  return FormatString("%s%s:%s.%s", t < 0 ? "-" : "", mm.c_str(), ss.c_str(), hh.c_str());
}
