#pragma once
// The database: the ten tables of shared resources, each in a file of its own
// in data\database\, loaded and saved in a fixed order.
#include <cstdint>
#include <string>
#include <vector>

#include "datamodel/db_records.h"
#include "foundation/checked.h"
#include "foundation/record.h"
#include "foundation/safe_save.h"

constexpr int kDbTables = 10;
// Tables with a reserved entry 0 keep 2..1000 entries, the others 1..999.
constexpr int kDbMaxEntries = 1000;

// Reads one table file: u32 version, u32 count, the records. LOAD_WHOLE,
// LOAD_MISSING when there is no such file (the table is then untouched),
// LOAD_DAMAGED when it was read only in part, LOAD_FAILED when it could not be
// opened or read to its end.
template <class T>
int LoadTable(cCheckedVector<T>& table, const char* path) {
  return ReadDataFile(path, [&table](FILE* fp) {
    uint32_t n = ReadCount(fp);
    // Every record body takes at least its two counts: a damaged count never
    // makes more entries than the file can hold.
    const int64_t most = BytesLeft(fp) / 8;
    if (static_cast<int64_t>(n) > most) {
      NoteLoadFault();
      n = static_cast<uint32_t>(most < 0 ? 0 : most);
    }
    table.resize(n);  // present entries are read over, new ones start as defaults
    for (auto& e : table) e.Load(fp);
    if (g_bStripCR)
      for (auto& e : table) e.RemoveCR();
  });
}

// How a table file is judged, by the settle step of its load and by a later
// save: read by the table's own reader.
template <class T>
int TableFileCheck(const char* path) {
  cCheckedVector<T> read;
  return LoadTable(read, path);
}

// Writes one table file. 0 when it cannot be created or fully written.
template <class T>
int SaveTable(cCheckedVector<T>& table, const char* path) {
  return SaveDataFileSafely(path, TableFileCheck<T>, [&table](FILE* fp) {
    WriteValue(fp, static_cast<uint32_t>(table.size()));
    for (auto& e : table) e.Save(fp);
    return 1;
  });
}

// Who shows that a table could not be read: `result` is LOAD_MISSING,
// LOAD_FAILED or LOAD_DAMAGED, called right after the table's load, while
// its reason is the last one. Each program installs its own box; by default
// only the report names the table.
typedef void (*DbLoadErrorFn)(const char* path, int result);
void SetDatabaseLoadErrorHandler(DbLoadErrorFn fn);

// A table file that SaveAll could not write, and why (SaveFailureReason).
struct cTableSaveFailure {
  std::string strPath;
  std::string strWhy;
};

class cDatabase : public cSerialRecord {
 public:
  cCheckedVector<cDbAnimeSet> m_AnimeSet;
  cCheckedVector<cDbAnime> m_Anime;
  cCheckedVector<cDbBmpCharaExc> m_BmpCharaExc;
  cCheckedVector<cDbSwordType> m_SwordType;
  cCheckedVector<cDbEffect> m_Effect;
  cCheckedVector<cDbCharaEffect> m_CharaEffect;
  cCheckedVector<cDbScrEffect> m_ScrEffect;
  cCheckedVector<cDbPicture> m_Picture;
  cCheckedVector<cDbSound> m_Sound;
  cCheckedVector<cDbBgm> m_Bgm;
  // The game's reversed copies of the two effect tables; never stored.
  cCheckedVector<cDbCharaEffect> m_CharaEffectWork;
  cCheckedVector<cDbScrEffect> m_ScrEffectWork;

  cDatabase();
  void RegisterFields(uint32_t) override { ClearFields(); }
  // The database as a whole is never a record body; only its tables are stored.
  void Load(FILE*) override {}
  void Save(FILE*) override {}

  // LOAD_WHOLE when all ten tables were read whole; at the first that cannot
  // be opened or is damaged its path goes to the load error handler and the
  // table's result is answered.
  int LoadAll();
  // Writes every table it can. Answers 1 when all ten were written; those
  // that were not are added to `failed` with the reason of each, so that the
  // author is told (a later table's save has a reason of its own).
  int SaveAll(std::vector<cTableSaveFailure>* failed = nullptr);
  void SetDefault();
  void FixNoneEntries();
  // The game's working copies of the effect tables.
  void MakeWorkCopies();
};

extern cDatabase Database;

// Data path of table i (0..9) in the fixed order.
const char* DbTablePath(int table);
