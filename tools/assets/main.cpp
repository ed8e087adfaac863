// Writes every picture, sound and piece of music of a project folder from
// source: tessaly_assets --out DIR --work DIR --font FILE --oggenc PROGRAM --icon FILE
//                --editor DIR
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "assets.h"
#include "text_render.h"

int main(int argc, char** argv) {
  assets::Options opt;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--out") opt.root = v;
    else if (k == "--work") opt.work = v;
    else if (k == "--font") opt.font = v;
    else if (k == "--oggenc") opt.oggenc = v;
    else if (k == "--icon") opt.icon = v;
    else if (k == "--editor") opt.editor = v;
    else {
      fprintf(stderr, "tessaly_assets: unknown option %s\n", k.c_str());
      return 2;
    }
  }
  if (opt.root.empty() || opt.work.empty() || opt.font.empty() || opt.oggenc.empty() || opt.icon.empty() ||
      opt.editor.empty()) {
    fprintf(stderr, "usage: tessaly_assets --out DIR --work DIR --font FILE --oggenc PROGRAM --icon FILE --editor DIR\n");
    return 2;
  }
  if (!assets::OpenFont(opt.font)) return 1;
  std::error_code ec;
  // Start from empty folders so that a file the generator no longer makes
  // does not survive in the build tree.
  for (const char* sub : {"bmp", "wave", "bgm", "e_bmp"}) std::filesystem::remove_all(opt.root + "/" + sub, ec);
  std::filesystem::create_directories(opt.root, ec);
  std::filesystem::create_directories(opt.work, ec);

  assets::cOutput out(opt.root);
  assets::WritePalette(out);
  assets::WriteUiSheets(out);
  assets::WriteTitle(out);
  assets::WriteStageSheets(out);
  assets::WriteEffects(out);
  assets::WriteCharacters(out);
  assets::WriteWorldSheets(out);
  assets::WriteBackgrounds(out);
  assets::WriteSounds(out);
  const bool music = assets::WriteMusic(out, opt);
  assets::WriteEditorBitmaps(out);
  const bool icon = assets::WriteIcon(opt.icon) && assets::WriteEditorResources(opt.editor);
  assets::cOutput work(opt.work);
  work.WriteBmp("contact_sheet.bmp", assets::ContactSheet(out.Pictures()));
  assets::CloseFont();

  // The list of files, one per line, for the build and the tests.
  FILE* fp = fopen((opt.work + "/assets.txt").c_str(), "wb");
  if (fp) {
    for (const std::string& f : out.Files()) fprintf(fp, "%s\n", f.c_str());
    fclose(fp);
  }
  if (!out.Ok() || !work.Ok() || !music || !icon || !fp) return 1;
  return 0;
}
