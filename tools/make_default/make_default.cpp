// Writes the template of a new project, the sample game (default\), into the
// folder given as the only argument.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/make_default/sample_game.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_default FOLDER\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(argv[1], ec);
  std::filesystem::current_path(argv[1], ec);
  if (ec) {
    fprintf(stderr, "make_default: cannot enter %s\n", argv[1]);
    return 1;
  }
  std::filesystem::remove_all("default", ec);
  if (!WriteSampleProject()) {
    fprintf(stderr, "make_default: a file of the template could not be written\n");
    return 1;
  }
  return 0;
}
