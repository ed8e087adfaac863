#pragma once
// Tabs 4 to 6 of the database window: the effects (animations of cells of a
// bitmap, with the dialog of one frame), and the character and screen
// effects: a kind and five parameters whose labels, ranges, defaults and note
// the kind tables of the data model give.
#include "editor/project/db_page_win.h"

class cEffectAnimeDialog;

class cEffectPage : public cDbPage<cDbEffect> {
 public:
  cEffectPage(cWindow* parent, cWindowList* windowList);
  void UpdateEnables() { ApplyNameFromFile(IDC_DB_PATH); }
  cListCtrl<cDbEffectFrame>& Frames() { return m_Frames.List(); }

 protected:
  void AfterCommandRule() override { UpdateEnables(); }
  void RegisterSubLists() override { m_Frames.Register(*this); }
  int OnPageCommand(WPARAM wParam) override;
  void OpenListPopup() override { TrackListPopup(*this, m_List.m_Ctrl, m_Frames.List()); }

 private:
  cDbPartList<cDbEffectFrame, cEffectAnimeDialog> m_Frames;
};

// One frame of the effect page's current record.
class cEffectAnimeDialog : public cDbItemDialog {
 public:
  cEffectAnimeDialog(WORD templateId, cWindow* parent, int createKind, cWindowList* windowList, cCtrl* anchor,
                     int centre);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

 private:
  cEditValGroup<int32_t> m_Frame, m_Time;
};

// Ids of the kind and its parameters.
enum { IDC_EFFECT_KIND = 1040, IDC_EFFECT_NOTE = 1455, IDC_EFFECT_SWATCH = 1185 };
extern const WORD kEffectParamIds[kEffectParams];
extern const WORD kEffectLabelIds[kEffectParams];

template <class T>
class cKindEffectPage : public cDbPage<T> {
 public:
  cKindEffectPage(int tab, cWindow* parent, cWindowList* windowList, cCheckedVector<T>& table,
                  const EFFECTKINDTABLE& kinds);

  // The kind rule: the kind's note and labels, the parameters it uses
  // enabled, with their ranges when asked; with `resetDefaults` a kind
  // chosen for a record whose kind it is not gives the parameters its
  // defaults.
  void ApplyKind(int setRanges, int resetDefaults);
  // Another record in the buffer: shown with its own values and its own
  // kind's labels and ranges, its kind remembered.
  void SelectRecord(int fromSelection);
  int GetRememberedKind() const { return m_Memory.Get(); }

 protected:
  void ShowRecord(int fromSelection) override { SelectRecord(fromSelection); }
  void OnPageInit() override { ApplyKind(1, 1); }
  int OnPageCommand(WPARAM wParam) override;
  // After the kind rule: the page's own part of a kind.
  virtual void OnKindShown(int) {}

  const EFFECTKINDTABLE& m_Kinds;
  cEffectKindMemory m_Memory;
};

class cCharaEffectPage : public cKindEffectPage<cDbCharaEffect> {
 public:
  cCharaEffectPage(cWindow* parent, cWindowList* windowList);
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override { DrawSwatch(); }
  // The colour of parameter 4 as shown, for kind 13 "色変化".
  void DrawSwatch();

 protected:
  void OnKindShown(int kind) override;
};

class cScrEffectPage : public cKindEffectPage<cDbScrEffect> {
 public:
  cScrEffectPage(cWindow* parent, cWindowList* windowList);
};
