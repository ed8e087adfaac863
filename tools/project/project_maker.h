#pragma once
// A playable project folder for tests and for trying the game: the template
// of a new project (default\) and its working copy (data\), a System.ini, and
// placeholder pictures where the system's own bitmaps are still missing.
#include <string>
#include <vector>

struct ProjectOptions {
  // Lines of System.ini without the "Exit" line, which is always added.
  std::vector<std::string> iniLines = {"Direct3D=1", "WindowMode=1"};
  int writeIni = 1;
};

// Makes `folder` (created when missing) a project folder. Existing player
// data in user_data\ is left alone. 1 on success.
int MakeProject(const std::string& folder, const ProjectOptions& options);

// An 8-bit bitmap with a 256-colour table; rows top to bottom, one byte per pixel.
int WriteBitmap8(const std::string& path, int width, int height, const unsigned char* palette /*256 x RGB*/,
                 const std::vector<unsigned char>& pixels);

// The placeholder palette: 0 the transparent colour, 16 the blank screen,
// 16-207 twelve blocks of sixteen shades, 208-239 eight groups of four
// cycling colours, 240 frame grey, 241 text white.
void PlaceholderPalette(unsigned char* rgb /*256 x 3*/);
