// Every file that the game saves in the player's folder, each through the
// game's own saver, put through the faults of save_fault_table.h (replays in
// the replay and save-slot tests).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/tests/save_fault_table.h"
#include "foundation/dxdiag_snapshot.h"
#include "foundation/msgbox.h"
#include "foundation/safe_save.h"
#include "game/shell/option_data.h"
#include "game/shell/player_files.h"
#include "game/shell/ranking.h"
#include "tools/testing/file_bytes.h"
#include "tools/testing/unread_file_cases.h"

using namespace save_faults;

namespace {

TEST(PlayerSaveFaults, EveryPlayerFileKeepsItsOldBytesWhenItsSaveFails) {
  testing_util::cScratchWork work("player_save_faults",
                                  {"user_data/story", "data"});
  // What the savers show goes nowhere: the table reads the reason they keep.
  const MessageBoxFn oldHandler = GetMessageBoxHandler();
  SetMessageBoxHandler([](const char*, const char*, unsigned int) { return 1; });

  cOptionData options;
  // As the options scene saves them: entered once, saved as each value is
  // decided.
  cOptionSceneSaves optionScene;
  optionScene.Enter(options);
  cRanking ranking;
  int rankValue = 100;
  cGameWindowPos pos;
  cBootData boot;
  const std::string display = "adapter|driver|1.2.3.4";
  DxDiagSnapshot snap;
  snap.bSystemInfo = 1;
  snap.strDirectXVersion = "DirectX 9.0c";

  const std::vector<cSaver> savers = {
      {"options", kOptionDataPath, [&] { options.m_nSeLevel = (options.m_nSeLevel + 1) % 10; },
       [&] { return optionScene.Save(options, kOptionDataPath); }},
      {"ranking", "user_data\\story\\w1.rkg", [&] { ranking.m_Tables.At(0).Insert("abc", --rankValue); },
       [&] { return SaveRanking(ranking, 0, "w1.", 0, 0, 0); }},
      {"window position", "user_data\\Window.dat", [&] { pos.m_nX += 5; },
       [&] { return SaveGameWindowPos(pos, "user_data\\Window.dat"); }},
      {"drawing mode", "user_data\\Boot.dat", [&] { boot.m_nDrawMode = 1 - boot.m_nDrawMode; },
       [&] { return SaveBootData(boot, "user_data\\Boot.dat"); }},
      {"display driver", "user_data\\Display.dat", [&] { snap.strDirectXVersion += "+"; },
       [&] { return SaveKeptDisplay("user_data\\Display.dat", display, snap); }},
  };
  for (const cSaver& s : savers) ExpectFaultsKeepTheFile(s, [] { return std::string(SaveFailureReason()); });

  SetMessageBoxHandler(oldHandler);
}

// Memory for an unread file's mark could not be had: every file counts as
// unread for the rest of the run, and a clear's ranking is not dropped
// without a word: the box says that it was not saved, and why.
TEST(PlayerSaveFaults, ARankingNotSavedOnceAMarkIsLostIsTold) {
  testing_util::cScratchWork work("player_marks_lost", {"user_data/story"});
  unread_file_cases::ExpectOnceAMarkIsLost([] {
    static std::vector<std::string> s_Boxes;
    SetMessageBoxHandler([](const char* text, const char*, unsigned int) {
      s_Boxes.push_back(text);
      return 1;
    });
    const std::string path = "user_data\\story\\w1.rkg";
    cRanking stored;
    stored.m_Tables.At(0).Insert("OLD", 500);
    if (stored.SaveFile(path.c_str()) != 1) return std::string("not placed");
    const testing_util::Bytes bytes = testing_util::ReadAll(path);
    cRanking ranking;
    if (LoadRanking(ranking, 0, "w1.", 0, 0, 0) != 1) return std::string("not read");
    ranking.m_Tables.At(0).Insert("NEW", 9999);
    std::string wrong;
    if (SaveRanking(ranking, 0, "w1.", 0, 0, 0) != 0) wrong += "saved\n";
    if (testing_util::ReadAll(path) != bytes) wrong += "written\n";
    const std::string box = "ランキング " + path +
                            " を保存しませんでした。このクリアはランキングに登録されません。ファイルは変更していません。" +
                            unread_file_cases::kMarksLostLine;
    if (s_Boxes != std::vector<std::string>{box}) {
      wrong += std::to_string(s_Boxes.size()) + " boxes\n";
      for (const std::string& b : s_Boxes) wrong += "box: " + b + "\n";
    }
    return wrong;
  });
}

}  // namespace
