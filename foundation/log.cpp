#include "foundation/log.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

#include "foundation/file_io.h"
#include "foundation/lasting.h"
#include "foundation/msgbox.h"

namespace {

// The new bytes of the report, written beside it before they replace it.
const char kReportTempEnding[] = ".tmp";

// One lock for both logs: lines from the window, game, pause and music threads
// never interleave and none is lost to a concurrent open.
std::mutex& LogLock() {
  static std::mutex s_Lock;
  return s_Lock;
}

struct TraceState {
  int nEnable = 0;
  std::string strPath;
  int bWritten = 0;
};
TraceState& Trace() { return Lasting<TraceState>(); }
std::string& ReportPath() { return Lasting<std::string, struct cReportPathTag>(); }
// Whether the report holds bytes of this run yet: until it does, the file is
// the last run's report, which the first bytes replace whole.
int& ReportBegun() { return Lasting<int, struct cReportBegunTag>(); }

// The open place of a held block: its byte offset in the report.
struct ReportPlace {
  int bOpen = 0;
  int64_t nOffset = 0;
  std::condition_variable Filled;
};
ReportPlace& Place() { return Lasting<ReportPlace>(); }

std::string Cut(std::string s, size_t max) {
  if (s.size() > max) s.resize(max);
  return s;
}

std::string FormatCut(const char* format, va_list args) {
  char buf[kLogTextMax + 1];
  int n = vsnprintf(buf, sizeof(buf), format ? format : "", args);
  if (n < 0) buf[0] = '\0';
  return buf;
}

// A log file that must already exist, opened to write at its end; null when
// it cannot be opened or its end cannot be reached (a line written where the
// stream stood would overwrite the first lines).
FILE* OpenAtEnd(const std::string& path) {
  if (path.empty()) return nullptr;
  FILE* fp = OpenFile(path.c_str(), "rt+");
  if (fp && !SeekStream(fp, 0, SEEK_END)) {
    CloseStream(fp);
    return nullptr;
  }
  return fp;
}

// The text as a file of the system holds it: the report's own lines are
// written in text mode, so its other bytes take the same line ends.
std::string WithSystemLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
#ifdef _WIN32
    if (c == '\n') out += '\r';
#endif
    out += c;
  }
  return out;
}

// The report made `bytes`: written whole beside it, put on the disk and only
// then moved over it, so that a power cut at any moment leaves the report as
// it was or as it is now (a move that reached the disk before the bytes it
// moves would leave an empty report). False when it could not be replaced so
// (another program may have it open); nothing is left beside it then.
bool ReplaceReport(const std::string& path, const std::string& bytes) {
  const std::string temp = path + kReportTempEnding;
  FILE* fp = OpenFile(temp.c_str(), "wb");
  if (!fp) return false;
  const bool written = fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
  if (CloseCommittedFile(fp) && written && ReplaceFileWith(temp.c_str(), path.c_str())) return true;
  DeleteFileAt(temp.c_str());
  return false;
}

// The report made `bytes`, of which those before `at` it holds already (none
// when `whole`: its bytes are the last run's): replaced, or, where it cannot
// be, written in place from `at` on, in one write of the system (the C
// library would split a larger one past its buffer, and a program ending
// between two writes would run one line into another), and put on the disk.
// False when neither could be done.
bool WriteReportBytes(const std::string& path, const std::string& bytes, size_t at, bool whole) {
  if (ReplaceReport(path, bytes)) return true;
  FILE* fp = OpenFile(path.c_str(), whole ? "wb" : "r+b");
  if (!fp) return false;
  const size_t tail = bytes.size() - at;
  UseStreamBuffer(fp, tail + 1);
  const bool placed = whole || SeekStream(fp, static_cast<int64_t>(at), SEEK_SET);
  if (placed) fwrite(bytes.data() + at, 1, tail, fp);
  CloseCommittedFile(fp);
  return placed;
}

// Appends text (and a line feed) to the report. Every line is on the disk
// before the next: a later flush to the disk of any file (another save of the
// program's, another program's, the file system's own) may take the report's
// new size there, and without its bytes that size would end the report in
// NULs after a power cut. The run's first bytes replace the last run's report
// whole instead of emptying it first, so that a cut at the start leaves that
// report or this one's first lines, never an empty file. Without a report log
// (InitReport not called, as in the tools and fuzz targets) there is nothing
// to open: a damaged file may report thousands of bounds errors.
int AppendToReport(const char* text, size_t size, bool lineEnd) {
  const std::string& path = ReportPath();
  FILE* fp = OpenAtEnd(path);
  if (!fp) return 0;
  if (size == 0 && !lineEnd) {
    CloseStream(fp);
    return 1;
  }
  if (ReportBegun()) {
    fwrite(text, 1, size, fp);
    if (lineEnd) fputs("\n", fp);
    CloseCommittedFile(fp);
    return 1;
  }
  CloseStream(fp);
  std::string first(text, size);
  if (lineEnd) first += '\n';
  if (!WriteReportBytes(path, WithSystemLineEnds(first), 0, true)) return 0;
  ReportBegun() = 1;
  return 1;
}

int AppendLine(const char* text) { return AppendToReport(text, strlen(text), true); }

int WriteTraceLocked(const char* text) {
  TraceState& t = Trace();
  if (!t.nEnable) return 0;
  FILE* fp = nullptr;
  if (!t.bWritten) {
    fp = OpenFile(t.strPath.c_str(), "wt");
    if (fp) t.bWritten = 1;
  } else {
    fp = OpenAtEnd(t.strPath);
  }
  if (!fp) return 0;
  fputs(text ? text : "", fp);
  fputs("\n", fp);
  CloseStream(fp);
  return 1;
}

}  // namespace

void SetLogFile(int enable, const char* path) {
  std::lock_guard<std::mutex> lock(LogLock());
  Trace().nEnable = enable;
  std::string p = Cut(path ? path : "", 259);
  if (p != Trace().strPath) Trace().bWritten = 0;  // a new file starts empty too
  Trace().strPath = p;
}

int IsLogEnabled() { return Trace().nEnable != 0 ? 1 : 0; }

int WriteLog(const char* text) {
  std::lock_guard<std::mutex> lock(LogLock());
  return WriteTraceLocked(text);
}

int WriteLogText(const char* text) { return WriteLog(text); }

int WriteLogF(const char* format, ...) {
  if (!IsLogEnabled()) return 0;
  va_list args;
  va_start(args, format);
  std::string text = FormatCut(format, args);
  va_end(args);
  return WriteLog(text.c_str());
}

int InitReport(const char* path) {
  std::lock_guard<std::mutex> lock(LogLock());
  std::string p = Cut(path ? path : "", 259);
  // The report must be one the program can write; the last run's stays as it
  // is until this run's first line replaces it (a report emptied here would
  // be empty after a power cut that came before that line reached the disk).
  // A `.tmp` beside it is left too: the first line writes its own there.
  FILE* fp = OpenFile(p.c_str(), "ab");
  if (!fp) return 0;
  fclose(fp);
  ReportPath() = p;
  ReportBegun() = 0;
  // A held block belongs to the report that was replaced.
  Place().bOpen = 0;
  Place().Filled.notify_all();
  return 1;
}

const char* GetReportPath() { return ReportPath().c_str(); }

int WriteReport(const char* format, ...) {
  // The report line is written whole: only the texts that may also reach the
  // trace log or an error box are bounded.
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int n = format ? vsnprintf(nullptr, 0, format, args) : 0;
  va_end(args);
  std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  std::lock_guard<std::mutex> lock(LogLock());
  return AppendLine(text.c_str());
}

int AppendReportText(const std::string& text) {
  std::lock_guard<std::mutex> lock(LogLock());
  return AppendToReport(text.data(), text.size(), false);
}

int WriteReportAndLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatCut(format, args);
  va_end(args);
  std::lock_guard<std::mutex> lock(LogLock());
  if (!AppendLine(text.c_str())) return 0;
  WriteTraceLocked(text.c_str());
  return 1;
}

int WriteReportLogAndBox(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatCut(format, args);
  va_end(args);
  int written = 0;
  {
    std::lock_guard<std::mutex> lock(LogLock());
    written = AppendLine(text.c_str());
    if (written) WriteTraceLocked(text.c_str());
  }
  // The user is told even when the report log is gone.
  ErrorBox(text.c_str());
  return written;
}

void HoldReportPlace() {
  std::unique_lock<std::mutex> lock(LogLock());
  ReportPlace& place = Place();
  place.Filled.wait(lock, [&] { return !place.bOpen; });
  if (ReportPath().empty()) return;
  // Before this run's first line the report's bytes are the last run's.
  if (!ReportBegun()) {
    place.nOffset = 0;
    place.bOpen = 1;
    return;
  }
  FILE* fp = OpenFile(ReportPath().c_str(), "rb");
  if (!fp) return;
  // A place that could not be found holds nothing: the block is then
  // written where the report ends when it comes.
  place.nOffset = SeekStream(fp, 0, SEEK_END) ? StreamPosition(fp) : -1;
  CloseStream(fp);
  place.bOpen = 1;
}

namespace {
// The report's bytes with the block at its place (`place`, its offset), the
// block with the line ends of the system, as every report text has them, the
// lines after it byte for byte; false when the report could not be read
// whole, or the place lies beyond its end (it belongs to a report made anew
// since).
bool ReportWithBlock(const std::string& path, int64_t offset, const std::string& block, std::string* out,
                     size_t* place) {
  std::string whole;
  {
    const cReadFile fp = OpenReadFile(path.c_str());
    if (!fp) return false;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), fp.get())) > 0) whole.append(buf, n);
    // The lines after the place are written again from what was read: a
    // read that failed would leave them half.
    if (ferror(fp.get())) return false;
  }
  // A place that could not be found is the report's end.
  const size_t at = offset < 0 ? whole.size() : static_cast<size_t>(offset);
  if (offset > static_cast<int64_t>(whole.size())) return false;
  out->assign(whole, 0, at);
  *out += WithSystemLineEnds(block);
  out->append(whole, at, std::string::npos);
  *place = at;
  return true;
}
}  // namespace

// The program may end at any moment of the filling (the filling thread is not
// waited for long at exit), or the power be cut: the report is then as it was,
// or with the block, every line whole.
void FillReportPlace(const std::string& text) {
  std::lock_guard<std::mutex> lock(LogLock());
  ReportPlace& place = Place();
  if (!place.bOpen) return;
  place.bOpen = 0;
  place.Filled.notify_all();
  const std::string path = ReportPath();
  // Nothing to add is no first line either: the last run's report stays.
  if (text.empty()) return;
  // Memory that runs out loses the block, never a line of the report, and
  // leaves no file of it open.
  try {
    if (!ReportBegun()) {
      if (WriteReportBytes(path, WithSystemLineEnds(text), 0, true)) ReportBegun() = 1;
      return;
    }
    std::string bytes;
    size_t at = 0;
    if (ReportWithBlock(path, place.nOffset, text, &bytes, &at)) WriteReportBytes(path, bytes, at, false);
  } catch (const std::bad_alloc&) {
  }
}

void WaitForReportPlace() {
  std::unique_lock<std::mutex> lock(LogLock());
  ReportPlace& place = Place();
  place.Filled.wait(lock, [&] { return !place.bOpen; });
}
