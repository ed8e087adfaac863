/*
 * Records input as two independent run-length streams, directions and buttons, and plays them back
 * one frame at a time. Recording extends the last run or opens a new one; playback walks each
 * stream with its own position and count, which loading and resetting return to the start. Values
 * and runs are parallel vectors, so both must grow together.
 */
#include "game/stage/key_log.h"

#include "datamodel/record_io.h"

cKeyLog g_KeyLog;
cKeyLog g_KeyLogPrev;

namespace {

// Words 4, 4, 4, 0 become values 4, 0 with runs 3, 1.
template <class Vec>
void Append(Vec& values, cCheckedVector<int32_t>& runs, int16_t word) {
  if (!values.empty() && values.back() == word) {
    ++runs.back();
    return;
  }
  values.push_back(word);
  runs.push_back(1);
}

// With a run of 3, the count goes 1, 2, then reaches 3, which resets it and moves to the next
// value. The caller must have checked that pos lies inside both vectors.
void StepStream(const cCheckedVector<int16_t>& values, const cCheckedVector<int32_t>& runs, int32_t& pos,
                int32_t& count, uint16_t& word) {
  word = static_cast<uint16_t>(values.At(pos));
  // ">=" so that a damaged run of 0 or less still moves on.
  if (++count >= runs.At(pos)) {
    count = 0;
    ++pos;
  }
}

}  // namespace

cKeyLog::cKeyLog() { RegisterFields(kDataVersion); }

void cKeyLog::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_nSeed);
}

// The vectors are read in the order Save writes them, after the registered seed; changing one side
// alone breaks the format.
void cKeyLog::Load(FILE* fp) {
  cSerialRecord::Load(fp);
  LoadValues(fp, m_vDirValues);
  LoadValues(fp, m_vButtonValues);
  LoadValues(fp, m_vDirRuns);
  LoadValues(fp, m_vButtonRuns);
  Rewind();
}

void cKeyLog::Save(FILE* fp) {
  cSerialRecord::Save(fp);
  SaveValues(fp, m_vDirValues);
  SaveValues(fp, m_vButtonValues);
  SaveValues(fp, m_vDirRuns);
  SaveValues(fp, m_vButtonRuns);
}

void cKeyLog::Record(uint16_t dir, uint16_t button) {
  // The streams hold the words as the file stores them, 16 bits signed.
  Append(m_vDirValues, m_vDirRuns, static_cast<int16_t>(dir));
  Append(m_vButtonValues, m_vButtonRuns, static_cast<int16_t>(button));
}

int cKeyLog::Play(uint16_t& dir, uint16_t& button) {
  // A stream ends with the shorter of its two vectors: a damaged file may
  // hold more values than runs.
  const auto left = [](const cCheckedVector<int16_t>& values, const cCheckedVector<int32_t>& runs, int32_t pos) {
    return pos < static_cast<int32_t>(values.size()) && pos < static_cast<int32_t>(runs.size());
  };
  // Both streams are checked before either steps, so they never drift apart by a frame.
  if (!left(m_vDirValues, m_vDirRuns, m_nDirPos) || !left(m_vButtonValues, m_vButtonRuns, m_nButtonPos)) return 1;
  StepStream(m_vDirValues, m_vDirRuns, m_nDirPos, m_nDirCount, dir);
  StepStream(m_vButtonValues, m_vButtonRuns, m_nButtonPos, m_nButtonCount, button);
  return 0;
}

// The playback position is not copied; call Rewind before playing the copy from its start.
void cKeyLog::CopyFrom(const cKeyLog& other) {
  m_nSeed = other.m_nSeed;
  m_vDirValues = other.m_vDirValues;
  m_vButtonValues = other.m_vButtonValues;
  m_vDirRuns = other.m_vDirRuns;
  m_vButtonRuns = other.m_vButtonRuns;
}

void cKeyLog::Reset() {
  m_nSeed = 0;
  m_vDirValues.clear();
  m_vButtonValues.clear();
  m_vDirRuns.clear();
  m_vButtonRuns.clear();
  Rewind();
}

void cKeyLog::Rewind() { m_nDirPos = m_nDirCount = m_nButtonPos = m_nButtonCount = 0; }
