/*
 * Takes a display snapshot through its packed form and back, then does the same for the kept file,
 * which puts a name before trusting the bytes. One sample with a filled and an empty device feeds
 * the tests, and a field by field comparison judges what returns. The refusal tests damage good
 * bytes one way at a time and look at the target afterwards. The last tests cover saving over an
 * unread file and turning the DDI text into a number, with 99999 for text that gives none.
 */
#include "foundation/dxdiag_snapshot.h"

#include <gtest/gtest.h>

#include "tools/testing/file_bytes.h"
#include "tools/testing/unread_file_cases.h"

namespace {

// The two acceleration flags differ and the filled texts are all distinct, so fields swapped in
// packing would fail the comparison. The second device keeps its defaults, which makes the round
// trip carry empty texts too.
DxDiagSnapshot TwoDevices() {
  DxDiagSnapshot snap;
  snap.bSystemInfo = 1;
  snap.strDirectXVersion = "DirectX 9.0c (4.09.0000.0904)";
  snap.bDisplayDevices = 1;
  DxDiagDevice first;
  first.bRead = 1;
  first.strName = "0";
  first.strChipType = "GeForce";
  first.strDisplayMemory = "1024.0 MB";
  first.strDDIVersion = "9 (or higher)";
  first.bDDAcceleration = 1;
  first.b3DAcceleration = 0;
  DxDiagDevice unread;  // the provider gave only its header
  snap.Devices = {first, unread};
  return snap;
}

bool Same(const DxDiagSnapshot& a, const DxDiagSnapshot& b) {
  if (a.bSystemInfo != b.bSystemInfo || a.strDirectXVersion != b.strDirectXVersion ||
      a.bDisplayDevices != b.bDisplayDevices || a.Devices.size() != b.Devices.size())
    return false;
  // The sizes were found equal above, so the index is in range for both lists.
  for (size_t i = 0; i < a.Devices.size(); ++i) {
    const DxDiagDevice &x = a.Devices[i], &y = b.Devices[i];
    if (x.bRead != y.bRead || x.strName != y.strName || x.strChipType != y.strChipType ||
        x.strDisplayMemory != y.strDisplayMemory || x.strDDIVersion != y.strDDIVersion ||
        x.bDDAcceleration != y.bDDAcceleration || x.b3DAcceleration != y.b3DAcceleration || x.bAGP != y.bAGP)
      return false;
  }
  return true;
}

TEST(DxDiagSnapshotTest, PacksAndUnpacksWhole) {
  const DxDiagSnapshot snap = TwoDevices();
  const std::string packed = PackDxDiagSnapshot(snap);
  DxDiagSnapshot back;
  ASSERT_TRUE(UnpackDxDiagSnapshot(packed.data(), packed.size(), &back));
  EXPECT_TRUE(Same(snap, back));
  // The 9 is read from "9 (or higher)", the DDI text of the device named "0".
  EXPECT_EQ(9, SnapshotDDIVersion(back));
  // No device "0", or one without a DDI text: nothing to refuse Direct3D for.
  back.Devices[0].strDDIVersion.clear();
  EXPECT_EQ(99999, SnapshotDDIVersion(back));
  // Renaming the device leaves none called "0", so its readable "8" must not be used.
  back.Devices[0].strName = "1";
  back.Devices[0].strDDIVersion = "8";
  EXPECT_EQ(99999, SnapshotDDIVersion(back));
}

// Anything but one whole snapshot leaves the target as it was.
TEST(DxDiagSnapshotTest, RefusesDamagedBytes) {
  const std::string packed = PackDxDiagSnapshot(TwoDevices());
  std::vector<std::string> damaged;
  // Every proper prefix goes in, from no bytes at all to all but the last one.
  for (size_t n = 0; n < packed.size(); ++n) damaged.push_back(packed.substr(0, n));
  damaged.push_back(packed + "x");
  std::string mark = packed;
  mark[3] = '2';
  damaged.push_back(mark);
  std::string flag = packed;
  flag[4] = 2;  // bSystemInfo
  damaged.push_back(flag);
  std::string count = packed;
  // Skips the four-byte mark, the bSystemInfo flag, the text length, the 29 characters of the text
  // and the bDisplayDevices flag: 4 + 4 + 4 + 29 + 4 = 45.
  const size_t at = 4 + 4 + 4 + TwoDevices().strDirectXVersion.size() + 4;  // the device count
  // With the low byte stored first, the count of 2 becomes 0x7F000002, far more devices than the
  // bytes could hold.
  count[at + 3] = 0x7F;
  damaged.push_back(count);
  std::string text = packed;
  text[8 + 3] = 0x7F;  // the DirectX text's length
  damaged.push_back(text);
  for (const std::string& bytes : damaged) {
    DxDiagSnapshot target;
    // A preset text shows whether a refused unpack had already begun to fill the target.
    target.strDirectXVersion = "untouched";
    EXPECT_FALSE(UnpackDxDiagSnapshot(bytes.data(), bytes.size(), &target)) << bytes.size();
    EXPECT_EQ("untouched", target.strDirectXVersion);
  }
  DxDiagSnapshot target;
  EXPECT_FALSE(UnpackDxDiagSnapshot(nullptr, 0, &target));
}

// The kept file holds for its own driver and system only.
TEST(DxDiagSnapshotTest, KeptFileIsTakenForItsNameOnly) {
  const std::string kept = PackKeptDisplay("GeForce|nv.dll|8.1", TwoDevices());
  DxDiagSnapshot back;
  ASSERT_TRUE(UnpackKeptDisplay(kept.data(), kept.size(), "GeForce|nv.dll|8.1", &back));
  EXPECT_TRUE(Same(TwoDevices(), back));
  // The near misses are another last character, a name cut short, an empty one and one with a
  // character too many, so a comparison of prefixes alone would not pass.
  for (const char* other : {"GeForce|nv.dll|8.2", "GeForce|nv.dll|8.", "", "GeForce|nv.dll|8.1x"}) {
    DxDiagSnapshot target;
    EXPECT_FALSE(UnpackKeptDisplay(kept.data(), kept.size(), other, &target)) << other;
    EXPECT_TRUE(target.Devices.empty());
  }
  // Here the name is right, so only the missing bytes can be the cause of the refusal.
  for (size_t n = 0; n < kept.size(); ++n) EXPECT_FALSE(UnpackKeptDisplay(kept.data(), n, "GeForce|nv.dll|8.1", &back));
}

// The kept display facts of the player's folder that are there but could
// not be read: asked of the system again, and not written over the file,
// which may be read next time.
TEST(DxDiagSnapshotTest, AKeptFileThatCouldNotBeReadIsNotWrittenOver) {
  testing_util::cScratchWork work("kept_display_unread", {});
  const std::string path = "Display.dat";
  DxDiagSnapshot read;
  // The steps share one snapshot by reference: one clears it, the next reads the file into it, and
  // another expects it still empty. They must therefore all work on the same object.
  unread_file_cases::cUnreadCase row = {
      "display facts, kept after the provider was asked", path,
      [&path] { ASSERT_EQ(SaveKeptDisplay(path.c_str(), "GeForce|nv.dll|8.1", TwoDevices()), 1); },
      [&read] { read = DxDiagSnapshot(); },
      [&read, &path] { return ReadKeptDisplayFile(path.c_str(), "GeForce|nv.dll|8.1", &read); },
      [&read] { return read.Devices.empty() && !read.bSystemInfo; },
      [&path] {
        DxDiagSnapshot asked = TwoDevices();
        // A version text unlike the first save's makes the two files differ, so writing over the
        // kept one would show.
        asked.strDirectXVersion = "DirectX 9.0c (asked again)";
        SaveKeptDisplay(path.c_str(), "GeForce|nv.dll|8.1", asked);
      }};
  unread_file_cases::RunUnreadCase(row);
}

TEST(DxDiagSnapshotTest, DDIVersionIsTheLeadingNumber) {
  const struct {
    const char* lpszText;
    int nWant;
  } kCases[] = {{"9 (or higher)", 9}, {"11", 11}, {"", 99999}, {"abc", 99999}, {"0", 99999},
                {nullptr, 99999},     {"1234567", 99999}};
  for (const auto& c : kCases) EXPECT_EQ(c.nWant, ParseDDIVersion(c.lpszText)) << (c.lpszText ? c.lpszText : "null");
}

}  // namespace
