#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "foundation/log.h"
#include "foundation/path.h"
#include "foundation/record.h"
#include "tools/testing/file_bytes.h"

using testing_util::Bytes;

namespace {

// A record with a field and a text that appear at version 700, an array, a
// double, and a vector of sub-records.
class cTestItem : public cSerialRecord {
 public:
  int32_t m_nValue = 0;
  std::string m_strName;
  cTestItem() {
    RegisterFields(kDataVersion);
    SetDefault();
  }
  void SetDefault() {
    Clear();
    m_nValue = 5;
  }
  void RegisterFields(uint32_t) override {
    ClearFields();
    AddField(&m_nValue);
    AddStringField(&m_strName);
  }
};

class cTestRecord : public cSerialRecord {
 public:
  int8_t m_bFlag = 0;
  int16_t m_nShort = 0;
  int32_t m_aInts[3] = {};
  double m_dRate = 0;
  int32_t m_nNew = 0;  // from version 700 on
  cString m_strText;
  cString m_strNew;  // from version 700 on
  cCheckedVector<cTestItem> m_Items;

  cTestRecord() {
    RegisterFields(kDataVersion);
    SetDefault();
  }
  void SetDefault() {
    Clear();
    m_nNew = 42;
    m_strNew = "new";
  }
  void RegisterFields(uint32_t version) override {
    ClearFields();
    AddField(&m_bFlag);
    AddField(&m_nShort);
    AddArrayField(m_aInts);
    AddField(&m_dRate);
    if (version >= 700) AddField(&m_nNew);
    AddStringField(&m_strText);
    if (version >= 700) AddStringField(&m_strNew);
  }
  void Load(FILE* fp) override {
    cSerialRecord::Load(fp);
    LoadRecordVector(fp, m_Items);
  }
  void Save(FILE* fp) override {
    cSerialRecord::Save(fp);
    SaveRecordVector(fp, m_Items);
  }
};

class cEmptyRecord : public cSerialRecord {};

class cOneString : public cSerialRecord {
 public:
  std::string m_str;
  cOneString() { RegisterFields(kDataVersion); }
  void RegisterFields(uint32_t) override {
    ClearFields();
    AddStringField(&m_str);
  }
};

// A base that registers in its constructor and a class that adds a field of
// its own without registering again: the added field belongs to every body.
class cBaseRecord : public cSerialRecord {
 public:
  int32_t m_nA = 1;
  cBaseRecord() { RegisterFields(kDataVersion); }
  void RegisterFields(uint32_t) override {
    ClearFields();
    AddField(&m_nA);
  }
};

class cMoreRecord : public cBaseRecord {
 public:
  int32_t m_nB = 2;
  void RegisterFields(uint32_t version) override {
    cBaseRecord::RegisterFields(version);
    AddField(&m_nB);
  }
};

// Registered first by the threads of one test.
class cRaceRecord : public cSerialRecord {
 public:
  int32_t m_nA = 0;
  int16_t m_nB = 0;
  std::string m_str;
  cRaceRecord() { RegisterFields(kDataVersion); }
  void RegisterFields(uint32_t version) override {
    ClearFields();
    if (version >= 700) AddField(&m_nA);
    AddField(&m_nB);
    AddStringField(&m_str);
  }
};

Bytes Body(cSerialRecord& r) {
  const std::string path = "body.dat";
  EXPECT_TRUE(r.SaveFile(path.c_str()));
  Bytes all = testing_util::ReadAll(path);
  return Bytes(all.begin() + 4, all.end());
}

class RecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_dwDataVersion = kDataVersion;
    g_bStripCR = 0;
    InitReport("record_report.txt");
  }
  void TearDown() override { g_bStripCR = 0; }
};

}  // namespace

TEST_F(RecordTest, StringAndEmptyBodiesAreByteExact) {
  cOneString empty;
  // N = 0, M = 1, the empty string as length 1 alone.
  EXPECT_EQ(Body(empty), (Bytes{0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
  cOneString abc;
  abc.m_str = "abc";
  EXPECT_EQ(Body(abc), (Bytes{0, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 'a', 'b', 'c', 0}));
  cEmptyRecord none;
  EXPECT_EQ(Body(none), (Bytes{0, 0, 0, 0, 0, 0, 0, 0}));
  // The header is the data version.
  Bytes all = testing_util::ReadAll("body.dat");
  EXPECT_EQ(Bytes(all.begin(), all.begin() + 4), (Bytes{0x08, 0x03, 0, 0}));
}

TEST_F(RecordTest, RoundTripIsEqualAndSecondSaveIdentical) {
  cTestRecord r;
  r.m_bFlag = 1;
  r.m_nShort = -2;
  r.m_aInts[2] = 77;
  r.m_dRate = 0.25;
  r.m_strText = "テキスト";
  r.m_Items.resize(2);
  r.m_Items[1].m_strName = "b";
  ASSERT_TRUE(r.SaveFile("rt1.dat"));
  cTestRecord back;
  ASSERT_TRUE(back.LoadFile("rt1.dat"));
  EXPECT_TRUE(cSerialRecord::IsEqual(r, back));
  EXPECT_EQ(back.m_Items.size(), 2u);
  EXPECT_EQ(back.m_Items[1].m_strName, "b");
  ASSERT_TRUE(back.SaveFile("rt2.dat"));
  EXPECT_EQ(testing_util::ReadAll("rt1.dat"), testing_util::ReadAll("rt2.dat"));
  back.m_aInts[2] = 78;  // every element of an array takes part
  EXPECT_FALSE(cSerialRecord::IsEqual(r, back));
}

TEST_F(RecordTest, OlderFileKeepsDefaultsAndSavesFullBody) {
  Bytes f;
  testing_util::PutU32(f, 650);
  testing_util::PutU32(f, 4);  // four plain fields of version 650
  testing_util::PutU8(f, 1);
  testing_util::PutU16(f, 7);
  for (int i = 0; i < 3; ++i) testing_util::PutU32(f, 10 + i);
  double d = 1.5;
  f.insert(f.end(), reinterpret_cast<uint8_t*>(&d), reinterpret_cast<uint8_t*>(&d) + 8);
  testing_util::PutU32(f, 1);
  testing_util::PutString(f, "old");
  testing_util::PutU32(f, 0);  // no items
  testing_util::WriteAll("old.dat", f);

  cTestRecord r;
  ASSERT_TRUE(r.LoadFile("old.dat"));
  EXPECT_EQ(g_dwFileVersion, 650u);
  EXPECT_EQ(r.m_nShort, 7);
  EXPECT_EQ(r.m_aInts[2], 12);
  EXPECT_EQ(r.m_dRate, 1.5);
  EXPECT_EQ(r.m_strText, "old");
  EXPECT_EQ(r.m_nNew, 42);
  EXPECT_EQ(r.m_strNew, "new");
  // The registry is back at the current version: a save writes all members.
  EXPECT_EQ(r.GetFieldList().size(), 5u);
  ASSERT_TRUE(r.SaveFile("old_saved.dat"));
  cTestRecord again;
  ASSERT_TRUE(again.LoadFile("old_saved.dat"));
  EXPECT_EQ(g_dwFileVersion, 776u);
  EXPECT_TRUE(cSerialRecord::IsEqual(r, again));
}

TEST_F(RecordTest, CarriageReturnsStrippedOnlyWhenSwitchedOn) {
  cOneString r;
  r.m_str = "a\r\nb\r\n";
  ASSERT_TRUE(r.SaveFile("cr.dat"));
  cOneString editor;
  editor.LoadFile("cr.dat");
  EXPECT_EQ(editor.m_str, "a\r\nb\r\n");
  g_bStripCR = 1;
  cOneString game;
  game.LoadFile("cr.dat");
  EXPECT_EQ(game.m_str, "a\nb\n");
}

TEST_F(RecordTest, SaveCutsAtEmbeddedNul) {
  cOneString r;
  r.m_str = std::string("ab\0cd", 5);
  EXPECT_EQ(Body(r), (Bytes{0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 0}));
  EXPECT_EQ(r.m_str, "ab");
}

TEST_F(RecordTest, CopyWorksOnItsOwnMembersAfterSourceIsGone) {
  auto src = std::make_unique<cTestRecord>();
  src->m_strText = "src";
  src->m_aInts[0] = 9;
  cTestRecord copy(*src);
  cTestRecord assigned;
  assigned = *src;
  // One table serves the class: a copy registers nothing of its own.
  EXPECT_EQ(&copy.GetFieldList(), &src->GetFieldList());
  src.reset();
  for (cTestRecord* r : {&copy, &assigned}) {
    EXPECT_EQ(r->FieldAddress(r->GetFieldList()[2]), &r->m_aInts[0]);
    EXPECT_EQ(&r->StringAt(r->GetStringList()[0]), &r->m_strText);
    ASSERT_TRUE(r->SaveFile("copy.dat"));
    cTestRecord back;
    back.LoadFile("copy.dat");
    EXPECT_EQ(back.m_strText, "src");
    EXPECT_EQ(back.m_aInts[0], 9);
    r->Clear();
    EXPECT_TRUE(r->m_strText.empty());
  }
}

TEST_F(RecordTest, ADerivedClassRegistersItsOwnFieldsWithoutAConstructorOfItsOwn) {
  // The base's table for the current version is known first, and must not
  // serve the derived class.
  cBaseRecord base;
  EXPECT_EQ(Body(base), (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  cMoreRecord r;
  EXPECT_EQ(Body(r), (Bytes{2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
  cMoreRecord copy(r);
  copy.m_nB = 7;
  cMoreRecord other;
  other.CopyFrom(copy);
  EXPECT_EQ(other.m_nB, 7);
  EXPECT_TRUE(cSerialRecord::IsEqual(copy, other));
}

TEST_F(RecordTest, RecordsRegisterOnSeveralThreadsAtOnce) {
  // The class's first walks, for the current version and an older one, race;
  // every thread then writes its own file.
  std::vector<std::thread> threads;
  std::vector<const void*> tables(4);
  std::vector<int> equal(4, 0);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &tables, &equal] {
      int ok = 1;
      for (int i = 0; i < 200; ++i) {
        cRaceRecord r;
        r.m_nA = i;
        r.m_nB = static_cast<int16_t>(t);
        r.m_str = "r" + std::to_string(i);
        r.RegisterFields(650);
        cRaceRecord copy(r);
        copy.Clear();
        copy.CopyFrom(r);
        ok &= cSerialRecord::IsEqual(r, copy);
        if (i == 199) ok &= copy.SaveFile(("race" + std::to_string(t) + ".dat").c_str());
        tables[static_cast<size_t>(t)] = &copy.GetFieldList();
      }
      equal[static_cast<size_t>(t)] = ok;
    });
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(equal[static_cast<size_t>(t)], 1) << t;
    EXPECT_EQ(tables[static_cast<size_t>(t)], tables[0]);
    cRaceRecord back;
    ASSERT_TRUE(back.LoadFile(("race" + std::to_string(t) + ".dat").c_str()));
    EXPECT_EQ(back.m_nA, 199);
    EXPECT_EQ(back.m_nB, t);
    EXPECT_EQ(back.m_str, "r199");
  }
}

TEST_F(RecordTest, StreamStaysExactAroundRecordsAndPlainCalls) {
  cTestRecord a, b;
  a.m_strText = "a";
  b.m_nShort = 9;
  b.m_Items.resize(3);
  const uint8_t marker[4] = {0xDE, 0xAD, 0xBE, 0xEF};
  FILE* fp = CreateDataFile("mixed.dat");
  ASSERT_NE(fp, nullptr);
  a.Save(fp);
  ASSERT_EQ(fwrite(marker, 1, 4, fp), 4u);
  b.Save(fp);
  ASSERT_EQ(fclose(fp), 0);  // as the table and palette writers close their files
  const Bytes all = testing_util::ReadAll("mixed.dat");

  fp = OpenDataFile("mixed.dat");
  ASSERT_NE(fp, nullptr);
  cTestRecord a2, b2, a3;
  a2.Load(fp);
  const long afterA = ftell(fp);
  uint8_t got[4] = {};
  ASSERT_EQ(fread(got, 1, 4, fp), 4u);
  EXPECT_EQ(memcmp(got, marker, 4), 0);
  EXPECT_EQ(Bytes(all.begin() + afterA, all.begin() + afterA + 4), Bytes(marker, marker + 4));
  b2.Load(fp);
  EXPECT_TRUE(AtFileEnd(fp));
  EXPECT_EQ(ftell(fp), static_cast<long>(all.size()));
  ASSERT_EQ(fseek(fp, 4, SEEK_SET), 0);
  a3.Load(fp);
  EXPECT_EQ(ftell(fp), afterA);
  CloseDataFile(fp);
  EXPECT_TRUE(cSerialRecord::IsEqual(a, a2));
  EXPECT_TRUE(cSerialRecord::IsEqual(a, a3));
  EXPECT_TRUE(cSerialRecord::IsEqual(b, b2));
  EXPECT_EQ(b2.m_Items.size(), 3u);
}

TEST_F(RecordTest, CopyFromCopiesValues) {
  cTestRecord a, b;
  a.m_nShort = 3;
  a.m_strNew = "x";
  b.CopyFrom(a);
  EXPECT_EQ(b.m_nShort, 3);
  EXPECT_EQ(b.m_strNew, "x");
  EXPECT_TRUE(cSerialRecord::IsEqual(a, b));
}

// Fields and texts beyond what the version registers are stepped over and
// told in one report line naming the file, however many there are.
TEST_F(RecordTest, ExtraFieldsAreReportedOnceAndNeverOverwriteFieldZero) {
  int closes = 0;
  static int* s_closes;
  s_closes = &closes;
  SetCloseMainWindowAction(CLOSE_POST, [] { ++*s_closes; });
  SetCloseMainWindowAction(CLOSE_DESTROY, [] { ++*s_closes; });
  struct Case {
    const char* name;
    uint32_t fields, strings;  // the item registers one of each
  } cases[] = {{"one field more", 2, 1}, {"many fields more", 300, 1}, {"many texts more", 1, 300}, {"both", 40, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes f;
    testing_util::PutU32(f, 776);
    testing_util::PutU32(f, c.fields);
    testing_util::PutU32(f, 11);
    for (uint32_t i = 1; i < c.fields; ++i) testing_util::PutU32(f, 99);
    testing_util::PutU32(f, c.strings);
    testing_util::PutString(f, "n");
    for (uint32_t i = 1; i < c.strings; ++i) testing_util::PutString(f, "extra");
    testing_util::PutU32(f, 0);  // the vector after the body
    testing_util::WriteAll("extra.dat", f);
    for (const bool whole : {true, false}) {
      InitReport("record_report.txt");
      cTestItem item;
      if (whole)
        EXPECT_EQ(item.LoadWholeFile("extra.dat"), LOAD_DAMAGED);
      else
        EXPECT_EQ(item.LoadFile("extra.dat"), 1);
      EXPECT_EQ(item.m_nValue, 11);
      EXPECT_EQ(item.m_strName, "n");  // reading stayed in step after the extra entries
      const std::string report = testing_util::ReadText("record_report.txt");
      EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
      EXPECT_NE(report.find("extra.dat : "), std::string::npos) << report;
      EXPECT_EQ(report.find("err V"), std::string::npos) << report;
    }
  }
  // A damaged file is its reader's to report: the program is not asked to close.
  EXPECT_EQ(closes, 0);
  SetCloseMainWindowAction(CLOSE_POST, nullptr);
  SetCloseMainWindowAction(CLOSE_DESTROY, nullptr);
}

// A file is whole when its bodies have the shape their version registers and
// every byte read was there; the rest is damaged, whatever the reader made of it.
TEST_F(RecordTest, AWholeLoadTellsADamagedFile) {
  cTestRecord full;
  full.m_Items.resize(2);
  full.m_Items[1].m_strName = "二";
  ASSERT_TRUE(full.SaveFile("whole.dat"));
  const Bytes good = testing_util::ReadAll("whole.dat");
  g_dwDataVersion = 650;  // before the fields of 700
  ASSERT_TRUE(full.SaveFile("old.dat"));
  g_dwDataVersion = kDataVersion;
  Bytes random(good.size());
  uint32_t seed = 12345;
  for (uint8_t& b : random) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  Bytes fewerFields = good;
  fewerFields[4] = static_cast<uint8_t>(fewerFields[4] - 1);  // one field less than version 776 has
  Bytes fewerStrings;
  testing_util::PutU32(fewerStrings, 776);
  testing_util::PutU32(fewerStrings, 1);
  testing_util::PutU32(fewerStrings, 3);
  testing_util::PutU32(fewerStrings, 0);  // no string where the item has one
  struct Case {
    const char* name;
    Bytes bytes;
    int want;
  } cases[] = {
      {"whole", good, LOAD_WHOLE},
      {"of an older version", testing_util::ReadAll("old.dat"), LOAD_WHOLE},
      {"less its last byte", Bytes(good.begin(), good.end() - 1), LOAD_DAMAGED},
      {"cut in half", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)), LOAD_DAMAGED},
      {"of 0 bytes", Bytes(), LOAD_DAMAGED},
      {"of the header alone", Bytes(good.begin(), good.begin() + 4), LOAD_DAMAGED},
      {"of random bytes", random, LOAD_DAMAGED},
      {"with a field count too small", fewerFields, LOAD_DAMAGED},
  };
  for (const Case& c : cases) {
    testing_util::WriteAll("case.dat", c.bytes);
    cTestRecord r;
    EXPECT_EQ(r.LoadWholeFile("case.dat"), c.want) << c.name;
    EXPECT_EQ(testing_util::ReadAll("case.dat"), c.bytes) << c.name << ": a load never writes";
  }
  testing_util::WriteAll("case.dat", fewerStrings);
  cTestItem item;
  EXPECT_EQ(item.LoadWholeFile("case.dat"), LOAD_DAMAGED);
  EXPECT_EQ(item.LoadWholeFile("no_such_file.dat"), LOAD_MISSING);

  // Counted on the thread that reads: a fault there is no fault here.
  const unsigned before = LoadFaultCount();
  std::thread([] { NoteLoadFault(); }).join();
  EXPECT_EQ(LoadFaultCount(), before);
}

namespace {
// Loads a data file through a stream with a buffer of `bytes`, 0 for the
// usual one: bodies whole in the buffer are taken in one pass, the others
// (all of them with two bytes) field by field.
int LoadThrough(const char* path, cSerialRecord& r, size_t bytes, long& end) {
  const cLoadCheck check;
  FILE* fp = OpenFile(path, "rb");
  if (!fp) return LOAD_MISSING;
  std::vector<char> buffer(bytes);
  if (bytes > 0) setvbuf(fp, buffer.data(), _IOFBF, bytes);
  uint32_t v;
  if (ReadValue(fp, v)) g_dwFileVersion = v;
  r.Load(fp);
  const int whole = check.Whole(fp);
  end = ftell(fp);
  fclose(fp);
  return whole;
}
}  // namespace

TEST_F(RecordTest, ABufferedBodyReadsAsTheGeneralReaderReadsIt) {
  cTestRecord full;
  full.m_bFlag = 1;
  full.m_nShort = -2;
  full.m_aInts[1] = 77;
  full.m_dRate = 0.5;
  full.m_strText = "line\r\ntwo";
  full.m_Items.resize(4);
  full.m_Items[0].m_strName = "一";
  full.m_Items[2].m_strName = std::string(300, 'x');  // longer than the readers' scratch
  full.m_Items[3].m_nValue = 9;
  ASSERT_TRUE(full.SaveFile("both.dat"));
  const Bytes good = testing_util::ReadAll("both.dat");
  g_dwDataVersion = 650;
  ASSERT_TRUE(full.SaveFile("both_old.dat"));
  g_dwDataVersion = kDataVersion;
  std::vector<Bytes> files = {good, testing_util::ReadAll("both_old.dat")};
  // Every cut, and every byte set to 0, 1, 0xFF or one more.
  for (size_t n = 0; n < good.size(); ++n) files.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
  for (size_t i = 4; i < good.size(); ++i)
    for (int kind = 0; kind < 4; ++kind) {
      Bytes b = good;
      b[i] = kind == 0 ? 0 : kind == 1 ? 1 : kind == 2 ? 0xFF : static_cast<uint8_t>(b[i] + 1);
      files.push_back(b);
    }
  // Every file through the usual buffer; the two whole ones also through
  // buffers of 3 to 64 bytes, whose refills cut their bodies at every place:
  // a body the buffer holds only in part is read field by field.
  std::vector<size_t> wholeBuffers = {0};
  for (size_t bytes = 3; bytes <= 64; ++bytes) wholeBuffers.push_back(bytes);
  const std::vector<size_t> usualBuffer = {0};
  for (int strip = 0; strip < 2; ++strip) {
    g_bStripCR = strip;
    for (size_t f = 0; f < files.size(); ++f)
      for (size_t bytes : f < 2 ? wholeBuffers : usualBuffer) {
        SCOPED_TRACE(testing::Message() << "file " << f << ", CRs stripped " << strip << ", buffer " << bytes);
        ASSERT_TRUE(testing_util::WriteAll("both_case.dat", files[f]));
        cTestRecord a, b;
        long endA = 0, endB = 0;
        const unsigned before = LoadFaultCount();
        const int wholeA = LoadThrough("both_case.dat", a, bytes, endA);
        const unsigned faultsA = LoadFaultCount() - before;
        const int wholeB = LoadThrough("both_case.dat", b, 2, endB);
        ASSERT_EQ(wholeA, wholeB);
        ASSERT_EQ(faultsA, LoadFaultCount() - before - faultsA);
        ASSERT_EQ(endA, endB);
        ASSERT_TRUE(cSerialRecord::IsEqual(a, b));
        ASSERT_EQ(a.m_strText, b.m_strText);
        ASSERT_EQ(a.m_strNew, b.m_strNew);
        ASSERT_EQ(a.m_Items.size(), b.m_Items.size());
        for (size_t i = 0; i < a.m_Items.size(); ++i) {
          ASSERT_TRUE(cSerialRecord::IsEqual(a.m_Items[i], b.m_Items[i])) << "item " << i;
          ASSERT_EQ(a.m_Items[i].m_strName, b.m_Items[i].m_strName) << "item " << i;
        }
      }
  }
}

// A stored text ends at its first NUL, whether the file holds the terminator,
// leaves it out or has a NUL before it; a save cuts the string there. Lengths
// on both sides of every width the readers look at a text in.
TEST_F(RecordTest, TextsEndAtTheirFirstNulAtEveryLength) {
  for (size_t len = 1; len <= 20; ++len)
    for (size_t nul = 0; nul <= len; ++nul)  // `len`: no NUL among the bytes
      for (int terminated = 0; terminated < 2; ++terminated) {
        if (len == 1 && !terminated) continue;  // a stored length of 1 is the empty text
        SCOPED_TRACE(testing::Message() << "length " << len << ", NUL at " << nul << ", terminated " << terminated);
        std::string text;
        for (size_t i = 0; i < len; ++i) text.push_back(i == nul ? '\0' : static_cast<char>('a' + i));
        const std::string want = text.substr(0, nul);
        Bytes f;
        testing_util::PutU32(f, kDataVersion);
        testing_util::PutU32(f, 0);
        testing_util::PutU32(f, 1);
        testing_util::PutU32(f, static_cast<uint32_t>(len + static_cast<size_t>(terminated)));
        f.insert(f.end(), text.begin(), text.end());
        if (terminated) f.push_back(0);
        ASSERT_TRUE(testing_util::WriteAll("text.dat", f));
        for (size_t bytes : {size_t{0}, size_t{2}}) {
          cOneString r;
          long end = 0;
          EXPECT_EQ(LoadThrough("text.dat", r, bytes, end), 1) << "buffer " << bytes;
          EXPECT_EQ(r.m_str, want) << "buffer " << bytes;
        }
        cOneString saved;
        saved.m_str = text;
        Bytes body = {0, 0, 0, 0, 1, 0, 0, 0};
        testing_util::PutString(body, want);
        EXPECT_EQ(Body(saved), body);
        EXPECT_EQ(saved.m_str, want);
      }
}

namespace {
// Rows loaded as LoadRecordVector loads them, or each through its own Load.
template <class T>
class cRows : public cSerialRecord {
 public:
  std::vector<T> m_Rows;
  bool m_bOneByOne = false;
  void Load(FILE* fp) override {
    if (!m_bOneByOne) return LoadRecordVector(fp, m_Rows);
    const uint32_t n = ReadCount(fp);
    m_Rows.clear();
    for (uint32_t i = 0; i < n && !AtFileEnd(fp); ++i) {
      m_Rows.emplace_back();
      static_cast<cSerialRecord&>(m_Rows.back()).Load(fp);
    }
  }
  void Save(FILE* fp) override { SaveRecordVector(fp, m_Rows); }
};

template <class T>
void ExpectRowsLoadAsEachAlone(const std::vector<T>& rows, uint32_t version) {
  SCOPED_TRACE(testing::Message() << typeid(T).name() << " of version " << version);
  cRows<T> src;
  src.m_Rows = rows;
  g_dwDataVersion = version;
  ASSERT_TRUE(src.SaveFile("rows.dat"));
  g_dwDataVersion = kDataVersion;
  for (int strip = 0; strip < 2; ++strip) {
    g_bStripCR = strip;
    cRows<T> together, alone;
    alone.m_bOneByOne = true;
    ASSERT_TRUE(together.LoadFile("rows.dat"));
    ASSERT_TRUE(alone.LoadFile("rows.dat"));
    ASSERT_EQ(together.m_Rows.size(), rows.size());
    ASSERT_EQ(alone.m_Rows.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_TRUE(cSerialRecord::IsEqual(together.m_Rows[i], alone.m_Rows[i])) << "row " << i;
      // Left at the current version's table, as a save needs.
      EXPECT_EQ(&together.m_Rows[i].GetFieldList(), &alone.m_Rows[i].GetFieldList()) << "row " << i;
    }
    ASSERT_TRUE(together.SaveFile("together.dat"));
    ASSERT_TRUE(alone.SaveFile("alone.dat"));
    EXPECT_EQ(testing_util::ReadAll("together.dat"), testing_util::ReadAll("alone.dat"));
  }
  g_bStripCR = 0;
}
}  // namespace

// The records of a vector whose class reads only the base body share what
// the first one found; each must still come out as if loaded alone, also
// from an older file and for a class that registers in a base's constructor.
TEST_F(RecordTest, AVectorOfBaseBodiesLoadsAsEachRecordAlone) {
  static_assert(kLoadsBaseBodyOnly<cRaceRecord> && kLoadsBaseBodyOnly<cMoreRecord> &&
                !kLoadsBaseBodyOnly<cTestRecord>);
  std::vector<cRaceRecord> race(3);
  std::vector<cTestItem> items(3);
  std::vector<cMoreRecord> more(3);
  for (int i = 0; i < 3; ++i) {
    race[static_cast<size_t>(i)].m_nA = 10 + i;
    race[static_cast<size_t>(i)].m_nB = static_cast<int16_t>(-i);
    race[static_cast<size_t>(i)].m_str = "r\r\n" + std::to_string(i);
    items[static_cast<size_t>(i)].m_nValue = i;
    items[static_cast<size_t>(i)].m_strName = std::string(static_cast<size_t>(i) * 9, 'n');
    more[static_cast<size_t>(i)].m_nB = 20 + i;
  }
  for (uint32_t version : {650u, kDataVersion}) {
    ExpectRowsLoadAsEachAlone(race, version);
    ExpectRowsLoadAsEachAlone(items, version);
    ExpectRowsLoadAsEachAlone(more, version);
  }
}

TEST_F(RecordTest, DamagedCountsAndLengthsStayWithinTheFile) {
  Bytes f;
  testing_util::PutU32(f, 776);
  testing_util::PutU32(f, 0);           // no plain fields
  testing_util::PutU32(f, 1);           // one string
  testing_util::PutU32(f, 0x7FFFFFF0);  // absurd length
  f.insert(f.end(), {'x', 'y'});
  testing_util::WriteAll("damaged.dat", f);
  cOneString s;
  ASSERT_TRUE(s.LoadFile("damaged.dat"));
  EXPECT_EQ(s.m_str, "xy");

  Bytes g;
  testing_util::PutU32(g, 776);
  for (int i = 0; i < 4; ++i) testing_util::PutU32(g, 0);  // empty record body
  testing_util::PutU32(g, 0xFFFFFFFF);                    // absurd item count
  testing_util::WriteAll("damaged2.dat", g);
  cTestRecord r;
  ASSERT_TRUE(r.LoadFile("damaged2.dat"));
  EXPECT_LE(r.m_Items.size(), 1u);
}

// The base body's extent as a reader that keeps bodies in place finds it:
// counts, plain fields and texts, and nothing of what the record adds.
TEST_F(RecordTest, StoredBaseBytesFindsTheEndOfTheBaseBodyOnly) {
  cTestRecord r;
  r.m_strText = "abc";
  r.m_strNew = "";
  r.m_Items.emplace_back();
  const Bytes body = Body(r);
  const cFieldList* fields = r.StoredFields(kDataVersion);
  ASSERT_NE(fields, nullptr);
  // Counts 4 + 4, fields 1 + 2 + 12 + 8 + 4, "abc" 4 + 4, the empty text 4.
  const size_t base = 47;
  ASSERT_GT(body.size(), base);
  struct cCase {
    const char* what;
    size_t have;
    int changeAt;  // a byte made 9, or -1
    size_t want;
  };
  const cCase cases[] = {
      {"the whole body", body.size(), -1, base},
      {"exactly the base body", base, -1, base},
      {"one byte short", base - 1, -1, 0},
      {"too short for the second count", 20, -1, 0},
      {"another field count", body.size(), 0, 0},
      {"another text count", body.size(), 31, 0},
      {"a text longer than the bytes", base, 35, 0},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(c.have));
    if (c.changeAt >= 0) b[static_cast<size_t>(c.changeAt)] = 9;
    EXPECT_EQ(StoredBaseBytes(reinterpret_cast<const char*>(b.data()), b.size(), *fields), c.want);
  }
}

TEST_F(RecordTest, OpenDataFileNullPathTriesErrAndShortHeaderKeepsVersion) {
  testing_util::WriteAll("err", Bytes{0x07, 0x03, 0, 0});
  FILE* fp = OpenDataFile(nullptr);
  ASSERT_NE(fp, nullptr);
  CloseDataFile(fp);
  EXPECT_EQ(g_dwFileVersion, 775u);
  testing_util::WriteAll("short.dat", Bytes{1, 2});
  fp = OpenDataFile("short.dat");
  ASSERT_NE(fp, nullptr);
  CloseDataFile(fp);
  EXPECT_EQ(g_dwFileVersion, 775u);
  cOneString r;
  EXPECT_EQ(r.LoadFile("no_such_file.dat"), 0);
  EXPECT_EQ(g_dwFileVersion, 775u);
}

TEST_F(RecordTest, LoadNewestFilePicksHighestNumber) {
  std::string dir = testing_util::ScratchDir("newest");
  cOneString a, b;
  a.m_str = "775";
  b.m_str = "776";
  ASSERT_TRUE(a.SaveFile((dir + "\\st.mapq_775").c_str()));
  ASSERT_TRUE(b.SaveFile((dir + "\\st.mapq_776").c_str()));
  std::string found;
  ASSERT_TRUE(FindNewestNumberedFile(found, (dir + "\\st.mapq_775").c_str(), "mapq"));
  EXPECT_EQ(found, dir + "\\st.mapq_776");
  cOneString r;
  ASSERT_TRUE(r.LoadNewestFile((dir + "\\st.mapq").c_str(), "mapq"));
  EXPECT_EQ(r.m_str, "776");
  EXPECT_FALSE(r.LoadNewestFile((dir + "\\none.mapq").c_str(), "mapq"));
}

// A reader that throws (no memory) leaves its file closed: on Windows an
// open file can be neither removed nor replaced, and every later save of it
// would fail.
TEST_F(RecordTest, AReaderThatThrowsLeavesItsFileClosed) {
  struct cThrowing : cOneString {
    void Load(FILE* fp) override {
      cOneString::Load(fp);
      throw std::bad_alloc();
    }
  };
  const std::string dir = testing_util::ScratchDir("throwing_reader");
  const std::string path = dir + "\\held.dat";
  const std::function<void()> reads[] = {
      [&] { ReadDataFile(path.c_str(), [](FILE*) { throw std::bad_alloc(); }); },
      [&] { cThrowing().LoadWholeFile(path.c_str()); },
      [&] { cThrowing().LoadFile(path.c_str()); },
  };
  for (const auto& read : reads) {
    cOneString written;
    ASSERT_EQ(written.SaveFile(path.c_str()), 1);
#ifndef _WIN32
    const auto open = [] {
      return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
    };
    const auto before = open();
#endif
    EXPECT_THROW(read(), std::bad_alloc);
#ifndef _WIN32
    EXPECT_EQ(open(), before);
#endif
    EXPECT_EQ(DeleteFileAt(path.c_str()), 1);
  }
}

TEST(PathTest, ChangeExtensionLooksAtTheFileNameOnly) {
  struct Case {
    const char* path;
    int result;
    const char* out;
  } cases[] = {
      {"data\\mapq\\a.mapq_775", 1, "data\\mapq\\a.mapq"},
      {"data.old\\stage", 0, "data.old\\stage"},
      {"noext", 0, "noext"},
      {"a.b.c", 1, "a.b.mapq"},
  };
  for (const Case& c : cases) {
    char out[kMaxPath];
    EXPECT_EQ(ChangeExtension(out, c.path, "mapq"), c.result) << c.path;
    EXPECT_STREQ(out, c.out);
  }
}
