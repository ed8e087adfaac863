#pragma once
// The generator of the system's pictures, sounds and music. Each Write*
// function writes one family of files into the project folder; docs/bitmaps.md
// describes every picture's layout.
#include <string>
#include <vector>

#include "canvas.h"
#include "output.h"

namespace assets {

struct Options {
  std::string root;    // project folder that receives the bmp, wave and bgm folders
  std::string work;    // scratch folder for the music's intermediate WAV files
  std::string font;    // IPA Gothic
  std::string oggenc;  // the Ogg Vorbis encoder
  std::string icon;    // where Game.ico goes (outside the project folder)
  std::string editor;  // folder of the editor's Editor.ico and EditorCorner.bmp
};

void WritePalette(cOutput& out);
void WriteUiSheets(cOutput& out);
void WriteTitle(cOutput& out);
void WriteStageSheets(cOutput& out);
void WriteEffects(cOutput& out);
void WriteCharacters(cOutput& out);
void WriteWorldSheets(cOutput& out);
void WriteBackgrounds(cOutput& out);
void WriteSounds(cOutput& out);
bool WriteMusic(cOutput& out, const Options& opt);
bool WriteIcon(const std::string& path);
// The editor's own pictures: its toolbar strips in e_bmp\ of the project
// folder, and its icon and dialog emblem (Editor.ico, EditorCorner.bmp) in
// `folder` for its resource script.
void WriteEditorBitmaps(cOutput& out);
bool WriteEditorResources(const std::string& folder);
// An icon file of several sizes from pictures on the project palette (kClear
// is transparent).
Bytes EncodeIcon(const std::vector<cImage>& sizes);
// Every picture on one page with its name, for a person to look at.
cImage ContactSheet(const std::vector<std::pair<std::string, cImage>>& pictures);

// Frames of the character sheets, for the title picture and the icon.
cImage CharacterFrame(int row, int frame);
// Block n of the block sheet at 32 x 32.
cImage BlockPicture(int n);
// Item n's frame (0, 1) at 32 x 32, for the status symbols.
cImage ItemPicture(int n, int frame);

// The 17 system sounds in the system's order (cursor move, decide, ...).
const std::vector<std::string>& SystemSoundFiles();
// Sound effects of the sample game, for the Sound table of the database.
const std::vector<std::string>& GameSoundFiles();
// Music: the five files of the music table (Ogg and MIDI) and the extra pieces.
const std::vector<std::string>& MusicFiles();

}  // namespace assets
