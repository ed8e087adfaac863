/*
 * Takes the test-play stage from the command line into the settings, then turns it into an
 * existing file or empties it.
 */
#include "game/shell/free_stage.h"

#include <cstring>
#include <string>

#include "datamodel/project_paths.h"
#include "foundation/file_io.h"
#include "foundation/log.h"
#include "foundation/path.h"

int ApplyCommandLine(cSystemIni* settings, const char* commandLine) {
  if (!commandLine || !*commandLine) return 0;
  std::string text = commandLine;
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  // A text of exactly kFreeStageSize bytes is refused too, as the copy below also needs room for
  // the closing null.
  if (text.size() >= static_cast<size_t>(kFreeStageSize)) {
    WriteReportAndLog("コマンドラインが長すぎます！ (%d)", static_cast<int>(text.size()));
    return 0;
  }
  memcpy(settings->m_szFreeStage, text.c_str(), text.size() + 1);
  return 1;
}

int ResolveFreeStage(cSystemIni* settings) {
  if (!settings->m_szFreeStage[0]) return 0;
  char newest[kFreeStageSize];
  if (FindNewestNumberedFile(newest, settings->m_szFreeStage, FileExtensions[kExtStage].c_str()))
    memcpy(settings->m_szFreeStage, newest, sizeof(newest));
  // A folder of that name does not count as a stage.
  if (FileExists(settings->m_szFreeStage) && !IsFolder(settings->m_szFreeStage)) return 1;
  WriteReportAndLog("「%s」の読み込みに失敗しました！", settings->m_szFreeStage);
  settings->m_szFreeStage[0] = 0;
  return 0;
}
