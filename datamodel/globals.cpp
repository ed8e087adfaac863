#include "datamodel/globals.h"

#include "datamodel/stage_file.h"

// In the order of the programs' start-up table; destroyed in reverse.
cPrjOption PrjOption;
cStage Stage;
cWorldMap WorldMap;
cPalette CommonPalette;

namespace {
// Inheritance reads the palettes through the current-palette registry; the
// program's own palettes are the current ones from the start.
struct cRegisterPalettes {
  cRegisterPalettes() {
    CommonPalette.MakeCurrent();
    Stage.MakeCurrent();
  }
} s_RegisterPalettes;
}  // namespace

cPrjOption& GetPrjOption() { return PrjOption; }
cStage& GetStage() { return Stage; }
cWorldMap& GetWorldMap() { return WorldMap; }
cPalette& GetCommonPalette() { return CommonPalette; }
