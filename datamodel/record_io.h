#pragma once
// Vectors inside the object records: u32 count, then the elements. A count is
// checked against the bytes left in the file only when it is large: asking the
// file system for its size costs two system calls, and a stage file holds
// hundreds of thousands of these small vectors. Small counts cannot make a
// damaged file allocate much, and the reading stops at the end of the file.
#include <cstdint>
#include <cstdio>

#include "foundation/record.h"

constexpr uint32_t kSmallCount = 256;

// `minBytes`: the fewest bytes one element takes in the file.
inline uint32_t BoundedCount(FILE* fp, uint32_t n, uint32_t minBytes) {
  if (n <= kSmallCount) return n;
  const int64_t most = BytesLeft(fp) / minBytes + 1;
  return n < most ? n : static_cast<uint32_t>(most);
}

template <class Vec>
void LoadElements(FILE* fp, Vec& v) {
  const uint32_t n = ReadCount(fp);
  v.clear();
  // Every record body takes at least 8 bytes (its two counts).
  v.reserve(BoundedCount(fp, n, 8));
  for (uint32_t i = 0; i < n; ++i) {
    if (AtFileEnd(fp)) break;
    v.emplace_back();
    v.back().Load(fp);
  }
}

// u32 count and that many plain values (flags, key states, parameters).
template <class Vec>
void LoadValues(FILE* fp, Vec& v) {
  using T = typename Vec::value_type;
  const uint32_t n = ReadCount(fp);
  const uint32_t k = BoundedCount(fp, n, sizeof(T));
  v.assign(k, T{});
  if (k == 0) return;
  const size_t got = ReadBytes(fp, v.data(), static_cast<size_t>(k) * sizeof(T));
  // A file that ends early keeps what it held.
  if (got < static_cast<size_t>(k) * sizeof(T)) v.resize(got / sizeof(T));
}

template <class Vec>
void SaveValues(FILE* fp, const Vec& v) {
  WriteValue(fp, static_cast<uint32_t>(v.size()));
  if (!v.empty()) WriteBytes(fp, v.data(), v.size() * sizeof(typename Vec::value_type));
}
