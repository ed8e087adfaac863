/* The decoder of Vox.dll and the decoding benchmark, compiled once. */
#include <stb/stb_vorbis.h>
