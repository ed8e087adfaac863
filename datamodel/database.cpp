#include "datamodel/database.h"

#include <type_traits>

#include "datamodel/project_paths.h"
#include "foundation/log.h"
#include "foundation/saved_file.h"
#include "foundation/str.h"

namespace {
// A program that shows nothing of its own: the report names the table.
void ReportTableLoad(const char* path, int result) {
  WriteReport("%s を読み込めませんでした (%d)%s", path, result, FailedLoadLine(result).c_str());
}
DbLoadErrorFn g_DbLoadError = ReportTableLoad;

// Applies `fn` to each table in the fixed order with its data path; stops when
// it answers false.
template <class Fn>
void ForEachTable(cDatabase& db, Fn fn) {
  fn(db.m_AnimeSet, 0) && fn(db.m_Anime, 1) && fn(db.m_BmpCharaExc, 2) && fn(db.m_SwordType, 3) &&
      fn(db.m_Effect, 4) && fn(db.m_CharaEffect, 5) && fn(db.m_ScrEffect, 6) && fn(db.m_Picture, 7) &&
      fn(db.m_Sound, 8) && fn(db.m_Bgm, 9);
}

// Entries of the default content: the animation-set and sword-type tables have
// no reserved entry 0.
constexpr int kDefaultCounts[kDbTables] = {1, 2, 2, 1, 2, 2, 2, 2, 2, 2};

// A damaged table with no entry 0 gets a default one back, so that every later
// reader finds the "none" entry.
template <class T>
void EnsureEntryZero(cCheckedVector<T>& table) {
  if (table.empty()) table.emplace_back();
}
}  // namespace

void SetDatabaseLoadErrorHandler(DbLoadErrorFn fn) { g_DbLoadError = fn ? fn : ReportTableLoad; }

const char* DbTablePath(int table) {
  if (table < 0 || table >= kDbTables) return "";
  return ProjectPaths[kPathDatabaseFirst + 2 * table].c_str();
}

cDatabase Database;

cDatabase::cDatabase() {
  RegisterFields(kDataVersion);
  SetDefault();
}

int cDatabase::LoadAll() {
  int result = LOAD_WHOLE;
  ForEachTable(*this, [&](auto& table, int i) {
    using Record = typename std::remove_reference_t<decltype(table)>::value_type;
    // What a cut save of the table left is settled first.
    result = SettleSavedFile(DbTablePath(i), TableFileCheck<Record>) ? LoadTable(table, DbTablePath(i)) : LOAD_FAILED;
    if (result == LOAD_WHOLE) return true;
    g_DbLoadError(DbTablePath(i), result);
    return false;
  });
  if (result != LOAD_WHOLE) return result;
  FixNoneEntries();
  return LOAD_WHOLE;
}

int cDatabase::SaveAll(std::vector<cTableSaveFailure>* failed) {
  FixNoneEntries();
  int ok = 1;
  ForEachTable(*this, [&](auto& table, int i) {
    if (!SaveTable(table, DbTablePath(i))) {
      ok = 0;
      WriteReport("%s の保存に失敗しました %s", DbTablePath(i), SaveFailureReason());
      if (failed) failed->push_back({DbTablePath(i), SaveFailureReason()});
    }
    return true;
  });
  return ok;
}

void cDatabase::SetDefault() {
  Clear();
  ForEachTable(*this, [](auto& table, int i) {
    table.clear();
    table.resize(static_cast<size_t>(kDefaultCounts[i]));
    return true;
  });
  m_Anime.At(0).m_Name = "なし";
  m_Anime.At(1).m_Name = "アクションA";
}

void cDatabase::FixNoneEntries() {
  EnsureEntryZero(m_CharaEffect);
  EnsureEntryZero(m_ScrEffect);
  m_CharaEffect.At(0).m_Kind = 0;
  m_ScrEffect.At(0).m_Kind = 0;
}

void cDatabase::MakeWorkCopies() {
  m_CharaEffectWork.assign(m_CharaEffect.begin(), m_CharaEffect.end());
  m_ScrEffectWork.assign(m_ScrEffect.begin(), m_ScrEffect.end());
}
