// Loading and saving 100,000 small records against one fread of the same bytes.
// The load is split: the same file read again into a table that keeps its
// memory (records made and read, no fresh pages), and 100,000 records made in
// fresh memory with nothing read. Under Wine the first touch of fresh pages
// costs far more than natively.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "foundation/record.h"

namespace {
class cSmall : public cSerialRecord {
 public:
  int32_t m_nX = 0, m_nY = 0;
  int16_t m_nKind = 0;
  int8_t m_bFlag = 0;
  std::string m_strName;
  cSmall() { RegisterFields(kDataVersion); }
  void RegisterFields(uint32_t) override {
    ClearFields();
    AddField(&m_nX);
    AddField(&m_nY);
    AddField(&m_nKind);
    AddField(&m_bFlag);
    AddStringField(&m_strName);
  }
};

class cTable : public cSerialRecord {
 public:
  std::vector<cSmall> m_Rows;
  void Load(FILE* fp) override { LoadRecordVector(fp, m_Rows); }
  void Save(FILE* fp) override { SaveRecordVector(fp, m_Rows); }
};
}  // namespace

int main() {
  const char* path = "bench_records.dat";
  cTable table;
  table.m_Rows.resize(100000);
  for (size_t i = 0; i < table.m_Rows.size(); ++i) {
    table.m_Rows[i].m_nX = static_cast<int32_t>(i);
    table.m_Rows[i].m_strName = "name" + std::to_string(i % 1000);
  }
  double save = BestMs(5, [&] { table.SaveFile(path); });
  FILE* fp = fopen(path, "rb");
  fseek(fp, 0, SEEK_END);
  long size = ftell(fp);
  fclose(fp);
  std::vector<char> buf(static_cast<size_t>(size));
  double raw = BestMs(20, [&] {
    FILE* f = fopen(path, "rb");
    size_t got = fread(buf.data(), 1, buf.size(), f);
    fclose(f);
    if (got != buf.size()) printf("short read\n");
  });
  double load = BestMs(5, [&] {
    cTable t;
    t.LoadFile(path);
  });
  cTable again;
  again.LoadFile(path);
  double reload = BestMs(5, [&] { again.LoadFile(path); });
  double make = BestMs(5, [&] {
    std::vector<cSmall> rows;
    rows.reserve(table.m_Rows.size());
    for (size_t i = 0; i < table.m_Rows.size(); ++i) rows.emplace_back();
  });
  printf("records: 100000, file %ld bytes\n", size);
  printf("raw fread: %.3f ms\n", raw);
  printf("load: %.3f ms (%.2fx raw)\n", load, load / raw);
  printf("  read again into the table (its memory kept): %.3f ms (%.2fx raw)\n", reload, reload / raw);
  printf("  100000 records made in fresh memory, nothing read: %.3f ms\n", make);
  printf("save: %.3f ms (%.2fx raw)\n", save, save / raw);
  remove(path);
  return 0;
}
