/*
 * Follows MIDI data from raw file bytes to the packed events of a stream buffer. Tests join byte
 * pieces into tracks, wrap them with MakeMidi and load them from memory or from a scratch file.
 * cMidiFile merges the tracks into one image, which is compared byte by byte through Events, or
 * handed to FillStreamBuffer and decoded again by Unpack. Other tests cover the variable-length
 * numbers that hold the delta times, the reasons written for refused files, and tracks that are
 * cut short.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "media/midi.h"
#include "media/tests/sound_fixtures.h"
#include "tools/testing/failed_questions.h"

using namespace sound_fixture;

namespace {

// An end-of-track meta event: delta 0, then FF 2F with length 0.
const Bytes kEnd = {0x00, 0xFF, 0x2F, 0x00};

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The events of an image (after its 22-byte header).
Bytes Events(const cMidiFile& f) {
  // A refused file leaves the image null, so it must not be used for pointer arithmetic.
  if (!f.m_lpImage) return {};
  return Bytes(f.m_lpImage + kMidiImageFirstEvent, f.m_lpImage + f.ImageSize());
}

// Feeds the bytes straight to the header check, so no file is needed; 1 means the piece was
// accepted.
int LoadBytes(cMidiFile& f, const Bytes& b) { return f.CheckHeader(b.data(), b.size()); }

// One decoded stream event: three 32-bit words, plus the data bytes that follow when the event is
// a long one.
struct StreamEvent {
  uint32_t delta, id, word;
  Bytes data;
};

// Reverses FillStreamBuffer. Pass the recorded byte count, not the buffer's capacity, or stale
// bytes after the last event would be decoded as events.
std::vector<StreamEvent> Unpack(const uint8_t* buf, uint32_t size) {
  std::vector<StreamEvent> out;
  uint32_t at = 0;
  while (at + 12 <= size) {
    StreamEvent e;
    memcpy(&e.delta, buf + at, 4);
    memcpy(&e.id, buf + at + 4, 4);
    memcpy(&e.word, buf + at + 8, 4);
    at += 12;
    if (e.word & kMevtLong) {
      // The low 24 bits of a long event's word are its data length; the bits above hold the type
      // and flags.
      uint32_t len = e.word & 0xFFFFFF;
      e.data.assign(buf + at, buf + at + len);
      // Data is padded to a multiple of 4, so 5 bytes take 8 and the next event starts aligned.
      at += (len + 3) & ~3u;
    }
    out.push_back(e);
  }
  return out;
}

}  // namespace

TEST(MidiTest, VarLenForms) {
  struct Case {
    uint32_t value;
    Bytes bytes;
  };
  // The values sit where the encoded length changes. Each byte holds 7 bits, highest group first,
  // with the top bit set on all but the last: 128 is 1 * 128 + 0, hence 81 00.
  const Case cases[] = {{0, {0x00}},
                        {127, {0x7F}},
                        {128, {0x81, 0x00}},
                        {16383, {0xFF, 0x7F}},
                        {16384, {0x81, 0x80, 0x00}},
                        {2097152, {0x81, 0x80, 0x80, 0x00}},
                        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}};
  for (const Case& c : cases) {
    uint8_t out[4] = {};
    ASSERT_EQ(WriteVarLen(out, c.value), static_cast<int>(c.bytes.size())) << c.value;
    EXPECT_EQ(Bytes(out, out + c.bytes.size()), c.bytes);
    uint32_t back = 0;
    EXPECT_EQ(ReadVarLen(c.bytes.data(), &back, c.bytes.size()), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(back, c.value);
  }
  uint8_t out[4] = {};
  // Four bytes hold 28 bits, so 0x0FFFFFFF is the largest value; one more returns 0 for no bytes
  // written.
  EXPECT_EQ(WriteVarLen(out, 0x10000000), 0);
  const uint8_t ff[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  uint32_t v = 0;
  // Every byte announces another one, so the number does not end within four bytes and 0 is
  // returned.
  EXPECT_EQ(ReadVarLen(ff, &v), 0);
  EXPECT_EQ(ReadVarLen(ff, &v, 2), 0);  // runs out of bytes
}

TEST(MidiTest, TwoTracksMergeInTimeOrderWithTiesInTrackOrder) {
  Bytes a = Cat({{0x00, 0x90, 0x3C, 0x40}, {0x60, 0x80, 0x3C, 0x00}, kEnd});
  // Track 1 uses running status and ends later than track 0.
  Bytes b = Cat({{0x00, 0x91, 0x40, 0x40}, {0x60, 0x40, 0x00}, {0x30, 0xC1, 0x05}, kEnd});
  cMidiFile f;
  ASSERT_EQ(LoadBytes(f, MakeMidi(1, {a, b}, 480)), 1);
  EXPECT_EQ(f.TimeDivision(), 480);
  // The image is a format-0 file with one track, though the source was format 1 with two. The
  // division 480 is kept as 01 E0.
  const uint8_t head[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
  EXPECT_EQ(memcmp(f.m_lpImage, head, sizeof(head)), 0);
  // Deltas are recomputed against the previous merged event. Both note-offs fall on tick 96, so
  // the second gets delta 0, and the program change at 96 + 48 = 144 gets 0x30.
  Bytes want = {0x00, 0x90, 0x3C, 0x40,  //
                0x00, 0x91, 0x40, 0x40,  //
                0x60, 0x80, 0x3C, 0x00,  //
                0x00, 0x91, 0x40, 0x00,  // running status written out
                0x30, 0xC1, 0x05,        //
                0x00, 0xFF, 0x2F, 0x00};
  EXPECT_EQ(Events(f), want);
}

TEST(MidiTest, MetaEventsKeepTheirTimeAndEndOfTrackTakesTheLatestEnd) {
  // A text meta event 96 ticks after the first note; the second note follows it
  // at once; track 0's end-of-track comes 200 ticks after its last event.
  Bytes a = Cat({{0x00, 0x90, 0x3C, 0x40},
                 {0x60, 0xFF, 0x01, 0x03, 'a', 'b', 'c'},
                 {0x00, 0x90, 0x3E, 0x40},
                 {0x81, 0x48, 0xFF, 0x2F, 0x00}});
  Bytes sysex = {0x10, 0xF0, 0x03, 0x7E, 0x7F, 0xF7};
  cMidiFile f;
  ASSERT_EQ(LoadBytes(f, MakeMidi(1, {a, Cat({sysex, kEnd})})), 1);
  // The system-exclusive message of track 1 falls on tick 16, so the text at tick 96 now has delta
  // 80 (0x50). Track 1's own end is dropped; the one that stays keeps 81 48, which is 128 + 72 =
  // 200 ticks.
  Bytes want = {0x00, 0x90, 0x3C, 0x40, 0x10, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x50, 0xFF, 0x01, 0x03, 'a', 'b', 'c',
                0x00, 0x90, 0x3E, 0x40, 0x81, 0x48, 0xFF, 0x2F, 0x00};
  EXPECT_EQ(Events(f), want);
}

TEST(MidiTest, RefusalsWriteTheirReasons) {
  std::string dir = testing_util::ScratchDir("midi_bad");
  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;
  };
  Bytes track = Cat({{0x00, 0x90, 0x3C, 0x40}, kEnd});
  Bytes noTrack = MakeMidi(0, {track});
  // The file header takes 14 bytes, so the first track's tag starts at offset 14.
  memcpy(noTrack.data() + 14, "XTrk", 4);
  const Case cases[] = {
      {"riff", {'R', 'I', 'F', 'F', 0, 0, 0, 0}, "標準MIDIでない(4)"},
      {"short", {'M', 'T'}, "標準MIDIでない(4)"},
      {"len8", MakeMidi(0, {track}, 96, 8), "標準MIDIでない(6)"},
      {"format2", MakeMidi(2, {track}), "対応フォーマットが2でない"},
      {"format3", MakeMidi(3, {track}), "対応フォーマットが0または1でない"},
      {"notrack", noTrack, "標準MIDIでない(4)"},
  };
  for (const Case& c : cases) {
    std::string path = dir + "\\" + c.name + ".mid";
    testing_util::WriteAll(path, c.bytes);
    // The constructor does the loading and reporting, so the capture has to be in place before the
    // file object is made.
    ReportCapture report(dir + "\\report.txt");
    cMidiFile f(path.c_str());
    EXPECT_EQ(f.m_lpImage, nullptr) << c.name;
    EXPECT_EQ(report.Text(), "Midi " + path + " Init " + c.reason + "\n") << c.name;
  }
  ReportCapture report(dir + "\\report.txt");
  std::string missing = dir + "\\none.mid";
  cMidiFile f(missing.c_str());
  EXPECT_EQ(f.m_lpImage, nullptr);
  EXPECT_EQ(report.Text(), "Midi " + missing + " Create ファイルが開けません\n");
}

// A size the system could not give, or a read that failed, says nothing of
// the piece's form: the reason is the read, never "not a standard MIDI file".
TEST(MidiTest, AQuestionThatFailsIsNoReasonOfAnotherForm) {
  std::string dir = testing_util::ScratchDir("midi_questions");
  std::string path = dir + "\\piece.mid";
  testing_util::WriteAll(path, MakeMidi(0, {Cat({{0x00, 0x90, 0x3C, 0x40}, kEnd})}));
  for (const int kind : {CALL_FSTAT, CALL_SEEK})
    testing_util::ForEachFailedCall(kind, EIO, [&](const cFileFaults& faults) {
      ReportCapture report(dir + "\\report.txt");
      // The faults cover only the constructor; reading the report afterwards needs working file
      // calls.
      SetFileFaults(&faults);
      cMidiFile f(path.c_str());
      SetFileFaults(nullptr);
      const std::string text = report.Text();
      // Two outcomes are accepted: the piece loads and nothing is reported, or it is refused with
      // the read as the reason.
      if (f.m_lpImage) {
        EXPECT_EQ(text, "");
      } else {
        EXPECT_EQ(text, "Midi " + path + " Create ファイルが読み込めません\n");
      }
    });
}

TEST(MidiTest, DamagedTracksNeverReadPastTheirChunk) {
  // Each file's track is cut or broken; the reader keeps what it could read and
  // ends the piece with one end-of-track.
  struct Case {
    const char* name;
    Bytes file;
    Bytes want;
  };
  Bytes note = {0x00, 0x90, 0x3C, 0x40};
  Bytes lenTooBig = MakeMidi(0, {Cat({note, {0x10, 0x80}})});
  // Offset 21 is the low byte of the track length: 14 header bytes, 4 of tag, then a 4-byte
  // big-endian length. The cut event is dropped, but its delta 0x10 stays as the time of the
  // end-of-track.
  lenTooBig[21] = 0xF0;  // declared length far past the end of the file
  // The text claims 0x7F = 127 bytes and only one is there, so the whole event is dropped.
  Bytes metaTooLong = MakeMidi(0, {Cat({note, {0x00, 0xFF, 0x01, 0x7F, 'x'}})});
  Bytes varlenOpen = MakeMidi(0, {Cat({note, {0xFF, 0xFF, 0xFF, 0xFF, 0x90}})});
  // 0x3C is a data byte, and no earlier status exists for it to run on.
  Bytes noStatus = MakeMidi(0, {{0x00, 0x3C, 0x40}});
  // The chunk ends before the track's events do: the rest is not read.
  Bytes shortChunk = MakeMidi(0, {Cat({note, note, kEnd})});
  // The length 4 covers just the first note; the second lies outside the chunk.
  shortChunk[21] = 4;
  Bytes endEvent = {0x00, 0xFF, 0x2F, 0x00};
  const Case cases[] = {
      {"length past file", lenTooBig, Cat({note, {0x10, 0xFF, 0x2F, 0x00}})},
      {"meta longer than chunk", metaTooLong, Cat({note, endEvent})},
      {"open var-len", varlenOpen, Cat({note, endEvent})},
      {"data byte without status", noStatus, endEvent},
      {"chunk shorter than events", shortChunk, Cat({note, endEvent})},
  };
  for (const Case& c : cases) {
    cMidiFile f;
    ASSERT_EQ(LoadBytes(f, c.file), 1) << c.name;
    EXPECT_EQ(Events(f), c.want) << c.name;
  }
}

TEST(MidiTest, StreamBufferPacking) {
  // tempo, a skipped text event whose delta moves to the next note, a short
  // program change, a system-exclusive message, the end.
  Bytes t = Cat({{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20},
                 {0x10, 0xFF, 0x01, 0x02, 'h', 'i'},
                 {0x20, 0xC0, 0x05},
                 {0x00, 0xF0, 0x04, 0x41, 0x10, 0x42, 0xF7},
                 {0x05, 0x90, 0x3C, 0x40},
                 kEnd});
  cMidiFile f;
  ASSERT_EQ(LoadBytes(f, MakeMidi(0, {t})), 1);
  std::vector<uint8_t> buf(kMidiStreamBufSize);
  uint32_t recorded = 0;
  // The return value counts image bytes consumed, while recorded counts bytes written to the
  // buffer. The two differ because the formats differ.
  uint32_t used = FillStreamBuffer(f.m_lpImage, f.ImageEnd(), kMidiImageFirstEvent, buf.data(),
                                   kMidiStreamBufSize, &recorded);
  EXPECT_EQ(kMidiImageFirstEvent + used, f.ImageEnd());
  auto ev = Unpack(buf.data(), recorded);
  // Six events go in and five come out, since the text has no stream form.
  ASSERT_EQ(ev.size(), 5u);
  EXPECT_EQ(ev[0].word, kMevtTempo | 0x07A120u);
  // The skipped text's delta is added to the next event: 0x10 + 0x20 = 0x30.
  EXPECT_EQ(ev[1].delta, 0x30u);
  // Short messages are packed with the status in the lowest byte and the data above it, so C0 05
  // becomes 0x05C0.
  EXPECT_EQ(ev[1].word, 0x05C0u);
  // The length counts F0 and the four bytes after it; the file's own length byte is not sent.
  EXPECT_EQ(ev[2].word, kMevtLong | 5u);
  EXPECT_EQ(ev[2].data, (Bytes{0xF0, 0x41, 0x10, 0x42, 0xF7}));
  EXPECT_EQ(ev[3].delta, 5u);
  EXPECT_EQ(ev[3].word, 0x403C90u);
  EXPECT_EQ(ev[4].word, kMevtStreamEnd | kMevtCallback);
  for (const auto& e : ev) EXPECT_EQ(e.id, 0u);
}

TEST(MidiTest, LongPiecesFillBufferAfterBufferWithoutLosingTime) {
  // 3000 notes (36000 stream bytes) with a skipped meta event every 7 notes,
  // and a system-exclusive message too large for any buffer.
  Bytes t;
  uint64_t wantTicks = 0;
  for (int i = 0; i < 3000; ++i) {
    // Skipped events still add their delta to the expected total, so time lost with them would
    // show at the end.
    if (i % 7 == 3) {
      Bytes meta = {0x02, 0xFF, 0x06, 0x01, 'm'};
      t.insert(t.end(), meta.begin(), meta.end());
      wantTicks += 2;
    }
    if (i == 1500) {
      // The length 81 BB 40 is 1 * 16384 + 59 * 128 + 64 = 24000.
      Bytes big = {0x01, 0xF0, 0x81, 0xBB, 0x40};  // 24000 data bytes
      t.insert(t.end(), big.begin(), big.end());
      t.insert(t.end(), 24000, 0x11);
      wantTicks += 1;
    }
    Bytes n = {0x03, 0x90, static_cast<uint8_t>(i & 0x7F), 0x40};
    t.insert(t.end(), n.begin(), n.end());
    wantTicks += 3;
  }
  t.insert(t.end(), kEnd.begin(), kEnd.end());
  cMidiFile f;
  ASSERT_EQ(LoadBytes(f, MakeMidi(0, {t})), 1);
  std::vector<uint8_t> buf(kMidiStreamBufSize);
  uint32_t pos = kMidiImageFirstEvent;
  uint64_t ticks = 0;
  int notes = 0, buffers = 0, ends = 0;
  // The limit of 10 buffers ends the loop if a fill makes no progress.
  while (pos < f.ImageEnd() && buffers < 10) {
    uint32_t recorded = 0;
    pos += FillStreamBuffer(f.m_lpImage, f.ImageEnd(), pos, buf.data(), kMidiStreamBufSize, &recorded);
    ++buffers;
    auto ev = Unpack(buf.data(), recorded);
    ASSERT_FALSE(ev.empty());
    EXPECT_TRUE(ev.back().word & kMevtCallback);
    // Only the last event of a buffer may carry the callback flag, so that each buffer signals
    // once.
    for (size_t i = 0; i + 1 < ev.size(); ++i) EXPECT_FALSE(ev[i].word & kMevtCallback);
    for (const auto& e : ev) {
      ticks += e.delta;
      if ((e.word & 0xFF) == 0x90) {
        // Note numbers repeat every 128 notes, so comparing them with the running count reveals a
        // lost, doubled or reordered note at a buffer's edge.
        EXPECT_EQ((e.word >> 8) & 0xFF, static_cast<uint32_t>(notes & 0x7F));
        ++notes;
      }
      if (e.word == (kMevtStreamEnd | kMevtCallback)) ++ends;
    }
  }
  EXPECT_EQ(buffers, 2);
  EXPECT_EQ(notes, 3000);
  EXPECT_EQ(ends, 1);
  // The total is 3000 * 3 for the notes, 429 * 2 for the meta events and 1 for the oversized
  // message: 9859 ticks.
  EXPECT_EQ(ticks, wantTicks);
  EXPECT_EQ(pos, f.ImageEnd());
}
