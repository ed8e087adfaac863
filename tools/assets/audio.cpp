/*
 * Mixes oscillator notes into a buffer of doubles and turns the finished mix into the bytes of a
 * 16-bit WAV file. AddTone adds to what the buffer holds, so notes can overlap, and their sum may
 * pass 1.0 until EncodeWav limits it.
 */
#include "audio.h"

#include <cmath>

namespace assets {
namespace {

// Band-limited step correction: a plain square wave at 22,050 Hz folds its
// upper harmonics back into the audible range as off-key whistles.
double PolyBlep(double t, double dt) {
  // Here t is the phase and dt the phase step per sample. The result is non-zero only within one
  // step of the wrap, running up to 1 before it and from -1 after it, which rounds off the jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

double Pulse(double phase, double duty, double dt) {
  double s = phase < duty ? 1 : -1;
  s += PolyBlep(phase, dt);
  // Phase measured from the falling edge, brought back into 0 to 1: phase 0.1 with duty 0.25 gives
  // 0.85.
  double down = phase - duty;
  if (down < 0) down += 1;
  s -= PolyBlep(down, dt);
  return s;
}

}  // namespace

// Note 69 is 440 Hz and each 12 notes double it, so 81 is 880 Hz.
double MidiFreq(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void AddTone(std::vector<double>& buf, int channels, int64_t start, double seconds, const Voice& v, double pan,
             bool wrap) {
  const int64_t n = int64_t(seconds * kRate);
  const int64_t frames = int64_t(buf.size()) / channels;
  // The centre plays both sides in full, and panning only lowers the far side: 0.5 gives left 0.5,
  // right 1.
  const double left = pan <= 0 ? 1 : 1 - pan, right = pan >= 0 ? 1 : 1 + pan;
  double phase = 0;
  uint32_t lfsr = 0xACE1u;
  double noise = 0;
  for (int64_t i = 0; i < n; ++i) {
    int64_t at = start + i;
    if (wrap) at %= frames;
    if (at < 0 || at >= frames) continue;
    const double t = double(i) / kRate;
    double f = v.freq0 + (v.freq1 - v.freq0) * double(i) / double(n);
    if (v.vibrato > 0 && t > 0.15) f *= std::pow(2.0, v.vibrato * std::sin(2 * 3.141592653589793 * 6 * t) / 12.0);
    const double prev = phase;
    // The phase is summed step by step, so a sweep or vibrato changes the pitch without a jump in
    // the wave.
    phase += f / kRate;
    phase -= std::floor(phase);
    double s = 0;
    switch (v.wave) {
      case kSquare50: s = Pulse(phase, 0.5, f / kRate); break;
      case kSquare25: s = Pulse(phase, 0.25, f / kRate); break;
      case kSquare12: s = Pulse(phase, 0.125, f / kRate); break;
      case kTriangle: s = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
      case kSaw: s = 2 * phase - 1 - PolyBlep(phase, f / kRate); break;
      case kSine: s = std::sin(2 * 3.141592653589793 * phase); break;
      case kNoise:
        // A new random level each time the phase wraps: pitched noise.
        if (phase < prev) {
          const uint32_t bit = ((lfsr >> 0) ^ (lfsr >> 1)) & 1u;
          lfsr = (lfsr >> 1) | (bit << 14);
          noise = (lfsr & 1u) ? 1 : -1;
        }
        s = noise;
        break;
    }
    // Rises in a line during the attack, then falls exponentially; a decay of 0 holds the level.
    double env = t < v.attack ? t / v.attack : std::exp(-v.decay * (t - v.attack));
    const double tail = seconds - t;
    // Fades to zero at the note's end on top of the envelope, to avoid a click: a release of 0.03
    // halves the level 0.015 s before the end.
    if (tail < v.release) env *= tail / v.release;
    const double x = s * env * v.vol;
    if (channels == 1) {
      buf[size_t(at)] += x;
    } else {
      buf[size_t(at) * 2] += x * left;
      buf[size_t(at) * 2 + 1] += x * right;
    }
  }
}

Bytes EncodeWav(const std::vector<double>& buf, int channels) {
  Bytes b;
  const uint32_t data = uint32_t(buf.size() * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
  PutLE(b, 36 + data, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLE(b, 16, 4);
  PutLE(b, 1, 2);  // PCM
  PutLE(b, uint32_t(channels), 2);
  PutLE(b, kRate, 4);
  PutLE(b, uint32_t(kRate * channels * 2), 4);
  PutLE(b, uint32_t(channels * 2), 2);
  PutLE(b, 16, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  PutLE(b, data, 4);
  for (double x : buf) {
    // Soft limit instead of hard clipping.
    const double y = x > 0.9 ? 0.9 + 0.1 * std::tanh((x - 0.9) * 10) : x < -0.9 ? -0.9 + 0.1 * std::tanh((x + 0.9) * 10) : x;
    // The limiter keeps y within -1 to 1, so the product fits 16 bits; a mix of 1.0 becomes about
    // 0.976.
    const long v = std::lround(y * 32767);
    PutLE(b, uint32_t(uint16_t(int16_t(v))), 2);
  }
  return b;
}

}  // namespace assets
