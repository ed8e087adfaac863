// Makes a playable project folder:
//   make_project FOLDER [--assets DIR] [--keep-ini] [--last-stage PATH] [KEY=VALUE ...]
// The KEY=VALUE lines make its System.ini (a windowed Direct3D game without them).
#include <cstdio>
#include <cstring>

#include "tools/project/project_maker.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: make_project FOLDER [--assets DIR] [--keep-ini] [--last-stage PATH] [KEY=VALUE ...]\n");
    return 2;
  }
  ProjectOptions options;
  std::vector<std::string> lines;
  for (int i = 2; i < argc; ++i) {
    if (strcmp(argv[i], "--assets") == 0 && i + 1 < argc) {
      options.assetsFolder = argv[++i];
    } else if (strcmp(argv[i], "--last-stage") == 0 && i + 1 < argc) {
      options.lastStage = argv[++i];
    } else if (strcmp(argv[i], "--keep-ini") == 0) {
      options.replaceIni = 0;
    } else {
      lines.push_back(argv[i]);
    }
  }
  if (!lines.empty()) options.iniLines = lines;
  if (!MakeProject(argv[1], options)) {
    fprintf(stderr, "make_project: %s could not be made\n", argv[1]);
    return 1;
  }
  return 0;
}
