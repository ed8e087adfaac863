#pragma once
// cKeyLog: player 1's input of a play, one direction word and one button word
// per frame, kept as two run-length streams, with the random seed the play
// started from. Replaying a log feeds the same words back frame by frame.
#include <cstdint>
#include <cstdio>

#include "foundation/checked.h"
#include "foundation/record.h"

class cKeyLog : public cSerialRecord {
 public:
  int32_t m_nSeed = 0;
  cCheckedVector<int16_t> m_vDirValues;
  cCheckedVector<int16_t> m_vButtonValues;
  cCheckedVector<int32_t> m_vDirRuns;  // frames each direction value lasts
  cCheckedVector<int32_t> m_vButtonRuns;
  // Playback state, not stored.
  int32_t m_nDirPos = 0, m_nDirCount = 0;
  int32_t m_nButtonPos = 0, m_nButtonCount = 0;

  cKeyLog();
  void RegisterFields(uint32_t version) override;
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;

  void Record(uint16_t dir, uint16_t button);
  // 1, with the words untouched, once either stream is used up.
  int Play(uint16_t& dir, uint16_t& button);
  void CopyFrom(const cKeyLog& other);
  // Seed, streams and playback state back to an empty log.
  void Reset();
  // Playback starts again from the first frame.
  void Rewind();
  int IsEmpty() const { return m_vDirValues.empty() ? 1 : 0; }
};

extern cKeyLog g_KeyLog;      // the current play
extern cKeyLog g_KeyLogPrev;  // the play before it
