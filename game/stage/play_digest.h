#pragma once
// The digest of the play state: one line that describes a frame of play
// (positions, HP, scores, variables, the random state and the exact bits of
// the positions). The headless runner prints it; Game.exe appends it to the
// file that TESSALY_DIGEST names, one line per frame of play, so that a play
// recorded in the game, its replay in the game and its replay headless can be
// compared frame by frame. Writing the log changes nothing in the play.
#include <cstdint>
#include <string>

// The digest line of the play state now.
std::string DigestPlayState();

// Frames of play so far: frames whose input went to the play (recorded or
// replayed). The play step counts them; pause menus, banners and replay
// saves are not frames of play.
void CountPlayFrame();
uint32_t PlayFrameCount();

// 1 when the frame of the stage scene that just ran was a frame of play and
// play goes on after it. A frame in which the stage starts again (the hero's
// death finished, the end of a replay) shows the next play's start, whose
// seed a live play draws anew: it is not one of the play's digests.
int EndedInPlay(uint32_t playFramesBefore);
// After a frame of the stage scene: when EndedInPlay and the digest log is
// on, its digest line is appended to the log.
void LogPlayDigest(uint32_t playFramesBefore);
// The file the log goes to ("" for none): TESSALY_DIGEST at the first call
// unless set here first (tests).
void SetPlayDigestLog(const char* path);
