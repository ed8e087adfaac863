#pragma once
// The passes of stage play that items, effect instances and pictures answer:
// the flow change items carry, drawing the items, the effects and the
// pictures. Installed by the stage scene when it is built.
struct cStagePasses;

void InstallItemPasses(cStagePasses& passes);
