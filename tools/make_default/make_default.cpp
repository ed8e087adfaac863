// Writes the template of a new project (default\) into the folder given as
// the only argument, from the defaults of every record.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "datamodel/default_data.h"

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
  if (!WriteDefaultProject()) {
    fprintf(stderr, "make_default: a file of the template could not be written\n");
    return 1;
  }
  return 0;
}
