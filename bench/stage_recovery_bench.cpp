// The look for stages that only a cut save left behind, as the editor makes
// it at start-up and before each file chooser: data\mapq\ holding N stages
// and data\work\ a backup of each (every stage present, nothing to restore),
// flat and spread over ten folders; then the same with ten temporary files
// beside whole stages, which the look reads and leaves to their stages'
// openings. Best of five looks.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "datamodel/stage_file.h"
#include "datamodel/stage_recovery.h"
#include "foundation/file_io.h"

namespace {
namespace fs = std::filesystem;

size_t Look() { return FindStagesLeftBehind().vFromWork.size(); }

// A fresh project folder with `stages` stages in `folders` folders of
// data\mapq\, a backup of each in data\work\, and `temps` whole temporary
// files beside the first stages.
void MakeProject(const fs::path& dir, int stages, int folders, int temps) {
  fs::remove_all(dir);
  fs::create_directories(dir / "data" / "work");
  fs::create_directories(dir / "data" / "mapq");
  fs::current_path(dir);
  cStage s;
  if (!s.SaveFile("data\\mapq\\model.mapq_776")) printf("could not write a stage\n");
  const fs::path model = fs::path("data") / "mapq" / "model.mapq_776";
  for (int i = 0; i < stages; ++i) {
    char name[32], sub[16];
    snprintf(name, sizeof(name), "s%d.mapq_776", i);
    snprintf(sub, sizeof(sub), "f%d", i % folders);
    fs::path folder = fs::path("data") / "mapq";
    if (folders > 1) folder /= sub;
    fs::create_directories(folder);
    fs::copy_file(model, folder / name);
    fs::copy_file(model, fs::path("data") / "work" / name);
    if (i < temps) fs::copy_file(model, folder / (std::string(name) + ".tmp"));
  }
  fs::remove(model);
}

void Measure(const fs::path& root, int stages, int folders, int temps) {
  MakeProject(root / "bench_recovery", stages, folders, temps);
  size_t restored = 0;
  const double ms = BestMs(5, [&restored] { restored += Look(); });
  printf("%5d stages + %5d backups in %2d folder%s, %2d temporary files: %8.1f ms%s\n", stages, stages, folders,
         folders > 1 ? "s" : " ", temps, ms, restored ? "  (restored something: wrong)" : "");
  fs::current_path(root);
  fs::remove_all(root / "bench_recovery");
}
}  // namespace

int main() {
  const fs::path root = fs::current_path();
  for (int n : {100, 300, 1000}) Measure(root, n, 1, 0);
  Measure(root, 1000, 10, 0);
  Measure(root, 1000, 1, 10);
  return 0;
}
