#pragma once
// Vectors inside the object records: u32 count, then the elements, with the
// record base's bound on damaged counts.
#include <cstdint>
#include <cstdio>

#include "foundation/record.h"

template <class Vec>
void LoadElements(FILE* fp, Vec& v) {
  LoadRecordVector(fp, v);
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
