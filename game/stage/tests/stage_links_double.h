#pragma once
// The test stand-ins of stage_links.h: what the tests set, and what the code
// under test asked for.
#include <functional>
#include <string>
#include <vector>

#include "game/stage/stage_links.h"

namespace links_double {

struct cRankingEntry {
  int nKind;
  std::string strName;
  int nValue;
};

struct cState {
  int nPlayMode = 0;
  int nRecordKind = 0;
  int bRanking = 0;
  int bEnglish = 0;
  int nRankingEntryKind = 0;
  std::string strRankingEntryName = "FIX";
  // Each service request; the service itself, when a test plays it.
  std::vector<std::pair<int, int>> vServices;
  std::function<void(int service, int wParam)> fnService;
  int nServiceResult = 1;
  std::vector<int> vSounds;
  // Stage loads: the paths asked for; a load succeeds when the file exists.
  std::vector<std::string> vLoadedStages;
  std::string strStagePath;
  std::vector<cRankingEntry> vRankings;
  int nRankingSaves = 0;
  // The texts of the message boxes shown.
  std::vector<std::string> vBoxes;
};

// Every field back to its default; message boxes are recorded from now on.
cState& State();
void Reset();

}  // namespace links_double
