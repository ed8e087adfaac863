// Loads arbitrary bytes as the three lists of a palette (blocks, characters
// with their flows and commands, items with their effects), with the lists
// installed as the current palettes so that inheritance and reference checks
// run on what was read, then writes everything back.
#include <cstdint>

#include "datamodel/block.h"
#include "datamodel/chara.h"
#include "datamodel/item.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  SetAllocLimitForInput(size);
  {
    cCheckedVector<cEdBlock> blocks;
    cCheckedVector<cEdChara> charas;
    cCheckedVector<cEdItem> items;
    cPaletteLists lists{&blocks, &charas, &items};
    SetCurrentPalette(INHERIT_COMMON, lists);
    SetCurrentPalette(INHERIT_STAGE, lists);
    FILE* fp = OpenDataFile(path.c_str());
    if (fp) {
      LoadRecordVector(fp, blocks);
      LoadRecordVector(fp, charas);
      LoadRecordVector(fp, items);
      CloseDataFile(fp);
      for (auto& c : charas) c.ValidatePaletteRefs();
      for (auto& i : items) i.ValidatePaletteRefs();
      FILE* out = CreateDataFile((path + ".out").c_str());
      if (out) {
        SaveRecordVector(out, blocks);
        SaveRecordVector(out, charas);
        SaveRecordVector(out, items);
        fclose(out);
      }
    }
    SetCurrentPalette(INHERIT_COMMON, cPaletteLists{});
    SetCurrentPalette(INHERIT_STAGE, cPaletteLists{});
  }
  ClearAllocLimit();
  return 0;
}
