#pragma once
// What a cut save may leave beside a file of any kind the programs save
// ("<name>.tmp" whole, cut, empty, unreadable; the file old, damaged, gone or
// unreadable), and what the file's load must make of it. Each kind of file
// runs the same cases through its own loader (RunSavedFileCases).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "foundation/file_io.h"
#include "foundation/record.h"
#include "foundation/saved_file.h"
#include "tools/testing/file_bytes.h"

namespace saved_file_cases {

using testing_util::Bytes;

// One kind of file: where it lives, two whole files of it that its load
// tells apart, and its load as the program makes it.
struct cSavedKind {
  const char* name;
  std::string path;
  Bytes older, newer;
  // LOAD_WHOLE, LOAD_MISSING, LOAD_DAMAGED or LOAD_FAILED; a load that only
  // tells read (1) from not read (0) answers LOAD_WHOLE or LOAD_MISSING.
  std::function<int()> load;
  // After a load that read: 1 when it read `newer`, 0 when `older`.
  std::function<int()> loadedNewer;
  bool bTellsFailure = true;
};

// The older file as a writer of an older data version wrote it, the newer
// as this one does: the version header of the file read last tells which a
// load read.
constexpr uint32_t kOlderVersion = 770;

template <class Save>
Bytes WrittenAs(uint32_t version, Save save) {
  g_dwDataVersion = version;
  EXPECT_EQ(save("written.dat"), 1);
  g_dwDataVersion = kDataVersion;
  Bytes b = testing_util::ReadAll("written.dat");
  DeleteFileAt("written.dat");
  return b;
}

inline int ReadNewer() { return g_dwFileVersion == kDataVersion ? 1 : g_dwFileVersion == kOlderVersion ? 0 : -1; }

// For a load that answers 1 for read and 0 for not.
inline int ReadOrNot(int loaded) { return loaded ? LOAD_WHOLE : LOAD_MISSING; }

// A file of one record of class T, read by `load`.
template <class T>
cSavedKind RecordFileKind(const char* name, const std::string& path, std::function<int()> load,
                          bool tellsFailure = true) {
  cSavedKind kind;
  kind.name = name;
  kind.path = path;
  auto save = [](const char* p) {
    T record;
    return record.SaveFile(p);
  };
  kind.older = WrittenAs(kOlderVersion, save);
  kind.newer = WrittenAs(kDataVersion, save);
  kind.load = std::move(load);
  kind.loadedNewer = ReadNewer;
  kind.bTellsFailure = tellsFailure;
  return kind;
}

enum eBytes { kNone, kOlder, kNewer, kCut, kEmpty, kDamaged };

struct cSavedCase {
  const char* name;
  eBytes file, temp;
  int read;             // what the load answers
  eBytes fileAfter, tempAfter;
  const char* aside;    // what the file or its temporary file is kept as beside it ("_damaged", "_older")
  eBytes asideBytes;
  bool told;            // a notice for the author (the editor's start-up box; the game's report)
  bool loadsNewer = false;
  bool tempOlder = false;       // the temporary file was written before the file
  bool tempUnreadable = false;  // its opening fails as without the right to read it
  bool fileUnreadable = false;
  bool tempNotOnDisk = false;   // its bytes cannot be put on the disk (a cut save may not have)
  // It cannot be opened to be written, which putting its bytes on the disk
  // takes (its opening after the read that judged it fails), and is
  // read-only besides.
  bool tempNotOpened = false;
  bool tempReadOnly = false;
  const char* why = nullptr;  // the reason the refusal ends with
};

inline const cSavedCase kSavedCases[] = {
    {"the last save, cut before its move", kOlder, kNewer, LOAD_WHOLE, kNewer, kNone, nullptr, kNone, true, true},
    {"a first save cut before its move", kNone, kNewer, LOAD_WHOLE, kNewer, kNone, nullptr, kNone, true, true},
    {"the last save beside a damaged file", kDamaged, kNewer, LOAD_WHOLE, kNewer, kNone, "_damaged", kDamaged, true,
     true},
    {"a whole save older than the file", kOlder, kNewer, LOAD_WHOLE, kOlder, kNone, "_older", kNewer, true, false,
     true},
    {"a save cut before it was whole", kOlder, kCut, LOAD_WHOLE, kOlder, kNone, nullptr, kNone, true},
    {"a first save cut before it was whole", kNone, kCut, LOAD_MISSING, kNone, kNone, "_damaged", kCut, true},
    {"an empty temporary file", kOlder, kEmpty, LOAD_WHOLE, kOlder, kNone, nullptr, kNone, false},
    {"a temporary file that cannot be read", kOlder, kNewer, LOAD_FAILED, kOlder, kNewer, nullptr, kNone, false,
     false, false, true},
    {"the last save beside a file that cannot be read", kOlder, kNewer, LOAD_FAILED, kOlder, kNewer, nullptr, kNone,
     false, false, false, false, true},
    {"the last save, whose bytes cannot be put on the disk", kOlder, kNewer, LOAD_FAILED, kOlder, kNewer, nullptr,
     kNone, false, false, false, false, false, true, false, false,
     "最後に保存した内容をディスクに書き込めませんでした。ディスクが応答しなかった可能性があります。"},
    {"the last save, whose temporary file cannot be opened to be written", kOlder, kNewer, LOAD_FAILED, kOlder,
     kNewer, nullptr, kNone, false, false, false, false, false, false, true, false,
     "一時ファイルを書き込み用に開けないため、最後に保存した内容をディスクに書き込めませんでした。"
     "他のプログラムが使用しているか、書き込みが許可されていない可能性があります。"},
    {"the last save, whose temporary file is read-only", kOlder, kNewer, LOAD_FAILED, kOlder, kNewer, nullptr, kNone,
     false, false, false, false, false, false, true, true,
     "一時ファイルが読み取り専用のため、最後に保存した内容をディスクに書き込めませんでした。"
     "読み取り専用を解除してから開き直して下さい。"},
};

// Every file of the kind's folder and its bytes.
inline std::map<std::string, Bytes> FolderFiles(const std::string& path) {
  namespace fs = std::filesystem;
  std::map<std::string, Bytes> all;
  const fs::path folder = fs::path(NativePath(path.c_str())).parent_path();
  for (const auto& e : fs::directory_iterator(folder.empty() ? fs::path(".") : folder))
    if (e.is_regular_file()) all[e.path().filename().string()] = testing_util::ReadAll(e.path().string());
  return all;
}

inline std::string NameOf(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

// The cases for one kind. The kind's folder holds nothing else of the kind
// between the cases.
inline void RunSavedFileCases(const cSavedKind& kind) {
  namespace fs = std::filesystem;
  using testing_util::ReadAll;
  using testing_util::WriteAll;
  SCOPED_TRACE(kind.name);
  const std::string temp = kind.path + ".tmp";
  const Bytes cut(kind.newer.begin(), kind.newer.begin() + static_cast<std::ptrdiff_t>(kind.newer.size() / 2));
  const Bytes damaged(kind.older.begin(), kind.older.begin() + static_cast<std::ptrdiff_t>(kind.older.size() / 2));
  ASSERT_NE(kind.older, kind.newer);
  auto bytes = [&](eBytes b) {
    switch (b) {
      case kOlder: return kind.older;
      case kNewer: return kind.newer;
      case kCut: return cut;
      case kDamaged: return damaged;
      default: return Bytes();
    }
  };
  const std::string name = NameOf(kind.path);
  std::string base = name, ext;
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) base = name.substr(0, dot), ext = name.substr(dot);
  // The file, its temporary file and what is kept beside it.
  auto ours = [&](const std::string& file) {
    return file == name || file == name + ".tmp" || file.rfind(base + "_damaged", 0) == 0 ||
           file.rfind(base + "_older", 0) == 0;
  };
  for (const cSavedCase& c : kSavedCases) {
    SCOPED_TRACE(c.name);
    for (const auto& [file, ignored] : FolderFiles(kind.path))
      if (ours(file)) fs::remove(fs::path(NativePath(kind.path.c_str())).parent_path() / file);
    if (c.file != kNone) {
      ASSERT_TRUE(WriteAll(kind.path, bytes(c.file)));
    }
    ASSERT_TRUE(WriteAll(temp, bytes(c.temp)));
    using period = fs::file_time_type::duration::period;
    const fs::file_time_type::duration tenSeconds(10 * period::den / period::num);
    if (c.file != kNone) {
      const fs::file_time_type fileTime = fs::last_write_time(NativePath(kind.path.c_str()));
      fs::last_write_time(NativePath(temp.c_str()), c.tempOlder ? fileTime - tenSeconds : fileTime + tenSeconds);
    }
    const auto before = FolderFiles(kind.path);
    std::map<std::string, Bytes> after;
    for (const auto& [file, b] : before)
      if (!ours(file)) after[file] = b;
    if (c.fileAfter != kNone) after[name] = bytes(c.fileAfter);
    if (c.tempAfter != kNone) after[name + ".tmp"] = bytes(c.tempAfter);
    if (c.aside) after[base + c.aside + ext] = bytes(c.asideBytes);
    cFileFaults faults;
    faults.lpUnreadable = c.tempUnreadable ? temp.c_str() : c.fileUnreadable ? kind.path.c_str() : nullptr;
    faults.bFailCommit = c.tempNotOnDisk;
    if (c.tempNotOpened) {
      faults.lpFlaky = temp.c_str();
      faults.nFailOpenAt = 1;
    }
    if (c.tempReadOnly) testing_util::SetReadOnly(temp, true);
    if (faults.lpUnreadable || faults.bFailCommit || faults.lpFlaky) SetFileFaults(&faults);
    TakeSettledNotices();
    const int read = kind.load();
    SetFileFaults(nullptr);
    if (c.tempReadOnly) testing_util::SetReadOnly(temp, false);
    const int want = kind.bTellsFailure || c.read == LOAD_WHOLE ? c.read : LOAD_MISSING;
    EXPECT_EQ(read, want);
    EXPECT_EQ(FolderFiles(kind.path), c.read == LOAD_FAILED ? before : after);
    if (read == LOAD_WHOLE) {
      EXPECT_EQ(kind.loadedNewer(), c.loadsNewer ? 1 : 0);
    }
    const std::vector<std::string> notices = TakeSettledNotices();
    EXPECT_EQ(notices.empty(), !c.told);
    for (const std::string& notice : notices) EXPECT_NE(notice.find(kind.path), std::string::npos) << notice;
    if (c.read == LOAD_FAILED && kind.bTellsFailure) {
      EXPECT_NE(LastSettleFailure().find(c.tempUnreadable ? temp : kind.path), std::string::npos)
          << LastSettleFailure();
      if (c.why) {
        EXPECT_NE(LastSettleFailure().find(std::string("\n") + c.why + "\n"), std::string::npos) << LastSettleFailure();
      }
    }
  }
}

}  // namespace saved_file_cases
