#pragma once
// The stage scene's message-window list (m_MsgWindowList): what the message
// commands, the hero's pickup and the extra lives put on it, and its drawing.
// The command handlers reach it through the MsgWindow* entries of
// game/objects/cmd_hooks.h, defined here.
#include <list>

#include "game/stage/msg_window.h"

class cStageScene;
struct cStagePasses;

// Every window leaves the list and the message-window pool is emptied.
void ClearMsgWindows(std::list<cMsgWindow>& list);
// Each window of the scene's list draws itself into the back buffer; the
// finished ones leave the list.
void DrawMsgWindows(cStageScene& scene, int freeze);
// The list's drawing and the scene's two job threads.
void InstallMsgWindowPasses(cStagePasses& passes);

// A 16 x 16 icon rising over player 1 for 30 frames: a picked-up graphic
// (kind 2, graphic kind, number and extra value) or the extra-life icon
// (kind 3, counted down by its own pause job). Appended; returns its ticket.
int MsgWindowAddIcon(int kind, int graphicKind, int graphic, int graphicExtra);
// The extra-life display: the lives icon rises over player 1 while play
// stands still for its 30 frames (a pause job of kind 4), then leaves the
// list.
void ShowExtraLifeIcon();
