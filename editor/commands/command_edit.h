#pragma once
// What the command choosers and the command kind dialogs share apart from
// their windows: the edit context a page hands over, the choosers' kind
// tables (one button and one parameter dialog per kind), the parameter count
// a kind dialog sizes its command to, and the file a sound preview plays.
#include <cstdint>

#include "datamodel/command.h"

// A command of a page's working copy and whether the page has just inserted
// it (1) or edits a command it had (0).
struct CMDEDITCONTEXT {
  cEdCommand* lpCommand = nullptr;
  int32_t bInsert = 0;
};

// One entry of a chooser's kind table, indexed by the kind it stamps.
struct CMDKINDBUTTON {
  uint16_t wButtonID;  // the push button of the chooser's template
  uint16_t wDialogID;  // the kind's parameter dialog; 0: none
  // The chooser's slot that holds the kind dialog while it runs (kinds whose
  // dialogs share one class share one slot); -1: none.
  int16_t nSlot;
  int32_t nReserved;
  int32_t bEnabled;  // captioned and shown; hidden otherwise
};

// Both choosers have 45 buttons and 46 entries: entry 0 has no button, and
// button group i is entry i + 1's.
constexpr int kChooserEntryCount = 46;
constexpr int kChooserButtonCount = kChooserEntryCount - 1;

// Dialog 205: flow command kinds 1 to 39; entries 40 to 45 hold the six
// spare buttons 1307 to 1312, disabled.
extern const CMDKINDBUTTON CommandKindButtons[kChooserEntryCount];
// Dialog 216, the item-effect chooser: kind 1 "フローの変更" (dialog 217),
// kinds 2 to 24 on the dialogs of flow kinds 17 to 39; entries 25 to 45 hold
// the spare buttons, disabled.
extern const CMDKINDBUTTON ItemCommandKindButtons[kChooserEntryCount];

// The entry a press of the button chooses: the first with a button and a
// dialog whose button is that id; -1 for none.
int FindChooserEntry(const CMDKINDBUTTON* table, int count, int buttonId);
// The button a chooser presses by itself for a stored kind byte; 0, which no
// entry answers, for a byte outside the table, so that the chooser stays
// open as for a new command.
int ChooserButtonOfKind(const CMDKINDBUTTON* table, int count, int kind);

// The parameter vector sized to the kind's count in the table of the
// command's variant (a flow command's or an item effect's): new elements 0,
// surplus ones dropped. A kind outside its table has no parameters.
void SizeCommandParams(cEdCommand& command);

// The file of Sound entry `value`, or null for "なし" (0) and for values
// outside the table: a preview of those plays nothing.
const char* SoundPreviewFile(int value);

// ---- item effect "フローの変更" (flow-operation dialog)

// Its operation, parameter 0: "追加" 0, "変更" 1, "削除" 2; parameter 1 the
// flow ID it targets, 0 "全て削除", 1 to 26 "A" to "Z".
enum eItemFlowOp { ITEM_FLOWOP_ADD = 0, ITEM_FLOWOP_CHANGE = 1, ITEM_FLOWOP_DELETE = 2 };

// What the shown operation allows: choosing the ID (not for an addition)
// and editing the flows (not for a deletion). An unknown operation allows
// both, as "変更" does.
struct ITEMFLOWOPENABLES {
  int bId;
  int bFlows;
};
ITEMFLOWOPENABLES ItemFlowOpEnables(int operation);

// While the flows of an item effect are edited in the character action
// page's flows-only form ("フローデータ"): the flows it edits (null at every
// other time), the operation and the ID shown in the flow-operation dialog.
// The action page reads them; its OK writes its flows into
// *g_pItemEffectFlows, its cancel leaves them.
extern cCheckedVector<cEdFlow>* g_pItemEffectFlows;
extern int g_nFlowOpMode;
extern int g_nFlowOpId;

// The flows the dialog edits: the command's own, or one default flow when
// it has none yet.
cCheckedVector<cEdFlow> FlowsForEditing(const cEdCommand& command);
