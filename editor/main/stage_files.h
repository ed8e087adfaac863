#pragma once
// Opening, saving and closing the stage, stage palette files, the save
// questions before the stage or the editor closes, and the common palette
// file. They act on the global stage and the edit state and reach the
// windows through the edit state's view and the editor's ports.
#include <string>

// 1 when a stage was opened; 0 when the author cancelled; -1 when the chosen
// file could not be loaded (reported; no stage is open afterwards). A damaged
// file is opened with what could be read, named in a box and marked
// recovered: its first save keeps a copy of it ("_damaged") before writing.
// Stages that only their backup in data\work\ or a cut save holds are
// restored first.
int OpenStage();
// Restores the stages that only their backup in data\work\ or a cut save
// holds (FindStagesLeftBehind) and names them in one box, with what the
// settle steps of the loads since did to other files (TakeSettledNotices);
// a long list shows its first files and how many more.
void RestoreStagesLeftBehind();
// In place (1): overwrite the stage's file, or ask for a name when it has
// none or is of an older version; 0: always ask. Stages left behind are
// restored before the chooser. 1 when saved or when
// nothing needed saving, 0 when cancelled or failed. A failure names the file
// and its reason in a box, or, with `failure`, there (empty when the author
// cancelled).
int SaveStage(int inPlace, std::string* failure = nullptr);
// 1 when a stage palette file replaced the stage's palette. Palettes that
// only a cut save holds are settled before the chooser lists them.
int LoadStagePalette();
int SaveStagePalette();
// The warning for a stage file that is no longer where its path says.
void CheckStageFileExists();
// The question before the open stage gives way to another or none; 1 when
// that may go on (what the author wanted saved was saved), 0 to keep it open.
// The common palette stays loaded across stages, so it is not asked about.
int AskSaveStageBeforeClose();
// The questions before the editor closes: the stage's, then the common
// palette's; 1 when closing may go on, 0 to keep everything open.
int AskSaveBeforeClose();
// Writes data\CommonPalette.csetq and clears its modified flag; a failure is
// reported with the file's name and keeps the flag. 1 on success.
int SaveCommonPalette();

// The stage of the last session, opened at start-up after the look for
// stages and stage palettes left behind (a file cut off by a save is first
// restored from its backup, and so is any stage that only its backup holds;
// what the start-up completed is named in one box, with the project's files
// and the stage's own opening): 1 when it was opened. An empty path or
// a stage that cannot be loaded leaves no stage open; a damaged one is named
// in a box, and opened recovered as OpenStage does when something could be
// read. The history starts afresh for the stage either way.
int ReopenLastStage(const std::string& path);
// The last stage the configuration keeps as the editor ends: the open
// stage's file (none for a stage without one). A last stage that is there
// but that the start could not open stays, until the author opens or makes
// another or saves a stage under a new name (LeaveUnopenedLastStage); one
// that is gone does not.
std::string LastStageToKeep();
void LeaveUnopenedLastStage();

// The caption of the box that names what the start-up completed; the
// report lists a long list of it under this title.
extern const char kRecoveryCaption[];

// The box of a recovered stage: what was read is open, the file is copied
// aside at the first save.
void ReportRecoveredStage(const char* path);
// The box for a stage palette file that was not read whole.
void ReportStagePaletteFailure(const char* path, int result);
// What the main window's title shows after "Tessaly": the stage path, marked
// while the stage is recovered and unsaved; empty without a path.
std::string StageTitleText();

// The ending of stage files written now: "mapq_776".
std::string CurrentStageExtension();
