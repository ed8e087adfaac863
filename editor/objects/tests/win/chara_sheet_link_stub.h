#pragma once
// What the stand-in for the character data sheet saw and offers
// (chara_sheet_link_stub.cpp).
#include <vector>

#include "datamodel/chara.h"

class cCharaDataSheet;

namespace objects_test {
struct cHandOver {
  int nCount = 0;
  cCharaDataSheet* lpSheet = nullptr;
  cEdChara Record;
  // The palette copy a page steps through; null: none.
  std::vector<cEdChara>* lpPalette = nullptr;
};
cHandOver& HandOver();
}  // namespace objects_test
