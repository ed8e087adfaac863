#pragma once
// Small builders shared by the stage, palette and stage-file tests.
#include <filesystem>
#include <string>
#include <vector>

#include "datamodel/stage.h"
#include "foundation/msgbox.h"

namespace stage_test {

inline cEdChara Chara(int16_t graphic, int8_t op) {
  cEdChara c;
  c.m_GraphicNo = graphic;
  c.m_Operator = op;
  return c;
}
inline cEdChara Player() { return Chara(5, 0); }
inline cEdChara Enemy(int16_t graphic = 7) { return Chara(graphic, 1); }
inline cEdBlock Block(int16_t graphic) {
  cEdBlock b;
  b.m_GraphicNo = graphic;
  return b;
}
inline cEdItem Item(int16_t graphic) {
  cEdItem i;
  i.m_GraphicNo = graphic;
  return i;
}

// Message boxes are recorded instead of shown.
inline std::vector<std::string>& Boxes() {
  static std::vector<std::string> s_Boxes;
  return s_Boxes;
}
inline int RecordBox(const char* text, const char* caption, unsigned int) {
  Boxes().push_back(std::string(caption) + "|" + text);
  return 1;
}

// Runs a test inside a fresh folder of its own, as the project folder.
class cProjectFolder {
 public:
  explicit cProjectFolder(const std::string& name) : m_Old(std::filesystem::current_path()) {
    std::filesystem::path dir = m_Old / ("scratch_" + name);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir / "data" / "work");
    std::filesystem::create_directories(dir / "data" / "mapq");
    std::filesystem::current_path(dir);
    Boxes().clear();
    SetMessageBoxHandler(RecordBox);
  }
  ~cProjectFolder() {
    SetMessageBoxHandler(nullptr);
    std::filesystem::current_path(m_Old);
  }

 private:
  std::filesystem::path m_Old;
};

}  // namespace stage_test
