#pragma once
// Where the objects of one volley of a shot or summon command go: the six
// formations ("直進A", "直進B", "拡散", "落雷", "爆発", "包囲") over the user's
// screen box, the angle towards the aimed target and the fire point turned
// about the user. Shots also take a velocity at each point; summons use the
// points only.
#include <functional>

#include "game/objects/shot.h"

class cChara;
class cCmdRun;
class cEdShot;

// One object of a formation: spawn.nX, nY its point (world pixels), spawn.dVx,
// dVy its velocity (pixels per frame).
typedef std::function<void(const SHOTSPAWN& spawn)> ShotPlaceFn;

// The formation of `shot` for one clone. spawn carries the clone's index,
// speed, angle offset, offsets, direction and object size in; AimAngle may
// change its speed (a target led under auto-scroll).
typedef void (*ShotFormationFn)(cChara& user, const cEdShot& shot, SHOTSPAWN& spawn, const ShotPlaceFn& place);
extern const ShotFormationFn ShotFormationTable[kFormationCount];
// The formation of the record's kind; an unknown kind places nothing.
void RunShotFormation(cChara& user, const cEdShot& shot, SHOTSPAWN& spawn, const ShotPlaceFn& place);

// The clone-0 spawn of a summon: size w x h, the resolved direction, the
// offsets of clone 0, speed 1.
SHOTSPAWN SummonSpawn(const cChara& user, const cEdShot& shot, int w, int h);

// One volley of the "ショット" command: every clone of the record through its
// formation, each point made a shot of the scene (SpawnShotObject).
void FireShots(cChara& user, cCmdRun& rc, const cEdShot& shot);
// One formation point of the running command's kind: a shot joins the scene's
// shot list (the summons make their objects themselves).
void SpawnShotObject(cChara& user, cCmdRun& rc, const cEdShot& shot, const SHOTSPAWN& spawn);

// The angle (degrees, 0 left, 90 up) from a world point to the centre of the
// target in the record's aiming slot; straight ahead without a target.
int AimAngle(const cChara& user, const cEdShot& shot, SHOTSPAWN& spawn, int fromX, int fromY);
// The top-left world point of an object w x h put beside the user at `angle`.
void RotateFirePoint(const cChara& user, int w, int h, double angle, int& x, int& y);
