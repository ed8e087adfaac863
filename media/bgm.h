#pragma once
// The music manager (media/bgm_base.h) on Windows: Ogg Vorbis through Vox.dll,
// standard MIDI files through the MIDI stream player.
#include <windows.h>

#include "media/bgm_base.h"
#include "media/midi_stream.h"
