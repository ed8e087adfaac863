#pragma once
// A start of the editor that does not open the project shows one box: why,
// and what the settle steps of its loads had done to the project's files
// before (a cut save completed, a cut or older copy kept aside), so that an
// author who mends the project knows what is no longer as it was. The loads
// tell their failures in error boxes of their own, wherever they are made
// (a file, a table, a palette, a picture): those are held while the project
// loads and become the first part of that one box.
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

// "プロジェクトのロードに失敗しました！...": a refusal that no load told.
extern const char* const kProjectLoadFailedText;

// The text of a refused start's box: the reasons the loads told (or
// kProjectLoadFailedText when none did), then, when the settle steps did
// anything, what they did (`entries`, as the start-up box names them; a long
// list shows its first entries and how many more, the report all of them).
std::string RefusedStartText(const std::vector<std::string>& reasons, const std::vector<std::string>& entries);

// Runs the project's load (`load`: 1 when every file and picture was read)
// with its boxes held, and answers its result. A project that loaded shows
// the held boxes as they came; a refused one shows one error box,
// RefusedStartText with what the settle steps did until then
// (TakeSettledNotices).
int LoadProjectTellingOnce(const std::function<int()>& load);
