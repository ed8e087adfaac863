#include "assets.h"
namespace assets {
void WriteUiSheets(cOutput&) {}
void WriteTitle(cOutput&) {}
void WriteEffects(cOutput&) {}
void WriteWorldSheets(cOutput&) {}
void WriteBackgrounds(cOutput&) {}
void WriteSounds(cOutput&) {}
bool WriteMusic(cOutput&, const Options&) { return true; }
bool WriteIcon(const std::string&) { return true; }
}
