// The ranking file of a stage and kind of play.
#include <string>

#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "foundation/safe_save.h"
#include "foundation/saved_file.h"
#include "foundation/str.h"
#include "game/shell/progress_access.h"
#include "game/shell/ranking.h"

namespace {

const char* const kRankingFolders[] = {"user_data\\story\\", "user_data\\challenge\\", "user_data\\free\\"};

}  // namespace

int MakeRankingPath(std::string& out, int recordKind, const char* stageName, int variation, int variable,
                    int value) {
  if (recordKind < 0 || recordKind > 2) return 0;
  std::string name = stageName ? stageName : "";
  if (recordKind == 0) AppendVariationSuffix(name, variation, variable, value);
  GetFileNamePart(name);
  out = FormatString("%s%s%s", kRankingFolders[recordKind], name.c_str(), "rkg");
  return 1;
}

int LoadRanking(cRanking& ranking, int recordKind, const char* stageName, int variation, int variable,
                int value) {
  std::string path;
  if (MakeRankingPath(path, recordKind, stageName, variation, variable, value)) {
    const int read = LoadSavedRecord(ranking, path.c_str());
    if (read == LOAD_WHOLE || read == LOAD_DAMAGED) return 1;
  }
  ranking.Reset();
  return 0;
}

int SaveRanking(cRanking& ranking, int recordKind, const char* stageName, int variation, int variable,
                int value) {
  std::string path;
  if (!MakeRankingPath(path, recordKind, stageName, variation, variable, value)) return 0;
  if (SaveRecordFileSafely(ranking, path.c_str(), RecordFileCheck<cRanking>)) return 1;
  // The ranking window shows the entry all the same: the player is told
  // that it was not kept.
  WriteReportAndLog("%s : not written", path.c_str());
  ErrorBox(SaveFailureText(path.c_str()).c_str());
  return 0;
}
