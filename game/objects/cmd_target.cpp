// Choosing a target for a slot, and making characters and shots vanish.
#include <algorithm>
#include <vector>

#include "game/objects/chara.h"
#include "game/objects/cmd_handlers.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/cmd_util.h"
#include "game/objects/target_search.h"

namespace {

// Searches over all factions walk the scene's lists 0 to 7 in this order.
constexpr int kFactions = 8;

// Values of parameter 1 of the set-target command. 7 to 10 stand for target slots 0 to 3, so 8 and
// 9 are valid although they have no name here.
enum eWhom {
  WHOM_HERO = 0,
  WHOM_SELF = 1,
  WHOM_NEAREST = 2,
  WHOM_BY_ID = 3,
  WHOM_PARENT = 4,
  WHOM_LAST_CHILD = 5,
  WHOM_CHILD = 6,
  WHOM_TARGET1 = 7,
  WHOM_TARGET4 = 10,
};
// Values of parameter 15: what becomes of the slot when no candidate is found.
enum { NONE_EMPTIES = 0, NONE_KEEPS = 1 };

// Packs parameters 5 to 14 into the filter that the searches share; self's serial goes along for
// the exclude-self test.
cTargetFilter FilterOf(const cEdCommand& c, const cChara& self) {
  cTargetFilter f;
  f.bExcludeSelf = CmdParam(c, 5);
  f.nSelf = self.m_nSerial;
  f.bNoInvincibleHit = CmdParam(c, 6);
  f.bNoInvinciblePass = CmdParam(c, 7);
  f.bNoBlock = CmdParam(c, 8);
  f.bCharaId = CmdParam(c, 9);
  f.nCharaId = CmdParam(c, 10);
  f.bVar = CmdParam(c, 11);
  f.nVar = CmdParam(c, 12);
  f.nValue = CmdParam(c, 13);
  f.nCompare = CmdParam(c, 14);
  return f;
}

// Distances are measured from the centre of self's image. With parameter 3 at zero only the
// faction in parameter 2 is searched.
cChara* Nearest(const cEdCommand& c, const cChara& self, const cTargetFilter& f) {
  const int x = self.ImageCentreX();
  const int y = self.ImageCentreY();
  const int mode = CmdParam(c, 4);
  if (!CmdParam(c, 3)) return FindNearestChara(x, y, SceneFactionCharas(CmdParam(c, 2)), mode, f);
  // Every faction's nearest, then the nearest of those.
  std::vector<cChara*> best;
  for (int g = 0; g < kFactions; ++g) {
    std::list<cChara*>& list = SceneFactionCharas(g);
    if (list.empty()) continue;
    if (cChara* n = FindNearestChara(x, y, list, mode, f)) best.push_back(n);
  }
  // The list holds at most one winner per faction, and the same mode and filter decide between
  // them. It is empty when no faction had a match.
  return FindNearestChara(x, y, best, mode, f);
}

// Across all factions the order of the lists decides: a match in faction 0 wins over one in
// faction 5, however near either is.
cChara* FirstById(const cEdCommand& c, const cTargetFilter& f) {
  if (!CmdParam(c, 3)) return FindFirstTarget(SceneFactionCharas(CmdParam(c, 2)), f);
  for (int g = 0; g < kFactions; ++g)
    if (cChara* first = FindFirstTarget(SceneFactionCharas(g), f)) return first;
  return nullptr;
}

// Returns null when the choice finds nobody or parameter 1 is out of range; CmdSetTarget decides
// what null means.
cChara* Candidate(const cEdCommand& c, cChara& self) {
  const int whom = CmdParam(c, 1);
  const cTargetFilter f = FilterOf(c, self);
  switch (whom) {
    case WHOM_HERO: return Player1Hero();
    case WHOM_SELF: return &self;
    case WHOM_NEAREST: return Nearest(c, self, f);
    case WHOM_BY_ID: return FirstById(c, f);
    case WHOM_PARENT: return self.m_lpOwner;
    case WHOM_LAST_CHILD:
      // Back links also record characters that merely target self, so the slot is tested. Walking
      // from the end returns the last owner link in the list.
      for (auto it = self.m_vBackLink.rbegin(); it != self.m_vBackLink.rend(); ++it)
        if (it->nSlot == kLinkOwner) return it->lpChara;
      return nullptr;
    case WHOM_CHILD: {
      std::vector<cCharaIdEntry> children;
      // Each link goes in with its slot as the id, so the search for kLinkOwner below can tell
      // children from characters that only target self.
      for (const cBackLink& l : self.m_vBackLink) children.push_back(cCharaIdEntry{l.lpChara, l.nSlot});
      return FindTargetById(children, kLinkOwner, f);
    }
    default:
      // Value 7 gives slot 0 and value 10 gives slot 3; the result is null if that slot is empty.
      if (whom >= WHOM_TARGET1 && whom <= WHOM_TARGET4) return self.m_vTarget.At(whom - WHOM_TARGET1);
      return nullptr;
  }
}

// Computer characters leave the stage; a player's character dies.
void VanishChara(cChara& runner, cChara& c) {
  if (c.m_nControl == 1)
    c.m_bRemove = 1;
  else
    c.m_nHp = 0;
  // The runner's own vanishing does not request the check here.
  if (&c != &runner) SceneRequestHpDeathCheck();
}

// The character's own active shots and swords leave the scene.
void RemoveOwnShots(cChara& c) {
  // The shots are gathered first because the loop below erases from m_vShotLink, which would
  // invalidate an iterator over it.
  std::vector<cShot*> own;
  for (const cShotLink& l : c.m_vShotLink)
    if (l.nKind == kLinkOwner) own.push_back(l.lpShot);
  for (cShot* s : own) {
    if (!ShotIsActive(*s)) continue;
    const cShotLink link{s, kLinkOwner};
    // The link goes only when the scene reports the shot as removed; otherwise the character keeps
    // it.
    if (SceneRemoveShot(*s)) c.m_vShotLink.erase(std::remove(c.m_vShotLink.begin(), c.m_vShotLink.end(), link),
                                                 c.m_vShotLink.end());
  }
}

// Children before their parents, each with its own shots first. A chain of
// summons deeper than this many generations keeps its tail.
constexpr int kMaxVanishDepth = 1000;

// Works depth first and leaves c itself alone; only characters linked to it as their owner,
// directly or through others, vanish.
void VanishDescendants(cChara& runner, cChara& c, int depth, int withShots) {
  // The call at depth 0 handles the first generation, so this also bounds the recursion should
  // owner links ever form a ring.
  if (depth > kMaxVanishDepth) return;
  // A copy is walked, so changes to c's own link list during the recursion cannot invalidate the
  // loop.
  const std::vector<cBackLink> links(c.m_vBackLink.begin(), c.m_vBackLink.end());
  for (const cBackLink& l : links) {
    if (l.nSlot != kLinkOwner || !l.lpChara || !l.lpChara->m_bActive) continue;
    cChara& child = *l.lpChara;
    if (withShots) RemoveOwnShots(child);
    VanishDescendants(runner, child, depth + 1, withShots);
    VanishChara(runner, child);
  }
}

// Values of parameter 0 of the vanish command.
enum eVanishWhat {
  VANISH_CHARAS = 0,
  VANISH_SHOTS = 1,
  VANISH_DESCENDANTS = 2,
  VANISH_OWN_SHOTS = 3,
  VANISH_DESCENDANTS_ALL_SHOTS = 4,
  VANISH_DESCENDANTS_THEIR_SHOTS = 5,
};

}  // namespace

// Parameter 0 is the slot, 1 to 4 say whom to look for, 5 to 14 filter and 15 handles an empty
// result.
void CmdSetTarget(cChara& chara, cCmdRun& rc) {
  const cEdCommand& c = *rc.m_lpCmd;
  cChara* candidate = Candidate(c, chara);
  switch (CmdParam(c, 15)) {
    case NONE_EMPTIES: break;
    case NONE_KEEPS:
      if (!candidate) return;
      break;
    // An unknown value of parameter 15 leaves the slot as it was, even if a candidate was found.
    default: return;
  }
  // Goes through SetTargetSlot so that the back links of the old and new target stay in step; a
  // null candidate empties the slot.
  SetTargetSlot(chara, CmdParam(c, 0), candidate);
}

void VanishCharacter(cChara& runner, cChara& c) { VanishChara(runner, c); }

void CmdVanish(cChara& chara, cCmdRun& rc) {
  const cEdCommand& c = *rc.m_lpCmd;
  const int faction = CmdParam(c, 1);
  // The parameter is inverted: 0 limits the command to what is on screen, another value takes in
  // the whole faction.
  const int onScreenOnly = CmdParam(c, 2) == 0;
  switch (CmdParam(c, 0)) {
    case VANISH_CHARAS:
      // The runner is not exempt: if it belongs to this faction it vanishes like the others.
      for (cChara* e : SceneFactionCharas(faction))
        if (e && e->m_bActive && (!onScreenOnly || e->m_bOnScreen)) VanishChara(chara, *e);
      return;
    case VANISH_SHOTS: SceneRemoveFactionShots(faction, onScreenOnly); return;
    case VANISH_DESCENDANTS: VanishDescendants(chara, chara, 0, 0); return;
    case VANISH_OWN_SHOTS: RemoveOwnShots(chara); return;
    case VANISH_DESCENDANTS_ALL_SHOTS:
      // VanishDescendants does not touch the shots of the character it starts from, so they are
      // removed separately.
      RemoveOwnShots(chara);
      VanishDescendants(chara, chara, 0, 1);
      return;
    case VANISH_DESCENDANTS_THEIR_SHOTS: VanishDescendants(chara, chara, 0, 1); return;
    default: return;
  }
}
