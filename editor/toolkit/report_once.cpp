#include "editor/toolkit/report_once.h"

#include <string>
#include <utility>
#include <vector>

#include "foundation/msgbox.h"

namespace {
// The texts and files the open action has shown; null while none is open.
// The editor's windows are built on one thread.
std::vector<std::pair<std::string, std::string>>* s_lpShown = nullptr;
}  // namespace

cOneBoxPerAction::cOneBoxPerAction() {
  if (s_lpShown) return;
  s_lpShown = new std::vector<std::pair<std::string, std::string>>();
  m_bOwner = true;
}

cOneBoxPerAction::~cOneBoxPerAction() {
  if (!m_bOwner) return;
  delete s_lpShown;
  s_lpShown = nullptr;
}

int FirstInAction(const char* lpszFormat, const char* lpszFile) {
  if (!s_lpShown) return 1;
  std::pair<std::string, std::string> key(lpszFormat ? lpszFormat : "", lpszFile ? lpszFile : "");
  for (const auto& shown : *s_lpShown)
    if (shown == key) return 0;
  s_lpShown->push_back(std::move(key));
  return 1;
}

void ErrorBoxOncePerAction(const char* lpszFormat, const char* lpszFile) {
  if (FirstInAction(lpszFormat, lpszFile)) ErrorBoxF(lpszFormat, lpszFile ? lpszFile : "");
}
