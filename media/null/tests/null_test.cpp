// The null back end: records sized from their files, recorded calls, fonts
// measuring as the layout code does, sounds and music, fades and device loss.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "media/bgm_base.h"
#include "media/dd_fx_base.h"
#include "media/ds_sound_base.h"
#include "media/font_base.h"
#include "media/null/null_media.h"
#include "foundation/msgbox.h"
#include "foundation/str.h"
#include "tools/testing/damaged_bitmaps.h"
#include "tools/testing/file_bytes.h"

using namespace testing_util;

namespace {

// A bitmap of the given depth (8 bits with a grey colour table whose entry 0
// is magenta); negative heights are stored top-down.
Bytes MakeBmp(int w, int h, int bits) {
  const int rows = h < 0 ? -h : h;
  // Rows are padded to four bytes: 16 pixels at 8 bits give (128 + 31) / 32 * 4 = 16, and 48
  // pixels at 24 bits give 1183 / 32 * 4 = 144.
  const uint32_t stride = (w * bits + 31) / 32 * 4;
  const uint32_t colors = bits == 8 ? 256 : 0;
  // File header, info header and colour table: 54 bytes at 24 bits, 54 + 1024 = 1078 at 8 bits.
  const uint32_t offBits = 14 + 40 + colors * 4;
  Bytes b = {'B', 'M'};
  PutU32(b, offBits + stride * rows);
  PutU32(b, 0);
  PutU32(b, offBits);
  PutU32(b, 40);
  PutU32(b, static_cast<uint32_t>(w));
  // A negative height goes through the cast unchanged as two's complement, which is how the format
  // marks top-down rows.
  PutU32(b, static_cast<uint32_t>(h));
  PutU16(b, 1);
  PutU16(b, static_cast<uint16_t>(bits));
  // Compression, image size, both resolutions and the two colour counts; zero is valid for all of
  // them in an uncompressed bitmap.
  for (int i = 0; i < 6; ++i) PutU32(b, 0);
  for (uint32_t i = 0; i < colors; ++i) PutU32(b, i == 0 ? 0xFF00FFu : i * 0x010101u);
  b.resize(b.size() + stride * rows, 0);
  return b;
}

Bytes MakeWave() {
  Bytes b = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36, plus 8 bytes of samples.
  PutU32(b, 36 + 8);
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
  PutU32(b, 16);
  PutU16(b, 1);      // PCM
  PutU16(b, 1);      // mono
  PutU32(b, 22050);
  PutU32(b, 22050);
  PutU16(b, 1);
  PutU16(b, 8);
  for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
  PutU32(b, 8);
  // 8-bit PCM is unsigned, so 0x80 is the silent middle level.
  b.resize(b.size() + 8, 0x80);
  return b;
}

// One note-less track: the smallest file the MIDI reader takes.
Bytes MakeMidi() {
  // Format 0, one track, 96 ticks per quarter note.
  Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
  // Note 0x3C goes on at once and off after 0x60 = 96 ticks, one quarter note; the closing FF 2F
  // 00 is the end-of-track event.
  Bytes t = {0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00};
  for (char c : std::string("MTrk")) b.push_back(static_cast<uint8_t>(c));
  b.push_back(0);
  b.push_back(0);
  b.push_back(0);
  // The big-endian track length is written as three zeros and one byte, which holds only while the
  // track stays under 256 bytes; it is 12 here.
  b.push_back(static_cast<uint8_t>(t.size()));
  b.insert(b.end(), t.begin(), t.end());
  return b;
}

// Runs each test once per back end on a five-row surface table: two bitmaps that exist, two blank
// surfaces and one file that is missing. The parameter goes straight to DDInit, so tests may
// branch on GetParam() or on DDIsDirect3D() alike.
class NullLayerTest : public ::testing::TestWithParam<int> {
 protected:
  // The info rows must be complete before DDInit, which is handed both tables. The log is global,
  // so it is emptied first and recording starts switched off.
  void SetUp() override {
    dir_ = ScratchDir("null_layer");
    ASSERT_TRUE(WriteAll(dir_ + "/pal.bmp", MakeBmp(16, 24, 8)));
    ASSERT_TRUE(WriteAll(dir_ + "/sheet.bmp", MakeBmp(48, -32, 24)));
    memset(table_, 0, sizeof(table_));
    memset(infos_, 0, sizeof(infos_));
    SetRow(0, "pal.bmp", 0, 0);
    SetRow(1, "sheet.bmp", 0, 0);
    SetRow(2, "E", 960, 256);
    SetRow(3, "missing.bmp", 0, 0);
    infos_[3].bOptional = 1;
    SetRow(4, "E", 64, 64);
    // The only system-memory row; the device loss test relies on it to tell the two back ends
    // apart.
    infos_[4].bSystemMemory = 1;
    g_NullLog.Clear();
    g_NullLog.m_bRecord = 0;
    ASSERT_TRUE(DDInit(GetParam(), nullptr, 640, 480, 32, 0, 1, 1, 60, 0, table_, infos_, kRows));
  }
  void TearDown() override {
    DDEnd();
    g_NullLog.m_bRecord = 0;
    g_NullLog.Clear();
  }

  // The name "E" stands for a blank surface, whose size comes from w and h; for the file rows the
  // sizes stay 0 and must come from the bitmap. Paths are joined with a backslash although the
  // files were written with a slash, so the loads also cover path conversion.
  void SetRow(int row, const char* file, int w, int h) {
    if (strcmp(file, "E") == 0) snprintf(infos_[row].szFileName, 260, "E");
    else snprintf(infos_[row].szFileName, 260, "%s\\%s", dir_.c_str(), file);
    infos_[row].bColorKey = 1;
    infos_[row].nWidth = w;
    infos_[row].nHeight = h;
  }
  bool LoadAll() {
    const int rows[kRows] = {0, 1, 2, 3, 4};
    return LoadSystemBitmaps(table_, rows, kRows);
  }

  static constexpr int kRows = 5;
  std::string dir_;
  DDSURFACEDATA table_[kRows];
  DDSURFACEINFO infos_[kRows];
};

INSTANTIATE_TEST_SUITE_P(BackEnds, NullLayerTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param ? "Direct3D" : "DirectDraw"; });

// Row 1 is stored with height -32 and must come out as 32. Row 3 is absent from the list because
// its file is missing.
TEST_P(NullLayerTest, SurfaceTableTakesItsSizesFromTheFiles) {
  EXPECT_EQ(GetParam() == 1, DDIsDirect3D());
  EXPECT_EQ(GetParam() == 0, DDIsDirectDraw());
  EXPECT_EQ(640, BackBuffer.nWidth);
  ASSERT_TRUE(LoadAll());
  struct {
    int row, w, h;
  } want[] = {{0, 16, 24}, {1, 48, 32}, {2, 960, 256}, {4, 64, 64}};
  for (const auto& c : want) {
    const DDSURFACEDATA& sd = table_[c.row];
    EXPECT_TRUE(GetParam() ? sd.lpDT != nullptr : sd.lpDD != nullptr) << c.row;
    EXPECT_EQ(c.w, sd.nWidth) << c.row;
    EXPECT_EQ(c.h, sd.nHeight) << c.row;
    EXPECT_EQ(0, sd.bLost) << c.row;
  }
  EXPECT_EQ(1, table_[4].bSystemMemory);
  // An optional missing file leaves a record without a picture; a required one fails the load.
  EXPECT_EQ(0, table_[3].nWidth);
  // Drawing from a record without a picture must fail quietly with 0.
  EXPECT_EQ(0, DDBlt(&BackBuffer, 0, 0, 8, 8, &table_[3], 0, 0, 0));
  EXPECT_EQ(8, DDCreateSurfaceFromFile(&table_[3], infos_[3].szFileName, 1, 32, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_FALSE(DDCheckSurfaceResult(8));
  // The same missing file now has to fail the whole load.
  infos_[3].bOptional = 0;
  EXPECT_FALSE(LoadAll());

  // Records in containers: a list insert at a position, a removal.
  cSurfaceList list;
  cSurfaceInfoList listInfos;
  ASSERT_TRUE(DDAddSurfaceToList(list, listInfos, 10, 10, 1, 0, 0, 0));
  // Position 0 puts the 20x20 record ahead of the 10x10 one, which the next check reads back.
  ASSERT_TRUE(DDInsertSurface(list, listInfos, 0, 20, 20, 1, 0, 0, 0));
  EXPECT_EQ(20, list.front().nWidth);
  // A removal must shrink both lists together; a record that belongs to another container is
  // refused with 0.
  EXPECT_EQ(1, DDRemoveSurface(list, listInfos, &list.front()));
  EXPECT_EQ(1u, listInfos.size());
  EXPECT_EQ(0, DDRemoveSurface(list, listInfos, &table_[0]));
  DDReleaseSurfaceList(list);

  // Starts at -1 because Direct3D returns 1 without writing to it; only DirectDraw compares 48x32
  // with the 40x40 limit.
  int exceeds = -1;
  EXPECT_EQ(1, DDBitmapExceeds(&exceeds, infos_[1].szFileName, 40, 40));
  if (DDIsDirectDraw()) {
    EXPECT_EQ(1, exceeds);
    EXPECT_EQ(0, DDBitmapExceeds(&exceeds, infos_[3].szFileName, 40, 40));
  }
}

static std::vector<std::string> s_Boxes;
// Stands in for the message box: it keeps the text and answers 1, so no dialog can block the run.
// The list is global, and users clear it before each load they check.
static int RecordBox(const char* text, const char*, unsigned int) {
  s_Boxes.push_back(text);
  return 1;
}

// A picture cut short, or whose header promises more than the file holds, is
// refused by every loader and named in the damaged-file box, required or not.
TEST_P(NullLayerTest, DamagedPicturesAreRefusedByName) {
  const MessageBoxFn keep = GetMessageBoxHandler();
  SetMessageBoxHandler(RecordBox);
  for (const DAMAGEDBITMAP& d : DamagedTestBitmaps()) {
    const std::string file = dir_ + "\\damaged.bmp";
    ASSERT_TRUE(WriteAll(dir_ + "/damaged.bmp", d.Bytes));
    SCOPED_TRACE(d.strName);
    // Each attempt is followed by a release, since a refused load on Direct3D still leaves a
    // DTDATA in the record.
    DDSURFACEDATA sd = {};
    EXPECT_EQ(8, DDCreateSurfaceFromFile(&sd, file.c_str(), 1, 32, 0, 0, 0, 0, 0, 0, 0));
    DDReleaseSurface(&sd);
    EXPECT_EQ(8, DDCreateSurfaceFromFile(&sd, file.c_str(), 1, 32, 0, 0, 1, 0, 0, 0, 0)) << "alias";
    DDReleaseSurface(&sd);
    DDPALENTRY palette[256];
    EXPECT_FALSE(DDLoadPaletteFromFile(palette, file.c_str(), 1));
    EXPECT_EQ(0, DDSetTransmit(file.c_str()));
    int exceeds = -1;
    if (DDIsDirectDraw()) {
      EXPECT_EQ(0, DDBitmapExceeds(&exceeds, file.c_str(), 40, 40));
    }

    // The path is built with the same backslash join as in SetRow, so the expected text matches
    // the box character for character.
    const std::string box = FormatString(kDamagedFileGameText, file.c_str());
    for (int optional : {0, 1}) {
      SetRow(3, "damaged.bmp", 0, 0);
      infos_[3].bOptional = optional;
      s_Boxes.clear();
      // Being optional changes only the result of the load; the box is expected either way.
      EXPECT_EQ(optional == 1, LoadAll());
      // Comparing the whole list also catches a second box for the same file.
      EXPECT_EQ(std::vector<std::string>{box}, s_Boxes);
    }
  }
  SetMessageBoxHandler(keep);
}

TEST_P(NullLayerTest, CallsAreCountedAndRecordedWhenAsked) {
  ASSERT_TRUE(LoadAll());
  DDBlt(&BackBuffer, 1, 2, 3, 4, &table_[1], 5, 6, 1);
  // Counting goes on with recording off; only the list of calls stays empty.
  EXPECT_EQ(1, g_NullLog.Count(NULLCALL_BLIT));
  EXPECT_TRUE(g_NullLog.m_Calls.empty());

  g_NullLog.m_bRecord = 1;
  EXPECT_EQ(1, DDBltEx(&BackBuffer, 10, 20, 64, 48, &table_[1], 0, 0, 32, 24, 1));
  // x = 700 lies beyond the 640-pixel back buffer.
  EXPECT_EQ(0, DDBlt(&BackBuffer, 700, 0, 16, 16, &table_[1], 0, 0, 0));  // clipped away, still recorded
  DDFillRect(&table_[2], 0, 0, 8, 8, 240);
  DDBltWave(&BackBuffer, 0, 0, 48, 32, 3, 2.5, 90, 1, &table_[1], 0, 0, 1, 0);
  DDDrawNumber(&BackBuffer, 0, 0, 8, 16, &table_[1], 0, 0, 1, -5, 3, 0);
  ASSERT_EQ(5u, g_NullLog.m_Calls.size());
  const NULLCALL& c = g_NullLog.m_Calls[0];
  EXPECT_STREQ("DDBltEx", c.lpszFunc);
  EXPECT_EQ(&BackBuffer, c.lpDst);
  EXPECT_EQ(&table_[1], c.lpSrc);
  EXPECT_EQ((std::vector<int>{10, 20, 64, 48, 0, 0, 32, 24}),
            (std::vector<int>{c.x, c.y, c.w, c.h, c.sx, c.sy, c.sw, c.sh}));
  EXPECT_EQ(1u, c.dwValue);
  EXPECT_EQ(240u, g_NullLog.Calls("DDFillRect").at(0).dwValue);
  EXPECT_EQ(1u, g_NullLog.Calls("DDBltWave").size());
  // The value passed was -5; the recorded text is expected to be "0".
  EXPECT_EQ("0", g_NullLog.Calls("DDDrawNumber").at(0).strText);
  // Three blits although only two are in the recorded list: the counter still includes the DDBlt
  // made before recording was switched on.
  EXPECT_EQ(3, g_NullLog.Count(NULLCALL_BLIT));
  EXPECT_EQ(2, g_NullLog.Count(NULLCALL_EFFECT));

  // Per-pixel effects fail like a failed lock when a record has no surface.
  DDSURFACEDATA empty = {};
  EXPECT_TRUE(DDBltMosaic(&BackBuffer, 0, 0, 8, 8, 2, &table_[1], 0, 0, 0));
  EXPECT_FALSE(DDBltMosaic(&BackBuffer, 0, 0, 8, 8, 2, &empty, 0, 0, 0));
}

TEST_P(NullLayerTest, FadesTakeTheRealNumberOfSteps) {
  // 90 degrees at 30 per step: three steps down, then the completing call.
  for (int round = 0; round < 2; ++round) {
    // Starts at 1 because the call that returns true ends the loop without being counted in it.
    int calls = 1;
    while (!DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, 30.0, g_LoadedPalette, false)) ++calls;
    EXPECT_EQ(4, calls);
  }
  int calls = 1;
  while (!DDFadeIn(g_ScreenPalette, 0, 255, 0, 0, 0, 45.0, g_LoadedPalette, false)) ++calls;
  // 90 degrees at 45 per step: two steps, then the completing call.
  EXPECT_EQ(3, calls);
}

TEST_P(NullLayerTest, ADeviceLossMarksBlankRecordsForRedrawing) {
  ASSERT_TRUE(LoadAll());
  cSurfaceVector extra;
  cSurfaceInfoVector extraInfos;
  // Enough records that the vector moves: the loss must still find them.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(DDAddSurface(extra, extraInfos, 32, 32, 1, 0, 0, 0));
  NullLoseDevice();
  if (DDIsDirect3D()) {
    // While the device is lost the flip reports 0; one restore brings it back, and a further
    // restore finds no work and returns 0.
    EXPECT_EQ(0, DDFlip(60, 0, nullptr));
    EXPECT_EQ(1, DDRestoreSurface());
    EXPECT_EQ(1, DDFlip(60, 0, nullptr));
    EXPECT_EQ(0, DDRestoreSurface());  // nothing to reset
    // On Direct3D blank records are marked wherever they live, in system memory or outside the
    // table, which works only if the list followed the vector as it grew.
    EXPECT_EQ(1, extra.back().bLost);
    EXPECT_EQ(1, table_[4].bLost);
  } else {
    EXPECT_TRUE(DDRestore());
    EXPECT_EQ(0, extra.back().bLost);  // outside the surface table
    EXPECT_EQ(0, table_[4].bLost);     // system memory keeps its pixels
  }
  // Row 2 is blank, so its contents are gone on both back ends. Row 1 came from a file and must be
  // neither marked nor resized.
  EXPECT_EQ(1, table_[2].bLost);
  EXPECT_EQ(0, table_[1].bLost);
  EXPECT_EQ(48, table_[1].nWidth);
  // The list holds plain addresses into this vector, and TearDown runs after the vector is
  // destroyed, so the records have to be released here.
  DDReleaseSurfaceVector(extra);
}

TEST_P(NullLayerTest, FontsMeasureAsTheLayoutAndRecordTheirText) {
  ASSERT_TRUE(LoadAll());
  FONTINFO info[kFontCount];
  SetDefaultFontInfo(info);
  // Window picture 1 selects row 1 of the surface table, which the pointer check below confirms.
  info[1].nWindowPic = 1;
  info[1].nSymbolPic = -1;
  ASSERT_EQ(1, CreateFonts(g_Fonts, info, kFontCount));
  cFont& font = g_Fonts[1];
  EXPECT_EQ(&table_[1], font.m_lpWindowSD);

  const char* text = "AB\n全角";
  int w = 0, h = 0, lw = 0, lh = 0;
  font.Measure(text, &w, &h);
  // The same text goes through the layout code's own measuring, so the test compares the two
  // results and needs no fixed pixel numbers.
  MeasureFixedText(text, info[1].nPitch, info[1].nLineHeight, &lw, &lh);
  EXPECT_EQ(lw, w);
  EXPECT_EQ(lh, h);

  g_NullLog.m_bRecord = 1;
  font.DrawInWindow(&BackBuffer, 100, 50, 0, 0, text, 4);
  const std::vector<NULLCALL> drawn = g_NullLog.Calls("cFont::Draw");
  ASSERT_EQ(1u, drawn.size());
  EXPECT_EQ(text, drawn[0].strText);
  // Window x of 100 plus the margin of 4; the window itself is 4 wider than the text and exactly
  // as high.
  EXPECT_EQ(104, drawn[0].x);
  EXPECT_EQ(1u, drawn[0].dwValue);  // the second font created
  const std::vector<NULLCALL> window = g_NullLog.Calls("DDBlt");
  ASSERT_EQ(1u, window.size());
  EXPECT_EQ(lw + 4, window[0].w);
  EXPECT_EQ(lh, window[0].h);
  EXPECT_EQ(4u, g_NullLog.Calls("DDFillRect").size());  // the frame

  // A proportional font: half-width characters half the height wide.
  FONTINFO prop = info[0];
  prop.nPitch = 0;
  prop.nWidth = 0;
  prop.nHeight = 12;
  prop.nLineHeight = 14;
  cFont p;
  p.Create(&prop, nullptr, nullptr);
  p.Measure("ab\n全", &w, &h);
  // "ab" is two characters of 12 / 2 = 6, so 12 wide; two lines of 14 make the 28.
  EXPECT_EQ(12, w);
  EXPECT_EQ(28, h);
  // g_Fonts is global and font 1 points into this fixture's table, so the fonts are released
  // before the table goes away.
  for (cFont& f : g_Fonts) f.Release();
}

// Follows one sound with two buffers and one whose file is missing through loading, playing,
// volume changes and shutdown.
TEST(NullSound, PlaysAreRecordedWithTheBufferThatPlays) {
  const std::string dir = ScratchDir("null_sound");
  ASSERT_TRUE(WriteAll(dir + "/se.wav", MakeWave()));
  cSoundInfoVector infos(2);
  snprintf(infos[0].szFile, 260, "%s\\se.wav", dir.c_str());
  infos[0].nBuffers = 2;
  snprintf(infos[1].szFile, 260, "%s\\gone.wav", dir.c_str());
  infos[1].nBuffers = 1;
  cSoundVector sounds;
  g_NullLog.Clear();
  g_NullLog.m_bRecord = 1;
  ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  DS_SetSoundList(&sounds, &infos, -300);
  ASSERT_EQ(2u, sounds.size());
  EXPECT_EQ(2, sounds[0].nBuffers);
  // A failed load leaves the entry zeroed but in place, so later sounds keep their table index.
  EXPECT_EQ(nullptr, sounds[1].lplpBuffer);

  DS_Play(&sounds[0], 0);
  DS_Play(&sounds[0], 0);
  DS_Play(&sounds[0], 0);
  DS_Play(&sounds[1], 0);
  // Two directions make two plays of sound 0, which brings the total to six.
  PlayCursorSe(DIR_LEFT | DIR_UP, 3, 0);
  const std::vector<NULLCALL> plays = g_NullLog.Calls("DS_Play");
  ASSERT_EQ(6u, plays.size());
  // Three plays use buffers 0, 1, 0 and leave buffer 1 next. The unloaded sound gives -1 and moves
  // nothing, so the two cursor plays continue with 1 and 0.
  const int buffers[] = {0, 1, 0, -1, 1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(buffers[i], plays[i].y) << i;
  // A silent play still records which table entry was asked for.
  EXPECT_EQ(1, plays[3].x);
  EXPECT_EQ(infos[0].szFile, plays[0].strText);

  EXPECT_EQ(-300, DS_GetVolume(&sounds[0], 1));
  // -20000 is clamped to the minimum of -10000, and the relative +1000 then starts from that
  // stored value, giving -9000.
  EXPECT_EQ(-10000, DS_SetVolume(&sounds[0], 1, -20000, 0));
  EXPECT_EQ(-9000, DS_SetVolume(&sounds[0], 1, 1000, 1));
  // Buffer 2 is past the end of a two-buffer sound, so the call changes nothing and returns 0.
  EXPECT_EQ(0, DS_SetVolume(&sounds[0], 2, 0, 0));
  // Releases the buffers through the registered list, so sounds and infos must still be alive at
  // this point.
  DS_UnInit();
  EXPECT_EQ(nullptr, sounds[0].lplpBuffer);
  g_NullLog.m_bRecord = 0;
  g_NullLog.Clear();
}

TEST(NullMusic, SlotsPlayAsTheRealManagerDecides) {
  const std::string dir = ScratchDir("null_music");
  // Only the first four bytes are compared by the player, so this stub is enough to count as an
  // Ogg stream.
  ASSERT_TRUE(WriteAll(dir + "/a.ogg", Bytes{'O', 'g', 'g', 'S', 0, 2}));
  ASSERT_TRUE(WriteAll(dir + "/b.mid", MakeMidi()));
  // Right extension, wrong contents: this slot can be set but must fail when played.
  ASSERT_TRUE(WriteAll(dir + "/c.ogg", Bytes{'n', 'o', 'p', 'e'}));
  static char ogg[3][kOggNameSize];
  static char midi[3][kMidiNameSize];
  cBgm bgm;
  EXPECT_EQ(0, bgm.Play(0, 0, 1, 0, 0));  // not initialised: nothing
  ASSERT_EQ(1, bgm.Init(1, ogg, midi, 3));
  EXPECT_EQ(1, bgm.SetFile(0, (dir + "\\a.ogg").c_str()));
  EXPECT_EQ(1, bgm.SetFile(1, (dir + "\\b.mid").c_str()));
  EXPECT_EQ(1, bgm.SetFile(2, (dir + "\\c.ogg").c_str()));
  // The counts of started music below are totals since this point.
  g_NullLog.Clear();

  EXPECT_EQ(1, bgm.Play(0, 0, 1, 0, 0));
  EXPECT_EQ(1, g_NullMusic.nKind);
  EXPECT_EQ(1, g_NullMusic.bLoop);
  // A repeated request returns success but adds no music call, so the count stays at 1 until the
  // last argument forces a restart.
  EXPECT_EQ(1, bgm.Play(0, 0, 1, 0, 0));  // already playing: not started again
  EXPECT_EQ(1, g_NullLog.Count(NULLCALL_MUSIC));
  EXPECT_EQ(1, bgm.Play(0, 0, 1, 0, 1));  // forced
  EXPECT_EQ(2, g_NullLog.Count(NULLCALL_MUSIC));

  // Moving from the Ogg slot to the MIDI slot must replace the shared g_NullMusic entry, so its
  // kind goes from 1 to 2.
  EXPECT_EQ(1, bgm.Play(0, 1, 0, 0, 0));
  EXPECT_EQ(2, g_NullMusic.nKind);
  EXPECT_EQ(dir + "\\b.mid", g_NullMusic.strFile);
  // The failed start also ends the MIDI that was playing, which leaves kind 0.
  EXPECT_EQ(0, bgm.Play(0, 2, 0, 0, 0));  // not an Ogg stream: fails and stops
  EXPECT_EQ(0, g_NullMusic.nKind);
  bgm.UnInit();
}

}  // namespace
