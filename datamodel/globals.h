#pragma once
// The data records that both programs keep for their whole run. They are
// built before the entry point in the order of globals.cpp (so every record
// holds its defaults until a file is read into it) and destroyed in reverse.
#include <functional>
#include <string>

#include "datamodel/edit_config.h"
#include "datamodel/palette.h"
#include "datamodel/prj_option.h"
#include "datamodel/stage.h"
#include "datamodel/world_map.h"
#include "foundation/saved_file.h"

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
// Reads e_data\EditConfig.dat into EditConfig at the editor's start, after
// the settle step of what a cut save left: the LOAD_* result. A file that is
// there but could not be read leaves EditConfig as it was (the defaults) and
// is told through `tell` (the start-up box's entries): the editor then
// writes it no more in this run (foundation/unread_files.h).
int LoadEditConfig(const std::function<void(const std::string&)>& tell = AddSettledNotice);
// Writes EditConfig to e_data\EditConfig.dat; a failure names the file and
// its reason in a box. 1 when saved (or, while the saves are held, marked to
// be written at the release), and when it is not written because its load
// failed. Every save of the configuration is the editor's own (a window
// that moves, a new stage's choices, the resize directions, the end): none
// is asked for by the author.
int SaveEditConfig();
// SaveEditConfig without its box, for a caller that tells a failure itself
// (SaveFailureText says why): 0 when it failed.
int WriteEditConfig();
// Writes PrjOption to data\PrjOption.dat as the main window goes; a failure
// names the file and its reason in a box. 1 when saved, or not written
// because its load failed.
int SavePrjOptionOfWindow();
// One action that closes several windows (the editor's close, a rebuild of
// the windows): every window that goes stores its placement and saves the
// configuration, and a full disk said so once per window. From the hold on,
// a save only marks the configuration to be written; the release writes it
// once when a save was asked for meanwhile or `save` is set, and says a
// failure once. The hold answers 1 when it began, 0 when the saves were held
// already. The release answers 1 when written or when nothing was to be.
int HoldEditConfigSaves();
int ReleaseEditConfigSaves(int save);
// The saves of one action held for its length, unless an outer one holds
// them (the editor's close, released at its very end).
class cEditConfigSaveScope {
 public:
  cEditConfigSaveScope() : m_bOwn(HoldEditConfigSaves()) {}
  ~cEditConfigSaveScope() {
    if (m_bOwn) ReleaseEditConfigSaves(0);
  }
  cEditConfigSaveScope(const cEditConfigSaveScope&) = delete;
  cEditConfigSaveScope& operator=(const cEditConfigSaveScope&) = delete;

 private:
  int m_bOwn;
};
