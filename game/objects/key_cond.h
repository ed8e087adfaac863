#pragma once
// Key-sequence conditions of flows: an ordered list of key patterns the
// player must have entered, oldest first, matched against the press/release
// logs of the input record, with press windows, the three judgements, input
// ease, mirroring by the facing and the once-per-match rule.
#include <cstdint>

#include "datamodel/flow.h"
#include "game/objects/flow_run.h"
#include "game/objects/input.h"

class cChara;

// Where one match stands in each of the 19 logs (10 direction logs, then 9
// button logs): an entry index (0 = newest) and the frames left in it.
struct cKeyCursor {
  int32_t nIndex[kKeyEntryCount];
  int32_t nRemaining[kKeyEntryCount];
  const cInput* lpInput;
  int32_t bFacingLeft;  // "→" reads as the forward key of a character facing left

  // At the present of `input`.
  void Reset(const cInput& input, int facingLeft);
  const cKeyLogEntry& Entry(int key) const;
};

// 1 when the flow's key conditions allow it to start now (judged on player
// 1's input, mirrored by the character's facing).
int CheckKeyConds(cChara& chara, cFlowRun& flow);
// 1 when the list matches the history of `input`.
int MatchKeySequence(cFlowRun& flow, const cCheckedVector<cEdKeyCond*>& list, int ease, const cInput& input,
                     int facingLeft);
// 1 when one key condition matches at the cursor; timeOut gets the frames the
// match covers.
int MatchKeyCond(const cEdKeyCond& cond, const cKeyCursor& cursor, int& timeOut);
int KeyEntryMatches(const cKeyLogEntry& entry, int remaining, const cEdKeyCond& cond, int wanted);
// n <= 0 moves back in time by -n frames, n > 0 forward by n.
void ShiftCursor(cKeyCursor& cursor, int n);
// 1 when the condition holds for the current key state alone.
int KeyCondHoldsNow(const cEdKeyCond& cond, const cInput& input);
// The first of the ten direction logs whose newest entry is a press; 0 none.
int NewestPressedDirection(const cInput& input);
