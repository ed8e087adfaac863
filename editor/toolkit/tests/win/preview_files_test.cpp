// Sound previews through the media control interface (no sound device is
// needed under Wine), and the helpers that ask the system about files,
// folders, memory and window texts.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/file_helpers_win.h"
#include "editor/toolkit/mci_player.h"
#include "tools/testing/bmp_bytes.h"
#include "editor/toolkit/tests/win/toolkit_dialog.h"
#include "editor/toolkit/tests/win/toolkit_test.h"
#include "foundation/tests/win/window_fixture.h"

namespace {
void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutBE(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Two seconds of 8-bit mono silence.
std::vector<uint8_t> Wave() {
  const uint32_t samples = 16000;
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
  Put(b, 36 + samples, 4);
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
  Put(b, 16, 4);
  Put(b, 1, 2);     // PCM
  Put(b, 1, 2);     // mono
  Put(b, 8000, 4);  // samples per second
  Put(b, 8000, 4);  // bytes per second
  Put(b, 1, 2);
  Put(b, 8, 2);
  for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
  Put(b, samples, 4);
  b.insert(b.end(), samples, 128);
  return b;
}

// One note of a standard MIDI file, format 0.
std::vector<uint8_t> Midi() {
  std::vector<uint8_t> track = {0x00, 0x90, 60, 100, 0x83, 0x00, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
  std::vector<uint8_t> b = {'M', 'T', 'h', 'd'};
  PutBE(b, 6, 4);
  PutBE(b, 0, 2);
  PutBE(b, 1, 2);
  PutBE(b, 96, 2);
  for (char c : std::string("MTrk")) b.push_back(static_cast<uint8_t>(c));
  PutBE(b, static_cast<uint32_t>(track.size()), 4);
  b.insert(b.end(), track.begin(), track.end());
  return b;
}

DWORD Mode(const cMciPlayer& p, int slot) {
  MCI_STATUS_PARMS s = {};
  s.dwItem = MCI_STATUS_MODE;
  if (mciSendCommandA(p.m_lpSlots[slot].Parms.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&s)))
    return 0;
  return static_cast<DWORD>(s.dwReturn);
}

DWORD Position(const cMciPlayer& p, int slot) {
  MCI_STATUS_PARMS s = {};
  s.dwItem = MCI_STATUS_POSITION;
  if (mciSendCommandA(p.m_lpSlots[slot].Parms.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&s)))
    return 0xFFFFFFFF;
  return static_cast<DWORD>(s.dwReturn);
}

class PreviewFilesTest : public cWindowTest {};
}  // namespace

// A second preview stops the first and puts it back to its start.
TEST_F(PreviewFilesTest, ASecondPreviewStopsAndRewindsTheFirst) {
  ASSERT_TRUE(WriteBytesTo("first.wav", Wave()));
  ASSERT_TRUE(WriteBytesTo("second.wav", Wave()));
  cMciPlayer p;
  p.Init();
  const char* names[] = {"first.wav", "second.wav", nullptr};
  ASSERT_TRUE(p.Open("waveaudio", names));
  ASSERT_NE(p.m_lpSlots[0].Parms.wDeviceID, 0u);
  p.Play(m_hMain, 0, 0, 0, 1000);  // from the middle
  EXPECT_GE(Position(p, 0), 1000u);
  ASSERT_EQ(MciPlayFile(m_hMain, &p, 1, "second.wav", 0), 1);
  EXPECT_EQ(p.m_nCurrent, 1);
  EXPECT_EQ(Mode(p, 0), static_cast<DWORD>(MCI_MODE_STOP));
  EXPECT_EQ(Position(p, 0), 0u);
  p.Close();
  remove("first.wav");
  remove("second.wav");
}

TEST_F(PreviewFilesTest, SoundPreviewsByExtension) {
  ASSERT_TRUE(WriteBytesTo("a.WAV", Wave()));
  ASSERT_TRUE(WriteBytesTo("b.MID", Midi()));
  cMciPlayer p;
  EXPECT_EQ(MciPlayFile(m_hMain, &p, 0, "a.WAV", 0), 1);  // disabled: success, nothing played
  p.Init();
  const char* none[] = {nullptr};
  ASSERT_TRUE(p.Open("waveaudio", none));
  EXPECT_EQ(p.m_nSlotCount, 0);
  EXPECT_EQ(MciPlayFile(m_hMain, &p, 0, "a.WAV", 0), 0);  // no such slot
  const char* names[] = {"a.WAV", nullptr};
  ASSERT_TRUE(p.Open("waveaudio", names));
  ASSERT_EQ(p.m_nSlotCount, 1);
  EXPECT_NE(p.m_lpSlots[0].Parms.wDeviceID, 0u);
  ASSERT_EQ(MciPlayFile(m_hMain, &p, 0, "a.WAV", 0), 1);
  EXPECT_EQ(p.m_nCurrent, 0);
  EXPECT_EQ(p.m_lpSlots[0].strType, "waveaudio");
  EXPECT_EQ(Mode(p, 0), static_cast<DWORD>(MCI_MODE_PLAY));
  // Other extensions are refused, and what plays goes on.
  const MCIDEVICEID playing = p.m_lpSlots[0].Parms.wDeviceID;
  for (const char* other : {"c.ogg", "d.Wav", "noext", "e.mid.txt"}) EXPECT_EQ(MciPlayFile(m_hMain, &p, 0, other, 0), 0) << other;
  EXPECT_EQ(MciPlayFile(m_hMain, &p, 1, "a.WAV", 0), 0);
  EXPECT_EQ(MciPlayFile(m_hMain, &p, -1, "a.WAV", 0), 0);
  EXPECT_EQ(p.m_nCurrent, 0);
  EXPECT_EQ(p.m_lpSlots[0].Parms.wDeviceID, playing);
  EXPECT_EQ(Mode(p, 0), static_cast<DWORD>(MCI_MODE_PLAY));
  // A MIDI file plays as the sequencer under its lower-case name; the
  // caller's text stays.
  const std::string midi = "b.MID";
  ASSERT_EQ(MciPlayFile(m_hMain, &p, 0, midi.c_str(), 0), 1);
  EXPECT_EQ(midi, "b.MID");
  EXPECT_EQ(p.m_lpSlots[0].strType, "sequencer");
  EXPECT_EQ(p.m_lpSlots[0].strFile, "b.mid");
  EXPECT_NE(p.m_lpSlots[0].Parms.wDeviceID, 0u);
  EXPECT_EQ(p.m_nCurrent, 0);
  p.Stop(0);
  EXPECT_EQ(p.m_nCurrent, -1);
  // Back to the wave: the sequencer's device is closed first.
  ASSERT_EQ(MciPlayFile(m_hMain, &p, 0, "a.WAV", 0), 1);
  EXPECT_EQ(p.m_lpSlots[0].strType, "waveaudio");
  p.Close();
  EXPECT_EQ(p.m_nSlotCount, 0);
  EXPECT_EQ(MciPlayFile(m_hMain, &p, 0, "a.WAV", 0), 1);
  EXPECT_EQ(p.m_nCurrent, -1);
  remove("a.WAV");
  remove("b.MID");
}

TEST_F(PreviewFilesTest, FilesOfAFolderByExtension) {
  CreateDirectoryA("lf_empty", nullptr);
  CreateDirectoryA("lf_two", nullptr);
  for (const char* f : {"lf_two\\x.bmp", "lf_two\\y.bmp", "lf_two\\z.txt"}) ASSERT_TRUE(WriteBytesTo(f, {1}));
  std::vector<cString> files = {"kept"};
  EXPECT_EQ(ListFilesByExtension(&files, "lf_empty", "bmp"), 0);
  EXPECT_EQ(ListFilesByExtension(&files, "lf_missing", "bmp"), 0);
  EXPECT_EQ(files.size(), 1u);
  EXPECT_EQ(ListFilesByExtension(&files, "lf_two", "bmp"), 1);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0], "kept");
  std::vector<std::string> found = {files[1], files[2]};
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"lf_two\\x.bmp", "lf_two\\y.bmp"}));
  // A folder whose pattern does not fit a path buffer finds nothing.
  EXPECT_EQ(ListFilesByExtension(&files, std::string(256, 'f').c_str(), "bmp"), 0);
  EXPECT_GT(GetAvailPhysMemory(), 0u);
  for (const char* f : {"lf_two\\x.bmp", "lf_two\\y.bmp", "lf_two\\z.txt"}) remove(f);
  RemoveDirectoryA("lf_two");
  RemoveDirectoryA("lf_empty");
}

TEST_F(PreviewFilesTest, ControlTextsAndTheFolderBrowser) {
  cStaticGroup label;
  label.m_Data.Set(IDC_LABEL);
  std::string text, chosen, cancelled = "x", okSeen, cancelSeen;
  int okResult = -1, cancelResult = -1;
  CreateDirectoryA("bf_start", nullptr);
  // Presses a button of the browser as soon as it shows and its tree has
  // selected the wanted folder (any, when none is named): the shell fills the
  // tree and opens the start folder after the window shows, slowly on a busy
  // machine. `seen` tells what the tree had selected.
  auto press = [](HWND owner, int button, const char* wanted, std::string* seen) {
    return std::thread([owner, button, wanted, seen] {
      for (int i = 0; i < 300; ++i) {
        Sleep(20);
        struct Find {
          HWND owner, found;
        } f = {owner, nullptr};
        EnumWindows(
            [](HWND w, LPARAM p) -> BOOL {
              auto* f = reinterpret_cast<Find*>(p);
              char cls[16] = {};
              GetClassNameA(w, cls, sizeof(cls));
              if (strcmp(cls, "#32770") || GetWindow(w, GW_OWNER) != f->owner || !IsWindowVisible(w)) return TRUE;
              f->found = w;
              return FALSE;
            },
            reinterpret_cast<LPARAM>(&f));
        if (!f.found) continue;
        HWND tree = FindWindowExA(f.found, nullptr, WC_TREEVIEWA, nullptr);
        for (int j = 0; tree && j < 250; ++j) {
          char text[MAX_PATH] = {};
          TVITEMA item = {};
          item.mask = TVIF_TEXT;
          item.hItem = TreeView_GetSelection(tree);
          item.pszText = text;
          item.cchTextMax = sizeof(text);
          if (item.hItem && TreeView_GetItem(tree, &item)) *seen = text;
          if (item.hItem && (!*wanted || *seen == wanted)) break;
          Sleep(20);
        }
        PostMessageA(f.found, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        return;
      }
    });
  };
  cToolkitDialog dlg(IDD_LISTS, &m_Main);
  dlg.m_Init = [&](cToolkitDialog& d) { d.RegisterCtrl(label); };
  dlg.m_Script = [&](cToolkitDialog& d) {
    label.m_Ctrl.SetText("歩行時：対ブロック");
    label.m_Ctrl.AppendTextF(" (%d,%d,%s)", 16, 24, "上");
    label.m_Ctrl.GetText(&text);
    char out[260];
    std::thread t = press(d.GetHwnd(), IDOK, "bf_start", &okSeen);
    okResult = BrowseForFolder(d.GetHwnd(), out, "bf_start", "出力先のパス指定");
    t.join();
    chosen = out;
    t = press(d.GetHwnd(), IDCANCEL, "", &cancelSeen);
    cancelResult = BrowseForFolder(d.GetHwnd(), out, "bf_start", "出力先のパス指定");
    t.join();
    cancelled = out;
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  RemoveDirectoryA("bf_start");
  EXPECT_EQ(text, "歩行時：対ブロック (16,24,上)");
  EXPECT_EQ(cancelResult, 0);
  EXPECT_EQ(cancelled, "");
  // Wine's shell sometimes cannot read the volume behind a drive and then
  // leaves the whole folder tree empty: nothing to choose from.
  if (okSeen.empty()) GTEST_SKIP() << "the shell showed an empty folder tree; the start folder was not exercised";
  char current[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, current);
  EXPECT_EQ(okResult, 1);
  EXPECT_EQ(chosen, std::string(current) + "\\bf_start");
}
