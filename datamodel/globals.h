#pragma once
// The data records that both programs keep for their whole run. They are
// built before the entry point in the order of globals.cpp (so every record
// holds its defaults until a file is read into it) and destroyed in reverse.
#include "datamodel/edit_config.h"
#include "datamodel/palette.h"
#include "datamodel/prj_option.h"
#include "datamodel/stage.h"
#include "datamodel/world_map.h"

// The editor's configuration (e_data\EditConfig.dat); the game never loads it.
extern cEditConfig EditConfig;
extern cPrjOption PrjOption;
// Names of the 1000 common variables (data\GValInfo.dat); empty until loaded.
extern cCheckedVector<cVarName> CommonVarNames;
extern cStage Stage;
extern cWorldMap WorldMap;
extern cPalette CommonPalette;

cWorldMap& GetWorldMap();
cEditConfig& GetEditConfig();
// Writes EditConfig to e_data\EditConfig.dat; a failure names the file and
// its reason in a box. 1 when saved.
int SaveEditConfig();
