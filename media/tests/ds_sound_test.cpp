// DirectSound under Wine on the null ALSA device of scripts/wine-run. When
// DirectSound cannot open there, every test here fails saying so.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

#include "media/ds_sound.h"
#include "media/tests/sound_fixtures.h"

using namespace sound_fixture;

namespace {

// Each test starts DirectSound on a window of its own and ends it again, so no sound, table or
// volume carries over from one test to the next. A failed start stops the test in SetUp before its
// body runs.
class DSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_hWnd = CreateWindowA("STATIC", "sound", WS_OVERLAPPED, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_hWnd, nullptr);
    ASSERT_TRUE(DS_Init(m_hWnd, 22050, 8, 1))
        << "DirectSound did not open: no sound device under Wine (scripts/wine-run sets a null ALSA device)";
    m_strDir = testing_util::ScratchDir("dsound");
  }
  // Runs even when an assertion in SetUp failed, hence the check of the window handle. It is also
  // the second DS_UnInit for a test that has already called it. DirectSound ends first because it
  // was opened on this window.
  void TearDown() override {
    DS_UnInit();
    if (m_hWnd) DestroyWindow(m_hWnd);
  }
  std::string WriteWave(const char* name, const WavShape& shape) {
    std::string path = m_strDir + "\\" + name;
    testing_util::WriteAll(path, MakeWav(shape));
    return path;
  }
  // The zero start value makes a failed GetStatus read as "not playing".
  static DWORD Status(IDirectSoundBuffer* b) {
    DWORD s = 0;
    b->GetStatus(&s);
    return s;
  }
  HWND m_hWnd = nullptr;
  std::string m_strDir;
};

}  // namespace

TEST_F(DSoundTest, AWrittenWavePlays) {
  WavShape shape;
  shape.frames = 22050;  // 1 s
  std::string path = WriteWave("tone.wav", shape);
  DSSOUND s;
  ASSERT_TRUE(DS_CreateSound(&s, path.c_str(), 1, 0));
  EXPECT_STREQ(s.szFile, path.c_str());
  IDirectSoundBuffer* b = s.lplpBuffer[0];
  // DirectSound reads dwSize to know the structure, so it must be set before GetCaps.
  DSBCAPS caps{sizeof(caps)};
  b->GetCaps(&caps);
  // 22050 frames of four bytes each are 88200 bytes, so the buffer holds the wave's data and no
  // more.
  EXPECT_EQ(caps.dwBufferBytes, 22050u * 4);
  DS_Play(&s, 0);
  EXPECT_TRUE(Status(b) & DSBSTATUS_PLAYING);
  DWORD play = 0;
  // The cursor moves some time after Play returns. The loop gives it up to 100 x 10 ms and ends at
  // the first position other than zero.
  for (int i = 0; i < 100 && play == 0; ++i) {
    Sleep(10);
    b->GetCurrentPosition(&play, nullptr);
  }
  EXPECT_GT(play, 0u) << "the play cursor never moved";
  DS_ReleaseSound(&s);
  EXPECT_EQ(s.lplpBuffer, nullptr);
}

TEST_F(DSoundTest, RefusedFilesLeaveTheSoundSilentWithTheirTexts) {
  // The capture has to stand before the refused loads, since their texts are read back from it
  // below.
  ReportCapture report(m_strDir + "\\report.txt");
  WavShape wide;
  // The tag stays at its default here, so the length of the format chunk alone causes the refusal.
  // The second wave is refused for its tag and gets a different text.
  wide.fmtSize = 40;
  WavShape adpcm;
  adpcm.tag = 0x11;
  std::string widePath = WriteWave("wide.wav", wide);
  std::string adpcmPath = WriteWave("adpcm.wav", adpcm);
  DSSOUND s;
  EXPECT_FALSE(DS_CreateSound(&s, widePath.c_str(), 1, 0));
  EXPECT_EQ(s.lplpBuffer, nullptr);
  EXPECT_FALSE(DS_CreateSound(&s, adpcmPath.c_str(), 2, 0));
  DS_Play(&s, 0);  // silent, no fault
  std::string text = report.Text();
  // Each refusal reports twice, first the reason and then the plain failure. Searching for both as
  // one string also checks that they follow each other in that order.
  EXPECT_NE(text.find(widePath + " の読み込みに失敗しました…\n対応していない形式か、不正なwavファイルです。\n本ソフトではPCM形式のみ再生できます。\n" +
                      widePath + " の読み込みに失敗しました！\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(adpcmPath + " の読み込みに失敗しました…\nPCM形式以外の形式です。\n本ソフトではPCM形式のみ再生できます。\n" +
                      adpcmPath + " の読み込みに失敗しました！\n"),
            std::string::npos)
      << text;
}

TEST_F(DSoundTest, BuffersPlayInTurnAndVolumesClamp) {
  std::string path = WriteWave("three.wav", WavShape{});
  DSSOUND s;
  // Three buffers of one wave let it overlap itself. The start volume, in hundredths of a decibel,
  // has to reach each of them.
  ASSERT_TRUE(DS_CreateSound(&s, path.c_str(), 3, -300));
  ASSERT_EQ(s.nBuffers, 3);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(s.lplpBuffer[i], nullptr);
    EXPECT_EQ(DS_GetVolume(&s, i), -300);
  }
  // A play uses the buffer at nNext and then moves nNext on, wrapping at nBuffers: from 0 the four
  // plays leave 1, 2, 0 and 1, so the fourth uses buffer 0 again.
  const int wantNext[] = {1, 2, 0, 1};
  for (int k = 0; k < 4; ++k) {
    // Read before DS_Play, which moves nNext past the buffer it starts.
    int used = s.nNext;
    DS_Play(&s, 0);
    EXPECT_EQ(s.nNext, wantNext[k]);
    EXPECT_TRUE(Status(s.lplpBuffer[used]) & DSBSTATUS_PLAYING) << k;
  }
  EXPECT_EQ(DS_SetVolume(&s, 0, -9800, 0), -9800);
  // With 1 as the last argument the value is added to the current volume: -9800 - 500 = -10300,
  // which is held at DirectSound's lowest, -10000. Above, 0 sets the volume outright, and 5000
  // below is held at 0.
  EXPECT_EQ(DS_SetVolume(&s, 0, -500, 1), -10000);
  EXPECT_EQ(DS_GetVolume(&s, 0), -10000);
  EXPECT_EQ(DS_SetVolume(&s, 1, 5000, 0), 0);
  EXPECT_EQ(DS_SetVolume(&s, 7, -100, 0), 0);  // no such buffer
  DS_ReleaseSound(&s);
}

namespace {
// A sound buffer that notes how many plays are between their stop and their
// start at once: each play step takes a few milliseconds.
class cCountingBuffer : public IDirectSoundBuffer {
 public:
  // Static, so both buffers of the sound count together: a stop on one while the other is between
  // stop and play shows as 2. Atomic, since two threads change them.
  static inline std::atomic<int> s_nInside{0}, s_nMostInside{0}, s_nPlays{0};
  STDMETHOD(QueryInterface)(REFIID, void**) override { return E_NOINTERFACE; }
  // The buffers live on the test's stack, so the reference count is a constant and Release deletes
  // nothing.
  STDMETHOD_(ULONG, AddRef)() override { return 1; }
  STDMETHOD_(ULONG, Release)() override { return 0; }
  STDMETHOD(GetCaps)(LPDSBCAPS) override { return DS_OK; }
  STDMETHOD(GetCurrentPosition)(LPDWORD, LPDWORD) override { return DS_OK; }
  STDMETHOD(GetFormat)(LPWAVEFORMATEX, DWORD, LPDWORD) override { return DS_OK; }
  STDMETHOD(GetVolume)(LPLONG) override { return DS_OK; }
  STDMETHOD(GetPan)(LPLONG) override { return DS_OK; }
  STDMETHOD(GetFrequency)(LPDWORD) override { return DS_OK; }
  STDMETHOD(GetStatus)(LPDWORD) override { return DS_OK; }
  STDMETHOD(Initialize)(LPDIRECTSOUND, LPCDSBUFFERDESC) override { return DS_OK; }
  STDMETHOD(Lock)(DWORD, DWORD, LPVOID*, LPDWORD, LPVOID*, LPDWORD, DWORD) override { return DS_OK; }
  // The count drops only after the sleep, so a play counts as inside from the start of Stop to the
  // end of Play.
  STDMETHOD(Play)(DWORD, DWORD, DWORD) override {
    Sleep(3);
    ++s_nPlays;
    --s_nInside;
    return DS_OK;
  }
  STDMETHOD(SetCurrentPosition)(DWORD) override { return DS_OK; }
  STDMETHOD(SetFormat)(LPCWAVEFORMATEX) override { return DS_OK; }
  STDMETHOD(SetVolume)(LONG) override { return DS_OK; }
  STDMETHOD(SetPan)(LONG) override { return DS_OK; }
  STDMETHOD(SetFrequency)(DWORD) override { return DS_OK; }
  STDMETHOD(Stop)() override {
    const int now = ++s_nInside;
    int most = s_nMostInside;
    // Raises the maximum without a lock. A failed exchange reloads most, so the loop either tries
    // again or ends because another thread has stored a value at least as high.
    while (now > most && !s_nMostInside.compare_exchange_weak(most, now)) {
    }
    Sleep(3);
    return DS_OK;
  }
  STDMETHOD(Unlock)(LPVOID, DWORD, LPVOID, DWORD) override { return DS_OK; }
  STDMETHOD(Restore)() override { return DS_OK; }
};
}  // namespace

// The window thread and the game thread play the same sounds: stop, rewind,
// play and the turn of the buffers are one step for either.
TEST_F(DSoundTest, PlaysFromTwoThreadsTakeTurns) {
  // The sound only borrows these stack objects and the array of pointers, so the test does not
  // hand it to DS_ReleaseSound.
  cCountingBuffer a, b;
  IDirectSoundBuffer* buffers[2] = {&a, &b};
  DSSOUND s = {};
  s.lplpBuffer = buffers;
  s.nBuffers = 2;
  cCountingBuffer::s_nMostInside = 0;
  cCountingBuffer::s_nPlays = 0;
  auto play = [&] {
    for (int i = 0; i < 20; ++i) DS_Play(&s, 0);
  };
  std::thread window(play), game(play);
  window.join();
  game.join();
  EXPECT_EQ(cCountingBuffer::s_nPlays, 40);
  // Two threads of 20 plays make 40 in all, and a maximum of 1 means no stop began before the
  // previous play had ended.
  EXPECT_EQ(cCountingBuffer::s_nMostInside, 1);
  EXPECT_TRUE(s.nNext == 0 || s.nNext == 1);
}

TEST_F(DSoundTest, TheGameTableTakesTheOverrideVolumeAndCursorSounds) {
  std::string sys = WriteWave("sys.wav", WavShape{});
  std::string db = WriteWave("db.wav", WavShape{});
  std::vector<std::string> system(kSoundListSystemCount, "");
  system[0] = sys;  // the cursor sound
  cSoundInfoVector infos;
  // Record 0 of the database list is left out, so db.wav lands at index 17 and missing.wav at 18.
  BuildSoundInfos(infos, system, {"", db, "missing.wav"});
  ASSERT_EQ(infos.size(), 19u);  // 17 system sounds + database records 1 and 2
  EXPECT_STREQ(infos[17].szFile, db.c_str());
  EXPECT_EQ(infos[17].nBuffers, 1);
  EXPECT_EQ(infos[17].nFlag, 1);
  EXPECT_EQ(infos[1].nFlag, 0);  // no file: not loaded
  cSoundVector sounds;
  // The list succeeds as a whole although some entries have no sound. These keep their places as
  // silent entries, so the index of a sound stays the same.
  EXPECT_EQ(DS_SetSoundList(&sounds, &infos, SeVolumeOverride(4)), 1);
  ASSERT_EQ(sounds.size(), 19u);
  EXPECT_EQ(DS_GetVolume(&sounds[0], 0), -800);
  EXPECT_EQ(DS_GetVolume(&sounds[17], 0), -800);
  EXPECT_EQ(sounds[18].lplpBuffer, nullptr);
  EXPECT_EQ(sounds[1].lplpBuffer, nullptr);
  PlayCursorSe(DIR_UP, 1, 0);  // up does not sound in left/right mode
  DWORD st = 0;
  sounds[0].lplpBuffer[0]->GetStatus(&st);
  EXPECT_FALSE(st & DSBSTATUS_PLAYING);
  PlayCursorSe(DIR_DOWN, 2, 0);
  sounds[0].lplpBuffer[0]->GetStatus(&st);
  EXPECT_TRUE(st & DSBSTATUS_PLAYING);
  PlayCursorSe(DIR_DOWN, 2, 18);  // a silent sound: nothing
  // The table is a local vector, so it has to be released here, while it still exists, and not
  // first in TearDown.
  DS_UnInit();                    // releases the registered table
  EXPECT_EQ(sounds[0].lplpBuffer, nullptr);
}

// Does not use the fixture, so DirectSound is not open. Creating a sound then reports success
// without needing the file, and volumes read as 0.
TEST(DSoundOffTest, WithoutDirectSoundEverythingAnswersAtOnce) {
  DSSOUND s{};
  EXPECT_TRUE(DS_CreateSound(&s, "none.wav", 1, 0));
  EXPECT_EQ(s.lplpBuffer, nullptr);
  DS_Play(&s, 0);
  EXPECT_EQ(DS_SetVolume(&s, 0, -100, 0), 0);
  EXPECT_EQ(DS_GetVolume(&s, 0), 0);
}
