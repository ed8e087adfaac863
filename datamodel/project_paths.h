#pragma once
// The fixed paths of a project, relative to the project folder (the current
// directory of both programs), its file extensions and folder lists.
#include "foundation/str.h"

constexpr int kProjectPathCount = 48;
// Entry 11 as a plain text, for defaults of records built before the table.
constexpr const char kFirstStagePattern[] = "data\\mapq\\Default.mapq_***";
extern const cString ProjectPaths[kProjectPathCount];

// Indices into ProjectPaths.
enum eProjectPath {
  kPathData = 0,
  kPathDefault = 1,
  kPathOldVersions = 2,
  kPathWork = 3,
  kPathEditConfig = 4,
  kPathPrjOption = 5,
  kPathPrjOptionDefault = 6,
  kPathCommonPalette = 7,
  kPathCommonPaletteDefault = 8,
  kPathVarNames = 9,
  kPathVarNamesDefault = 10,
  kPathFirstStage = 11,
  kPathFirstStageDefault = 12,
  kPathWorldMap = 13,
  kPathWorldMapDefault = 14,
  kPathDatabaseFirst = 15,  // table i at 15 + 2i, its template at 16 + 2i
  kPathSystem = 35,
  kPathSystemDefault = 36,
  kPathChallengeStagePrefix = 37,
  kPathUserStory = 38,
  kPathUserChallenge = 39,
  kPathUserFree = 40,
  kPathSaveSlotPrefix = 41,
  kPathChallengeRecord = 42,
  kPathPlayerOptions = 43,
  kPathUserData = 44,
  kPathKeyConfig = 45,
  kPathBoot = 46,
  kPathWindow = 47,
};

// "csetq", "mapq", "setq", "rkg".
extern const cString FileExtensions[4];
enum eFileExtension { kExtCommonPalette = 0, kExtStage = 1, kExtStagePalette = 2, kExtRanking = 3 };

// Folders made at start-up, parents first; each list ends with a null entry.
extern const char* const EditorFolders[3];
extern const char* const ProjectFolders[23];

// Ten colours and the empty text that ends the list.
extern const cString ColorNames[11];
