#pragma once
// The data side of the editor's start-up: loading the project's files into the
// global records, and reopening the stage that was open when the editor closed.
#include <string>

// "%s の読み込みに失敗しました！..." in the error box, with the path.
void ReportLoadError(const char* path);
// "%s が破損しています！...": a project file that did not load whole, with
// its path: the editor does not open the project, so that nothing writes
// over it; this file was not changed (the settle steps before it may have
// changed others, which the editor's start names after it); it is mended
// from a backup, or from the file of the same name in the template.
void ReportDamagedProjectFile(const char* path);
// "%s を読み込めません。...": a project file that is there but could not be
// read (LOAD_FAILED), with why: held by another program, not to be read, or
// a read that failed.
void ReportUnreadProjectFile(const char* path);
// The box for a project file's load result (none for LOAD_WHOLE).
void ReportProjectFile(const char* path, int result);
// The game's text for a project file that did not load whole (LOAD_MISSING,
// LOAD_FAILED, LOAD_DAMAGED), asked right after its load: the file named,
// why (damaged; held by another program, not to be read, a read that
// failed, or the settle step's refusal; missing), that the game ends and
// what the player can do. A game reaches its players without the template:
// a file that is damaged or gone comes back from a backup or with the game
// installed again.
std::string GameProjectFileText(const char* path, int read);

// Variable names, database, system data, common palette, project options and
// world map, in this order: LOAD_WHOLE; or the first file that could not be
// read (LOAD_MISSING, LOAD_FAILED) or was damaged (LOAD_DAMAGED) is reported and its
// result answered. Nothing is written but what the settle steps do. The
// bitmaps are the editor's part.
int LoadProjectData();
// When data\mapq\ holds no version of the default stage, the newest version
// of the template's is copied there under its own name: for a project that
// opened, once its folders are there.
void CopyDefaultStageTemplate();

// Reopens the stage of the last session: the stage's LoadFile result (an
// empty path LOAD_MISSING, the stage left as it is). A stage that was not read
// leaves an empty 32 x 32 stage; a damaged one what could be read. The
// opening's notice is shown, or with `told` handed there.
struct cStageOpening;
int OpenLastStage(const std::string& path, cStageOpening* told = nullptr);
