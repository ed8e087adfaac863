// The ranking file of a stage and kind of play.
#include <string>

#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "foundation/safe_save.h"
#include "foundation/saved_file.h"
#include "foundation/str.h"
#include "foundation/unread_files.h"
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
  int read = LOAD_MISSING;
  if (MakeRankingPath(path, recordKind, stageName, variation, variable, value)) {
    read = LoadSavedRecord(ranking, path.c_str());
    if (read == LOAD_WHOLE || read == LOAD_DAMAGED) {
      ranking.m_strUnread.clear();
      return 1;
    }
  }
  // Shown empty either way: what the ranking held is another stage's.
  ranking.Reset();
  ranking.m_strUnread.clear();
  if (read == LOAD_FAILED) {
    ranking.m_strUnread = path;
    WriteReport("%s を読み込めませんでした。このプレイはランキングに登録しません。", path.c_str());
  }
  return 0;
}

int RankingTakesEntries(const cRanking& ranking) {
  if (ranking.m_strUnread.empty()) return 1;
  ErrorBoxF("ランキング %s の読み込みに失敗したため、このクリアはランキングに登録されません。ファイルは変更していません。\n%s",
            ranking.m_strUnread.c_str(), kReadFailedText);
  return 0;
}

int SaveRanking(cRanking& ranking, int recordKind, const char* stageName, int variation, int variable,
                int value) {
  std::string path;
  if (!MakeRankingPath(path, recordKind, stageName, variation, variable, value)) return 0;
  // What could not be read is not what the file holds: it is never written
  // over it (the clear that would be entered has said so).
  if (!ranking.m_strUnread.empty()) return 0;
  const int saved = AutoSaveRecordFile(ranking, path.c_str(), RecordFileCheck<cRanking>);
  if (saved > 0) return 1;
  // Its own failed load has been told as the clear was not entered.
  if (saved < 0 && IsUnreadFile(path.c_str()) != kUnreadMarksLost) return 0;
  // The ranking window shows the entry all the same: the player is told
  // that it was not kept.
  WriteReportAndLog("%s : not written", path.c_str());
  if (saved < 0)
    ErrorBoxF("ランキング %s を保存しませんでした。このクリアはランキングに登録されません。ファイルは変更していません。\n%s",
              path.c_str(), kUnreadMarksLostText);
  else
    ErrorBox(SaveFailureText(path.c_str()).c_str());
  return 0;
}
