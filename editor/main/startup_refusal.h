#pragma once
// A start of the editor that does not open the project shows one box: why,
// that the project was not opened, and what the settle steps of its loads
// had done to the project's files before (a cut save completed, a cut or
// older copy kept aside), so that an author who mends the project knows what
// is no longer as it was. The loads tell their failures in error boxes of
// their own, wherever they are made (a file, a table, a palette, a picture):
// those are held while the project loads and become the first part of that
// one box. The box is written to the report as well.
#include <functional>
#include <string>
#include <vector>

// A box that was held instead of shown.
struct cHeldBox {
  std::string strCaption;
  std::string strText;
  unsigned int nType = 0;
};

// While one lives, the boxes of this thread that only tell (an OK button
// alone) are kept instead of shown; a question still goes to the author.
class cHeldBoxes {
 public:
  cHeldBoxes();
  ~cHeldBoxes();
  cHeldBoxes(const cHeldBoxes&) = delete;
  cHeldBoxes& operator=(const cHeldBoxes&) = delete;

  const std::vector<cHeldBox>& Held() const { return m_vHeld; }
  void Keep(const char* text, const char* caption, unsigned int type);

 private:
  std::vector<cHeldBox> m_vHeld;
  cHeldBoxes* m_lpOuter = nullptr;
  bool m_bInstalled = false;
};

// Shows boxes that were held, in the order they came (once the hold is gone).
void ShowHeldBoxes(const std::vector<cHeldBox>& held);

// "プロジェクトのロードに失敗しました！...": a refusal that no load told.
extern const char* const kProjectLoadFailedText;
// "プロジェクトを開かずにエディターを終了します。": said in every refused
// start's box, unless its reasons say it already.
extern const char* const kProjectNotOpenedText;

// What a refused start's box is made of.
struct cRefusedStart {
  // What the loads told, in order (kProjectLoadFailedText when none did).
  std::vector<std::string> vReasons;
  // What the settle steps did, in the order of the loads: each entry names
  // its file first (a temporary file's entry by "一時ファイル <file>.tmp").
  std::vector<std::string> vDone;
  // Settle steps that were refused: their files were left as they were.
  std::vector<std::string> vNotDone;
};

// The text of a refused start's box: the reasons; that the project was not
// opened; what the settle steps did, the entries of a file a reason names
// first (the copy of the refused file kept aside must not hide among the
// "more"); then the steps that were refused, apart. A long list shows its
// first entries and how many more, the report all of them.
std::string RefusedStartText(const cRefusedStart& refused);

// A settle step of the start-up that was refused, its file left as it was
// (the editor's configuration, whose defaults are then used): told with what
// the settle steps did (AddSettledNotice), and in a refused start's box
// apart from them, as `whenRefused` when given: what the editor would have
// done in its place then is not done either.
void AddRefusedStartStep(const std::string& text, const std::string& whenRefused = std::string());

// Runs the project's load (`load`: 1 when every file and picture was read)
// with its boxes held, and answers its result. A project that loaded shows
// the held boxes as they came; a refused one shows one error box,
// RefusedStartText with what the settle steps did until then
// (TakeSettledNotices), and writes it to the report.
int LoadProjectTellingOnce(const std::function<int()>& load);
