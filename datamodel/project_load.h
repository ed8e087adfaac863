#pragma once
// The data side of the editor's start-up: loading the project's files into the
// global records, and reopening the stage that was open when the editor closed.
#include <string>

// "%s の読み込みに失敗しました！..." in the error box, with the path.
void ReportLoadError(const char* path);
// "%s が破損しています！...": a project file that did not load whole, with
// its path; `instead`, what the program does rather than work on what it
// could not read (the editor does not open the project, the game ends); then
// that this file was not changed and how to mend it: from a backup, or the
// file of the same name from the template.
std::string DamagedProjectFileText(const char* path, const char* instead);
// The editor's box of it: the editor then does not open the project, so that
// nothing writes over it. The box says that this file was not changed: the
// settle steps before it may have changed others, which the editor's start
// names after it.
void ReportDamagedProjectFile(const char* path);
// "%s を読み込めません。...": a project file that is there but could not be
// read (LOAD_FAILED), with why: held by another program, not to be read, or
// a read that failed.
void ReportUnreadProjectFile(const char* path);
// The box for a project file's load result (none for LOAD_WHOLE).
void ReportProjectFile(const char* path, int result);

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
