// The main window's services as play asks for them. The Windows game installs
// the window's own handler at start-up; without one (the null back end, the
// tests) every service answers "cancelled".
#include "game/stage/stage_links.h"

namespace {
WindowServiceFn s_lpfnService = nullptr;
}  // namespace

void SetWindowServiceHandler(WindowServiceFn fn) { s_lpfnService = fn; }

int RequestWindowService(int service, int wParam) { return s_lpfnService ? s_lpfnService(service, wParam) : 0; }
