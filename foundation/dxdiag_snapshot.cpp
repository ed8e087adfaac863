/*
 * Turns a DxDiagSnapshot into a flat byte string and back, and keeps such a string on disk behind
 * a name the reader must give again. Packing and unpacking walk the same fields in the same order,
 * so a change to one needs the same change in the other. Saving packs first and leaves the writing
 * to SaveFileSafely, with JudgeKeptDisplayFile to judge the file; reading settles the file with
 * the same judge, notes the load result and then unpacks. The driver version text also becomes a
 * number here, 99999 when it gives none.
 */
#include "foundation/dxdiag_snapshot.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/record.h"
#include "foundation/safe_save.h"
#include "foundation/saved_file.h"
#include "foundation/unread_files.h"

namespace {

// "DXS1", then little-endian i32 values and strings as u32 length + bytes.
constexpr char kMark[4] = {'D', 'X', 'S', '1'};
// The provider's texts are short; a longer one or more devices than any
// machine has is not a snapshot this program wrote.
constexpr uint32_t kMostText = 1024;
constexpr uint32_t kMostDevices = 64;

void PutInt(std::string& out, int32_t v) {
  // Shifted as unsigned, so that -1 goes out as four FF bytes and the order does not depend on the
  // machine.
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}
void PutText(std::string& out, const std::string& s) {
  PutInt(out, static_cast<int32_t>(s.size()));
  out += s;
}

// A cursor over bytes it does not own, which must outlive it. Each read checks the bytes left
// before it moves, so a cut-off stream gives false, never a read past the end.
class cUnpacker {
 public:
  cUnpacker(const char* data, size_t size) : m_lpAt(data), m_nLeft(size) {}
  bool Int(int32_t* v) {
    if (m_nLeft < 4) return false;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<unsigned char>(m_lpAt[i])) << (8 * i);
    *v = static_cast<int32_t>(u);
    Skip(4);
    return true;
  }
  // Accepts least to 1: with least -1 the values -1, 0 and 1 pass, with least 0 only 0 and 1.
  bool Flag(int* v, int least) {
    int32_t n = 0;
    if (!Int(&n) || n < least || n > 1) return false;
    *v = n;
    return true;
  }
  bool Text(std::string* s) {
    int32_t n = 0;
    // The sign is tested before the casts, and the length is held against the bytes left before
    // anything is copied.
    if (!Int(&n) || n < 0 || static_cast<uint32_t>(n) > kMostText || static_cast<size_t>(n) > m_nLeft) return false;
    s->assign(m_lpAt, static_cast<size_t>(n));
    Skip(static_cast<size_t>(n));
    return true;
  }
  bool Mark() {
    if (m_nLeft < sizeof(kMark) || memcmp(m_lpAt, kMark, sizeof(kMark)) != 0) return false;
    Skip(sizeof(kMark));
    return true;
  }
  bool AtEnd() const { return m_nLeft == 0; }

 private:
  void Skip(size_t n) {
    m_lpAt += n;
    m_nLeft -= n;
  }
  const char* m_lpAt;
  size_t m_nLeft;
};

}  // namespace

int ParseDDIVersion(const char* lpszText) {
  if (!lpszText || !isdigit(static_cast<unsigned char>(lpszText[0]))) return 99999;
  long long value = 0;
  // Stops at the first non-digit or once the value reaches 99999, so it cannot overflow: "999989"
  // ends at 999989 and is cut to 99999 below, while "7a" gives 7.
  for (const char* p = lpszText; isdigit(static_cast<unsigned char>(*p)) && value < 99999; ++p)
    value = value * 10 + (*p - '0');
  if (value == 0) return 99999;
  return value > 99999 ? 99999 : static_cast<int>(value);
}

int SnapshotDDIVersion(const DxDiagSnapshot& snap) {
  // The first device named "0" decides, even when its version text is empty.
  for (const DxDiagDevice& d : snap.Devices)
    if (d.strName == "0") return d.strDDIVersion.empty() ? 99999 : ParseDDIVersion(d.strDDIVersion.c_str());
  return 99999;
}

std::string PackDxDiagSnapshot(const DxDiagSnapshot& snap) {
  std::string out(kMark, sizeof(kMark));
  PutInt(out, snap.bSystemInfo);
  PutText(out, snap.strDirectXVersion);
  PutInt(out, snap.bDisplayDevices);
  PutInt(out, static_cast<int32_t>(snap.Devices.size()));
  for (const DxDiagDevice& d : snap.Devices) {
    PutInt(out, d.bRead);
    PutText(out, d.strName);
    PutText(out, d.strChipType);
    PutText(out, d.strDisplayMemory);
    PutText(out, d.strDDIVersion);
    PutInt(out, d.bDDAcceleration);
    PutInt(out, d.b3DAcceleration);
    PutInt(out, d.bAGP);
  }
  return out;
}

// Fills a local snapshot first, so *out is untouched unless the whole stream is accepted.
bool UnpackDxDiagSnapshot(const char* data, size_t size, DxDiagSnapshot* out) {
  if (!data) return false;
  cUnpacker in(data, size);
  DxDiagSnapshot snap;
  int32_t count = 0;
  if (!in.Mark() || !in.Flag(&snap.bSystemInfo, 0) || !in.Text(&snap.strDirectXVersion) ||
      !in.Flag(&snap.bDisplayDevices, 0) || !in.Int(&count) || count < 0 ||
      static_cast<uint32_t>(count) > kMostDevices)
    return false;
  // The count is already held to kMostDevices, so a damaged one cannot ask for a huge allocation.
  snap.Devices.resize(static_cast<size_t>(count));
  for (DxDiagDevice& d : snap.Devices) {
    if (!in.Flag(&d.bRead, 0) || !in.Text(&d.strName) || !in.Text(&d.strChipType) ||
        !in.Text(&d.strDisplayMemory) || !in.Text(&d.strDDIVersion) || !in.Flag(&d.bDDAcceleration, -1) ||
        !in.Flag(&d.b3DAcceleration, -1) || !in.Flag(&d.bAGP, -1))
      return false;
  }
  // Bytes left over after the last device refuse the stream as well.
  if (!in.AtEnd()) return false;
  *out = std::move(snap);
  return true;
}

std::string PackKeptDisplay(const std::string& name, const DxDiagSnapshot& snap) {
  std::string out;
  // The name goes before the mark: "ab" gives 02 00 00 00, the two letters, then DXS1.
  PutText(out, name);
  return out + PackDxDiagSnapshot(snap);
}

bool UnpackKeptDisplay(const char* data, size_t size, const std::string& name, DxDiagSnapshot* out) {
  if (!data || size < 4) return false;
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
  // The length must match and fit in the data before memcmp reads the name; size is at least 4
  // here, so size - 4 does not wrap.
  if (n != name.size() || size - 4 < n || memcmp(data + 4, name.data(), n) != 0) return false;
  return UnpackDxDiagSnapshot(data + 4 + n, size - 4 - n, out);
}

namespace {
// A kept file is far smaller; a larger one is not ours.
constexpr size_t kKeptDisplayMost = 65536;

// The file's bytes: LOAD_WHOLE when read to its end, LOAD_DAMAGED when it is
// larger than any kept file, LOAD_MISSING or LOAD_FAILED. Closed however the
// reading ends (a lack of memory too): an open file cannot be deleted on
// Windows.
int ReadKeptBytes(const char* path, std::vector<char>* data) {
  const cReadFile fp = OpenReadFile(path);
  if (!fp) return LoadOpenFailure(path);
  data->resize(kKeptDisplayMost);
  const size_t size = fread(data->data(), 1, data->size(), fp.get());
  data->resize(size);
  // A short fread means either the end of the file or an error; only ferror tells them apart.
  if (ferror(fp.get())) return LOAD_FAILED;
  // A file of exactly 65536 bytes fills the buffer and counts as damaged too, since its end was
  // not seen.
  return size < kKeptDisplayMost ? LOAD_WHOLE : LOAD_DAMAGED;
}
}  // namespace

int SaveKeptDisplay(const char* path, const std::string& name, const DxDiagSnapshot& snap) {
  // A file there that could not be read may be of another driver, and read
  // next time: it is left as it is.
  if (IsUnreadFile(path)) return 0;
  const std::string data = PackKeptDisplay(name, snap);
  return SaveFileSafely(path, JudgeKeptDisplayFile,
                        [&data](FILE* fp) { return fwrite(data.data(), 1, data.size(), fp) == data.size() ? 1 : 0; });
}

int JudgeKeptDisplayFile(const char* path) {
  std::vector<char> data;
  const int read = ReadKeptBytes(path, &data);
  if (read != LOAD_WHOLE) return read;
  // Its own name, whatever it is, as the reader would ask for it.
  if (data.size() < 4) return LOAD_DAMAGED;
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(static_cast<unsigned char>(data[static_cast<size_t>(i)])) << (8 * i);
  if (data.size() - 4 < n) return LOAD_DAMAGED;
  DxDiagSnapshot snap;
  // The name compared is the file's own, so it always matches and only the snapshot behind it
  // decides.
  return UnpackKeptDisplay(data.data(), data.size(), std::string(data.data() + 4, n), &snap) ? LOAD_WHOLE
                                                                                              : LOAD_DAMAGED;
}

bool ReadKeptDisplayFile(const char* path, const std::string& name, DxDiagSnapshot* out) {
  std::vector<char> data;
  // Settling comes before the read, and when it fails the file is not opened here.
  const int read = SettleSavedFile(path, JudgeKeptDisplayFile) ? ReadKeptBytes(path, &data) : LOAD_FAILED;
  NoteLoadResult(path, read);
  // A whole file kept under another name gives false, though it was noted as LOAD_WHOLE.
  return read == LOAD_WHOLE && UnpackKeptDisplay(data.data(), data.size(), name, out);
}
