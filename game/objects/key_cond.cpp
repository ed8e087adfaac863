// Key-sequence conditions judged on the press/release logs of an input record.
#include "game/objects/key_cond.h"

#include <utility>

#include "datamodel/system_data.h"
#include "game/objects/chara.h"
#include "game/objects/cmd_run.h"
#include "game/objects/play_hooks.h"

namespace {

// Judges a list of key conditions backwards in time on the run-length logs of directions and
// buttons. For each log a cursor holds a run index, 0 being the newest, and the frames of that run
// still left behind the cursor's moment. CheckKeyConds hands a flow's list to MatchKeySequence,
// which tests the last condition at the present, then shifts the cursor back by the time that
// match covers and tests the condition before it. Reset has to come first, as it sets the input
// and the starting positions.
enum { KEY_STATE_IGNORE = 0, KEY_STATE_PRESSED = 1, KEY_STATE_RELEASED = 2 };
enum { JUDGE_ALL = 0, JUDGE_ANY = 1, JUDGE_ONE = 2 };

// Keys 0 to 9 are directions and later ones buttons, so key 12 reads button log 2.
const cKeyLogRuns& LogOf(const cInput& in, int key) {
  return key < kDirLogCount ? in.m_vDirLog.At(key) : in.m_vButtonLog.At(key - kDirLogCount);
}

int LastIndex(const cKeyLogRuns& log) { return static_cast<int>(log.size()) - 1; }

// ← and →, ←↑ and →↑, ←↓ and →↓ change places for a character facing left.
int Mirrored(int key) {
  switch (key) {
    case 1: return 2;
    case 2: return 1;
    case 5: return 7;
    case 7: return 5;
    case 6: return 8;
    case 8: return 6;
    default: return key;
  }
}

// A key past the end of the stored list counts as ignored.
int KeyState(const cEdKeyCond& k, int key) {
  return key < static_cast<int>(k.m_Keys.size()) ? k.m_Keys[static_cast<size_t>(key)] : KEY_STATE_IGNORE;
}

// With no key judged, JUDGE_ALL holds and the other two fail; an unknown mode fails too.
int Judge(int judge, int matched, int failed) {
  if (judge == JUDGE_ANY) return matched > 0;
  if (judge == JUDGE_ONE) return matched == 1;
  if (judge == JUDGE_ALL) return failed == 0;
  return 0;
}

}  // namespace

void cKeyCursor::Reset(const cInput& input, int facingLeft) {
  lpInput = &input;
  bFacingLeft = facingLeft;
  for (int j = 0; j < kKeyEntryCount; ++j) {
    nIndex[j] = 0;
    nRemaining[j] = LogOf(input, j).At(0).nFrames;
  }
}

const cKeyLogEntry& cKeyCursor::Entry(int key) const { return LogOf(*lpInput, key).At(nIndex[key]); }

void ShiftCursor(cKeyCursor& cur, int n) {
  for (int j = 0; j < kKeyEntryCount; ++j) {
    const cKeyLogRuns& log = LogOf(*cur.lpInput, j);
    const int last = LastIndex(log);
    int& idx = cur.nIndex[j];
    int& rem = cur.nRemaining[j];
    if (n <= 0) {
      rem += n;
      // With runs of 3 and 5 frames, a shift of -4 from the newest frame gives 3 - 4 = -1, then
      // run 1 with 4 frames left.
      while (rem < 0) {
        // Past the oldest run the remainder stays negative, so a later forward shift cancels the
        // overshoot.
        if (idx >= last) break;
        ++idx;
        rem += log.At(idx).nFrames;
      }
      if (rem == 0) {
        if (idx < last) {
          ++idx;
          rem = log.At(idx).nFrames;
        } else {
          rem = 0;
        }
      }
    } else {
      // Undoing that shift: 4 + 4 = 8 exceeds the 5 frames of run 1, which leaves 3 in run 0.
      rem += n;
      while (log.At(idx).nFrames < rem) {
        if (idx <= 0) break;
        rem -= log.At(idx).nFrames;
        --idx;
      }
    }
  }
}

int KeyEntryMatches(const cKeyLogEntry& e, int t, const cEdKeyCond& k, int wanted) {
  if (wanted == KEY_STATE_PRESSED) {
    if (e.nState == 0) return 0;
    return k.m_NoUpperLimit ? t > 0 : k.m_PressMin <= t && t <= k.m_PressMax;
  }
  if (wanted == KEY_STATE_RELEASED) return e.nState == 0 && t > 0;
  return 0;
}

int MatchKeyCond(const cEdKeyCond& k, const cKeyCursor& cur, int& timeOut) {
  timeOut = 0;
  int matched = 0;
  int failed = 0;
  for (int j = 0; j < kKeyEntryCount; ++j) {
    const int state = KeyState(k, j);
    if (state == KEY_STATE_IGNORE) continue;
    const int key = j < kDirLogCount && k.m_ForwardBack && cur.bFacingLeft ? Mirrored(j) : j;
    const int t = cur.nRemaining[key];
    if (!KeyEntryMatches(cur.Entry(key), t, k, state)) {
      ++failed;
      continue;
    }
    ++matched;
    switch (k.m_KeyJudge) {
      case JUDGE_ALL:
        // All keys must hold together, so the shortest time counts; 0 means none stored yet.
        if (timeOut == 0 || t < timeOut) timeOut = t;
        break;
      case JUDGE_ANY:
        if (t > timeOut) timeOut = t;
        break;
      default:
        timeOut = t;
        break;
    }
  }
  return Judge(k.m_KeyJudge, matched, failed);
}

int MatchKeySequence(cFlowRun& f, const cCheckedVector<cEdKeyCond*>& list, int ease, const cInput& input,
                     int facingLeft) {
  const int n = static_cast<int>(list.size());
  if (n == 0) return 1;
  cKeyCursor cur;
  cur.Reset(input, facingLeft);
  int i = n - 1;
  int t = 0;
  if (!MatchKeyCond(*list.At(i), cur, t)) return 0;
  // Once a repeating flow has matched, its last condition alone keeps it matching.
  if (f.m_lpFlow && f.m_lpFlow->m_KeyRepeat && f.m_bKeyHeld) return 1;
  while (i > 0) {
    ShiftCursor(cur, -t);
    --i;
    const cEdKeyCond& k = *list.At(i);
    if (MatchKeyCond(k, cur, t)) continue;
    if (ease <= 0) return 0;
    bool found = false;
    int moved = 0;
    while (moved < ease && !found) {
      ShiftCursor(cur, -1);
      ++moved;
      found = MatchKeyCond(k, cur, t) != 0;
    }
    if (found) continue;
    // With an ease of 3, three steps back found nothing; four forward land one frame newer than
    // where the search began, so that overlapping presses can still match.
    ShiftCursor(cur, moved + 1);
    if (!MatchKeyCond(k, cur, t)) return 0;
    // One press may not stand for two conditions in a row.
    int newer = 0;
    // The separate time variable keeps t as the time of k, which the next shift needs.
    if (!g_SystemData.m_CompatKeyCond && i + 1 < n && MatchKeyCond(*list.At(i + 1), cur, newer)) return 0;
  }
  return 1;
}

int CheckKeyConds(cChara& c, cFlowRun& f) {
  if (f.m_vKeyCond.empty()) return 1;
  const cEdFlow& r = *f.m_lpFlow;
  const cInput& in = PlayerInput(0);
  const int facingLeft = !c.m_bRight;
  if (r.m_KeyRepeat) {
    const int res = MatchKeySequence(f, f.m_vKeyCond, r.m_KeyEase, in, facingLeft);
    // Kept for the next call, where it lets MatchKeySequence skip the older conditions.
    f.m_bKeyHeld = res != 0;
    return res;
  }
  f.m_bKeyHeld = 0;
  const int res = MatchKeySequence(f, f.m_vKeyCond, r.m_KeyEase, in, facingLeft);
  if (!res) {
    f.m_bKeyMatchedBefore = 0;
    return 0;
  }
  int answer = res;
  // Without repeat, a lasting match answers 1 once; it has to fail before it can answer 1 again.
  if (f.m_bKeyMatchedBefore) {
    // Still the same match: the group stays blocked for the rest of the update.
    if (r.m_Timing == TRIGGER_ALWAYS && r.m_Group > 0) {
      if (cChara* cur = FlowContext().lpChara) cur->m_vGroupRunning.At(r.m_Group) = 1;
      c.m_vGroupEnded.At(r.m_Group) = 1;
      c.m_bGroupEndPending = 1;
    }
    answer = 0;
  }
  f.m_bKeyMatchedBefore = 1;
  return answer;
}

// Looks at the newest run of each log alone, without press lengths or mirroring.
int KeyCondHoldsNow(const cEdKeyCond& k, const cInput& input) {
  int matched = 0;
  int failed = 0;
  for (int j = 0; j < kKeyEntryCount; ++j) {
    const int state = KeyState(k, j);
    if (state == KEY_STATE_IGNORE) continue;
    const int pressed = LogOf(input, j).At(0).nState != 0;
    if ((state == KEY_STATE_PRESSED && pressed) || (state == KEY_STATE_RELEASED && !pressed)) {
      ++matched;
      if (k.m_KeyJudge == JUDGE_ANY) break;
    } else {
      ++failed;
    }
  }
  return Judge(k.m_KeyJudge, matched, failed);
}

// The lowest index wins when several directions hold; 0 is also the answer when none does.
int NewestPressedDirection(const cInput& input) {
  for (int j = 0; j < kDirLogCount; ++j)
    if (LogOf(input, j).At(0).nState != 0) return j;
  return 0;
}
