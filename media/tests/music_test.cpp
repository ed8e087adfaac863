// Music under Wine: our Vox.dll playing Ogg files made by the build (sox and
// oggenc), the music manager's slots, and the MIDI stream player.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/msgbox.h"
#include "media/bgm.h"
#include "media/tests/sound_fixtures.h"
#include "tools/testing/vox_watch.h"

using namespace sound_fixture;

namespace {

const char* const kShortOgg = "sound_fixtures\\tone_short.ogg";  // 0.3 s

template <class F>
bool WaitFor(F cond, int ms) {
  for (int t = 0; t < ms; t += 10) {
    if (cond()) return true;
    Sleep(10);
  }
  return cond();
}

struct VoxLib {
  HMODULE h = LoadLibraryA("Vox.dll");
  LPCREATEVOX create = h ? reinterpret_cast<LPCREATEVOX>(GetProcAddress(h, "CreateVox")) : nullptr;
  ~VoxLib() {
    if (h) FreeLibrary(h);
  }
};

// Between two presses of a preview the program allocates and frees as it
// likes, so memory that a failed open gave back is soon written over: blocks
// of the sizes of small system objects, filled with what no pointer holds.
void ChurnHeap() {
  std::vector<void*> blocks;
  for (SIZE_T size = 16; size <= 512; size += 16) {
    for (int i = 0; i < 8; ++i) {
      void* b = HeapAlloc(GetProcessHeap(), 0, size);
      if (!b) continue;
      memset(b, 0xFF, size);
      blocks.push_back(b);
    }
  }
  for (void* b : blocks) HeapFree(GetProcessHeap(), 0, b);
}

// One quarter note, format 0.
const Bytes kOneNote = {0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};

std::string g_strBox;
int CaptureBox(const char* text, const char*, unsigned) {
  g_strBox = text;
  return IDOK;
}

}  // namespace

namespace {
// Players that count themselves: what the manager creates and destroys.
class cCountedPlayer final : public IVoxPlayer {
 public:
  static inline int s_nLive = 0;
  cCountedPlayer() { ++s_nLive; }
  int32_t VOXAPI Open(const char*) override { return 0; }
  void VOXAPI Play() override {}
  void VOXAPI Stop() override {}
  void VOXAPI Reset() override {}
  void VOXAPI SetLoop(int32_t) override {}
  int32_t VOXAPI IsPlaying() override { return 0; }
  int32_t VOXAPI GetLoopsDone() override { return 0; }
  uint32_t VOXAPI GetFramesWritten() override { return 0; }
  void VOXAPI SetVolume(int32_t) override {}
  void VOXAPI Destroy() override {
    --s_nLive;
    delete this;
  }
};
IVoxPlayer* VOXAPI CreateCountedPlayer() { return new cCountedPlayer(); }
}  // namespace

// Each player holds a thread and a sound buffer: a new channel count destroys
// the players of the old one.
TEST(VoxTest, NewChannelCountsDestroyTheOldPlayers) {
  cVox vox;
  vox.m_lpCreateVox = CreateCountedPlayer;
  ASSERT_EQ(vox.SetChannels(3), 1);
  EXPECT_EQ(cCountedPlayer::s_nLive, 3);
  ASSERT_EQ(vox.SetChannels(1), 1);
  EXPECT_EQ(cCountedPlayer::s_nLive, 1);
  EXPECT_EQ(vox.m_nChannels, 1);
  ASSERT_EQ(vox.SetChannels(0), 1);
  EXPECT_EQ(cCountedPlayer::s_nLive, 0);
  EXPECT_EQ(vox.Player(0), nullptr);
}

TEST(VoxTest, OpensPlaysLoopsAndStops) {
  ASSERT_EQ(GetFileAttributesA(kShortOgg) == INVALID_FILE_ATTRIBUTES, false)
      << kShortOgg << " is missing: the build makes it with sox and oggenc";
  VoxLib lib;
  ASSERT_NE(lib.create, nullptr) << "Vox.dll or its entry CreateVox not found";
  IVoxPlayer* p = lib.create();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Open("sound_fixtures\\none.ogg") & 0xFF, 0);
  EXPECT_EQ(p->Open("sound_fixtures\\tone_short.wav") & 0xFF, 0);  // not Ogg
  ASSERT_NE(p->Open(kShortOgg) & 0xFF, 0) << "DirectSound or the decoder failed";
  p->SetLoop(kVoxLoopForever);
  p->Play();
  EXPECT_TRUE(p->IsPlaying());
  // The first second is decoded at once; later loops need the device to play.
  EXPECT_TRUE(WaitFor([&] { return p->GetLoopsDone() >= 6; }, 5000)) << p->GetLoopsDone();
  EXPECT_TRUE(p->IsPlaying());
  p->Stop();
  EXPECT_FALSE(p->IsPlaying());
  uint32_t frames = p->GetFramesWritten();
  Sleep(100);
  EXPECT_EQ(p->GetFramesWritten(), frames);  // nothing decoded after the stop

  // Played once, the piece ends by itself after its 6615 frames.
  p->Reset();
  ASSERT_NE(p->Open(kShortOgg) & 0xFF, 0);
  p->SetLoop(0);
  p->Play();
  EXPECT_TRUE(WaitFor([&] { return !p->IsPlaying(); }, 4000)) << "a piece without loop never ended";
  EXPECT_EQ(p->GetLoopsDone(), 0);
  EXPECT_EQ(p->GetFramesWritten(), 6615u);
  p->Destroy();
}

class BgmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    memset(m_Ogg, 0, sizeof(m_Ogg));
    memset(m_Mid, 0, sizeof(m_Mid));
    SetMessageBoxHandler(CaptureBox);
    g_strBox.clear();
    ASSERT_EQ(m_Bgm.Init(1, m_Ogg, m_Mid, 3), 1) << g_strBox;
  }
  void TearDown() override {
    m_Bgm.UnInit();
    SetMessageBoxHandler(nullptr);
  }
  char m_Ogg[3][kOggNameSize];
  char m_Mid[3][kMidiNameSize];
  cBgm m_Bgm;
};

TEST_F(BgmTest, SetFileChoosesThePlayerByExtension) {
  struct Case {
    const char* path;
    int result, type;
    const char* ogg;
    const char* mid;
  };
  // Each case starts from the names the case before left in slot 0.
  const Case cases[] = {
      {"bgm\\Title.ogg", 1, 1, "bgm\\Title.ogg", ""},
      {"bgm\\Title.MID", 1, 2, "bgm\\Title.ogg", "bgm\\Title.mid"},
      {"bgm\\a.OGG", 1, 1, "bgm\\a.OGG", "bgm\\Title.mid"},
      {"bgm\\Jump.wav", 0, 0, "bgm\\Jump.wav", "bgm\\Jump.wav"},
      {"bgm.d\\noext", 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m_Bgm.SetFile(0, c.path), c.result) << c.path;
    EXPECT_EQ(m_Bgm.m_SlotType[0], c.type) << c.path;
    EXPECT_STREQ(m_Ogg[0], c.ogg) << c.path;
    EXPECT_STREQ(m_Mid[0], c.mid) << c.path;
  }
}

TEST_F(BgmTest, OggSlotsPlayOnceUnlessForcedAndFailuresReset) {
  testing_util::cVoxWatch watch(m_Bgm.m_Vox, 0);
  IVoxPlayer* p = watch.Player();
  ASSERT_NE(p, nullptr);
  m_Bgm.SetFile(0, kShortOgg);
  ASSERT_EQ(m_Bgm.Play(0, 0, 1, 0, 1), 1);
  EXPECT_EQ(m_Bgm.m_ChannelState[0], 1);
  EXPECT_EQ(m_Bgm.m_Vox.m_nPlaying, 0);
  const uint32_t frames = p->GetFramesWritten();
  EXPECT_GT(frames, 0u);
  EXPECT_EQ(m_Bgm.Play(0, 0, 1, 0, 0), 1);  // same slot: left playing
  EXPECT_GE(p->GetFramesWritten(), frames);
  EXPECT_EQ(watch.m_FramesAtPlay, std::vector<uint32_t>{0});
  EXPECT_EQ(m_Bgm.Play(0, 0, 1, 0, 1), 1);  // forced: restarted
  EXPECT_EQ(watch.m_FramesAtPlay, (std::vector<uint32_t>{0, 0}));
  EXPECT_TRUE(p->IsPlaying());

  // A wave file: Ogg cannot open it and the MIDI list refuses the extension.
  m_Bgm.SetFile(1, "sound_fixtures\\tone_short.wav");
  EXPECT_EQ(m_Bgm.Play(0, 1, 1, 0, 0), 0);
  EXPECT_EQ(m_Bgm.m_nCurSlot, -1);
  EXPECT_EQ(m_Bgm.m_ChannelState[0], 0);
  EXPECT_FALSE(p->IsPlaying());
  m_Bgm.Stop();
  m_Bgm.UnInit();
  EXPECT_EQ(m_Bgm.Play(0, 0, 1, 0, 1), 0);  // uninitialised: nothing
}

TEST_F(BgmTest, MalformedMidiIsRefusedWithItsText) {
  std::string dir = testing_util::ScratchDir("bgm_midi");
  std::string path = dir + "\\bad.mid";
  Bytes track = {0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00};
  testing_util::WriteAll(path, MakeMidi(2, {track}));
  ReportCapture report(dir + "\\report.txt");
  m_Bgm.SetFile(2, path.c_str());
  EXPECT_EQ(m_Bgm.Play(0, 2, 1, 0, 1), 0);
  EXPECT_EQ(report.Text(), "Midi " + path + " Init 対応フォーマットが2でない\n");
  EXPECT_EQ(m_Bgm.m_nCurSlot, -1);
}

// The previews play whatever the author names, one piece over another and
// again after a file that could not be played: every kind in every order.
TEST_F(BgmTest, EveryKindOpensAfterAFailureAndOverAPlayingPiece) {
  std::string dir = testing_util::ScratchDir("bgm_kinds");
  const std::string mid = dir + "\\tune.mid";
  testing_util::WriteAll(mid, MakeMidi(0, {kOneNote}));
  // Without a MIDI device (as under our Wine) a MIDI piece is refused.
  const bool midiPlays = cMidiStream::MapperError() == MMSYSERR_NOERROR;
  const int midResult = midiPlays ? 1 : 0;
  const int midState = midiPlays ? 2 : 0;
  const std::string longOgg = "sound_fixtures\\tone_long.ogg";
  const std::string wav = "sound_fixtures\\tone_short.wav";
  struct Step {
    std::string path;
    int result, state;
  };
  const Step steps[] = {
      {longOgg, 1, 1},
      {kShortOgg, 1, 1},  // over a playing Ogg piece
      {mid, midResult, midState},
      {mid, midResult, midState},  // after a refused one, or over a playing one
      {longOgg, 1, 1},
      {wav, 0, 0},
      {wav, 0, 0},
      {"sound_fixtures\\none.ogg", 0, 0},
      {longOgg, 1, 1},
      {dir + "\\none.mid", 0, 0},
      {mid, midResult, midState},
      {kShortOgg, 1, 1},
  };
  for (const Step& s : steps) {
    m_Bgm.SetFile(0, s.path.c_str());
    EXPECT_EQ(m_Bgm.Play(0, 0, 1, 0, 1), s.result) << s.path;
    EXPECT_EQ(m_Bgm.m_ChannelState[0], s.state) << s.path;
    // Only the piece that opened last plays, whatever played before it.
    EXPECT_EQ(m_Bgm.m_Vox.Player(0)->IsPlaying() != 0, s.state == 1) << s.path;
    for (cMidiStream* stream : m_Bgm.m_Midi) {
      EXPECT_EQ(stream && stream->m_nState == 1, s.state == 2) << s.path;
    }
    ChurnHeap();
  }
}

// A player whose stream did not open keeps no thread or buffers, writes why
// once, and stays silent whatever it is asked.
TEST(MidiStreamTest, APlayerThatCannotOpenHoldsNothing) {
  const MMRESULT why = cMidiStream::MapperError();
  if (why == MMSYSERR_NOERROR) GTEST_SKIP() << "a MIDI device opens here";
  const std::string whyText = cMidiStream::ErrorText(why);
  std::string dir = testing_util::ScratchDir("midi_refused");
  std::string path = dir + "\\one.mid";
  testing_util::WriteAll(path, MakeMidi(0, {kOneNote}));
  ReportCapture report(dir + "\\report.txt");
  for (int i = 0; i < 2; ++i) {
    cMidiStream s(path.c_str());
    ASSERT_NE(s.m_lpImage, nullptr);
    EXPECT_FALSE(s.IsOpen());
    EXPECT_EQ(s.m_hThread, nullptr);
    EXPECT_EQ(s.m_lpHeaders, nullptr);
    s.Restart(1);
    EXPECT_EQ(s.m_nState, 0);
    s.Stop(1);
    s.Stop(0);
  }
  const std::string line = "Midi " + path + " Open " + whyText + "\n";
  EXPECT_EQ(report.Text(), line + line);
}

TEST(MidiStreamTest, PlaysLoopsAndClosesItsThread) {
  std::string dir = testing_util::ScratchDir("midi_stream");
  std::string path = dir + "\\two.mid";
  // Two tracks of 0.1 s at the default tempo (96 ticks = one quarter = 0.5 s).
  Bytes a = {0x00, 0x90, 0x3C, 0x40, 0x0A, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
  Bytes b = {0x00, 0xC1, 0x05, 0x00, 0x91, 0x40, 0x40, 0x14, 0x81, 0x40, 0x00, 0x00, 0xFF, 0x2F, 0x00};
  testing_util::WriteAll(path, MakeMidi(1, {a, b}));
  ReportCapture report(dir + "\\report.txt");
  cMidiStream* s = new cMidiStream(path.c_str());
  ASSERT_NE(s->m_lpImage, nullptr);
  if (!s->IsOpen()) {
    std::string why = report.Text();
    delete s;
    GTEST_SKIP() << "no MIDI output under this Wine, playback not exercised: " << why;
  }
  s->Restart(1);
  EXPECT_EQ(s->m_nState, 1);
  EXPECT_TRUE(WaitFor([&] { return s->EndsSeen() >= 2; }, 5000)) << "looping stalled: " << s->EndsSeen();
  s->Stop(1);
  EXPECT_EQ(s->m_nState, 2);
  s->Restart(0);
  EXPECT_EQ(s->m_nState, 1);
  s->Stop(0);
  EXPECT_EQ(s->m_nState, 0);
  HANDLE thread = nullptr;
  DuplicateHandle(GetCurrentProcess(), s->m_hThread, GetCurrentProcess(), &thread, 0, FALSE, DUPLICATE_SAME_ACCESS);
  delete s;
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "the playback thread outlived its player";
  CloseHandle(thread);
  EXPECT_EQ(report.Text(), "");
}
