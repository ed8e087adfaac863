// The sound effects: the 17 system sounds in wave\ and the sample game's
// sounds in wave\se\, 22,050 Hz 16-bit mono PCM.
#include <functional>

#include "assets.h"
#include "audio.h"

namespace assets {
namespace {

// Mono samples as doubles; they become 16-bit data when EncodeWav runs.
typedef std::vector<double> Buf;

// The fraction of a sample is dropped: 0.05 s at 22,050 Hz is 1102.5, so 1102 zeros. Starting from
// silence lets several tones be mixed into one buffer.
Buf Len(double seconds) { return Buf(size_t(seconds * kRate), 0.0); }
int64_t At(double seconds) { return int64_t(seconds * kRate); }

// Equal f0 and f1 hold a steady pitch, different ones make a sweep. Fields not listed here keep
// Voice's own defaults, so a caller can still change them afterwards, as BossRoar does with
// vibrato.
Voice V(Wave w, double f0, double f1, double vol, double decay = 0, double release = 0.02) {
  Voice v;
  v.wave = w;
  v.freq0 = f0;
  v.freq1 = f1;
  v.vol = vol;
  v.decay = decay;
  v.release = release;
  return v;
}

// Notes one after another: {midi note, seconds}.
void Arp(Buf& b, double t, Wave w, std::initializer_list<std::pair<int, double>> notes, double vol, double decay = 4) {
  // t is a local copy that moves on by each note's length. The end time is not returned, so a
  // second voice needs its own start time. The caller sizes the buffer for the sum: Decide has
  // 0.06 + 0.1 = 0.16 s.
  for (const auto& n : notes) {
    const double f = MidiFreq(n.first);
    AddTone(b, 1, At(t), n.second, V(w, f, f, vol, decay));
    t += n.second;
  }
}

// Pairs an output path with the function that renders it. Keeping a function instead of samples
// means that listing the names synthesises nothing.
struct Sfx {
  const char* file;
  std::function<Buf()> make;
};

const std::vector<Sfx>& SystemSfx() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid. The
  // order of entries is also the order of SystemSoundFiles.
  static const std::vector<Sfx> s = {
      {"wave\\Cursor.wav", [] { Buf b = Len(0.05); AddTone(b, 1, 0, 0.05, V(kSquare25, 1320, 1320, 0.3)); return b; }},
      {"wave\\Decide.wav", [] { Buf b = Len(0.16); Arp(b, 0, kSquare50, {{81, 0.06}, {88, 0.1}}, 0.3); return b; }},
      {"wave\\Cancel.wav", [] { Buf b = Len(0.16); Arp(b, 0, kSquare50, {{76, 0.06}, {69, 0.1}}, 0.3); return b; }},
      {"wave\\Error.wav",
       [] { Buf b = Len(0.3); AddTone(b, 1, 0, 0.12, V(kSquare50, 140, 140, 0.35)); AddTone(b, 1, At(0.16), 0.12, V(kSquare50, 140, 140, 0.35)); return b; }},
      {"wave\\Menu.wav", [] { Buf b = Len(0.2); Arp(b, 0, kSquare25, {{72, 0.05}, {76, 0.05}, {79, 0.1}}, 0.3); return b; }},
      {"wave\\Save.wav", [] { Buf b = Len(0.5); Arp(b, 0, kTriangle, {{72, 0.08}, {76, 0.08}, {79, 0.08}, {84, 0.26}}, 0.6); return b; }},
      {"wave\\Page.wav",
       [] { Buf b = Len(0.12); AddTone(b, 1, 0, 0.08, V(kNoise, 6000, 2000, 0.2, 20)); AddTone(b, 1, At(0.04), 0.06, V(kSquare25, 990, 990, 0.2)); return b; }},
      {"wave\\Damage.wav",
       [] { Buf b = Len(0.3); AddTone(b, 1, 0, 0.15, V(kNoise, 3000, 800, 0.35, 10)); AddTone(b, 1, 0, 0.3, V(kSquare50, 400, 120, 0.3, 5)); return b; }},
      {"wave\\HeroDeath.wav",
       [] { Buf b = Len(1.3); Arp(b, 0, kSquare50, {{76, 0.12}, {75, 0.12}, {74, 0.12}, {73, 0.12}, {64, 0.2}, {59, 0.2}, {52, 0.4}}, 0.3, 2); return b; }},
      {"wave\\EnemyDeath.wav",
       [] { Buf b = Len(0.35); AddTone(b, 1, 0, 0.3, V(kNoise, 4000, 300, 0.4, 8)); AddTone(b, 1, 0, 0.2, V(kSquare25, 900, 200, 0.2, 6)); return b; }},
      {"wave\\BlockJump.wav", [] { Buf b = Len(0.3); AddTone(b, 1, 0, 0.3, V(kTriangle, 200, 900, 0.6, 4)); return b; }},
      {"wave\\Notice.wav", [] { Buf b = Len(0.4); Arp(b, 0, kSine, {{88, 0.12}, {93, 0.28}}, 0.5, 6); return b; }},
      {"wave\\MessageNext.wav", [] { Buf b = Len(0.04); AddTone(b, 1, 0, 0.04, V(kSquare12, 1760, 1760, 0.2)); return b; }},
      {"wave\\Warning.wav", [] { Buf b = Len(0.15); AddTone(b, 1, 0, 0.12, V(kSquare50, 1000, 1000, 0.3)); return b; }},
      {"wave\\StageClear.wav",
       [] {
         // Three voices share this buffer. The longest part ends at 1.62 + 0.5 = 2.12 s, which
         // leaves a short silence before 2.2 s.
         Buf b = Len(2.2);
         // The melody lasts 3 * 0.12 + 0.24 + 0.12 + 0.9 = 1.62 s.
         Arp(b, 0, kSquare50, {{67, 0.12}, {72, 0.12}, {76, 0.12}, {79, 0.24}, {76, 0.12}, {79, 0.9}}, 0.25, 1.5);
         // The bass holds 0.36 s per note, as long as three short melody notes, so its first
         // change falls together with the melody's fourth note.
         Arp(b, 0, kTriangle, {{48, 0.36}, {55, 0.36}, {60, 1.0}}, 0.5, 1);
         // Starts at 1.62, the moment the melody ends. If the melody's lengths change, this start
         // time has to follow.
         Arp(b, 1.62, kSquare25, {{84, 0.5}}, 0.15, 3);
         return b;
       }},
      {"wave\\ExtraLife.wav",
       [] { Buf b = Len(0.6); Arp(b, 0, kSquare25, {{76, 0.08}, {79, 0.08}, {88, 0.08}, {84, 0.08}, {86, 0.08}, {91, 0.2}}, 0.3); return b; }},
      {"wave\\Ranking.wav",
       [] { Buf b = Len(0.7); Arp(b, 0, kTriangle, {{84, 0.07}, {88, 0.07}, {91, 0.07}, {96, 0.07}, {91, 0.07}, {96, 0.3}}, 0.5); return b; }},
  };
  return s;
}

// Same shape as SystemSfx, but a table of its own, so that the game's sounds can be listed
// separately. Where notes are chained, their lengths add up to the buffer: PowerUp has 11 * 0.05 +
// 0.15 = 0.7 s.
const std::vector<Sfx>& GameSfx() {
  static const std::vector<Sfx> s = {
      {"wave\\se\\Jump.wav", [] { Buf b = Len(0.22); AddTone(b, 1, 0, 0.22, V(kSquare25, 300, 700, 0.3, 3)); return b; }},
      {"wave\\se\\Shot.wav", [] { Buf b = Len(0.15); AddTone(b, 1, 0, 0.15, V(kSquare12, 1400, 500, 0.3, 10)); return b; }},
      {"wave\\se\\Coin.wav", [] { Buf b = Len(0.35); Arp(b, 0, kSquare25, {{83, 0.06}, {88, 0.29}}, 0.3, 5); return b; }},
      {"wave\\se\\PowerUp.wav",
       [] { Buf b = Len(0.7); Arp(b, 0, kSquare50, {{60, 0.05}, {64, 0.05}, {67, 0.05}, {72, 0.05}, {64, 0.05}, {67, 0.05}, {72, 0.05}, {76, 0.05}, {67, 0.05}, {72, 0.05}, {76, 0.05}, {79, 0.15}}, 0.25, 1); return b; }},
      {"wave\\se\\Stomp.wav",
       [] { Buf b = Len(0.18); AddTone(b, 1, 0, 0.18, V(kSquare50, 600, 150, 0.35, 8)); AddTone(b, 1, 0, 0.06, V(kNoise, 2000, 2000, 0.2, 30)); return b; }},
      {"wave\\se\\Sword.wav", [] { Buf b = Len(0.2); AddTone(b, 1, 0, 0.2, V(kNoise, 9000, 2500, 0.3, 12)); return b; }},
      {"wave\\se\\Explosion.wav",
       [] { Buf b = Len(0.9); AddTone(b, 1, 0, 0.9, V(kNoise, 1200, 60, 0.55, 4)); AddTone(b, 1, 0, 0.4, V(kTriangle, 120, 40, 0.5, 5)); return b; }},
      {"wave\\se\\ItemAppear.wav", [] { Buf b = Len(0.4); AddTone(b, 1, 0, 0.4, V(kTriangle, 300, 1200, 0.5, 2)); return b; }},
      {"wave\\se\\Door.wav", [] { Buf b = Len(0.6); Arp(b, 0, kSine, {{67, 0.15}, {62, 0.15}, {55, 0.3}}, 0.5, 3); return b; }},
      {"wave\\se\\Heal.wav", [] { Buf b = Len(0.5); Arp(b, 0, kSine, {{79, 0.1}, {84, 0.1}, {88, 0.3}}, 0.45, 3); return b; }},
      {"wave\\se\\BossRoar.wav",
       [] { Buf b = Len(1.2); Voice v = V(kSaw, 110, 70, 0.4, 1.5); v.vibrato = 0.8; AddTone(b, 1, 0, 1.2, v); AddTone(b, 1, 0, 1.0, V(kNoise, 400, 150, 0.25, 2)); return b; }},
      {"wave\\se\\Break.wav",
       [] { Buf b = Len(0.3); AddTone(b, 1, 0, 0.3, V(kNoise, 3000, 500, 0.4, 9)); AddTone(b, 1, 0, 0.1, V(kSquare50, 300, 200, 0.2, 20)); return b; }},
  };
  return s;
}

// Keeps the table's order, so index i in the result names entry i of the table.
std::vector<std::string> Names(const std::vector<Sfx>& s) {
  std::vector<std::string> n;
  for (const Sfx& x : s) n.push_back(x.file);
  return n;
}

}  // namespace

const std::vector<std::string>& SystemSoundFiles() {
  // Initialised on first use through SystemSfx, which makes the result independent of the order in
  // which static objects are set up.
  static const std::vector<std::string> n = Names(SystemSfx());
  return n;
}

const std::vector<std::string>& GameSoundFiles() {
  // Cached like the system list: later calls return the same vector.
  static const std::vector<std::string> n = Names(GameSfx());
  return n;
}

void WriteSounds(cOutput& out) {
  // Loops over pointers to the two static tables, so neither table is copied. Rendering happens
  // here, one sound at a time, when make is called.
  for (const auto* list : {&SystemSfx(), &GameSfx()})
    for (const Sfx& s : *list) out.Write(s.file, EncodeWav(s.make(), 1));
  // The editor's sound preview opens this file at start-up.
  Buf quiet = Len(0.05);
  // Len returns zeros and no tone is added, so this is a proper WAV file that holds 0.05 s of
  // silence.
  out.Write("wave\\free.wav", EncodeWav(quiet, 1));
}

}  // namespace assets
