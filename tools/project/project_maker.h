#pragma once
// A playable project folder for tests and for trying the game: the template
// of a new project (default\) and its working copy (data\), a System.ini, and
// the pictures, sounds and music that the build generated (tools/assets).
#include <string>
#include <vector>

struct ProjectOptions {
  // The generated project folder of the build tree: its pictures, sounds,
  // music and the editor's toolbar pictures (bmp, wave, bgm, e_bmp) are
  // copied. Empty: none; nothing is copied when it is the target itself.
  std::string assetsFolder;
  // Lines of System.ini without the "Exit" line, which is always added.
  std::vector<std::string> iniLines = {"Direct3D=1", "WindowMode=1"};
  // 0 keeps a System.ini that is already there.
  int replaceIni = 1;
  // When set, the editor's configuration (e_data\EditConfig.dat) names this
  // stage as the one of the last session, so that the editor opens it.
  std::string lastStage;
};

// Makes `folder` (created when missing) a project folder. Data that is there
// already (data\, user_data\) is left alone. 1 on success.
int MakeProject(const std::string& folder, const ProjectOptions& options);
