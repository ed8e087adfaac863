#pragma once
// Helpers of the object record tests: bodies as bytes, written at any data
// version, and records read back from bytes of a given version.
#include <cstdint>
#include <string>

#include "foundation/record.h"
#include "tools/testing/file_bytes.h"

namespace objects_test {

using testing_util::Bytes;

inline std::string ScratchFile(const char* name) {
  static std::string dir = testing_util::ScratchDir("objects");
  return dir + "/" + name;
}

// The body a record writes when the program's data version is `version`
// (without the file's version header).
template <class R>
Bytes BodyOf(R& r, uint32_t version = kDataVersion) {
  const std::string path = ScratchFile("body.dat");
  const uint32_t keep = g_dwDataVersion;
  g_dwDataVersion = version;
  FILE* fp = CreateDataFile(path.c_str());
  r.Save(fp);
  fclose(fp);
  g_dwDataVersion = keep;
  Bytes all = testing_util::ReadAll(path);
  return Bytes(all.begin() + 4, all.end());
}

// Loads `body` as a record of a file of data version `version`.
template <class R>
void LoadBody(R& r, const Bytes& body, uint32_t version = kDataVersion) {
  const std::string path = ScratchFile("load.dat");
  Bytes all;
  testing_util::PutU32(all, version);
  all.insert(all.end(), body.begin(), body.end());
  testing_util::WriteAll(path, all);
  FILE* fp = OpenDataFile(path.c_str());
  r.Load(fp);
  CloseDataFile(fp);
}

// Saves, loads into a fresh record and saves again.
template <class R>
R RoundTrip(R& r, Bytes* first = nullptr, Bytes* second = nullptr) {
  Bytes a = BodyOf(r);
  R back;
  LoadBody(back, a);
  Bytes b = BodyOf(back);
  if (first) *first = a;
  if (second) *second = b;
  return back;
}

inline void Append(Bytes& to, const Bytes& what) { to.insert(to.end(), what.begin(), what.end()); }

}  // namespace objects_test
