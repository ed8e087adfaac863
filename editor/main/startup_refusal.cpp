#include "editor/main/startup_refusal.h"

#include <cstdio>

#include "editor/main/stage_files.h"
#include "foundation/long_list.h"
#include "foundation/msgbox.h"
#include "foundation/record.h"
#include "foundation/saved_file.h"

const char* const kProjectLoadFailedText =
    "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！";

namespace {
// The Windows values; this file stays free of their headers.
constexpr unsigned int kButtonsMask = 0xF, kOkButton = 0x0;
constexpr int kIdOk = 1;

const char kChangesLine[] = "なお、ここまでの読み込みで次のことを行いました：";

// The handler that the hold stands in front of.
MessageBoxFn s_lpShow = nullptr;
thread_local cHeldBoxes* t_lpHolder = nullptr;

int HoldOrShow(const char* text, const char* caption, unsigned int type) {
  if (t_lpHolder && (type & kButtonsMask) == kOkButton) {
    t_lpHolder->Keep(text, caption, type);
    return kIdOk;
  }
  if (s_lpShow) return s_lpShow(text, caption, type);
  // As a box without a handler goes.
  fprintf(stderr, "[%s] %s\n", caption, text);
  return kIdOk;
}
}  // namespace

cHeldBoxes::cHeldBoxes() : m_lpOuter(t_lpHolder) {
  t_lpHolder = this;
  if (GetMessageBoxHandler() == HoldOrShow) return;
  s_lpShow = GetMessageBoxHandler();
  SetMessageBoxHandler(HoldOrShow);
  m_bInstalled = true;
}

cHeldBoxes::~cHeldBoxes() {
  t_lpHolder = m_lpOuter;
  if (m_bInstalled) SetMessageBoxHandler(s_lpShow);
}

void cHeldBoxes::Keep(const char* text, const char* caption, unsigned int type) {
  m_vHeld.push_back({caption ? caption : "", text ? text : "", type});
}

std::string RefusedStartText(const std::vector<std::string>& reasons, const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& reason : reasons) text += (text.empty() ? "" : "\n\n") + reason;
  if (text.empty()) text = kProjectLoadFailedText;
  if (entries.empty()) return text;
  return text + "\n\n" + kChangesLine + "\n" + BoxListText(entries, "\n\n", kRecoveryCaption);
}

int LoadProjectTellingOnce(const std::function<int()>& load) {
  std::vector<cHeldBox> held;
  int result = 0;
  {
    cHeldBoxes hold;
    result = load();
    held = hold.Held();
  }
  if (result == LOAD_WHOLE) {
    for (const cHeldBox& box : held) MessageBoxSafe(box.strText.c_str(), box.strCaption.c_str(), box.nType);
    return result;
  }
  std::vector<std::string> reasons;
  for (const cHeldBox& box : held) reasons.push_back(box.strText);
  ErrorBox(RefusedStartText(reasons, TakeSettledNotices()).c_str());
  return result;
}
