/*
 * Writers for sounds, music and icons that write nothing; music and icons still report success.
 */
#include "assets.h"
namespace assets {
void WriteSounds(cOutput&) {}
bool WriteMusic(cOutput&, const Options&) { return true; }
bool WriteIcon(const std::string&) { return true; }
}
