// Large pictures read by the foundation's reader alone, each read by a
// process of its own so that its peak memory is its own: run-length streams
// whose every pixel is a run of one (8192 and 16384 square), an image
// program's noise in stored runs of 254 (8192 square), a 1 x 1 picture
// followed by 1 GiB of moves that skip nothing, and the plain twins; a
// dithered picture whose runs are mostly of one, some of two or three, in
// no order (8192 square). Each is read from its file (the DIB), checked from
// its file (no DIB), and made from the same bytes in memory; printed: the
// time of that step and the process's peak memory, and after a plain twin
// how many times its time the read of the run-length one took.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "foundation/bitmap_file.h"
#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

void PutLE(std::vector<uint8_t>& b, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The headers and a grey table of an 8-bit picture whose rows take `pixels` bytes.
std::vector<uint8_t> Head256(int w, int h, bool runs, uint64_t pixels) {
  std::vector<uint8_t> b = {'B', 'M'};
  const uint32_t offset = 54 + 1024;
  PutLE(b, static_cast<uint32_t>(std::min<uint64_t>(offset + pixels, UINT32_MAX)), 4);
  PutLE(b, 0, 4);
  PutLE(b, offset, 4);
  PutLE(b, 40, 4);
  PutLE(b, static_cast<uint32_t>(w), 4);
  PutLE(b, static_cast<uint32_t>(h), 4);
  PutLE(b, 1, 2);
  PutLE(b, 8, 2);
  PutLE(b, runs ? 1 : 0, 4);
  PutLE(b, runs ? static_cast<uint32_t>(pixels) : 0, 4);
  for (int i = 0; i < 4; ++i) PutLE(b, 0, 4);
  for (int i = 0; i < 256; ++i) PutLE(b, uint32_t(i) * 0x010101u, 4);
  return b;
}

enum { RUNS_OF_ONE, NOISE, ZERO_MOVES, DITHERED };

struct PICTURE {
  const char* lpszName;
  int nSide;
  int nKind;
  bool bRuns;
};
const PICTURE kPictures[] = {
    {"8192 x 8192, runs of one", 8192, RUNS_OF_ONE, true},
    {"8192 x 8192, plain twin", 8192, RUNS_OF_ONE, false},
    {"16384 x 16384, runs of one", 16384, RUNS_OF_ONE, true},
    {"16384 x 16384, plain twin", 16384, RUNS_OF_ONE, false},
    {"8192 x 8192 noise, runs of 254", 8192, NOISE, true},
    {"8192 x 8192 noise, plain twin", 8192, NOISE, false},
    {"1 x 1 and 1 GiB of zero moves", 1, ZERO_MOVES, true},
    {"8192 x 8192 dithered, runs 1-3", 8192, DITHERED, true},
};

uint8_t Noise(uint32_t x, uint32_t y) {
  uint32_t v = x * 0x9E3779B1u ^ y * 0x85EBCA77u;
  v ^= v >> 15;
  v *= 0x2C1B3C6Du;
  return static_cast<uint8_t>(v >> 24);
}

uint8_t PixelOf(const PICTURE& p, int x, int y) { return p.nKind == NOISE ? Noise(x, y) : uint8_t(x * 7 + y * 3); }

// One row of the stream, bottom row first as files hold them.
void RowRuns(const PICTURE& p, int y, std::vector<uint8_t>& s) {
  const int n = p.nSide;
  if (p.nKind == RUNS_OF_ONE) {
    for (int x = 0; x < n; ++x) {
      s.push_back(1);
      s.push_back(PixelOf(p, x, y));
    }
  } else if (p.nKind == DITHERED) {
    // Six in eight runs of one, the rest of two or three.
    static const int kLengths[8] = {1, 1, 1, 1, 1, 1, 2, 3};
    for (int x = 0; x < n;) {
      const int k = std::min(n - x, kLengths[Noise(x, y) & 7]);
      s.push_back(static_cast<uint8_t>(k));
      s.push_back(Noise(x ^ 0x5555, y));
      x += k;
    }
  } else {
    for (int x = 0; x < n;) {
      const int k = std::min(254, n - x);
      s.push_back(0);
      s.push_back(static_cast<uint8_t>(k));
      for (int i = 0; i < k; ++i) s.push_back(PixelOf(p, x + i, y));
      if (k & 1) s.push_back(0);
      x += k;
    }
  }
  s.push_back(0);
  s.push_back(0);
}

bool WritePicture(const PICTURE& p, const char* path) {
  FILE* fp = fopen(path, "wb");
  if (!fp) return false;
  const int n = p.nSide;
  // The stream's size first: the header counts it.
  uint64_t pixels = 0;
  std::vector<uint8_t> s;
  constexpr uint64_t kZeroMoves = uint64_t(1) << 30;
  if (!p.bRuns) {
    pixels = uint64_t(n) * n;
  } else if (p.nKind == ZERO_MOVES) {
    pixels = 2 + 2 + kZeroMoves + 2;
  } else {
    for (int y = n - 1; y >= 0; --y) {
      s.clear();
      RowRuns(p, y, s);
      pixels += s.size();
    }
    pixels += 2;
  }
  const std::vector<uint8_t> head = Head256(n, n, p.bRuns, pixels);
  fwrite(head.data(), 1, head.size(), fp);
  if (!p.bRuns) {
    std::vector<uint8_t> row(static_cast<size_t>(n));
    for (int y = n - 1; y >= 0; --y) {
      for (int x = 0; x < n; ++x) row[x] = PixelOf(p, x, y);
      fwrite(row.data(), 1, row.size(), fp);
    }
  } else if (p.nKind == ZERO_MOVES) {
    // The one pixel, then moves by nothing, then the row's end of line.
    const uint8_t pixel[] = {1, 9};
    fwrite(pixel, 1, sizeof(pixel), fp);
    std::vector<uint8_t> moves(size_t(1) << 22);
    for (size_t i = 0; i < moves.size(); i += 4) {
      moves[i] = 0;
      moves[i + 1] = 2;
      moves[i + 2] = 0;
      moves[i + 3] = 0;
    }
    for (uint64_t left = kZeroMoves; left > 0; left -= moves.size()) fwrite(moves.data(), 1, moves.size(), fp);
    const uint8_t end[] = {0, 0, 0, 1};
    fwrite(end, 1, sizeof(end), fp);
  } else {
    for (int y = n - 1; y >= 0; --y) {
      s.clear();
      RowRuns(p, y, s);
      fwrite(s.data(), 1, s.size(), fp);
    }
    const uint8_t end[] = {0, 1};
    fwrite(end, 1, sizeof(end), fp);
  }
  return fclose(fp) == 0;
}

const char* CheckName(int check) {
  switch (check) {
    case BITMAPFILE_OK: return "whole";
    case BITMAPFILE_MISSING: return "not read";
    case BITMAPFILE_FOREIGN: return "foreign";
    case BITMAPFILE_DAMAGED: return "damaged";
    case BITMAPFILE_TOO_LARGE: return "too large";
    default: return "?";
  }
}

// In a process of its own: one step on one file, its time and the peak.
int ReadChild(const char* path, int k, const char* mode) {
  const PICTURE& p = kPictures[k];
  int check = BITMAPFILE_MISSING;
  double ms = 0;
  if (strcmp(mode, "read") == 0) {
    BOTTOMUPDIB dib;
    const double t0 = NowMs();
    check = ReadBottomUpDib(path, &dib);
    ms = NowMs() - t0;
  } else if (strcmp(mode, "check") == 0) {
    const double t0 = NowMs();
    check = CheckBitmapFile(path, nullptr);
    ms = NowMs() - t0;
  } else {
    std::vector<uint8_t> bytes;
    if (FILE* fp = fopen(path, "rb")) {
      fseek(fp, 0, SEEK_END);
      bytes.resize(static_cast<size_t>(ftell(fp)));
      fseek(fp, 0, SEEK_SET);
      if (fread(bytes.data(), 1, bytes.size(), fp) != bytes.size()) bytes.clear();
      fclose(fp);
    }
    BOTTOMUPDIB dib;
    const double t0 = NowMs();
    check = MakeBottomUpDib(bytes.data(), bytes.size(), &dib) ? BITMAPFILE_OK : BITMAPFILE_DAMAGED;
    ms = NowMs() - t0;
  }
  printf("  %-32s %-7s %-9s %8.0f ms, peak %5.0f MB\n", p.lpszName, mode, CheckName(check), ms, ProcessMemory().dPeak);
  fflush(stdout);
  return 0;
}

// The time a step's line gives ("...  123 ms, peak ..."), or -1.
double LineMs(const std::string& line) {
  const size_t at = line.find(" ms,");
  if (at == std::string::npos || at == 0) return -1;
  const size_t from = line.find_last_of(' ', at - 1);
  return from == std::string::npos ? -1 : atof(line.c_str() + from + 1);
}

// One step in a process of its own: its line printed as it comes, its time
// returned (-1 when the process failed).
double RunStep(const std::string& command) {
#ifdef _WIN32
  FILE* pipe = _popen(command.c_str(), "r");
#else
  FILE* pipe = popen(command.c_str(), "r");
#endif
  if (!pipe) return -1;
  std::string out;
  char buffer[512];
  while (fgets(buffer, sizeof(buffer), pipe)) {
    fputs(buffer, stdout);
    out += buffer;
  }
  fflush(stdout);
#ifdef _WIN32
  const int status = _pclose(pipe);
#else
  const int status = pclose(pipe);
#endif
  return status == 0 ? LineMs(out) : -1;
}

std::string SelfPath(const char* argv0) {
#ifdef _WIN32
  (void)argv0;
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  return self;
#else
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (n <= 0) return argv0;
  self[n] = 0;
  return self;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && strcmp(argv[1], "--read") == 0) return ReadChild(argv[2], atoi(argv[3]), argv[4]);
  // BITMAP_READ_BENCH picks pictures by index (0-6), e.g. "0 4".
  const char* only = getenv("BITMAP_READ_BENCH");
  const std::string self = SelfPath(argv[0]);
  printf("pictures read by the foundation's reader, each step in a process of its own:\n");
  fflush(stdout);
  double readMs[std::size(kPictures)];
  for (int k = 0; k < static_cast<int>(std::size(kPictures)); ++k) {
    readMs[k] = -1;
    if (!PickedRow(only, k)) continue;
    const char* path = "bench_bitmap_read.bmp";
    if (!WritePicture(kPictures[k], path)) {
      printf("  %s: not written\n", kPictures[k].lpszName);
      continue;
    }
    for (const char* mode : {"read", "check", "memory"}) {
      std::string command = "\"" + self + "\" --read " + path + " " + std::to_string(k) + " " + mode;
#ifdef _WIN32
      command = "\"" + command + "\"";  // the shell takes the outer quotes away
#endif
      const double ms = RunStep(command);
      if (ms < 0) printf("  %s %s: the process failed\n", kPictures[k].lpszName, mode);
      if (strcmp(mode, "read") == 0) readMs[k] = ms;
      fflush(stdout);
    }
    remove(path);
    // A plain twin follows its run-length picture.
    const PICTURE& p = kPictures[k];
    if (!p.bRuns && k > 0 && readMs[k - 1] >= 0 && readMs[k] > 0)
      printf("  %-32s read in %.1f times its plain twin's time\n", kPictures[k - 1].lpszName, readMs[k - 1] / readMs[k]);
  }
  return 0;
}
