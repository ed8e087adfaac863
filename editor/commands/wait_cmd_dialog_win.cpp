// Kind 1, "ウエイト" (dialog 207): the command waits its time. The smallest
// kind dialog, and the pattern of the others: the time block, the default
// of a new command, the registration.
#include "editor/commands/command_dialog_win.h"

namespace {

class cWaitCmdDialog : public cCommandDialog {
 public:
  cWaitCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                 cCtrl* ownerCtrl)
      : cCommandDialog(dialogId, parent, 1, context, windowList, ownerCtrl, 1) {
    if (IsInsert()) m_Command.m_Time = 1;
    AddTimeBlock();
  }
};

[[maybe_unused]] const int kRegistered = RegisterCommandDialog(0, CMD_WAIT, &OpenCommandDialog<cWaitCmdDialog>);

}  // namespace
