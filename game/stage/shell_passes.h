#pragma once
// The stage scene's passes that the shell's services carry out: the rankings
// of the stage, the colour animation and the new start of
// a free play; and the status condition of the characters.
struct cStagePasses;

void InstallShellPasses(cStagePasses& p);
