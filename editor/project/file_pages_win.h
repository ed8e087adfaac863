#pragma once
// Tabs 7 to 9 of the database window: pictures, sound effects and music,
// each a name and a file; the sound and music pages play the file.
#include "editor/project/db_page_win.h"

// Where a page's "参照" looks and what it offers.
struct DBFILECHOICE {
  const char* lpszFolder;
  const char* lpszTitle;
  const char* lpszFilter;  // pairs of description and pattern, each ended by a zero byte
  const char* lpszExtension;
};

template <class T>
class cDbFilePage : public cDbPage<T> {
 public:
  cDbFilePage(int tab, cWindow* parent, cWindowList* windowList, cCheckedVector<T>& table,
              const DBFILECHOICE& choice, int playButton);
  void UpdateEnables() { this->ApplyNameFromFile(IDC_DB_PATH); }

 protected:
  void AfterCommandRule() override { UpdateEnables(); }
  int OnPageCommand(WPARAM wParam) override;
  // "再生" with a path in the buffer; DBCMD_END ends the command at once.
  virtual int Play(const char*) { return DBCMD_GO_ON; }

  const DBFILECHOICE& m_Choice;
};

class cPicturePage : public cDbFilePage<cDbPicture> {
 public:
  cPicturePage(cWindow* parent, cWindowList* windowList);
};

class cSoundPage : public cDbFilePage<cDbSound> {
 public:
  cSoundPage(cWindow* parent, cWindowList* windowList);

 protected:
  int Play(const char* path) override;
};

class cBgmPage : public cDbFilePage<cDbBgm> {
 public:
  cBgmPage(cWindow* parent, cWindowList* windowList);

 protected:
  int Play(const char* path) override;
};
