// Music: short chiptune loops kept as text (a melody in a small music macro
// language, one chord per bar, a drum pattern), rendered to 22,050 Hz stereo
// and encoded to Ogg Vorbis by oggenc with fixed settings, and written as
// standard MIDI files from the same notes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "assets.h"
#include "audio.h"

namespace assets {
namespace {

// A sixteenth is 120 ticks and a 4/4 bar 1920. Note lengths that divide 1920 come out exact;
// others are rounded down.
constexpr int kTicks = 480;  // per quarter note

// start and len are in ticks, pitch is a MIDI note number (60 = middle C) and vel a MIDI velocity.
// Render ignores vel and sets the loudness per track instead.
struct Note {
  int start, len, pitch, vel;
};

// The three texts must agree: Arrange needs the melody to last exactly one 4/4 bar per chord, and
// reads the first 16 characters of drums for each bar.
struct Tune {
  const char* name;  // file name without extension
  int bpm;
  int repeats;        // how often the written bars are played in one loop
  const char* melody; // octave o, length l, notes a-g with + or -, r rest, < > octave, . dotted, | bar (ignored)
  const char* chords; // one chord per written bar: C, Am, F+ ...
  const char* drums;  // 16 steps per bar, repeated: k kick, s snare, h hat
  bool walkingBass;
};

const Tune kTunes[] = {
    {"Title", 132, 1,
     "o5 l8 e4.d c4 g4 | a4 g4 e2 | f4 a4 g4 e4 | d2. r4 | e4.d c4 g4 | a4 >c4< b2 | a4 g4 f4 d4 | c2. r4 |"
     "a4 a b >c4< a4 | f4 a4 >c2< | g4 e4 c4 e4 | g2 d2 | f4 a4 g4 f4 | e4 g4 >c4 d4 | e4 d4 c4< b4 | >c1< |",
     "C Am F G C F Dm C Am F C G F C G C", "k...s...k.k.s...", false},
    {"WorldMap", 120, 1,
     "o5 l8 g4 e g a4 g4 | e4 c4 d2 | e4 g e d4 c4 | d2. r4 | g4 e g a4 >c4< | b4 a4 g2 | a4 g e d4 e4 | c2. r4 |",
     "C Am C G C G F C", "k.h.s.h.k.h.s.h.", true},
    {"Challenge", 150, 2,
     "o5 l8 a4 >c4< b4 a g | a4 e4 e2 | f4 a4 g4 f e | e2 r2 | a4 >c4 d4 c< b | >c4< a4 e2 | f4 d4 e4 g+4 | a2 r2 |",
     "Am Am Dm E Am Am Dm Am", "k.hks.h.k.hks.hh", false},
    {"Option", 96, 1, "o5 l8 d4 g4 b4 a4 | g2 e4 d4 | c4 e4 g4 f+4 | g1 | b4 a4 g4 e4 | d4 e4 d2 | c4 e4 d4 f+4 | g1 |",
     "G Em C G Em D D G", "h...h...h...h...", true},
    {"Stage", 144, 1,
     "o5 l8 c e g >c< g e c e | f a >c< a f4 r4 | e g >c e d c< g e | d4 g4 d4 r4 | c e g >c< g e c e |"
     "f a >c d c< a f a | g4 e4 f4 d4 | c4 r4 c4 r4 | a4 >c4< a g e4 | f g a >c< a2 | g4 e g >c4< g4 | e2 r4 g4 |"
     "a4 >c4 d c< a4 | b >c d e d4 c< b | >c4< g4 e4 d4 | c2 r2 |",
     "C F C G C F G C Am F C C F G C C", "k.h.s.hkk.h.s.hh", false},
    {"Boss", 168, 2,
     "o5 l8 d d f d g d f e | d d f d a g f e | d d f d g d f e | c+ e a >c+< a e c+ e | d d f d g d f e |"
     "d d f d >c< a b- a | g b- >d< b- f a >d< a | e g a >c+ e d c+< a |",
     "Dm Dm Dm A Dm F Gm A", "k.k.s.k.k.k.s.ks", false},
};

// Parses the melody into notes; answers false on a malformed text.
bool ParseMelody(const char* text, std::vector<Note>& notes, int& total) {
  // octave and len carry over from note to note until changed, and a > stays in force until a
  // matching <. In "a4 >c4< b2" only the c is raised.
  int octave = 5, len = 8, t = 0;
  static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  for (const char* p = text; *p;) {
    const char c = *p++;
    // Reads digits at p, or gives def and moves nothing when there are none, so a bare letter
    // takes the current length.
    auto number = [&](int def) {
      if (*p < '0' || *p > '9') return def;
      int v = 0;
      while (*p >= '0' && *p <= '9') v = v * 10 + (*p++ - '0');
      return v;
    };
    if (c == 'o') octave = number(octave);
    else if (c == 'l') len = number(len);
    else if (c == '>') ++octave;
    else if (c == '<') --octave;
    else if ((c >= 'a' && c <= 'g') || c == 'r') {
      // An a in octave 4 gives 12 * 5 + 9 = 69, the MIDI number of concert A. A rest is -1: it
      // adds no note but still moves the time on.
      int pitch = c == 'r' ? -1 : 12 * (octave + 1) + kSemis[c - 'a'];
      if (*p == '+' || *p == '#') ++pitch, ++p;
      else if (*p == '-') --pitch, ++p;
      // The accidental has to be read before the length, and the dot after it. A quarter is 1920 /
      // 4 = 480 ticks, and a dot makes it 720.
      int ticks = 4 * kTicks / number(len);
      if (*p == '.') ticks += ticks / 2, ++p;
      if (pitch >= 0) notes.push_back({t, ticks, pitch, 100});
      t += ticks;
    } else if (c != ' ' && c != '|') {
      return false;
    }
  }
  total = t;
  return true;
}

// Root, third and fifth in semitones above C, not reduced to one octave: Am gives 9, 12, 16. The
// name must start with A to G; an m counts only directly after the letter or its accidental.
std::vector<int> ChordTones(const std::string& chord) {
  static const int kRoot[7] = {9, 11, 0, 2, 4, 5, 7};
  int root = kRoot[chord[0] - 'A'];
  size_t i = 1;
  if (i < chord.size() && (chord[i] == '+' || chord[i] == '#')) ++root, ++i;
  else if (i < chord.size() && chord[i] == '-') --root, ++i;
  const bool minor = i < chord.size() && chord[i] == 'm';
  return {root, root + (minor ? 3 : 4), root + 7};
}

// Render and EncodeMidi both pick tracks by index, so the order of the parts must stay the same in
// Arrange and in those two.
struct Arrangement {
  std::vector<Note> tracks[4];  // melody, arpeggio, bass, drums (drum pitches are GM numbers)
  int total = 0;                 // ticks of one loop
};

bool Arrange(const Tune& tune, Arrangement& a) {
  std::vector<Note> melody;
  int length = 0;
  if (!ParseMelody(tune.melody, melody, length)) return false;
  std::vector<std::string> chords;
  for (const char* p = tune.chords; *p;) {
    while (*p == ' ') ++p;
    std::string c;
    while (*p && *p != ' ') c += *p++;
    if (!c.empty()) chords.push_back(c);
  }
  const int bar = 4 * kTicks, bars = int(chords.size());
  // Eight chords demand 8 * 1920 = 15360 ticks of melody. Only the sum is compared; the | marks
  // play no part.
  if (bars * bar != length) return false;
  for (int r = 0; r < tune.repeats; ++r) {
    const int off = r * length;
    for (Note n : melody) a.tracks[0].push_back({n.start + off, n.len, n.pitch, n.vel});
    for (int b = 0; b < bars; ++b) {
      const std::vector<int> tones = ChordTones(chords[size_t(b)]);
      const int t0 = off + b * bar;
      for (int s = 0; s < 16; ++s) {
        // Three tones upward, then the same three an octave higher, over and over: a C chord plays
        // 60, 64, 67, 72, 76, 79, 60 and so on, starting afresh in each bar.
        const int tone = tones[size_t(s % 3)] + 60 + (s / 3 % 2 ? 12 : 0);
        a.tracks[1].push_back({t0 + s * kTicks / 4, kTicks / 4, tone, 50});
      }
      const int root = 36 + tones[0] % 12;
      for (int s = 0; s < 8; ++s) {
        const int pitch = tune.walkingBass ? root + (s % 4 == 2 ? 7 : s % 4 == 3 ? 4 : 0) : root + (s % 2 ? 12 : 0);
        // Each eighth stops 20 ticks early, which separates repeated notes.
        a.tracks[2].push_back({t0 + s * kTicks / 2, kTicks / 2 - 20, pitch, 90});
      }
      for (int s = 0; s < 16; ++s) {
        const char d = tune.drums[s];
        const int pitch = d == 'k' ? 36 : d == 's' ? 38 : d == 'h' ? 42 : 0;
        if (pitch) a.tracks[3].push_back({t0 + s * kTicks / 4, kTicks / 4, pitch, 100});
      }
    }
  }
  a.total = length * tune.repeats;
  return true;
}

std::vector<double> Render(const Tune& tune, const Arrangement& a) {
  const double secPerTick = 60.0 / tune.bpm / kTicks;
  const int64_t frames = int64_t(a.total * secPerTick * kRate);
  std::vector<double> buf(size_t(frames) * 2, 0.0);
  // Each position is worked out from its absolute tick, so rounding errors do not add up along the
  // tune. At 120 bpm, 480 ticks are 0.5 s.
  auto at = [&](int tick) { return int64_t(tick * secPerTick * kRate); };
  for (const Note& n : a.tracks[0]) {
    Voice v;
    v.wave = kSquare50;
    v.freq0 = v.freq1 = MidiFreq(n.pitch);
    v.vol = 0.16;
    v.decay = 0.8;
    v.vibrato = 0.15;
    v.release = 0.04;
    const double sec = n.len * secPerTick * 0.92;
    AddTone(buf, 2, at(n.start), sec, v, -0.25, true);
    // A quiet echo on the other side, three sixteenths later.
    v.vol = 0.06;
    AddTone(buf, 2, at(n.start + 3 * kTicks / 4), sec, v, 0.6, true);
  }
  for (const Note& n : a.tracks[1]) {
    Voice v;
    v.wave = kSquare12;
    v.freq0 = v.freq1 = MidiFreq(n.pitch);
    v.vol = 0.045;
    v.decay = 6;
    AddTone(buf, 2, at(n.start), n.len * secPerTick, v, 0.35, true);
  }
  for (const Note& n : a.tracks[2]) {
    Voice v;
    v.wave = kTriangle;
    v.freq0 = v.freq1 = MidiFreq(n.pitch);
    v.vol = 0.32;
    v.decay = 1.5;
    AddTone(buf, 2, at(n.start), n.len * secPerTick, v, 0, true);
  }
  for (const Note& n : a.tracks[3]) {
    Voice v;
    // For drums the pitch only selects a voice and is not converted to a frequency; anything but
    // 36 and 38 becomes the hat.
    if (n.pitch == 36) v = {kSine, 150, 40, 0.5, 0.001, 0.02, 18, 0};
    else if (n.pitch == 38) v = {kNoise, 5000, 3000, 0.22, 0.001, 0.02, 22, 0};
    else v = {kNoise, 11000, 11000, 0.07, 0.001, 0.01, 60, 0};
    AddTone(buf, 2, at(n.start), n.pitch == 42 ? 0.05 : 0.16, v, n.pitch == 42 ? 0.3 : 0, true);
  }
  // Headroom: the parts may meet at full strength on a down beat.
  for (double& x : buf) x *= 0.8;
  return buf;
}

// MIDI files store numbers highest byte first, the opposite of PutLE.
void PutBE(Bytes& b, uint32_t v, int n) {
  for (int i = n - 1; i >= 0; --i) b.push_back(uint8_t(v >> (8 * i)));
}

// MIDI's variable-length number: seven bits per byte, highest group first, the top bit set on all
// but the last byte. The groups come out lowest first, so tmp turns them round: 480 becomes 0x83
// 0x60. Four bytes hold values below 2^28.
void PutVarLen(Bytes& b, uint32_t v) {
  uint8_t tmp[4];
  int n = 0;
  tmp[n++] = uint8_t(v & 0x7F);
  while (v >>= 7) tmp[n++] = uint8_t((v & 0x7F) | 0x80);
  while (n) b.push_back(tmp[--n]);
}

// events must be in time order, because each is stored as the distance from the one before. The
// length goes in front of the data, so the body is built first.
Bytes Track(const std::vector<std::pair<int, Bytes>>& events) {
  Bytes body;
  int last = 0;
  for (const auto& e : events) {
    PutVarLen(body, uint32_t(e.first - last));
    last = e.first;
    body.insert(body.end(), e.second.begin(), e.second.end());
  }
  PutVarLen(body, 0);
  body.insert(body.end(), {0xFF, 0x2F, 0x00});
  Bytes t = {'M', 'T', 'r', 'k'};
  PutBE(t, uint32_t(body.size()), 4);
  t.insert(t.end(), body.begin(), body.end());
  return t;
}

// Format 1: a tempo track and one track per part (drums on channel 10).
Bytes EncodeMidi(const Tune& tune, const Arrangement& a) {
  Bytes b = {'M', 'T', 'h', 'd'};
  PutBE(b, 6, 4);
  PutBE(b, 1, 2);
  PutBE(b, 5, 2);
  PutBE(b, kTicks, 2);
  // Microseconds per quarter, stored as three bytes: 120 bpm gives 500000.
  const uint32_t usPerQuarter = uint32_t(60000000 / tune.bpm);
  Bytes tempo = {0xFF, 0x51, 0x03, uint8_t(usPerQuarter >> 16), uint8_t(usPerQuarter >> 8), uint8_t(usPerQuarter)};
  Bytes meter = {0xFF, 0x58, 0x04, 4, 2, 24, 8};
  const Bytes head = Track({{0, tempo}, {0, meter}});
  b.insert(b.end(), head.begin(), head.end());
  // Channels count from 0 here, so 9 is channel 10, which gets no program change below.
  const uint8_t channel[4] = {0, 1, 2, 9}, program[4] = {80, 80, 38, 0}, volume[4] = {100, 50, 110, 100};
  for (int k = 0; k < 4; ++k) {
    std::vector<std::pair<int, Bytes>> ev;
    ev.push_back({0, {uint8_t(0xB0 | channel[k]), 7, volume[k]}});
    if (k != 3) ev.push_back({0, {uint8_t(0xC0 | channel[k]), program[k]}});
    std::vector<std::pair<int, Bytes>> notes;
    for (const Note& n : a.tracks[k]) {
      notes.push_back({n.start + n.len, {uint8_t(0x80 | channel[k]), uint8_t(n.pitch), 0}});
      notes.push_back({n.start, {uint8_t(0x90 | channel[k]), uint8_t(n.pitch), uint8_t(n.vel)}});
    }
    // Stable order: by time, note-offs before note-ons at the same tick.
    std::stable_sort(notes.begin(), notes.end(), [](const auto& x, const auto& y) {
      if (x.first != y.first) return x.first < y.first;
      // The mask drops the channel, leaving 0x80 for off and 0x90 for on. When a pitch repeats
      // without a gap, an off sorted after the new on would cut that note short.
      return (x.second[0] & 0xF0) < (y.second[0] & 0xF0);
    });
    ev.insert(ev.end(), notes.begin(), notes.end());
    const Bytes t = Track(ev);
    b.insert(b.end(), t.begin(), t.end());
  }
  return b;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

const std::vector<std::string>& MusicFiles() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Tune& t : kTunes) {
      n.push_back(std::string("bgm\\") + t.name + ".ogg");
      n.push_back(std::string("bgm\\") + t.name + ".mid");
    }
    return n;
  }();
  return names;
}

// A tune that fails is reported while the rest go on; the answer is then false at the end.
bool WriteMusic(cOutput& out, const Options& opt) {
  std::vector<std::string> commands;
  bool ok = true;
  // Serials follow the order of kTunes, so inserting a tune in the middle changes the encoded
  // bytes of those after it.
  uint32_t serial = 20230;
  for (const Tune& t : kTunes) {
    Arrangement a;
    if (!Arrange(t, a)) {
      fprintf(stderr, "assets: the music %s does not parse or its bars do not add up\n", t.name);
      ok = false;
      continue;
    }
    out.Write(std::string("bgm\\") + t.name + ".mid", EncodeMidi(t, a));
    const std::string wav = opt.work + "/" + t.name + ".wav";
    cOutput work(opt.work);
    work.Write(std::string(t.name) + ".wav", EncodeWav(Render(t, a), 2));
    ok = ok && work.Ok();
    const std::string ogg = out.HostPath(std::string("bgm\\") + t.name + ".ogg");
    // The empty file puts the name on the list of outputs; oggenc writes the real content over it
    // later.
    out.Write(std::string("bgm\\") + t.name + ".ogg", {});
    // A fixed stream serial number and quality: the same input encodes to the same bytes.
    commands.push_back(Quoted(opt.oggenc) + " -Q -q 3 -s " + std::to_string(serial++) + " -o " + Quoted(ogg) + " " +
                       Quoted(wav));
  }
  // Each thread writes only its own slot, so no lock is needed, and the results are read after all
  // have been joined. i is captured by value because the loop goes on changing it.
  std::vector<int> results(commands.size(), -1);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < commands.size(); ++i)
    threads.emplace_back([&, i] { results[i] = std::system(commands[i].c_str()); });
  for (std::thread& th : threads) th.join();
  for (size_t i = 0; i < results.size(); ++i)
    if (results[i] != 0) {
      fprintf(stderr, "assets: %s failed\n", commands[i].c_str());
      ok = false;
    }
  return ok;
}

}  // namespace assets
