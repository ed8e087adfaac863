/*
 * Checks how conditions and condition lists are read, converted from older versions, written and
 * compared. The tests of older layouts build a file image by hand, a version number followed by a
 * counted body, write it to a scratch folder and load it through the class under test. The
 * conversion test loads the expected record as well, so two finished objects are compared and not
 * their bytes. Each test that touches files makes its own scratch folder, and the helpers hold no
 * state between tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/cond.h"
#include "tools/testing/file_bytes.h"

using namespace testing_util;

namespace {

// One stored plain field: width in bytes and value.
using Field = std::pair<int, int32_t>;

// A width must be 1, 2 or 4: another one would be counted in the leading number but write no
// bytes, and the reader would lose its place. The casts keep the low bytes, so -5 in a 2-byte
// field is stored as 0xFFFB.
void PutBody(Bytes& b, const std::vector<Field>& fields) {
  PutU32(b, static_cast<uint32_t>(fields.size()));
  for (const Field& f : fields) {
    if (f.first == 1) PutU8(b, static_cast<uint8_t>(f.second));
    if (f.first == 2) PutU16(b, static_cast<uint16_t>(f.second));
    if (f.first == 4) PutU32(b, static_cast<uint32_t>(f.second));
  }
  PutU32(b, 0);  // no strings
}

// The members stand in file order because the cases below fill them by position: the fifth number
// is lobj, the sixth litem. Moving a member would silently change the meaning of those rows.
struct CondValues {
  int kind, value, rmin, rmax, lobj, litem, lkind, lscope, lvar, rkind, robj, ritem, rscope, rvar, cmp, pct, dir;
};

// A condition body in the layout of version 110 and later.
std::vector<Field> FullFields(const CondValues& c) {
  // The widths add up to 28 bytes: 13 for the first four fields, 6 for the left side, 6 for the
  // right side and 3 for the last three.
  return {{1, c.kind},  {4, c.value}, {4, c.rmin},  {4, c.rmax},   {1, c.lobj}, {1, c.litem},
          {1, c.lkind}, {1, c.lscope}, {2, c.lvar}, {1, c.rkind},  {1, c.robj}, {1, c.ritem},
          {1, c.rscope}, {2, c.rvar}, {1, c.cmp},   {1, c.pct},    {1, c.dir}};
}

cCond LoadOne(const std::string& dir, uint32_t version, const std::vector<Field>& fields) {
  Bytes b;
  PutU32(b, version);
  PutBody(b, fields);
  std::string path = dir + "/c.dat";
  // EXPECT is used because ASSERT needs a function that returns void. After a failure the
  // condition is still returned, in whatever state the load left it.
  EXPECT_TRUE(WriteAll(path, b));
  cCond c;
  EXPECT_EQ(1, c.LoadFile(path.c_str()));
  return c;
}

TEST(CondTest, CurrentRecordRoundTripsByteExact) {
  std::string dir = ScratchDir("cond_rt");
  cCond c;
  c.m_Kind = 7;
  c.m_LeftKind = 2;
  c.m_LeftScope = 1;
  c.m_LeftObject = 3;
  c.m_LeftItem = 7;
  // Negative values in the two 2-byte variable fields show that the sign survives the narrow
  // width; the random limits need all four bytes.
  c.m_LeftVar = -300;
  c.m_RightKind = 1;
  c.m_Value = 40;
  c.m_RandomMin = -999999;
  c.m_RandomMax = 999999;
  c.m_RightObject = 1;
  c.m_RightItem = 9;
  c.m_RightScope = 1;
  c.m_RightVar = -15;
  c.m_Compare = 1;
  c.m_Percent = 1;
  c.m_Direction = 6;
  std::string p1 = dir + "/a.dat", p2 = dir + "/b.dat";
  ASSERT_EQ(1, c.SaveFile(p1.c_str()));
  Bytes first = ReadAll(p1);
  // Header, field count, 28 bytes of fields, string count.
  EXPECT_EQ(4u + 4 + 28 + 4, first.size());
  cCond back;
  ASSERT_EQ(1, back.LoadFile(p1.c_str()));
  EXPECT_TRUE(back == c);
  // Saving what was loaded and comparing the files also catches a stored value that the comparison
  // operator might pass over.
  ASSERT_EQ(1, back.SaveFile(p2.c_str()));
  EXPECT_EQ(first, ReadAll(p2));
  back.m_Direction = 5;
  EXPECT_TRUE(back != c);
}

TEST(CondTest, OlderFilesAreConvertedInOrder) {
  std::string dir = ScratchDir("cond_old");
  const CondValues range = {7, 40, 0, 0, 3, 2, 2, 0, 0, 0, 0, 0, 0, -5, 1, 0, 6};
  // On object 1 the item number depends on how many shifts the version passes: left item 12
  // becomes 14 from version 150, 13 from 200 and stays 12 from 766. The right item 11 moves in
  // step to 13, 12 and 11.
  const CondValues status = {4, 10, 0, 0, 1, 12, 0, 0, 0, 2, 3, 11, 0, 0, 2, 0, 0};
  // Object 2 is renumbered to 5 on both sides, and its items are not shifted.
  CondValues statusObj2 = status;
  statusObj2.lobj = 2;
  statusObj2.robj = 2;
  const CondValues flag = {5, 0, 0, 0, 2, 6, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  // The kind has to become 7 first, because the later steps for kind 7 then apply to it too: they
  // clear the left object 4 and left kind 1 and set the right kind and right object to 1.
  const CondValues oldRange = {5, 3, 0, 0, 4, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2};  // kind 5 before 160
  struct Case {
    const char* what;
    uint32_t version;
    CondValues in;
    CondValues want;
  } cases[] = {
      {"range, current", 776, range, range},
      {"range 745", 745, range, {7, 40, 0, 0, 3, 2, 2, 0, 0, 1, 1, 0, 0, -5, 1, 0, 6}},
      {"range 744", 744, range, {7, 40, 0, 0, 3, 2, 0, 0, 0, 1, 1, 0, 0, -5, 1, 0, 6}},
      {"range 656", 656, range, {7, 40, 0, 0, 0, 2, 0, 0, 0, 1, 1, 0, 0, -5, 1, 0, 6}},
      {"status 150, object 1", 150, status, {4, 10, 0, 0, 1, 14, 0, 0, 0, 2, 6, 13, 0, 0, 2, 0, 0}},
      {"status 150, object 2", 150, statusObj2, {4, 10, 0, 0, 5, 12, 0, 0, 0, 2, 5, 11, 0, 0, 2, 0, 0}},
      {"status 200 shifts once", 200, status, {4, 10, 0, 0, 1, 13, 0, 0, 0, 2, 6, 12, 0, 0, 2, 0, 0}},
      {"status 766 renumbers targets", 766, status, {4, 10, 0, 0, 1, 12, 0, 0, 0, 2, 6, 11, 0, 0, 2, 0, 0}},
      {"kind 5 of 150 is a distance", 150, oldRange, {7, 3, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 2}},
      {"flag 205, object 2", 205, flag, {5, 0, 0, 0, 5, 6, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"flag 205, object 1", 205, {5, 0, 0, 0, 1, 6, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
       {5, 0, 0, 0, 1, 7, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"state 160 inverts", 160, {6, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
       {6, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    cCond got = LoadOne(dir, k.version, FullFields(k.in));
    // The expected record is loaded as 776, the version that saving writes, so it goes in by the
    // same route as the old one.
    cCond want = LoadOne(dir, 776, FullFields(k.want));
    EXPECT_TRUE(got == want) << "kind " << int(got.m_Kind) << " item " << int(got.m_LeftItem) << " obj "
                             << int(got.m_LeftObject) << " ritem " << int(got.m_RightItem) << " robj "
                             << int(got.m_RightObject);
  }
}

TEST(CondTest, FilesBefore110HoldSevenOrSixFields) {
  std::string dir = ScratchDir("cond_100");
  // kind, value, two dropped 16-bit values, compare, percent, direction
  cCond c = LoadOne(dir, 100, {{1, 1}, {4, -77}, {2, 9}, {2, 9}, {1, 3}, {1, 1}, {1, 4}});
  EXPECT_EQ(1, c.m_Kind);
  EXPECT_EQ(-77, c.m_Value);
  EXPECT_EQ(3, c.m_Compare);
  EXPECT_EQ(1, c.m_Percent);
  EXPECT_EQ(4, c.m_Direction);
  EXPECT_EQ(0, c.m_LeftVar);
  EXPECT_EQ(0, c.m_RandomMin);
  // Six fields: there is no percent, so the last byte, 2, has to land in the direction while
  // percent stays 0.
  c = LoadOne(dir, 40, {{1, 2}, {4, 5}, {2, 9}, {2, 9}, {1, 5}, {1, 2}});
  EXPECT_EQ(2, c.m_Kind);
  EXPECT_EQ(5, c.m_Compare);
  EXPECT_EQ(0, c.m_Percent);
  EXPECT_EQ(2, c.m_Direction);
}

TEST(CondTest, ListVectorIsReadFrom766AndAlwaysWritten) {
  std::string dir = ScratchDir("cond_list");
  std::string path = dir + "/l.dat";
  // At 765 the load has to succeed with the count and the record left unread; at 766 the same
  // bytes give one condition.
  for (uint32_t version : {765u, 766u}) {
    Bytes b;
    PutU32(b, version);
    PutBody(b, {{1, 1}, {1, 1}});
    PutU32(b, 1);  // only a list of 766 or later owns these bytes
    PutBody(b, FullFields({1, 5, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 2, 0, 0}));
    ASSERT_TRUE(WriteAll(path, b));
    cCondList l;
    ASSERT_EQ(1, l.LoadFile(path.c_str()));
    EXPECT_EQ(1, l.m_Enabled);
    EXPECT_EQ(1, l.m_Combine);
    EXPECT_EQ(version >= 766 ? 1u : 0u, l.m_Conds.size());
  }
  cCondList empty;
  ASSERT_EQ(1, empty.SaveFile(path.c_str()));
  Bytes want;
  PutU32(want, 776);
  PutBody(want, {{1, 0}, {1, 0}});
  PutU32(want, 0);  // an empty vector is a single 0
  EXPECT_EQ(want, ReadAll(path));

  cCondList a, b;
  a.m_Conds.resize(2);
  b.m_Conds.resize(2);
  EXPECT_TRUE(a == b);
  b.m_Conds[1].m_Value = 1;
  EXPECT_FALSE(a == b);
  // The lists now differ in length, 2 against 1, which has to be settled without reading past the
  // shorter one.
  b.m_Conds.pop_back();
  EXPECT_FALSE(CondVectorEqual(a.m_Conds, b.m_Conds));
}

TEST(CondTest, AbsurdVectorCountAllocatesOnlyWhatTheFileHolds) {
  std::string dir = ScratchDir("cond_count");
  std::string path = dir + "/v.dat";
  Bytes b;
  PutU32(b, 776);
  // The count promises almost 4.3 billion records, but only one body of 36 bytes follows: 4 for
  // the field count, 28 of fields and 4 for the string count.
  PutU32(b, 0xFFFFFFF0u);
  PutBody(b, FullFields({1, 5, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 2, 0, 0}));
  ASSERT_TRUE(WriteAll(path, b));
  FILE* fp = OpenDataFile(path.c_str());
  ASSERT_NE(nullptr, fp);
  cCheckedVector<cCond> v;
  LoadCondVector(v, fp);
  CloseDataFile(fp);
  EXPECT_EQ(1u, v.size());
  EXPECT_EQ(5, v[0].m_Value);
}

// Codes 6 and 7 ask whether v is or is not a multiple of r, whatever the signs: -9 is a multiple
// of 3 and 10 is not. With r at 0 everything tried here counts as a multiple, so no division by
// zero may happen. INT_MIN with -1 needs its own row because that remainder overflows in C++. Code
// 8 lies beyond the known codes and gives false.
TEST(CondTest, Comparisons) {
  struct Case {
    int compare;
    int32_t v, r;
    bool want;
  } cases[] = {
      {0, 3, 3, true},           {1, 3, 3, false},          {2, 3, 3, true},         {3, 4, 3, false},
      {4, 4, 3, true},           {5, 4, 3, false},          {6, 5, 0, true},         {7, 5, 0, false},
      {6, -9, 3, true},          {7, -9, 3, false},         {7, 10, 3, true},        {6, 9, -3, true},
      {6, INT_MIN, -1, true},    {6, INT_MIN, 2, true},     {7, INT_MIN, 3, true},   {6, INT_MIN, INT_MIN, true},
      {8, 1, 1, false},
  };
  for (const Case& k : cases)
    EXPECT_EQ(k.want, CompareCondValues(k.compare, k.v, k.r)) << k.compare << " " << k.v << " " << k.r;
}

TEST(CondTest, NameTables) {
  // The tables are indexed by the stored code, so the order of entries is part of the format:
  // CompareNames[7] has to be the text for "not a multiple", as code 7 behaves above. Variable
  // names count from 1 in their text, hence 8 at index 7.
  EXPECT_STREQ("距離条件", CondKindNames[7]);
  EXPECT_STREQ("", CompareNames[8]);
  EXPECT_STREQ("の倍数でない", CompareNames[7]);
  EXPECT_STREQ("8 キャラ変数-8", CharaVarNames[7]);
  EXPECT_STREQ("", VarOpNames[7]);
  EXPECT_STREQ("テストプレイ時のみ表示", CondRangeShowNames[2]);
}

}  // namespace
