/*
 * Creates a project's data on disk, either by copying the template folder to the working folder
 * once the user agrees, or by writing the template itself from freshly defaulted records. Both
 * routes take their locations from the ProjectPaths table. The writers add up success with "ok
 * &=", so one failed file does not stop the files after it.
 */
#include "datamodel/default_data.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "datamodel/database.h"
#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "datamodel/system_data.h"
#include "datamodel/var_names.h"
#include "foundation/file_io.h"
#include "foundation/msgbox.h"

namespace {
constexpr unsigned int kMbYesNo = 0x4;
constexpr int kIdYes = 6;

// A folder path of the table without its trailing backslash.
std::string FolderOf(int entry) {
  std::string p = ProjectPaths[entry].c_str();
  if (!p.empty() && p.back() == '\\') p.pop_back();
  return p;
}
}  // namespace

const char* const kDataFolderFailedText =
    "「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。";

int CreateDefaultData(void* owner, int* copyFailed) {
  if (copyFailed) *copyFailed = 0;
  const std::string data = FolderOf(kPathData);
  const std::string source = FolderOf(kPathDefault);
  // An existing data folder ends the matter here: it is neither asked about nor compared with the
  // template.
  if (IsFolder(data.c_str())) return 1;
  if (!IsFolder(source.c_str())) return 0;
  if (MessageBoxOwned(owner, "データが存在しません！デフォルトデータを作成しますか？\n", "デフォルトデータ作成の確認",
                      kMbYesNo) != kIdYes)
    return 0;
  std::error_code ec;
  std::filesystem::copy(NativePath(source.c_str()), NativePath(data.c_str()),
                        std::filesystem::copy_options::recursive, ec);
  // The error_code form of copy reports failure through ec instead of throwing. The clean-up below
  // reuses ec, so the copy's result has to be tested first.
  if (!ec) return 1;
  // What was copied before the failure is no project: remove it.
  std::filesystem::remove_all(NativePath(data.c_str()), ec);
  if (copyFailed) *copyFailed = 1;
  return 0;
}

void CreateProjectFolders(int editor) {
  if (editor)
    for (int i = 0; EditorFolders[i]; ++i) MakeFolder(EditorFolders[i]);
  for (int i = 0; ProjectFolders[i]; ++i) MakeFolder(ProjectFolders[i]);
}

int SaveTemplateTables(cDatabase& db) {
  int ok = 1;
  int table = 0;
  // Template paths are every second entry: the first table uses kPathDatabaseFirst + 1, the second
  // + 3, the tenth + 19. The counter moves on with each call, so swapping two calls below would
  // write tables to each other's files.
  auto saveTable = [&](auto& t) { ok &= SaveTable(t, ProjectPaths[kPathDatabaseFirst + 2 * table++ + 1].c_str()); };
  saveTable(db.m_AnimeSet);
  saveTable(db.m_Anime);
  saveTable(db.m_BmpCharaExc);
  saveTable(db.m_SwordType);
  saveTable(db.m_Effect);
  saveTable(db.m_CharaEffect);
  saveTable(db.m_ScrEffect);
  saveTable(db.m_Picture);
  saveTable(db.m_Sound);
  saveTable(db.m_Bgm);
  return ok;
}

void KeepUnusedScrollLimits(cStage& stage) {
  stage.m_ScrollMaxX = 19;
  stage.m_ScrollMaxY = 14;
}

int WriteDefaultProject() {
  MakeFolder(FolderOf(kPathDefault).c_str());
  const std::string base = ProjectPaths[kPathDefault].c_str();
  MakeFolder((base + "database").c_str());
  MakeFolder((base + "mapq").c_str());
  int ok = 1;
  auto path = [](int entry) { return ProjectPaths[entry].c_str(); };
  // The tables in their fixed order, each to its template path.
  cDatabase db;
  db.SetDefault();
  // As every save of the tables writes them: entry 0 of the effect tables is
  // the "none" entry.
  db.FixNoneEntries();
  ok &= SaveTemplateTables(db);
  cSystemData system;
  system.SetDefault();
  ok &= system.SaveFile(path(kPathSystemDefault));
  cPrjOption options;
  ok &= options.SaveFile(path(kPathPrjOptionDefault));
  cPalette palette;
  palette.MakeCurrent();
  ok &= palette.SaveFile(path(kPathCommonPaletteDefault));
  cCheckedVector<cVarName> names(kCommonVarCount);
  ok &= SaveVarNameFile(names, path(kPathVarNamesDefault));
  cWorldMap map;
  ok &= map.SaveFile(path(kPathWorldMapDefault));
  cStage stage;
  KeepUnusedScrollLimits(stage);
  std::string stagePath = path(kPathFirstStageDefault);
  // Swaps the last three characters of the path for "776", so a name ending in ".abc" would end in
  // ".776". The path must have at least three characters, or the start position wraps round and
  // replace throws.
  stagePath.replace(stagePath.size() - 3, 3, "776");
  ok &= stage.SaveFile(stagePath.c_str());
  // The local palette made current above is destroyed on return, so the global one is made current
  // again, and the global stage with it.
  CommonPalette.MakeCurrent();
  Stage.MakeCurrent();
  return ok;
}
