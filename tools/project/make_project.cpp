// Makes a playable project folder: make_project FOLDER [System.ini lines...]
#include <cstdio>

#include "tools/project/project_maker.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: make_project FOLDER [KEY=VALUE ...]\n");
    return 2;
  }
  ProjectOptions options;
  if (argc > 2) options.iniLines.assign(argv + 2, argv + argc);
  if (!MakeProject(argv[1], options)) {
    fprintf(stderr, "make_project: %s could not be made\n", argv[1]);
    return 1;
  }
  return 0;
}
