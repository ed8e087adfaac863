#pragma once
// cPrjOption: the editor-side settings of a project (data\PrjOption.dat): the
// default block, character and item, the default inheritance of palette
// entries and placed objects, how test play finds the game program, and what
// becomes of stage files of an older version.
#include <cstdint>
#include <cstdio>

#include "datamodel/block.h"
#include "datamodel/chara.h"
#include "datamodel/item.h"
#include "foundation/checked.h"
#include "foundation/record.h"
#include "foundation/str.h"

// Places: 0 stage palette entry, 1 placed from the common palette, 2 placed
// from the stage palette. Kinds: 0 block, 1 character, 2 item.
constexpr int kPlaceCount = 3;
constexpr int kKindCount = 3;

class cPrjOption : public cSerialRecord {
 public:
  int32_t m_DefInheritKind[kPlaceCount][kKindCount] = {};
  int32_t m_AutoFindGame = 1;
  cString m_GamePath;
  int32_t m_OldStageFiles = 0;  // OldStageFileNames
  cEdBlock m_DefBlock;
  cEdChara m_DefChara;
  cEdItem m_DefItem;
  cCheckedVector<int8_t> m_DefInheritCheck[kPlaceCount][kKindCount];

  cPrjOption();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;

 private:
  // Fields of files older than 130, read and dropped.
  int32_t m_nRetired = 0;
  std::string m_strRetired[3];
};

extern const char* const OldStageFileNames[];

// The program's project options (one global object).
cPrjOption& GetPrjOption();

// Length of an inherit flag vector of kind k (11, 37, 13).
int InheritGroupCount(int kind);
