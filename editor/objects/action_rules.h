#pragma once
// The rules of the character action page and the key condition dialog apart
// from their windows: the lines of the flow, key-condition and command
// lists, what a flow's timing allows, the flows a character always has, the
// references a pasted flow or command may not keep, and the list clipboards
// that outlive the page.
#include <cstdint>

#include "datamodel/chara.h"
#include "datamodel/command.h"
#include "datamodel/flow.h"
#include "foundation/checked.h"
#include "foundation/str.h"

// Limits of the page's lists.
constexpr int kMaxFlows = 999;
constexpr int kMaxFlowConds = 99;
constexpr int kMaxKeyConds = 99;
constexpr int kMaxFlowCommands = 999;

// Timings the page treats apart.
enum : int8_t {
  TIMING_ALWAYS = 0,
  TIMING_DEATH = 3,
  TIMING_BEFORE_STAGE = 21,
};

// The group rows of the page: "全て", "A".."Z" (value = row).
extern const char* const ActionGroupNames[];
// Short names of the 19 key entries, in key-entry order.
extern const char* const KeyShortNames[];
// The joining sign of each key judgement: "+", "･", "/".
extern const char* const KeyJoinSigns[];

// "×%d %s %s": command count, group and ID; a stored group or ID outside its
// list shows "?".
void FormatFlowLine(cString& out, const cEdFlow& flow);
void FlowListRowText(cString& text, int index, const cEdFlow* flow);
// The duration prefix, then each pressed key and the joining sign; the last
// sign and its blank go again when a key was written.
void FormatKeyCondLine(cString& out, const cEdKeyCond& cond);
void KeyCondListRowText(cString& text, int index, const cEdKeyCond* cond);
// The command's one-line summary; empty for kind 0 and kinds without one.
void CommandListRowText(cString& text, int index, const cEdCommand* command);

// The note under the timing.
const char* TimingNote(int timing);
// Only flows that run always choose their group.
int TimingAllowsGroup(int timing);
// The timings in which another character takes part can make it target X.
int TimingAllowsTargetX(int timing);
// What a timing change does to the flow's group and target-X switch, as the
// page's controls show it.
void ApplyTimingRules(cEdFlow& flow);

// A new flow: everything zero or empty, key ease 3.
cEdFlow NewFlow();
// A character without a flow gets the default flow (in the page's working
// record only). 1 when one was added.
int EnsureOneFlow(cCheckedVector<cEdFlow>& flows);

// The upper bound of a key condition's press duration as the dialog keeps
// it: never below the lower bound, within 1..999.
int16_t KeyPressUpperFor(int lower, int upper);

// The clipboards of the page's four lists, for the next page.
extern cEdVector<cEdFlow> g_FlowClipboard;
extern cEdVector<cCond> g_FlowCondClipboard;
extern cEdVector<cEdKeyCond> g_KeyCondClipboard;
extern cEdVector<cEdCommand> g_CommandClipboard;

// Set by an item effect's flow-operation dialog for the flows-only dialog:
// the flows it edits (non-empty), its operation (1 "変更") and the ID chosen.
