#include "foundation/msgbox.h"

#include <cstdio>

namespace {
MessageBoxFn s_MessageBox = nullptr;
}

void SetMessageBoxHandler(MessageBoxFn fn) { s_MessageBox = fn; }

int MessageBoxSafe(const char* text, const char* caption, unsigned int type) {
  if (s_MessageBox) return s_MessageBox(text ? text : "", caption ? caption : "", type);
  fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
  return 1;
}

int ErrorBox(const char* text) { return MessageBoxSafe(text, "エラー", 0); }
