// Loads arbitrary bytes as each of the ten database table files, and as a
// condition list.
#include <cstdint>

#include "datamodel/cond.h"
#include "datamodel/database.h"
#include "tools/fuzz/alloc_guard.h"

namespace {
// Loads the file into a fresh table of T and empties it, so the records of one type are gone
// before the next type is tried.
template <class T>
void LoadAs(const char* path) {
  cCheckedVector<T> table;
  LoadTable(table, path);
  table.clear();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  SetAllocLimitForInput(size);
  // Each call gets the path rather than an open file, so no reader starts where the previous one
  // stopped.
  LoadAs<cDbAnimeSet>(path.c_str());
  LoadAs<cDbAnime>(path.c_str());
  LoadAs<cDbBmpCharaExc>(path.c_str());
  LoadAs<cDbSwordType>(path.c_str());
  LoadAs<cDbEffect>(path.c_str());
  LoadAs<cDbCharaEffect>(path.c_str());
  LoadAs<cDbScrEffect>(path.c_str());
  LoadAs<cDbPicture>(path.c_str());
  LoadAs<cDbSound>(path.c_str());
  LoadAs<cDbBgm>(path.c_str());
  {
    cCondList list;
    list.LoadFile(path.c_str());
  }
  ClearAllocLimit();
  return 0;
}
