#pragma once
// Builders of hand-made data files and a scratch project folder for the tests
// of the database, the system data and the editor files.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tools/testing/file_bytes.h"

namespace db_test {

using testing_util::Bytes;

// One stored plain field: width in bytes and value.
using Field = std::pair<int, int32_t>;

inline void PutFields(Bytes& b, std::initializer_list<Field> fields) {
  testing_util::PutU32(b, static_cast<uint32_t>(fields.size()));
  for (const Field& f : fields) {
    if (f.first == 1) testing_util::PutU8(b, static_cast<uint8_t>(f.second));
    if (f.first == 2) testing_util::PutU16(b, static_cast<uint16_t>(f.second));
    if (f.first == 4) testing_util::PutU32(b, static_cast<uint32_t>(f.second));
  }
}

inline void PutStrings(Bytes& b, std::initializer_list<std::string> strings) {
  testing_util::PutU32(b, static_cast<uint32_t>(strings.size()));
  for (const std::string& s : strings) testing_util::PutString(b, s);
}

// A record body: plain fields, then strings.
inline void PutRec(Bytes& b, std::initializer_list<Field> fields, std::initializer_list<std::string> strings) {
  PutFields(b, fields);
  PutStrings(b, strings);
}

// Runs a test inside a fresh project folder and returns to the old current
// directory afterwards.
class cProjectDir {
 public:
  explicit cProjectDir(const std::string& name) : m_Old(std::filesystem::current_path()) {
    std::string dir = testing_util::ScratchDir(name);
    std::filesystem::current_path(dir);
    std::filesystem::create_directories("data/database");
    std::filesystem::create_directories("e_data");
  }
  ~cProjectDir() { std::filesystem::current_path(m_Old); }

 private:
  std::filesystem::path m_Old;
};

}  // namespace db_test
