// Reading and writing palette records in bulk, as a stage file full of placed
// blocks, characters and items does: the records' cost per element against one
// plain read of the same bytes.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "datamodel/block.h"
#include "datamodel/chara.h"
#include "datamodel/item.h"

namespace {
// The character set with flows uses an eighth of this, 8192 records, because each of its records
// carries far more data.
constexpr int kCount = 65536;

template <class Vec>
void Report(const char* what, Vec& v, const char* path) {
  // Creating and closing the file is timed along with the records.
  const double save = BestMs(3, [&] {
    FILE* fp = CreateDataFile(path);
    SaveRecordVector(fp, v);
    fclose(fp);
  });
  const double load = BestMs(3, [&] {
    // A new vector for every pass makes the load pay for constructing the records, and for
    // destroying them when the lambda ends.
    Vec back;
    FILE* fp = OpenDataFile(path);
    LoadRecordVector(fp, back);
    CloseDataFile(fp);
  });
  std::vector<char> buf(1 << 20);
  size_t bytes = 0;
  const double raw = BestMs(3, [&] {
    // The lambda runs more than once, so the total restarts here; otherwise the printed size would
    // add up the passes.
    bytes = 0;
    FILE* fp = OpenFile(path, "rb");
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), fp)) > 0) bytes += n;
    fclose(fp);
  });
  printf("%-34s %6d records, %8zu bytes: save %7.2f ms, load %7.2f ms, raw read %5.2f ms (load %.1fx)\n", what,
         static_cast<int>(v.size()), bytes, save, load, raw, raw > 0 ? load / raw : 0.0);
}
}  // namespace

int main() {
  cCheckedVector<cEdBlock> blocks(kCount);
  for (auto& b : blocks) b.m_GraphicNo = 5;
  Report("blocks", blocks, "bench_objects_blocks.dat");

  cCheckedVector<cEdChara> charas(kCount);
  for (auto& c : charas) c.m_GraphicNo = 5;
  Report("characters without flows", charas, "bench_objects_charas.dat");

  // One flow holding a command with a move record, one with a shot record and one with neither.
  cEdFlow flow;
  flow.m_Timing = 1;
  flow.m_KeyConds.resize(1);
  flow.m_Commands.resize(3);
  flow.m_Commands.At(0).m_Kind = CMD_LINE_MOVE;
  flow.m_Commands.At(0).NewEdMove();
  flow.m_Commands.At(1).m_Kind = CMD_SHOT;
  flow.m_Commands.At(1).NewEdShot();
  flow.m_Commands.At(2).m_Kind = CMD_WAIT;
  // Each character gets two copies of the flow, so 8192 characters hold 16384 flows and 49152
  // commands.
  cCheckedVector<cEdChara> busy(kCount / 8);
  for (auto& c : busy) {
    c.m_GraphicNo = 5;
    c.m_Flows.assign(2, flow);
  }
  Report("characters, 2 flows of 3 commands", busy, "bench_objects_busy.dat");

  cCheckedVector<cEdItem> items(kCount);
  for (auto& i : items) i.m_GraphicNo = 5;
  Report("items", items, "bench_objects_items.dat");

  // The files stay until every report is done, then go together.
  for (const char* f : {"bench_objects_blocks.dat", "bench_objects_charas.dat", "bench_objects_busy.dat",
                        "bench_objects_items.dat"})
    DeleteFileAt(f);
  return 0;
}
