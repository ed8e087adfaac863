#include "editor/main/startup_refusal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editor/main/stage_files.h"
#include "foundation/log.h"
#include "foundation/long_list.h"
#include "foundation/msgbox.h"
#include "foundation/record.h"
#include "foundation/saved_file.h"

const char* const kProjectLoadFailedText =
    "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！";
const char* const kProjectNotOpenedText = "プロジェクトを開かずにエディターを終了します。";

namespace {
// The Windows values; this file stays free of their headers.
constexpr unsigned int kButtonsMask = 0xF, kOkButton = 0x0;
constexpr int kIdOk = 1;

const char kDoneLine[] = "なお、ここまでの読み込みで次のことを行いました：";
const char kNotDoneFirstLine[] = "なお、次のことは行えませんでした：";
const char kNotDoneLine[] = "また、次のことは行えませんでした：";
// What a reason says when it tells already that the project stays closed.
const char kNotOpenedWords[] = "プロジェクトを開";
const char kTempWord[] = "一時ファイル ";
const char kTempEnding[] = ".tmp";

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

// The start-up's refused settle steps not yet told, as the start-up box and
// as a refused start's box tell them; the user-interface thread's.
struct cRefusedStep {
  std::string strNotice;
  std::string strWhenRefused;
};
std::vector<cRefusedStep>& RefusedSteps() {
  static std::vector<cRefusedStep> s_Steps;
  return s_Steps;
}

// The file a text names first: every text of a load's failure and every
// settle step's entry begins with its file (or with "一時ファイル" and the
// file's temporary file). Empty when the text begins with something else.
std::string FileNamedFirst(const std::string& text) {
  size_t at = 0;
  const bool temp = text.compare(0, strlen(kTempWord), kTempWord) == 0;
  if (temp) at = strlen(kTempWord);
  const size_t end = text.find_first_of(" \n", at);
  if (end == std::string::npos) return std::string();
  std::string name = text.substr(at, end - at);
  const size_t cut = strlen(kTempEnding);
  if (temp) {
    if (name.size() <= cut || name.compare(name.size() - cut, cut, kTempEnding) != 0) return std::string();
    name.resize(name.size() - cut);
  }
  return name;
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

void ShowHeldBoxes(const std::vector<cHeldBox>& held) {
  for (const cHeldBox& box : held) MessageBoxSafe(box.strText.c_str(), box.strCaption.c_str(), box.nType);
}

std::string RefusedStartText(const cRefusedStart& refused) {
  std::string text;
  std::vector<std::string> refusedFiles;
  for (const std::string& reason : refused.vReasons) {
    text += (text.empty() ? "" : "\n\n") + reason;
    const std::string file = FileNamedFirst(reason);
    if (!file.empty()) refusedFiles.push_back(file);
  }
  if (text.empty()) text = kProjectLoadFailedText;
  if (text.find(kNotOpenedWords) == std::string::npos) text += std::string("\n\n") + kProjectNotOpenedText;
  // What became of the refused files comes first; the rest in load order.
  std::vector<std::string> done = refused.vDone;
  std::stable_partition(done.begin(), done.end(), [&](const std::string& entry) {
    const std::string file = FileNamedFirst(entry);
    return !file.empty() && std::find(refusedFiles.begin(), refusedFiles.end(), file) != refusedFiles.end();
  });
  if (!done.empty()) text += std::string("\n\n") + kDoneLine + "\n" + BoxListText(done, "\n\n", kRecoveryCaption);
  if (!refused.vNotDone.empty())
    text += std::string("\n\n") + (done.empty() ? kNotDoneFirstLine : kNotDoneLine) + "\n" +
            BoxListText(refused.vNotDone, "\n\n", kRecoveryCaption);
  return text;
}

void AddRefusedStartStep(const std::string& text, const std::string& whenRefused) {
  RefusedSteps().push_back({text, whenRefused.empty() ? text : whenRefused});
  AddSettledNotice(text);
}

int LoadProjectTellingOnce(const std::function<int()>& load) {
  std::vector<cHeldBox> held;
  int result = 0;
  {
    cHeldBoxes hold;
    result = load();
    held = hold.Held();
  }
  std::vector<cRefusedStep> refusedSteps;
  refusedSteps.swap(RefusedSteps());
  if (result == LOAD_WHOLE) {
    ShowHeldBoxes(held);
    return result;
  }
  cRefusedStart refused;
  for (const cHeldBox& box : held) refused.vReasons.push_back(box.strText);
  for (const std::string& notice : TakeSettledNotices()) {
    auto step = std::find_if(refusedSteps.begin(), refusedSteps.end(),
                             [&notice](const cRefusedStep& s) { return s.strNotice == notice; });
    if (step == refusedSteps.end()) {
      refused.vDone.push_back(notice);
      continue;
    }
    refused.vNotDone.push_back(step->strWhenRefused);
    refusedSteps.erase(step);
  }
  const std::string text = RefusedStartText(refused);
  WriteReport("%s", text.c_str());
  ErrorBox(text.c_str());
  return result;
}
