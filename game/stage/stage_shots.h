#pragma once
// The passes of the stage scene that update, move, test against blocks and
// draw its shots and swords.
struct cStagePasses;

void InstallShotPasses(cStagePasses& passes);
