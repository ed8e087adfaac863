#include "foundation/msgbox.h"

#include <cstdarg>
#include <cstdio>

#include "foundation/checked.h"
#include "foundation/log.h"

const char* const kOutOfMemoryText = "メモリが不足しています！";
const char* const kDamagedFileGameText = "%s が破損しています！";

namespace {
MessageBoxFn s_MessageBox = nullptr;
MessageBoxFn s_FullScreenBox = nullptr;
FullScreenQueryFn s_IsFullScreen = nullptr;

// The owner of the box being shown on this thread, when one was given.
thread_local int s_bOwnerGiven = 0;
thread_local void* s_lpOwner = nullptr;

// MB_OK is 0 in the Windows headers; this file stays free of them.
constexpr unsigned int kOkButton = 0;

int ShowFormatted(const char* format, va_list args) {
  char buf[kLogTextMax + 1];
  int n = vsnprintf(buf, sizeof(buf), format ? format : "", args);
  if (n < 0) buf[0] = '\0';
  return ErrorBox(buf);
}
}  // namespace

void SetMessageBoxHandler(MessageBoxFn fn) { s_MessageBox = fn; }

void SetFullScreenMessageBox(MessageBoxFn ddMesBox, FullScreenQueryFn isFullScreen) {
  s_FullScreenBox = ddMesBox;
  s_IsFullScreen = isFullScreen;
}

MessageBoxFn GetMessageBoxHandler() { return s_MessageBox; }
MessageBoxFn GetFullScreenMessageBox() { return s_FullScreenBox; }

int MessageBoxSafe(const char* text, const char* caption, unsigned int type) {
  if (!text) text = "";
  if (!caption) caption = "";
  if (s_FullScreenBox && s_IsFullScreen && s_IsFullScreen()) {
    if (s_FullScreenBox(text, caption, type)) return 1;
    // The display could not make room for the box (dialog mode failed): no
    // button was chosen, and the text is kept in the report log. A plain box
    // would stay hidden behind the exclusive display and wait for ever.
    WriteReport("%s : %s", caption, text);
    return 0;
  }
  if (s_MessageBox) return s_MessageBox(text, caption, type);
  fprintf(stderr, "[%s] %s\n", caption, text);
  return 1;
}

int MessageBoxOwned(void* owner, const char* text, const char* caption, unsigned int type) {
  const int given = s_bOwnerGiven;
  void* const previous = s_lpOwner;
  s_bOwnerGiven = 1;
  s_lpOwner = owner;
  const int result = MessageBoxSafe(text, caption, type);
  s_bOwnerGiven = given;
  s_lpOwner = previous;
  return result;
}

int GetMessageBoxOwner(void** owner) {
  if (owner) *owner = s_lpOwner;
  return s_bOwnerGiven;
}

int ErrorBox(const char* text) { return MessageBoxSafe(text, "エラー", kOkButton); }

int ErrorBoxF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int r = ShowFormatted(format, args);
  va_end(args);
  return r;
}

int DebugErrorBoxF(const char* format, ...) {
  if (!IsLogEnabled()) return 0;
  va_list args;
  va_start(args, format);
  int r = ShowFormatted(format, args);
  va_end(args);
  return r;
}

void OutOfMemory() {
  ErrorBox(kOutOfMemoryText);
  CloseMainWindow(CLOSE_POST);
}
