#pragma once
// The working data of a project (data\) made from its template (default\),
// the folders both programs expect, and the writer of the template itself.

// 1 when data\ exists afterwards. When it is missing and default\ exists, the
// author is asked before default\ is copied to data\; a copy that fails is
// removed again, and `copyFailed` (when given) says so, apart from a question
// that was refused. `owner` is the window that owns the question (may be null).
int CreateDefaultData(void* owner, int* copyFailed = nullptr);
// "「data」フォルダの作成に失敗…": no data\ could be made from default\.
extern const char* const kDataFolderFailedText;

// Makes the editor's folders (when `editor` is nonzero) and then the project
// folders, parents first; folders that exist, and failures, are passed over.
void CreateProjectFolders(int editor);

// Writes the ten tables of `db` to their template paths (default\database\),
// in the fixed order. 1 when all were written.
class cDatabase;
int SaveTemplateTables(cDatabase& db);

// Writes every file a new project starts from into default\ (below the
// current folder), each from its record's defaults. 1 when all were written.
int WriteDefaultProject();

// The template's stages leave their scroll limits switched off, with the
// lowest values that the stage settings sheet allows (the right limit at
// column 19, the bottom at row 14): the sheet's OK keeps a stage as it was.
class cStage;
void KeepUnusedScrollLimits(cStage& stage);
