#pragma once
// The passes of stage play that items and effect instances answer: the flow
// change items carry, drawing the items and the effects. Installed by the
// stage scene when it is built.
struct cStagePasses;

void InstallItemPasses(cStagePasses& passes);
