#include "tools/project/project_maker.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "datamodel/edit_config.h"
#include "tools/make_default/sample_game.h"

namespace fs = std::filesystem;

namespace {

int WriteIni(const fs::path& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  text += "Exit\r\n";
  // Binary mode keeps each "\r\n" as written; text mode on Windows would store "\r\r\n".
  FILE* fp = fopen(path.string().c_str(), "wb");
  if (!fp) return 0;
  const size_t n = fwrite(text.data(), 1, text.size(), fp);
  // fclose flushes what is still buffered, so its result counts as well as the length.
  return fclose(fp) == 0 && n == text.size() ? 1 : 0;
}

// The template (the sample game) unless it is there.
int WriteTemplate(const fs::path& root) {
  std::error_code ec;
  if (fs::exists(root / "default" / "WorldMap.dat", ec)) return 1;
  const fs::path previous = fs::current_path(ec);
  // The current directory belongs to the whole process, so it is put back after the template is
  // written.
  fs::current_path(root, ec);
  if (ec) return 0;
  const int ok = WriteSampleProject();
  fs::current_path(previous, ec);
  return ok;
}

int CopyFolder(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  // A missing source counts as success: an assets folder may lack bmp or bgm.
  if (!fs::exists(from, ec)) return 1;
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
  return ec ? 0 : 1;
}

}  // namespace

int MakeProject(const std::string& folder, const ProjectOptions& options) {
  std::error_code ec;
  const fs::path root = fs::absolute(folder, ec);
  fs::create_directories(root, ec);
  int ok = WriteTemplate(root);
  // data\ as the game's start-up would copy it, without asking.
  if (!fs::exists(root / "data", ec)) ok &= CopyFolder(root / "default", root / "data");
  if (!options.assetsFolder.empty()) {
    const fs::path assets = fs::absolute(options.assetsFolder, ec);
    // Compares the folders themselves, so another spelling of the same path matches too.
    if (!fs::equivalent(assets, root, ec))
      for (const char* sub : {"bmp", "wave", "bgm", "e_bmp"}) ok &= CopyFolder(assets / sub, root / sub);
  }
  if (options.replaceIni || !fs::exists(root / "System.ini", ec)) ok &= WriteIni(root / "System.ini", options.iniLines);
  if (!options.lastStage.empty()) {
    fs::create_directories(root / "e_data", ec);
    cEditConfig config;
    // Loaded before one field changes, so that saving keeps the other settings read.
    config.LoadFile((root / "e_data" / "EditConfig.dat").string().c_str());
    config.m_LastStage = options.lastStage;
    ok &= config.SaveFile((root / "e_data" / "EditConfig.dat").string().c_str()) == 1 ? 1 : 0;
  }
  return ok;
}
