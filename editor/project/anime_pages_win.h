#pragma once
// Tabs 0 and 1 of the database window: the animation sets (the standing,
// walking and flying animations of characters) and the free animations that
// commands play, each with an animated preview of its sample graphic; and
// the pattern dialog that edits the frames of one animation.
#include "editor/project/db_page_win.h"

class cAnimePatternDialog;

// The animation the pattern dialog edits: one inside its opener's buffer.
extern cDbAnime* g_pEditAnime;

// Ids of the sample controls.
enum {
  IDC_SAMPLE_KIND = 1254,
  IDC_SAMPLE_NUMBER = 1036,
  IDC_SAMPLE_START = 1038,
  IDC_SAMPLE_PICK = 1446,
  IDC_SAMPLE_PREVIEW = 1070,
  IDC_FLY_SHIFT = 1201,
};

// What both animation pages share: the sample controls over one animation
// of the buffer, their ranges by kind, and the preview.
template <class T>
class cSamplePage : public cDbPage<T> {
 public:
  cSamplePage(int tab, cWindow* parent, cWindowList* windowList, cCheckedVector<T>& table)
      : cDbPage<T>(tab, parent, windowList, table) {}

  // Stored sample values that a narrower range hid are shown again.
  void OnIdle() override;
  void OnSetActive() override;
  // The ranges of the sample number and start frame by the kind shown.
  void UpdateSampleRanges();
  // The preview of the sample graphic, the animation stepped one tick when
  // `advance` is set. It is drawn only when it changed: after a message to
  // a page, or when the animation reached another frame.
  void DrawPreview(int advance);
  int IsShowAgainSet() const { return m_bShowAgain; }
  // How many times the preview was drawn.
  int GetPreviewDraws() const { return m_nPreviewDraws; }

 protected:
  // The animation whose sample a record keeps.
  virtual cDbAnime& SampleOf(T& record) = 0;
  // The animation the preview plays.
  virtual const cDbAnime& PreviewAnime() = 0;
  // Frames the preview is shifted by.
  virtual int PreviewShift() { return 0; }

  void AddSampleCtrls(cDbAnime& sample);
  void AfterCommandRule() override;
  // "一覧": the picked cell into the sample number.
  void PickSample();
  int SampleKind();

  int m_bShowAgain = 0;
  std::vector<cString> m_KindRows;

 private:
  // What the controls said at the last message, and what was drawn.
  struct PREVIEWINPUT {
    int nKind = 0, nNumber = 0, nColumn = 0;
  };
  int ReadPreviewInput();
  PREVIEWINPUT m_Input;
  uint32_t m_dwInputRead = 0;
  int m_bInputValid = 0;
  int m_bDrawDue = 1;
  int m_nDrawnColumn = 0;
  int m_nPreviewDraws = 0;
};

class cAnimeSetPage : public cSamplePage<cDbAnimeSet> {
 public:
  cAnimeSetPage(cWindow* parent, cWindowList* windowList);

  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnApply() override;
  cListCtrl<cDbAnime>& Animes() { return m_Animes.m_Ctrl; }
  // The row of the animation list (0 "立ち" .. 3 "飛行移動"), -1 for none.
  int GetAnimeRow() { return m_Animes.m_Ctrl.GetCurIndex(); }

 protected:
  cDbAnime& SampleOf(cDbAnimeSet& record) override { return record.m_Anime.At(0); }
  const cDbAnime& PreviewAnime() override;
  int PreviewShift() override;
  void RegisterSubLists() override;
  int OnPageCommand(WPARAM wParam) override;

 private:
  void EditPattern();

  cListGroup<cDbAnime> m_Animes;
  cAnimePatternDialog* m_pPatternDialog = nullptr;
};

class cAnimePage : public cSamplePage<cDbAnime> {
 public:
  cAnimePage(cWindow* parent, cWindowList* windowList);
  void OnPaint() override { DrawPreview(0); }

 protected:
  cDbAnime& SampleOf(cDbAnime& record) override { return record; }
  const cDbAnime& PreviewAnime() override { return m_CurData; }
  int OnPageCommand(WPARAM wParam) override;

 private:
  void EditPattern();
};

class cAnimePatternDialog : public cDbItemDialog {
 public:
  cAnimePatternDialog(WORD templateId, cWindow* parent, int createKind, cWindowList* windowList, cCtrl* owner,
                      int centre);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void DrawPreview();

  cListCtrl<cDbAnimeFrame>& Frames() { return m_Frames.m_Ctrl; }

 private:
  cDbAnime* m_lpAnime = nullptr;
  // Opened on a flying animation of a set: the set's flying offset shifts
  // the preview.
  int m_bFlying = 0;
  cCheckedVector<cDbAnimeFrame> m_Work;
  cDbAnimeFrame m_CurFrame;
  cListGroup<cDbAnimeFrame> m_Frames;
  cCheckGroup<int32_t> m_Command;
  cEditValGroup<int32_t> m_Frame;
  cEditValGroup<int32_t> m_Time;
  cPictureGroup m_Preview;
};
