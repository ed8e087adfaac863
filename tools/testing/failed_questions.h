#pragma once
// Tests: every question an act asks of the file layer (a path's facts, a
// stream's size or position, a folder's listing), failing once in turn.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "foundation/file_io.h"

namespace testing_util {

// The errors a question fails with: EINTR is asked again by the layer, EIO
// and EACCES are answers of their own. Under Wine the layer's calls are the
// same and one error is enough.
inline std::vector<int> QuestionErrors() {
#ifdef _WIN32
  return {EIO};
#else
  return {EIO, EACCES, EINTR};
#endif
}

// `ask(faults)` sets its files up, asks with the faults on (SetFileFaults
// (&faults), and SetFileFaults(nullptr) before it looks at anything) and
// checks what came of it. It runs once with nothing failing
// (faults.nFailCall < 0), the questions counted, then once for each question
// of each kind failing with each of `errors`, traced.
inline void ForEachFailedQuestion(const std::vector<int>& errors, const std::function<void(const cFileFaults&)>& ask) {
  ask(cFileFaults());
  int calls[kFileCallKinds];
  for (int k = 0; k < kFileCallKinds; ++k) calls[k] = FileCallsMade(k);
  for (int kind = 0; kind < kFileCallKinds; ++kind)
    for (int at = 0; at < calls[kind]; ++at)
      for (const int error : errors) {
        SCOPED_TRACE("question " + std::to_string(kind) + " #" + std::to_string(at) + " errno " + std::to_string(error));
        cFileFaults faults;
        faults.nFailCall = kind;
        faults.nFailCallAt = at;
        faults.nCallError = error;
        ask(faults);
      }
}

// A load of the file at `path` that meets a failure stops there.
// `load(faults)` loads it with the faults on, as ForEachFailedQuestion's
// `ask` does, and checks its result: once with nothing failing, then with
// each of its questions failing in turn (EIO), then with its opening and
// (natively) with its first read failing. Each load that met a failure asks
// no more questions and reads no more past a stream's buffer (StreamRefills)
// than the whole load did, but for the question that each of a few report
// lines asks, and takes no byte from the stream after its failure, from its
// buffer or past it (BytesTakenAfterFault): a file that the buffer holds
// whole is read to its end without a read past it.
inline void ExpectEachFailedCallEndsTheLoad(const char* path, const std::function<void(const cFileFaults&)>& load) {
  int wholeCalls = 0;
  unsigned wholeReads = 0;
  auto measured = [&](const cFileFaults& faults) {
    const unsigned before = StreamRefills();
    load(faults);
    const unsigned reads = StreamRefills() - before;
    int calls = 0;
    for (int k = 0; k < kFileCallKinds; ++k) calls += FileCallsMade(k);
    if (faults.nFailCall < 0 && !faults.lpFlaky) {
      wholeCalls = calls;
      wholeReads = reads;
      return;
    }
    EXPECT_LE(calls, wholeCalls + 4);
    EXPECT_LE(reads, wholeReads);
    EXPECT_EQ(BytesTakenAfterFault(), 0u);
  };
  ForEachFailedQuestion({EIO}, measured);
  cFileFaults opening;
  opening.lpFlaky = path;
  opening.nFailOpenAt = 0;
  measured(opening);
#ifdef __GLIBC__
  // (A read from the disk fails on command natively only.)
  cFileFaults reading;
  reading.lpFlaky = path;
  reading.nFailReadAt = 0;
  measured(reading);
#endif
}

// The same for the calls of one kind only, each failing once with `error`:
// for an act that asks many questions of a kind that all mean the same.
inline void ForEachFailedCall(int kind, int error, const std::function<void(const cFileFaults&)>& ask) {
  ask(cFileFaults());
  const int calls = FileCallsMade(kind);
  for (int at = 0; at < calls; ++at) {
    SCOPED_TRACE("question " + std::to_string(kind) + " #" + std::to_string(at));
    cFileFaults faults;
    faults.nFailCall = kind;
    faults.nFailCallAt = at;
    faults.nCallError = error;
    ask(faults);
  }
}

}  // namespace testing_util
