// Commands that work on flows: the flow operation, the arrange queue, the
// code line, and the command animations a flow operation stops or removes.
#include <vector>

#include "datamodel/cond.h"
#include "game/objects/chara.h"
#include "game/objects/cmd_handlers.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/cmd_util.h"
#include "game/objects/code_run.h"

namespace {

enum eFlowOp { FLOWOP_START = 0, FLOWOP_END, FLOWOP_PAUSE, FLOWOP_RESUME, FLOWOP_DELETE, FLOWOP_STOP };
enum eFlowScope { SCOPE_THIS = 0, SCOPE_ALL_OTHERS = 1, SCOPE_BY_ID = 2 };

void OperateFlow(cFlowRun& f, cChara& owner, cChara& runner, int op) {
  switch (op) {
    case FLOWOP_START: {
      EndFlow(f, owner);
      owner.RemoveFlowAnimes(f.m_nId);
      // The flow starts as its own character's: its group, and the commands
      // a stage-start flow runs at once, belong to the owner. The flow that
      // runs this command is still being stepped afterwards.
      const cFlowContext saved = FlowContext();
      FlowContext().lpChara = &owner;
      StartFlow(f);
      FlowContext() = saved;
      f.m_bBreak = 1;
      break;
    }
    case FLOWOP_END:
      EndFlow(f, owner);
      owner.RemoveFlowAnimes(f.m_nId);
      f.m_bBreak = 1;
      break;
    case FLOWOP_PAUSE:
      PauseFlow(f);
      owner.EndFlowAnimes(f.m_nId);
      f.m_bBreak = 1;
      break;
    case FLOWOP_RESUME:
      ResumeFlow(f);
      owner.ResumeFlowAnimes(f.m_nId);
      break;
    case FLOWOP_DELETE:
      // The running character's flows go after its flow step; the vector
      // stays as it is while they run.
      f.m_bRemove = 1;
      f.m_bBreak = 1;
      runner.m_bFlowRemovePending = 1;
      break;
    case FLOWOP_STOP:
      StopFlow(f, owner);
      owner.RemoveFlowAnimes(f.m_nId);
      f.m_bBreak = 1;
      break;
    default: break;
  }
}

}  // namespace

void CmdFlowOperation(cChara& chara, cCmdRun& rc) {
  const cEdCommand& c = *rc.m_lpCmd;
  const cCondList* conds = c.GetCondList();
  if (conds && conds->m_Enabled && !SceneCheckCondList(conds->m_Conds, conds->m_Combine, chara)) return;
  const int op = CmdParam(c, 0);
  const int scope = CmdParam(c, 1);
  const int id = CmdParam(c, 2);
  const int whose = CmdParam(c, 3);
  cChara* owner = whose == 0 ? &chara : chara.m_vTarget.At(whose - 1);
  if (!owner) return;
  cFlowRun* current = FlowContext().lpFlow;

  switch (scope) {
    case SCOPE_THIS:
      if (current) OperateFlow(*current, chara, chara, op);
      return;
    case SCOPE_ALL_OTHERS:
      for (size_t i = 0; i < chara.m_vFlow.size(); ++i)
        if (&chara.m_vFlow[i] != current) OperateFlow(chara.m_vFlow[i], chara, chara, op);
      return;
    case SCOPE_BY_ID:
      if (id == 0) return;
      if (op == FLOWOP_DELETE && owner != &chara) {
        owner->RemoveFlowsById(id);
        return;
      }
      for (size_t i = 0; i < owner->m_vFlow.size(); ++i) {
        cFlowRun& f = owner->m_vFlow[i];
        if (f.m_lpFlow && f.m_lpFlow->m_Id == id) OperateFlow(f, *owner, chara, op);
      }
      return;
    default: return;
  }
}

void CmdCode(cChara& chara, cCmdRun& rc) { RunCode(rc.m_lpCmd->m_Text, chara); }

void CmdArrange(cChara&, cCmdRun& rc) {
  const cEdCommand& c = *rc.m_lpCmd;
  if (c.m_Variant == 1) {
    HeroItemArrangeList().push_back(c.m_Params);
    return;
  }
  if (cFlowRun* f = FlowContext().lpFlow) f->m_lstArrange.push_back(c.m_Params);
}
