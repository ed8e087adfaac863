#pragma once
// Plain fields of a record body laid out by hand from a table of widths and
// data versions, so that a test of an older file does not lean on the field
// registration that it checks: a wrong version gate shifts every field after
// it and the values read back no longer match.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tools/testing/file_bytes.h"

namespace old_fields {

using testing_util::Bytes;

struct Field {
  int nBytes;          // 1, 2 or 4 (integers) or 8 (a double)
  uint32_t nFrom;      // first data version that stores it (0: every version)
  double dValue;       // what the file holds; element k of an array holds dValue + k
  double dAfterLoad;   // what a record loaded from a file without the field holds
  int nCount = 1;      // elements of a member array, registered as one field
  uint32_t nUntil = 0; // first data version that no longer stores it (0: still stored)
};

inline bool Stored(const Field& f, uint32_t version) {
  return version >= f.nFrom && (f.nUntil == 0 || version < f.nUntil);
}

inline void PutValue(Bytes& b, int bytes, double value) {
  if (bytes == 8) {
    uint8_t raw[8];
    memcpy(raw, &value, 8);
    b.insert(b.end(), raw, raw + 8);
    return;
  }
  const int64_t v = static_cast<int64_t>(value);
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
}

// The field count and the fields that a writer of `version` wrote.
inline Bytes Written(const std::vector<Field>& table, uint32_t version) {
  Bytes fields;
  uint32_t n = 0;
  for (const Field& f : table) {
    if (!Stored(f, version)) continue;
    ++n;
    for (int k = 0; k < f.nCount; ++k) PutValue(fields, f.nBytes, f.dValue + k);
  }
  Bytes b;
  testing_util::PutU32(b, n);
  b.insert(b.end(), fields.begin(), fields.end());
  return b;
}

// The field count and fields of today's body of a record loaded from a file of
// `version`: the values the file held, and for the fields it lacked their
// value after the load.
inline Bytes Expected(const std::vector<Field>& table, uint32_t version) {
  Bytes fields;
  uint32_t n = 0;
  for (const Field& f : table) {
    if (!Stored(f, 0xFFFFFFFFu)) continue;
    ++n;
    const bool held = Stored(f, version);
    for (int k = 0; k < f.nCount; ++k) PutValue(fields, f.nBytes, held ? f.dValue + k : f.dAfterLoad);
  }
  Bytes b;
  testing_util::PutU32(b, n);
  b.insert(b.end(), fields.begin(), fields.end());
  return b;
}

// The first `n` bytes of a body.
inline Bytes Head(const Bytes& body, size_t n) {
  return Bytes(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(std::min(n, body.size())));
}

}  // namespace old_fields
