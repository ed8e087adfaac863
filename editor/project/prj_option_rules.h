#pragma once
// The rules of the project options sheet apart from its windows: the check
// boxes of the inheritance defaults (one id table for the three kinds and
// three situations) and its integrity check, the rows of the inherit source
// comboboxes, the enabling of the game path, the saving of the record, and
// what of the record belongs to the sheet until it applies.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datamodel/prj_option.h"
#include "foundation/str.h"

// Situations, in the order of the columns: "ステージ", "コモン→配置",
// "ステージ→配置"; the record's places.
constexpr int kInheritBoxCount = 3 * (11 + 37 + 13);

// The boxes: per kind (block, character, item) the column of each situation
// in turn, each column one box per field group; then -1.
extern const int InheritDefaultIds[kInheritBoxCount + 1];

// Where a table's boxes go: kind, situation, group of each box in order.
struct INHERITBOXPLACE {
  int nKind;
  int nPlace;
  int nGroup;
};
// The place of the n-th box of the table.
INHERITBOXPLACE InheritBoxPlace(int n);
// 1 when the table ends (-1) exactly after as many boxes as the record has
// flags; tables that end early, late or never within `capacity` entries fail.
int CheckInheritIdTable(const int* table, int capacity);

// The inherit source comboboxes: per kind the id of each situation's box.
extern const uint16_t InheritSourceIds[kKindCount][kPlaceCount];
// The rows of a situation: "継承しない" and the palette it may inherit from
// ("コモンパレット" for the first two, "ステージパレット" for the last).
const char* const* InheritSourceRows(int place);
// The row that shows a stored source, and the source a row stores (row 1 is
// source 1 in the first two situations and 2 in the third).
int InheritSourceRow(int place, int32_t source);
int32_t InheritSourceOfRow(int place, int row);

// The rows the nine source comboboxes show. A source is written only when the
// author chose another row than the one the record's source shows, so that a
// stored value no row stands for stays as it was; what a store wrote is then
// the record's, so that choosing the earlier row again is a change as well.
class cInheritSourceRows {
 public:
  void Load(const cPrjOption& record);
  void Store(cPrjOption& record);

  int32_t m_anRows[kKindCount][kPlaceCount] = {};

 private:
  int32_t m_anRecordRows[kKindCount][kPlaceCount] = {};
};

// The game program path is typed only while the program is not found by
// itself; its text stays either way.
inline int GamePathEnabled(int autoFind) { return autoFind ? 0 : 1; }

// Writes the record to `path` (data\PrjOption.dat): 1 on success; on a
// failure the file stays as it was and `error` gets the message naming it.
int SavePrjOptionFile(cPrjOption& record, const char* path, std::string* error);

// The project options while their sheet is open. The sheet's pages store
// into the record, and the data sheets of the default records that it opens
// apply into it: all of it is the sheet's change. The sheet's apply (OK,
// Apply, Yes at the end of the session) writes the record to the file and
// holds it from then on; a sheet that goes without (Cancel, No at the end,
// its close) gives the record back as it held it, so that no later save of
// the record (the main window's, as it goes) writes what was not applied.
class cPrjOptionEdit {
 public:
  // Holds the record as it is now, the sheet opening.
  cPrjOptionEdit(cPrjOption& record, std::string path);

  // `store` puts the pages' controls into the record, then the file takes
  // it: 1 when it did. On a failure the file stays as it was, `error` gets
  // the message naming it, and the record keeps what the store put in, for
  // another try.
  int Apply(const std::function<void()>& store, std::string* error);
  // The sheet goes: the record as it was last written, or as the sheet
  // opened it.
  void GiveBack() { m_Record = m_Held; }

 private:
  cPrjOption& m_Record;
  std::string m_strPath;
  cPrjOption m_Held;
};
