// Building a character's running flows from its flow records, the animation
// schedule of their commands, removing flows, and starting flows on a trigger.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/system_data.h"
#include "game/objects/chara.h"
#include "game/objects/cmd_run.h"
#include "game/objects/hero.h"
#include "game/objects/key_cond.h"
#include "game/objects/play_hooks.h"

namespace {

// FireFlows refuses this timing and anything above it.
constexpr int kTimingFlowOperation = 22;
constexpr int kMaxLoopCount = 99;      // the editor's ranges of a loop
constexpr int kMaxLoopFollowers = 999;

// The loop command has a different kind number in each of the two variants, so both fields must be
// tested.
bool IsLoop(const cEdCommand& c) {
  return c.m_Variant == 0 ? c.m_Kind == CMD_LOOP : c.m_Variant == 1 && c.m_Kind == kItemCmdLoop;
}

// A missing parameter counts as 0 and is then raised to lo, so a loop without a repeat count runs
// once.
int LoopParam(const cEdCommand& c, int i, int lo, int hi) {
  const int v = i < static_cast<int>(c.m_Params.size()) ? c.m_Params[static_cast<size_t>(i)] : 0;
  return std::clamp(v, lo, hi);
}

// Frames an animation plays before its first holding frame.
int AnimeLength(int id) {
  if (id <= 0 || id >= static_cast<int>(Database.m_Anime.size())) return 0;
  int tenths = 0;
  for (const cDbAnimeFrame& f : Database.m_Anime.At(id).m_Frames) {
    // Only the frames before the first one marked m_bCommand count.
    if (f.m_bCommand) break;
    tenths += std::max(0, f.m_Time);
  }
  // Converts tenths of a second to frames. The cap of 5461 tenths gives 32766 frames, which still
  // fits the 16-bit fields of the schedule.
  return std::min(tenths, 32767 / 6) * 6;
}

int16_t To16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// Command animations end as their command starts; one with too little time
// before it starts with the flow and skips its beginning.
void BuildAnimeSchedule(cFlowRun& f) {
  // Durations are in substeps and animation lengths in frames; S converts between them and is at
  // least 1 because it is also a divisor.
  const int S = std::max(1, g_Stage.m_SubSteps);
  f.m_vAnimeSchedule.clear();
  // Start of command i, in substeps from the start of the flow.
  int u = 0;
  const int n = static_cast<int>(f.m_vCmd.size());
  for (int i = 0; i < n; ++i) {
    const cEdCommand& c = *f.m_vCmd.At(i).m_lpCmd;
    const int id = c.m_Anime;
    if (id != 0) {
      const int L = AnimeLength(id);
      const int T0 = S * L;
      int T = T0;
      cFlowAnimeEntry e;
      e.m_sAnime = static_cast<int16_t>(id);
      e.m_sCmdFrames = To16(c.m_Time * 6);
      e.m_bHoldFirst = c.m_Kind != CMD_JUMP && c.m_Kind != CMD_SWORD;
      bool placed = false;
      // Walks back over the earlier commands, taking their durations off the time the animation
      // needs. With S = 1, a 30-frame animation after commands of 20 and 15 leaves 10, then -5, so
      // it fits and starts at 35 - 30 = 5.
      for (int j = i - 1; j >= 0 && !placed; --j) {
        const cCmdRun& before = f.m_vCmd.At(j);
        if (!before.m_lpCmd->m_Parallel) T -= before.m_nDuration;
        if (T < 1) {
          e.m_nStart = u - T0;
          e.m_sSkip = 0;
          e.m_sLength = To16(L);
          placed = true;
        }
      }
      if (!placed) {
        // T is the time still lacking, turned into frames. With only the command of 20 before it,
        // the same animation starts at 0, skips 10 frames and plays the other 20.
        const int skip = std::min(L, T / S);
        e.m_nStart = 0;
        e.m_sSkip = To16(skip);
        e.m_sLength = To16(L - skip);
      }
      f.m_vAnimeSchedule.push_back(e);
    }
    // A parallel command takes no time of its own in the sequence, so the next one starts together
    // with it.
    if (!c.m_Parallel) u += f.m_vCmd.At(i).m_nDuration;
  }
}

}  // namespace

// Replaces each loop by repeated copies of the commands after it. A loop of 3 over 2 commands
// turns "loop A B C" into "A B A B A B C".
void ExpandLoops(cCheckedVector<cEdCommand>& commands) {
  if (std::none_of(commands.begin(), commands.end(), IsLoop)) return;
  // Commands before the first loop are final, so the list is read front to
  // back: a loop puts M copies of the N commands after it back in front of
  // what is left. Only positions move; a record is copied once, at the end.
  std::vector<int> done;
  // Positions still to be read. Loops insert at the front, which a deque does cheaply.
  std::deque<int> left;
  for (size_t i = 0; i < commands.size(); ++i) left.push_back(static_cast<int>(i));
  std::vector<int> block;
  while (!left.empty()) {
    const int k = left.front();
    left.pop_front();
    const cEdCommand& c = commands[static_cast<size_t>(k)];
    if (!IsLoop(c)) {
      done.push_back(k);
      continue;
    }
    // A loop that asks for more commands than are left repeats those that are there; with none
    // left it simply disappears.
    const size_t n = std::min(static_cast<size_t>(LoopParam(c, 1, 0, kMaxLoopFollowers)), left.size());
    if (n == 0) continue;
    // Nested loops multiply; the list never grows past the cap.
    const size_t size = done.size() + left.size();
    const size_t room = size < kMaxExpandedCommands ? kMaxExpandedCommands - size : 0;
    // One pass is already in the list, so only m - 1 copies are added. With room for 10 and n = 4
    // at most 10 / 4 + 1 = 3 passes run, adding 8.
    const int m = std::max(1, std::min(LoopParam(c, 0, 1, kMaxLoopCount), static_cast<int>(room / n) + 1));
    // The block is copied out because inserting into the deque invalidates its iterators. Loops
    // inside the block are copied as loops and expand when they reach the front.
    block.assign(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(n));
    for (int r = 1; r < m; ++r) left.insert(left.begin(), block.begin(), block.end());
  }
  cCheckedVector<cEdCommand> out;
  out.reserve(done.size());
  for (int i : done) out.push_back(commands[static_cast<size_t>(i)]);
  commands.swap(out);
}

// Keeps both sides of the relation in step: the slot points at the target, and the target's back
// links name this character and slot. Writing m_vTarget directly would leave a stale back link
// behind.
void SetTargetSlot(cChara& chara, int slot, cChara* target) {
  cChara*& ref = chara.m_vTarget.At(slot);
  const cBackLink link{&chara, slot};
  if (ref) {
    auto& links = ref->m_vBackLink;
    links.erase(std::remove(links.begin(), links.end(), link), links.end());
  }
  // The old link was removed before this, so setting the same target again ends with one link, not
  // two.
  ref = target;
  if (target && std::find(target->m_vBackLink.begin(), target->m_vBackLink.end(), link) == target->m_vBackLink.end())
    target->m_vBackLink.push_back(link);
}

// Without insert the records replace the whole definition and all running state; with insert they
// are added at position and the flows already there keep their state.
void cChara::SetFlows(const cCheckedVector<cEdFlow>& records, int insert, int position) {
  cCheckedVector<cEdFlow>& defs = m_Data.m_Flows;
  const int count = static_cast<int>(records.size());
  int a = 0;
  if (!insert) {
    // The caller may pass the definition itself to rebuild the flows from it.
    if (&records != &defs) defs = records;
    m_vFlow.assign(defs.size(), cFlowRun());
  } else {
    const cCheckedVector<cEdFlow> copies(records);  // `records` may be the definition's own
    const int old = static_cast<int>(defs.size());
    // A position outside the present list appends.
    a = position >= 0 && position < old ? position : old;
    defs.insert(defs.begin() + a, copies.begin(), copies.end());
    m_vFlow.insert(m_vFlow.begin() + std::min(a, static_cast<int>(m_vFlow.size())), static_cast<size_t>(count),
                   cFlowRun());
  }
  for (int k = 0; k < count; ++k) {
    cEdFlow& r = defs.At(a + k);
    // Loops are expanded before the command list is sized, since m_vCmd runs parallel to the
    // expanded records.
    ExpandLoops(r.m_Commands);
    cFlowRun& f = m_vFlow.At(a + k);
    f.m_nIndex = a + k;
    f.m_lpFlow = &r;
    // Each build takes a new id, so animations started by a flow can be found again even after
    // indices have shifted.
    f.m_nId = m_nNextFlowId++;
    f.m_vKeyCond.clear();
    for (cEdKeyCond& kc : r.m_KeyConds) f.m_vKeyCond.push_back(&kc);
    f.m_vCmd.assign(r.m_Commands.size(), cCmdRun());
    for (int i = 0; i < static_cast<int>(r.m_Commands.size()); ++i)
      PrepareCommand(f.m_vCmd.At(i), r.m_Commands.At(i), *this);
    // An inserted flow without key repeat starts out as if its keys had already matched.
    if (insert) f.m_bKeyMatchedBefore = r.m_KeyRepeat ? 0 : 1;
  }
  // Inserting moves records in memory, so the pointers held by the flows that were already there
  // must be renewed.
  RelinkFlows();
  // Comes last because the schedule reads the durations and record pointers of the prepared
  // commands.
  for (int k = 0; k < count; ++k) BuildAnimeSchedule(m_vFlow.At(a + k));
}

// Points the running flows, key conditions and commands back at the records in m_Data.m_Flows,
// matching them by position. It must follow whatever adds, removes or moves records there; timers
// and other running state are kept.
void cChara::RelinkFlows() {
  cCheckedVector<cEdFlow>& defs = m_Data.m_Flows;
  const int n = std::min(static_cast<int>(m_vFlow.size()), static_cast<int>(defs.size()));
  for (int i = 0; i < n; ++i) {
    cFlowRun& f = m_vFlow.At(i);
    cEdFlow& r = defs.At(i);
    f.m_nIndex = i;
    f.m_lpFlow = &r;
    const int keys = std::min(static_cast<int>(f.m_vKeyCond.size()), static_cast<int>(r.m_KeyConds.size()));
    // Running entries without a record are cut off, so none keeps an old pointer.
    f.m_vKeyCond.resize(static_cast<size_t>(keys));
    for (int k = 0; k < keys; ++k) f.m_vKeyCond.At(k) = &r.m_KeyConds.At(k);
    const int cmds = std::min(static_cast<int>(f.m_vCmd.size()), static_cast<int>(r.m_Commands.size()));
    f.m_vCmd.resize(static_cast<size_t>(cmds));
    for (int k = 0; k < cmds; ++k) f.m_vCmd.At(k).m_lpCmd = &r.m_Commands.At(k);
  }
  if (m_vFlow.size() > static_cast<size_t>(n)) m_vFlow.resize(static_cast<size_t>(n));
}

void cChara::CopyFlows(const cChara& other) {
  // The copied pointers still lead into the other character's definition until RelinkFlows renews
  // them. This character's own flow records must already correspond to the other's, because
  // surplus flows are cut off.
  m_vFlow = other.m_vFlow;
  RelinkFlows();
}

// Takes the flow out of the running list and the definition together, so the two keep matching by
// index.
void cChara::RemoveFlow(int index) {
  if (index < 0 || index >= static_cast<int>(m_vFlow.size())) {
    m_vFlow.At(index);  // reports the bad index
    return;
  }
  cFlowRun& f = m_vFlow.At(index);
  // Ending the flow and dropping its animations need the entry and its id, so both come before the
  // erase.
  EndFlow(f, *this);
  RemoveFlowAnimes(f.m_nId);
  if (index < static_cast<int>(m_Data.m_Flows.size())) m_Data.m_Flows.erase(m_Data.m_Flows.begin() + index);
  m_vFlow.erase(m_vFlow.begin() + index);
  RelinkFlows();
}

// Id 0 removes everything, animations included, and returns 0; another id removes each flow whose
// record carries it and returns -1, whether or not one was found.
int cChara::RemoveFlowsById(int id) {
  if (id == 0) {
    for (cFlowRun& f : m_vFlow) EndFlow(f, *this);
    m_vFlow.clear();
    m_Data.m_Flows.clear();
    m_lstAnime.clear();
    RelinkFlows();
    return 0;
  }
  for (int i = 0; i < static_cast<int>(m_vFlow.size());) {
    if (m_vFlow.At(i).m_lpFlow && m_vFlow.At(i).m_lpFlow->m_Id == id)
      RemoveFlow(i);
    else
      ++i;
  }
  return -1;
}

// Without another character no target is set, and flow id 0 lets flows of any id start.
void cChara::RaiseTrigger(int trigger) { FireFlows(trigger, nullptr, 0); }

// Tries each flow of this timing in list order and starts those that pass the guards, the
// conditions and the keys. A flowId of 1 or more limits it to records with that id.
void cChara::FireFlows(int trigger, cChara* other, int flowId) {
  // Flows of the last timing run only when the flow operation starts them.
  if (trigger < 0 || trigger >= kTimingFlowOperation) return;
  cFlowContext& ctx = FlowContext();
  // A command of another character may raise this trigger while that
  // character's flows run: its character, flow and command are put back after.
  const cFlowContext outer = ctx;
  ctx.lpChara = this;
  const int judgeCompat = g_SystemData.m_CompatFlowCheck;
  const int repeatCompat = g_SystemData.m_CompatFlowRepeat;
  for (size_t i = 0; i < m_vFlow.size(); ++i) {
    cFlowRun& f = m_vFlow[i];
    const cEdFlow& r = *f.m_lpFlow;
    if (r.m_Timing != trigger) continue;
    // With m_CompatFlowRepeat the once-per-frame mark is set before the checks below, so a flow
    // that is still running uses up its try. Without it the mark is set only after those checks.
    // With m_CompatFlowCheck on, neither place sets it.
    if (repeatCompat && !judgeCompat) {
      if (f.m_bFiredThisFrame) continue;
      f.m_bFiredThisFrame = 1;
    }
    if (f.m_bRunning || f.m_bPaused || f.m_bStopped || f.m_bStartedThisFrame) continue;
    // A flow of a group that is always triggered waits while its group is running or has started
    // in this frame. Other triggers ignore the group.
    if (trigger == TRIGGER_ALWAYS && r.m_Group > 0 && (m_vGroupRunning.At(r.m_Group) || m_vGroupStarted.At(r.m_Group)))
      continue;
    if (flowId >= 1 && r.m_Id != flowId) continue;
    if (!repeatCompat && !judgeCompat) {
      if (f.m_bFiredThisFrame) continue;
      f.m_bFiredThisFrame = 1;
    }
    // The other character goes into the slot before the conditions are tested, so that they can
    // refer to it; if they fail, the former target is put back.
    if (r.m_SetTargetX && other) {
      const int slot = r.m_TargetX;
      cChara* remembered = m_vTarget.At(slot);
      SetTargetSlot(*this, slot, other);
      // The keys are looked at only once the flow's other conditions hold.
      if (!SceneCheckFlowCond(f, *this) || !CheckKeyConds(*this, f)) {
        SetTargetSlot(*this, slot, remembered);
        continue;
      }
    } else if (!SceneCheckFlowCond(f, *this) || !CheckKeyConds(*this, f)) {
      continue;
    }
    const int player = m_Data.m_Operator == 1 ? 0 : m_Data.m_PlayerNo;
    f.m_nKeyStart = NewestPressedDirection(HeroInput(player));
    StartFlow(f);
  }
  // The loop leaves its body only by continue, so this restore is reached; an early return added
  // above would leave the caller's context lost.
  ctx = outer;
}

// Opens a new round for FireFlows by clearing the once-per-frame marks of the flows and the
// started marks of the groups.
void cChara::ResetFlowGuards() {
  for (cFlowRun& f : m_vFlow) {
    f.m_bFiredThisFrame = 0;
    f.m_bStartedThisFrame = 0;
  }
  std::fill(m_vGroupStarted.begin(), m_vGroupStarted.end(), 0);
}

// Turns due schedule entries of the running flows into animations of the character, tagged with
// the flow's id so that RemoveFlow can find them.
void cChara::StartFlowAnimes() {
  for (cFlowRun& f : m_vFlow) {
    if (!f.m_bRunning || f.m_bPaused) continue;
    for (const cFlowAnimeEntry& e : f.m_vAnimeSchedule) {
      // The match is exact, so this must see each frame count once: a skipped count loses the
      // animation, a repeated one adds it twice.
      if (e.m_nStart != f.m_nFrames) continue;
      cCharaAnime a;
      a.m_bTimed = 1;
      a.m_nCount = e.m_sLength;
      a.m_nCount2 = e.m_sCmdFrames;
      a.m_nFlowId = f.m_nId;
      AnimPatternSteps steps = AnimePatternOf(e.m_sAnime);
      if (e.m_sCmdFrames > 1 && e.m_bHoldFirst) {
        // The held picture lasts through the command.
        for (AnimStep& s : steps) {
          if (s.nHold != 0) {
            // Only the first holding step is stretched: with 30 command frames a duration of 1
            // becomes 30.
            s.nDuration += e.m_sCmdFrames - 1;
            break;
          }
        }
      }
      a.m_Anim.SetPatterns(cCheckedVector<AnimPatternSteps>(1, steps));
      a.m_Anim.Start(0, 1);
      // Plays past the beginning for which there was no time before the command.
      for (int k = 0; k < e.m_sSkip; ++k) a.m_Anim.Advance();
      m_lstAnime.push_back(a);
    }
  }
}

// ---- Status and distance conditions ------------------------------------------------

namespace {

// As left object, tests the stage's scroll types instead of a character.
enum { COND_OBJECT_SYSTEM = 5 };

// Self for 0, target slot 1..4, null for an empty slot or another value.
const cChara* CondSubject(const cChara& self, int object) {
  if (object == 0) return &self;
  if (object >= 1 && object <= kTargetSlots) return self.m_vTarget.At(object - 1);
  return nullptr;
}

}  // namespace

// An empty target slot or an unknown item gives 0 whatever the comparison, so "not equal" fails
// there too.
int cChara::TestStatus2(const cCond& cond) const {
  if (cond.m_LeftObject == COND_OBJECT_SYSTEM) {
    const int item = cond.m_LeftItem;
    if (item != 0 && item != 1) return 0;
    return CompareCondValues(cond.m_Compare, item == 0 ? g_Stage.m_ScrollTypeX : g_Stage.m_ScrollTypeY, cond.m_LeftVar);
  }
  const cChara* s = CondSubject(*this, cond.m_LeftObject);
  if (!s) return 0;
  const cEdChara& d = s->m_Data;
  int v = 0;
  switch (cond.m_LeftItem) {
    case 1: v = d.m_Transparent; break;
    case 2: v = d.m_FixedDir; break;
    case 3: v = d.m_Fly; break;
    case 4: v = d.m_Invincible; break;
    case 5: v = d.m_Giant; break;
    case 6: v = d.m_ScrollSync; break;
    default: return 0;
  }
  return CompareCondValues(cond.m_Compare, v, cond.m_LeftVar);
}

int cChara::TestStatus3(const cCond& cond) const {
  const cChara* s = CondSubject(*this, cond.m_LeftObject);
  int state = 0;
  switch (cond.m_LeftItem) {
    case 0:
    case 1:
    case 2:
    case 3:
      if (!s) return 0;
      if (cond.m_LeftItem == 0) state = !s->m_bRight;
      if (cond.m_LeftItem == 1) state = s->m_bRight != 0;
      // Standing means not flying, and either riding on something or neither in the air nor
      // jumping.
      if (cond.m_LeftItem == 2) state = !s->m_bFlying && (s->m_bRiding || (!s->m_bInAir && !s->m_bJumping));
      if (cond.m_LeftItem == 3) state = s->m_nControl == 0 ? s->IsOnScreen() : s->m_bOnScreen;
      break;
    // A missing character is a valid answer here: the state is 0, so the negated comparison
    // succeeds for an empty slot. Self counts as present even when marked dead.
    case 4: state = s && (s == this || !s->m_bDead); break;
    default: return 0;
  }
  return cond.m_Compare == 1 ? !state : state != 0;
}

// The value counts in steps of 16 pixels plus a remainder: 3 and 5 give 53.
int cChara::DistanceReach(const cCond& cond) { return cond.m_Value * 16 + cond.m_RightVar; }

// Describes the reach along one axis for IsInRange and returns 1 when that axis is vertical.
// Directions 0 to 2 are horizontal, 3 to 5 vertical.
int cChara::DistanceAxis(const cCond& cond, const cScreenRect& image, cRangeTest& t) const {
  const int dir = cond.m_Direction;
  const int d = DistanceReach(cond);
  const bool vertical = dir >= 3;
  // Which side the reach extends to: 0 both, -1 low (left, up), 1 high.
  int side = 0;
  // Directions 1 and 4 reach ahead, 2 and 5 behind. Facing right makes ahead the high side, which
  // for the vertical axis is down.
  if (dir == 1 || dir == 4) side = m_bRight ? 1 : -1;
  if (dir == 2 || dir == 5) side = m_bRight ? -1 : 1;
  t.nStart = vertical ? image.top : image.left;
  t.nSize = vertical ? m_nImageH : m_nImageW;
  t.nExtLow = side <= 0 ? d : 0;
  t.nExtHigh = side >= 0 ? d : 0;
  t.bWhole = side == 0;
  return vertical ? 1 : 0;
}

// Object 0 means player 1's hero here, not self as in the status conditions.
int cChara::TestDistance(const cCond& cond) const {
  const cChara* s = cond.m_LeftObject == 0 ? Player1Hero() : CondSubject(*this, cond.m_LeftObject);
  if (!s) return 0;
  int in = 0;
  const int dir = cond.m_Direction;
  if (dir == 6) {
    // Direction 6 is a circle: the distance between the centres of the two bodies, with the edge
    // counted as inside.
    const double dx = (m_dX + m_dRight) / 2 - (s->m_dX + s->m_dRight) / 2;
    const double dy = (m_dY + m_dBottom) / 2 - (s->m_dY + s->m_dBottom) / 2;
    in = std::sqrt(dx * dx + dy * dy) <= DistanceReach(cond);
  } else if (dir >= 0 && dir <= 5) {
    cRangeTest t{};
    const int vertical = DistanceAxis(cond, m_rcImage, t);
    t.nTargetLow = vertical ? s->m_rcImage.top : s->m_rcImage.left;
    t.nTargetHigh = vertical ? s->m_rcImage.bottom : s->m_rcImage.right;
    t.bTargetOnBottom = vertical && !s->m_bFlying;
    t.lpTarget = s;
    in = IsInRange(t);
  }
  // An unknown direction counts as out of range, so the negated comparison succeeds; a missing
  // character has already returned 0 above.
  return cond.m_Compare == 1 ? !in : in;
}
