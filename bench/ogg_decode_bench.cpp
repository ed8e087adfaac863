// Ogg Vorbis decoding speed of Vox.dll's decoder, as a multiple of real time
// (goal: at least 50x). Decodes the 20-second stereo fixture of the sound tests.
#include <cstdio>
#include <vector>

#include "bench/bench_util.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

int main(int argc, char** argv) {
  // The build writes the fixture and names it; another file may be given.
  const char* path = argc > 1 ? argv[1] : TESSALY_OGG_FIXTURE;
  int err = 0;
  stb_vorbis* v = stb_vorbis_open_filename(path, &err, nullptr);
  if (!v) {
    printf("ogg decode: cannot open %s (build the media_sound_fixtures target)\n", path);
    return 1;
  }
  stb_vorbis_info info = stb_vorbis_get_info(v);
  std::vector<short> buf(4096 * 2);
  long long frames = 0;
  double ms = BestMs(3, [&] {
    stb_vorbis_seek_start(v);
    frames = 0;
    int got;
    while ((got = stb_vorbis_get_samples_short_interleaved(v, 2, buf.data(), static_cast<int>(buf.size()))) > 0)
      frames += got;
  });
  stb_vorbis_close(v);
  double seconds = static_cast<double>(frames) / info.sample_rate;
  printf("ogg decode: %.1f s of %d Hz %d-channel music in %.1f ms = %.0fx real time (goal >= 50x)\n", seconds,
         info.sample_rate, info.channels, ms, seconds * 1000.0 / ms);
  return 0;
}
