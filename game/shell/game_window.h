#pragma once
// The game's main window (class "Tessaly"), the window thread's services for
// the game thread, the worker-thread objects and the test-play messages to
// the editor. The window thread owns the window, shows every dialog and runs
// every service; game-thread code only sends it messages.
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "foundation/win/thread.h"
#include "foundation/win/window.h"

// Services of the main window, sent with SendMessage. WM_RESTOREDEVICE
// (WM_USER + 100) is the drawing layer's (media/draw.h).
enum : UINT {
  WM_NAMEENTRY = WM_USER + 1,   // ranking name dialog; done flag g_bNameEntryDone
  WM_LOADSTAGE = WM_USER + 2,   // stage file dialog for free play; g_bServiceDone
  WM_LOADREPLAY = WM_USER + 3,  // replay file dialog
  WM_SAVEREPLAY = WM_USER + 4,  // wParam 0: this play's key log, else the previous play's
  WM_PLAYSE = WM_USER + 5,      // wParam: index in the sound list
  WM_PLAYBGM = WM_USER + 6,     // wParam 0-3 system music slot, 4 stage music (lParam: music)
};

constexpr const char* kGameWindowClass = "Tessaly";
constexpr int kGameIconId = 101;

class cGameWindow : public cTopLevelWindow {
 public:
  ~cGameWindow() override;
  // GameWndProc: nonzero when the message was handled (result 0); 0 leaves
  // it to DefWindowProc.
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Registers the object with the window framework as the program's main window.
  void Init();
  void SetCreated() { m_bCreated = 1; }
  int IsCreated() const { return m_bCreated; }

  static LRESULT CALLBACK GameWndProcEntry(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void OnClose();
  // user_data\Window.dat from the window as it stands, in a windowed mode
  // once the game is ready; a minimised window keeps the last place.
  void SaveWindowPlace();
  void LetGameThreadEnd();
  void OnPaint(HWND hwnd);
  void OnActivateApp(WPARAM wParam);
  void OnNameEntry();
  void OnLoadStage();
  void OnLoadReplay();
  void OnSaveReplay(WPARAM wParam);
  void OnPlaySe(WPARAM wParam);
  void OnPlayBgm(WPARAM wParam, LPARAM lParam);

  int m_bCreated = 0;
  int m_bClosing = 0;
};

// How long a closing game waits for the game thread's frame before it stops
// the thread by force.
constexpr DWORD kGameThreadGraceMs = 10000;

// A service asked for from the game thread: sent to the main window, answered
// when its done flag is set (installed as stage play's window service handler).
int SendWindowService(int service, int wParam);

extern cWindowList g_WindowList;
extern cGameWindow g_GameWindow;
extern cThread thGame, thPause, thRanking, thStageLoad;

extern HWND g_hMainWnd;
// Read by the loops of every thread, written by the window thread.
extern std::atomic<int32_t> g_bActive;
extern int32_t g_bStartedByEditor;
extern int32_t g_bTestPlay;
extern uint8_t g_bGameReady;
// Handshakes of the file and name services: cleared by the requester, set by
// the window thread when the request is finished.
extern std::atomic<int32_t> g_bServiceDone;
extern std::atomic<int32_t> g_bServiceResult;
extern std::atomic<int32_t> g_bNameEntryDone;

// Thread procedure of thGame: frames while the application is active.
unsigned __stdcall GameLoop(void* argument);
// Starts a worker thread and posts WM_APP until its queue exists, so that a
// later WM_QUIT is never lost. pause: Sleep(0) between tries.
int StartWorker(cThread& thread, ThreadProc proc, void* argument, int pause);
// The stage scene's jobs run on thPause and thRanking (stage_jobs_win.cpp).
void InstallStageJobThreads();

// Test-play messages to the editor's frame window (sent only when the editor
// started the game): kind 1 value 1 at start, kind 0 with the value at the end.
void NotifyEditorStart();
void NotifyEditor(int value);
