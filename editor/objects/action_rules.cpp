/*
 * Turns flows, key conditions and commands into list row text and keeps a flow's fields within
 * what its timing allows. The row functions pass a present record to a formatter and leave the
 * text alone for a null pointer. The four clipboard vectors hold copied rows between one page and
 * the next, while an open page works on its own lists' clipboards.
 */
#include "editor/objects/action_rules.h"

#include <algorithm>
#include <cstring>

#include "editor/commands/command_summary.h"
#include "editor/objects/cond_line.h"

const char* const ActionGroupNames[] = {"全て", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                        "N",    "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", ""};
const char* const KeyShortNames[] = {"方n", "←", "→", "↑", "↓", "←↑", "←↓", "→↑", "→↓", "方向",
                                     "アn", "Z",  "X",  "C",  "V",  "A",    "S",    "D",    "F",    ""};
const char* const KeyJoinSigns[] = {"+", "･", "/", ""};

cEdVector<cEdFlow> g_FlowClipboard;
cEdVector<cCond> g_FlowCondClipboard;
cEdVector<cEdKeyCond> g_KeyCondClipboard;
cEdVector<cEdCommand> g_CommandClipboard;

void FormatFlowLine(cString& out, const cEdFlow& flow) {
  out.AppendF("×%d %s %s", static_cast<int>(flow.m_Commands.size()), ListName(ActionGroupNames, flow.m_Group),
              ListName(FlowIdNames, flow.m_Id));
}

void FlowListRowText(cString& text, int, const cEdFlow* flow) {
  if (flow) FormatFlowLine(text, *flow);
}

void FormatKeyCondLine(cString& out, const cEdKeyCond& cond) {
  if (cond.m_NoUpperLimit)
    out += "1～∞ ： ";
  else
    out.AppendF("%d～%d ： ", static_cast<int>(cond.m_PressMin), static_cast<int>(cond.m_PressMax));
  const char* sign = ListName(KeyJoinSigns, cond.m_KeyJudge);
  // Remembers whether a key was written, so that the cut at the end cannot eat the duration
  // prefix. With Z and X pressed and the sign "+", the loop adds "Z + X + "; erasing strlen(sign)
  // + 1 = 2 bytes leaves "Z + X ".
  int written = 0;
  const int keys = std::min(static_cast<int>(cond.m_Keys.size()), kKeyEntryCount);
  for (int i = 0; i < keys; ++i) {
    if (cond.m_Keys.At(i) != 1) continue;
    out.AppendF("%s %s ", KeyShortNames[i], sign);
    written = 1;
  }
  // The sign after the last key goes, its blank too.
  if (written) out.erase(out.size() - std::strlen(sign) - 1);
}

void KeyCondListRowText(cString& text, int, const cEdKeyCond* cond) {
  if (cond) FormatKeyCondLine(text, *cond);
}

void CommandListRowText(cString& text, int, const cEdCommand* command) {
  if (command) CommandSummary(text, *command);
}

const char* TimingNote(int timing) {
  if (timing == TIMING_DEATH) return "※実行時間0の並列実行コマンド（P-0）のみ実行可";
  if (timing == TIMING_BEFORE_STAGE) return "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可";
  return " ";
}

int TimingAllowsGroup(int timing) { return timing == TIMING_ALWAYS ? 1 : 0; }

int TimingAllowsTargetX(int timing) {
  switch (timing) {
    case 1: case 2: case 4: case 7: case 16: case 17: case 18: case 19: case 20: return 1;
    default: return 0;
  }
}

void ApplyTimingRules(cEdFlow& flow) {
  if (!TimingAllowsGroup(flow.m_Timing)) flow.m_Group = 0;
  if (!TimingAllowsTargetX(flow.m_Timing)) flow.m_SetTargetX = 0;
}

cEdFlow NewFlow() {
  cEdFlow flow;
  flow.SetDefault();
  return flow;
}

int EnsureOneFlow(cCheckedVector<cEdFlow>& flows) {
  if (!flows.empty()) return 0;
  flows.push_back(NewFlow());
  return 1;
}

int16_t KeyPressUpperFor(int lower, int upper) {
  // The lower bound is clamped first because std::clamp needs a low limit no higher than its high
  // one. Lower 5 with upper 3 gives 5; lower 0 with upper 2000 gives 999.
  const int low = std::clamp(lower, 1, 999);
  return static_cast<int16_t>(std::clamp(upper, low, 999));
}
