#pragma once
// The bound controls of a settings dialog or page, built from its binding
// tables before the dialog opens and registered when it initialises, and
// the base of the settings sheets' pages: the page shows its values when it
// opens, applies its enable rules then and after every change of a control,
// and stores its controls only when its sheet applies. A page stores only the
// controls the author changed: a value that a control cannot show as it is
// (a text beyond its limit, a number outside its range) stays in the record
// until the author edits it.
#include <windows.h>

#include <string>
#include <vector>

#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/check_track_ctrl.h"
#include "editor/toolkit/combo_ctrl.h"
#include "editor/toolkit/edit_val_ctrl.h"
#include "editor/toolkit/enable_rules.h"
#include "editor/toolkit/kept_edit.h"
#include "editor/toolkit/prop_sheet.h"
#include "foundation/checked.h"
#include "foundation/win/dialog.h"

class cBoundCtrls {
 public:
  // A numeric edit's step is 1, a real number's 0.1 unless given.
  void AddCheck(WORD id, int32_t* value);
  void AddCheck(WORD id, uint8_t* value);
  void AddEdit(WORD id, int32_t* value, int32_t min, int32_t max, WORD spin);
  void AddEdit(WORD id, uint8_t* value, uint8_t min, uint8_t max, WORD spin);
  void AddEdit(WORD id, double* value, double min, double max, WORD spin, double step);
  // At most `max` bytes, or `max` characters of either width with fullWidth.
  void AddString(WORD id, std::string* value, int max, int fullWidth);
  void AddCombo(WORD id, int32_t* value, const std::vector<cString>* rows, int offset);
  void AddStatic(WORD id);
  void AddButton(WORD id);
  void AddPicture(WORD id, int width, int height);

  // Attaches and registers every control with the dialog, which must be
  // initialising; the vectors keep their storage from here on.
  void RegisterWith(cDialog& dialog);

  // What each control would store, in the order of the vectors below.
  struct cReadings {
    std::vector<int32_t> m_Checks, m_Edits, m_Combos;
    std::vector<uint8_t> m_ByteChecks, m_ByteEdits;
    std::vector<double> m_RealEdits;
    std::vector<std::string> m_Strings;
    bool operator==(const cReadings&) const = default;
  };
  // The readings now, the fields left as they are.
  cReadings Read();
  // What every control reads now counts as unchanged.
  void KeepShown() { m_Kept = Read(); }
  // Each control whose reading differs from what was kept goes into its
  // field and is kept from then on.
  void StoreChanged();

  cCheckedVector<cCheckGroup<int32_t>> m_Checks;
  cCheckedVector<cCheckGroup<uint8_t>> m_ByteChecks;
  cCheckedVector<cEditValGroup<int32_t>> m_Edits;
  cCheckedVector<cEditValGroup<uint8_t>> m_ByteEdits;
  cCheckedVector<cEditValGroup<double>> m_RealEdits;
  cCheckedVector<cStringGroup> m_Strings;
  cCheckedVector<cComboGroup<int32_t>> m_Combos;
  cCheckedVector<cStaticGroup> m_Statics;
  cCheckedVector<cButtonGroup> m_Buttons;
  cCheckedVector<cPictureGroup> m_Pictures;

 private:
  cReadings m_Kept;
};

class cBoundPage : public cPropPage {
 public:
  cBoundPage(WORD templateId, cWindow* parent, cWindowList* windowList, const ENABLERULE* rules, size_t ruleCount)
      : cPropPage(templateId, parent, windowList), m_lpRules(rules), m_nRules(ruleCount) {}

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Only the enabling: what the author changed on the page stays shown
  // until the sheet applies or cancels.
  void OnSetActive() override { UpdateEnables(); }

  virtual void UpdateEnables();
  // Every control the author changed into its field; nothing for a page
  // that was never shown.
  virtual void Store();

  cBoundCtrls m_Bound;

 protected:
  // What the controls read: the page stores nothing before its sheet applies.
  int KeepEdited() override { return m_Shown.Keep(m_Bound.Read()); }
  // Before the controls are registered and shown (lists, labels).
  virtual void OnBeforeRegister() {}
  // After the page has shown its values for the first time.
  virtual void OnAfterInit() {}
  // A command of the page's own (buttons, list commands); 1 when handled.
  virtual int OnPageCommand(WPARAM /*wParam*/) { return 0; }
  // The author changed the control `id`; the enable rules have run.
  virtual void OnCtrlChanged(WORD /*id*/) {}

 private:
  const ENABLERULE* m_lpRules = nullptr;
  size_t m_nRules = 0;
  cKeptEdit<cBoundCtrls::cReadings> m_Shown;
};
