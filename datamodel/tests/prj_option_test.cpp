/*
 * Checks the project options file in today's layout and in the layouts of data versions 150, 100
 * and 60. Today's file is saved, loaded and saved again. Older files are assembled byte by byte by
 * OldOptionFile, then loaded into an options object whose kinds, flags and strings are compared
 * with the upgraded result. Inheritance tables are indexed by place first and then by record type,
 * in the order block, character, item. Writing old default records switches the global data
 * version for a moment, so it must be restored before anything is loaded or saved.
 */
#include <gtest/gtest.h>

#include "datamodel/prj_option.h"
#include "datamodel/tests/stage_test_util.h"
#include "tools/testing/file_bytes.h"

using namespace stage_test;
using namespace testing_util;

namespace {

using Flags = cCheckedVector<int8_t>;

// The default flags of the options and a record's own flags alike.
template <class F>
std::vector<int> SetIndexes(const F& f) {
  // Positions come out in ascending order, so flags 0, 1, 0, 1 give 1, 3 and can be compared with
  // a literal list.
  std::vector<int> out;
  for (size_t i = 0; i < f.size(); ++i)
    if (f[i]) out.push_back(static_cast<int>(i));
  return out;
}

TEST(PrjOption, DefaultsAndRoundTrip) {
  cProjectFolder dir("prjoption");
  cPrjOption o;
  EXPECT_EQ(o.m_AutoFindGame, 1);
  EXPECT_EQ(o.m_DefBlock.m_GraphicNo, 1);
  EXPECT_EQ(o.m_DefInheritKind[0][1], 0);
  EXPECT_EQ(o.m_DefInheritKind[1][2], 1);
  EXPECT_EQ(o.m_DefInheritKind[2][0], 2);
  EXPECT_EQ(o.m_DefInheritCheck[0][1].size(), 37u);
  EXPECT_TRUE(SetIndexes(o.m_DefInheritCheck[0][0]).empty());
  // Eleven block groups with only group 1 left off.
  EXPECT_EQ(SetIndexes(o.m_DefInheritCheck[1][0]), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  const std::vector<int> chara = SetIndexes(o.m_DefInheritCheck[2][1]);
  EXPECT_EQ(chara.size(), 33u);
  // These four are the groups left off: 37 groups less 4 gives the 33 counted above.
  for (int off : {4, 5, 33, 35}) EXPECT_EQ(std::count(chara.begin(), chara.end(), off), 0);
  EXPECT_EQ(SetIndexes(o.m_DefInheritCheck[2][2]).size(), 12u);

  o.m_GamePath = "C:\\game\\Game.exe";
  o.m_OldStageFiles = 2;
  o.m_DefChara.m_Name = "勇者";
  o.m_DefChara.m_bbInherit.assign(kCharaGroupCount, 1);  // never kept
  ASSERT_EQ(o.SaveFile("data\\PrjOption.dat"), 1);
  // Five plain fields: the kinds of each place as one field of three, the
  // finder switch and the old-file choice.
  const Bytes file = ReadAll("data\\PrjOption.dat");
  // 8 bytes hold the version and the field count. The fields take 9 kinds of 4 bytes, 4 for the
  // finder switch and 4 for the old-file choice, 44 in all, which puts that choice at offset 8 +
  // 40.
  ASSERT_GE(file.size(), 8u + 44u);
  EXPECT_EQ(Bytes(file.begin() + 4, file.begin() + 8), (Bytes{5, 0, 0, 0}));
  EXPECT_EQ(Bytes(file.begin() + 8 + 40, file.begin() + 8 + 44), (Bytes{2, 0, 0, 0}));
  cPrjOption back;
  ASSERT_EQ(back.LoadFile("data\\PrjOption.dat"), 1);
  EXPECT_EQ(back.m_GamePath, "C:\\game\\Game.exe");
  EXPECT_EQ(back.m_OldStageFiles, 2);
  EXPECT_EQ(back.m_DefChara.m_Name, "勇者");
  EXPECT_TRUE(SetIndexes(back.m_DefChara.m_bbInherit).empty());
  ASSERT_EQ(back.SaveFile("data\\b.dat"), 1);
  EXPECT_EQ(ReadAll("data\\b.dat"), ReadAll("data\\PrjOption.dat"));
}

// An options file as a writer of `version` laid it out: body, default records
// (from 120), eleven retired window placements (71 to 129), flag vectors. The
// body is built by hand; each place's three kinds are one field of three.
Bytes OldOptionFile(uint32_t version, cPrjOption& src, const Flags flags[3][3]) {
  // The order of the writes below is the file format itself; moving one shifts everything read
  // after it.
  Bytes b;
  PutU32(b, version);
  Bytes fields;
  uint32_t n = 0;
  // Each field raises n as it is written, because the count stands before the fields and depends
  // on the version. Version 60 ends with 4 fields: this retired one, the kinds of places 0 and 2,
  // and the finder switch.
  if (version < 130) ++n, PutU32(fields, 0);
  for (int p = 0; p < 3; ++p) {
    // Place 1 came later than the other two, so its kinds start at version 70 instead of 51.
    if (version < (p == 1 ? 70u : 51u)) continue;
    ++n;
    for (int k = 0; k < 3; ++k) PutU32(fields, static_cast<uint32_t>(src.m_DefInheritKind[p][k]));
  }
  ++n, PutU32(fields, static_cast<uint32_t>(src.m_AutoFindGame));
  if (version >= 142) ++n, PutU32(fields, static_cast<uint32_t>(src.m_OldStageFiles));
  PutU32(b, n);
  b.insert(b.end(), fields.begin(), fields.end());
  // Three retired strings stand before the game path up to version 129, so the path is the fourth
  // string there and the only one afterwards.
  PutU32(b, version < 130 ? 4 : 1);
  if (version < 130)
    for (const char* retired : {"r1", "", "r3"}) PutString(b, retired);
  PutString(b, src.m_GamePath);
  if (version >= 120) {
    // The records choose the fields they save by the global data version, so it has to hold the
    // old version while they are written.
    g_dwDataVersion = version;
    FILE* fp = CreateDataFile("old_records.bin");
    src.m_DefBlock.Save(fp);
    src.m_DefChara.Save(fp);
    src.m_DefItem.Save(fp);
    fclose(fp);
    // Restored before returning, since the caller goes on to load with the program's own version.
    g_dwDataVersion = kDataVersion;
    const Bytes records = ReadAll("old_records.bin");
    // Skips the version header of the scratch file; the options file has only the one at its
    // start.
    b.insert(b.end(), records.begin() + 4, records.end());
  }
  if (version >= 71 && version < 130) {
    for (int i = 0; i < 11; ++i) {
      // A placement has 4 fields up to version 71, 5 from 72 and 6 from 122, followed by an empty
      // string count. Version 100 therefore writes the values 100 to 104.
      const int fields = 4 + (version >= 72) + (version >= 122);
      PutU32(b, static_cast<uint32_t>(fields));
      for (int f = 0; f < fields; ++f) PutU32(b, 100 + static_cast<uint32_t>(f));
      PutU32(b, 0);
    }
  }
  for (int p = 0; p < 3; ++p) {
    // Flags start at version 50, one version before the kinds of places 0 and 2.
    if (version < 50 || (p == 1 && version < 70)) continue;
    for (int k = 0; k < 3; ++k) {
      // Each vector carries its own length, so an old file can hold fewer groups than today's 11,
      // 37 and 13.
      PutU32(b, static_cast<uint32_t>(flags[p][k].size()));
      for (int8_t f : flags[p][k]) PutU8(b, static_cast<uint8_t>(f));
    }
  }
  return b;
}

TEST(PrjOption, Version150GainsThreeCharacterGroups) {
  cProjectFolder dir("prjoption150");
  cPrjOption src;
  src.m_GamePath = "g.exe";
  src.m_OldStageFiles = 2;
  Flags flags[3][3];
  for (int p = 0; p < 3; ++p) {
    flags[p][0].assign(11, 0);
    flags[p][1].assign(34, 0);
    flags[p][2].assign(13, 0);
  }
  // The three groups gained since come in at 21, 25 and 29, all ahead of this flag, so it moves
  // from 30 to 33.
  flags[0][1].At(30) = 1;
  ASSERT_TRUE(WriteAll("old.dat", OldOptionFile(150, src, flags)));
  cPrjOption o;
  ASSERT_EQ(o.LoadFile("old.dat"), 1);
  EXPECT_EQ(o.m_GamePath, "g.exe");
  EXPECT_EQ(o.m_OldStageFiles, 2);  // stored from 142
  EXPECT_EQ(SetIndexes(o.m_DefInheritCheck[0][1]), (std::vector<int>{33}));
  // The new groups start set for places 1 and 2 but clear for place 0, where only the moved flag
  // remains.
  EXPECT_EQ(SetIndexes(o.m_DefInheritCheck[1][1]), (std::vector<int>{21, 25, 29}));
  EXPECT_EQ(SetIndexes(o.m_DefInheritCheck[2][1]), (std::vector<int>{21, 25, 29}));
  EXPECT_EQ(o.m_DefInheritCheck[2][1].size(), 37u);
  EXPECT_TRUE(SetIndexes(o.m_DefInheritCheck[1][0]).empty());
}

TEST(PrjOption, Version100HasRetiredFieldsAndNoDefaultRecords) {
  cProjectFolder dir("prjoption100");
  cPrjOption src;
  src.m_GamePath = "game.exe";
  src.m_DefInheritKind[1][0] = 2;
  // Not written by a version below 142, so this 1 must not turn up after the load.
  src.m_OldStageFiles = 1;
  Flags flags[3][3];
  for (int p = 0; p < 3; ++p) {
    flags[p][0].assign(11, 0);
    flags[p][1].assign(33, 0);
    flags[p][2].assign(13, 0);
  }
  ASSERT_TRUE(WriteAll("old.dat", OldOptionFile(100, src, flags)));
  cPrjOption o;
  o.m_DefBlock.m_Name = "changed";
  o.m_OldStageFiles = 2;
  ASSERT_EQ(o.LoadFile("old.dat"), 1);
  EXPECT_EQ(o.m_GamePath, "game.exe");
  EXPECT_EQ(o.m_DefInheritKind[1][0], 2);
  // A missing old-file choice is reset to 0, not left at the 2 set above, unlike the default block
  // below.
  EXPECT_EQ(o.m_OldStageFiles, 0);
  EXPECT_EQ(o.m_DefBlock.m_Name, "changed");  // not in the file: kept as it was
  EXPECT_EQ(o.m_DefInheritCheck[1][1].size(), 37u);
  // From 33 groups, four are added instead of three; the extra one is group 3.
  EXPECT_EQ(SetIndexes(o.m_DefInheritCheck[1][1]), (std::vector<int>{3, 21, 25, 29}));
  EXPECT_TRUE(SetIndexes(o.m_DefInheritCheck[0][1]).empty());
}

TEST(PrjOption, Version60HasNoPlaceOneEntries) {
  cProjectFolder dir("prjoption60");
  cPrjOption src;
  Flags flags[3][3];
  for (int p = 0; p < 3; ++p) {
    flags[p][0].assign(9, 0);
    flags[p][1].assign(30, 0);
    flags[p][2].assign(12, 0);
  }
  flags[0][0].At(6) = 1;
  ASSERT_TRUE(WriteAll("old.dat", OldOptionFile(60, src, flags)));
  cPrjOption o;
  ASSERT_EQ(o.LoadFile("old.dat"), 1);
  // The file has no kinds for place 1, so the object keeps its default of 1.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(o.m_DefInheritKind[1][k], 1);
  // Blocks grow from 9 groups to 11. One new group falls ahead of old group 6 and moves it to 7,
  // the other comes after it, and both start clear here.
  EXPECT_EQ(SetIndexes(o.m_DefInheritCheck[0][0]), (std::vector<int>{7}));
  // Place 1 starts from what the object held, then takes the same steps.
  EXPECT_EQ(SetIndexes(o.m_DefInheritCheck[1][0]), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // All places must end at today's lengths, including place 1, which had no vectors in the file.
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(o.m_DefInheritCheck[p][0].size(), 11u);
    EXPECT_EQ(o.m_DefInheritCheck[p][1].size(), 37u);
    EXPECT_EQ(o.m_DefInheritCheck[p][2].size(), 13u);
  }
}
}  // namespace
