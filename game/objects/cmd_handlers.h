#pragma once
// The handler of every command kind (CmdHandlerTable). Each runs once per
// substep while its command lasts, with the character that runs it; the
// item effects of kinds 2..23 run the handlers of kinds 17..38.
#include "game/objects/cmd_run.h"

class cChara;

// Movement, turning, jump and warp (cmd_move.cpp, cmd_warp.cpp).
void CmdStraightMove(cChara& chara, cCmdRun& rc);     // 2
void CmdGroundTurnBack(cChara& chara, cCmdRun& rc);   // 3
void CmdCircleMove(cChara& chara, cCmdRun& rc);       // 4
void CmdRushMove(cChara& chara, cCmdRun& rc);         // 5
void CmdHomingMove(cChara& chara, cCmdRun& rc);       // 6
void CmdScreenReturnMove(cChara& chara, cCmdRun& rc); // 7
void CmdStopMove(cChara& chara, cCmdRun& rc);         // 8
void CmdFacing(cChara& chara, cCmdRun& rc);           // 9
void CmdJump(cChara& chara, cCmdRun& rc);             // 10
void CmdWarp(cChara& chara, cCmdRun& rc);             // 20

// Shots, swords and summons (cmd_fire.cpp).
void CmdShot(cChara& chara, cCmdRun& rc);         // 11
void CmdSword(cChara& chara, cCmdRun& rc);        // 12
void CmdBlockSummon(cChara& chara, cCmdRun& rc);  // 13
void CmdCharaSummon(cChara& chara, cCmdRun& rc);  // 14
void CmdItemSummon(cChara& chara, cCmdRun& rc);   // 15

// Flows, arranges and code (cmd_flow.cpp).
void CmdFlowOperation(cChara& chara, cCmdRun& rc);  // 16
void CmdCode(cChara& chara, cCmdRun& rc);           // 37
void CmdArrange(cChara& chara, cCmdRun& rc);        // 38

// Targets, statuses and vanishing (cmd_target.cpp, cmd_status.cpp).
void CmdSetTarget(cChara& chara, cCmdRun& rc);        // 21
void CmdStatusOperation(cChara& chara, cCmdRun& rc);  // 22
void CmdStatusOperation2(cChara& chara, cCmdRun& rc); // 23
void CmdVanish(cChara& chara, cCmdRun& rc);           // 24
void CmdItemGet(cChara& chara, cCmdRun& rc);          // 25
void CmdGraphic(cChara& chara, cCmdRun& rc);          // 26
void CmdAnimeSet(cChara& chara, cCmdRun& rc);         // 27
void CmdAnimeRun(cChara& chara, cCmdRun& rc);         // 28

// The stage: clear, character and screen effects, colour, backgrounds,
// sound and music (cmd_stage.cpp).
void CmdStageClear(cChara& chara, cCmdRun& rc);    // 17
void CmdCharaEffect(cChara& chara, cCmdRun& rc);   // 30
void CmdScrEffect(cChara& chara, cCmdRun& rc);     // 31
void CmdScreenColour(cChara& chara, cCmdRun& rc);  // 33
void CmdBackground(cChara& chara, cCmdRun& rc);    // 34
void CmdSound(cChara& chara, cCmdRun& rc);         // 35
void CmdBgm(cChara& chara, cCmdRun& rc);           // 36

// Messages, game waits, effects and pictures (cmd_show.cpp).
void CmdGameWait(cChara& chara, cCmdRun& rc);  // 18
void CmdMessage(cChara& chara, cCmdRun& rc);   // 19
void CmdEffect(cChara& chara, cCmdRun& rc);    // 29
void CmdPicture(cChara& chara, cCmdRun& rc);   // 32

// "消滅" of one character for the character that runs the command:
// computer characters leave, a player's character loses its HP.
void VanishCharacter(cChara& runner, cChara& c);

// The message routine with the consecutive flag given (the item effect
// passes the stage scene's item-message flag).
void ShowMessage(cChara& chara, const cEdCommand& command, int consecutive);

// Stage-coordinate top-left corner of something w x h shown by an effect or
// picture command (position mode, cells and pixel offsets of the command).
struct cShowPos {
  int x, y;
};
cShowPos CalcShowPosition(const cChara& chara, int mode, int cellX, int cellY, int dx, int dy, int w, int h);

// The wait record of a pause job: kind, key and frames as given; the
// advance key is held back for 10 frames for a message that does not follow
// another one.
struct cJobWait;
cJobWait MakeJobWait(int kind, int key, int frames, int consecutive);

// Plays the command's sound unless it is for on-screen characters only and
// the character is off screen.
void PlayCommandSound(const cChara& chara, const cEdCommand& command);
