#pragma once
// Sample synthesis for the sound effects and the music: a few oscillators with
// envelopes, mixed in doubles and written as 16-bit PCM. No clock and no
// library random numbers: a second run gives the same samples.
#include <cstdint>
#include <vector>

#include "output.h"

namespace assets {

constexpr int kRate = 22050;

enum Wave { kSquare50, kSquare25, kSquare12, kTriangle, kSaw, kNoise, kSine };

struct Voice {
  Wave wave = kSquare50;
  double freq0 = 440, freq1 = 440;  // linear sweep over the note
  double vol = 0.5;
  double attack = 0.002, release = 0.03;  // seconds
  double decay = 0;                       // per second, exponential fall after the attack
  double vibrato = 0;                     // depth in semitones, 6 Hz
};

// Adds `seconds` of the voice into `buf` (mono or interleaved stereo) from
// sample `start`; with `wrap` the samples past the end continue at the start.
void AddTone(std::vector<double>& buf, int channels, int64_t start, double seconds, const Voice& v, double pan = 0,
             bool wrap = false);
Bytes EncodeWav(const std::vector<double>& buf, int channels);
double MidiFreq(int note);

}  // namespace assets
