// Save slots, the challenge record and the slot list.
#include <ctime>

#include "datamodel/project_paths.h"
#include "datamodel/system_data.h"
#include "foundation/file_io.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "foundation/safe_save.h"
#include "foundation/saved_file.h"
#include "foundation/str.h"
#include "foundation/text.h"
#include "foundation/unread_files.h"
#include "game/shell/save_data.h"
#include "game/stage/stage_links.h"
#include "media/font_base.h"

namespace {

void SystemLocalTime(cSaveTime* t) {
  const time_t now = time(nullptr);
  struct tm lt {};
#ifdef _WIN32
  localtime_s(&lt, &now);
#else
  localtime_r(&now, &lt);
#endif
  t->wYear = static_cast<uint16_t>(lt.tm_year + 1900);
  t->wMonth = static_cast<uint16_t>(lt.tm_mon + 1);
  t->wDayOfWeek = static_cast<uint16_t>(lt.tm_wday);
  t->wDay = static_cast<uint16_t>(lt.tm_mday);
  t->wHour = static_cast<uint16_t>(lt.tm_hour);
  t->wMinute = static_cast<uint16_t>(lt.tm_min);
  t->wSecond = static_cast<uint16_t>(lt.tm_sec);
  t->wMilliseconds = 0;
}

LocalTimeFn s_LocalTime = SystemLocalTime;

// Lives settings of the System data: index 0 story, 1 challenge.
enum { LIVES_STORY = 0, LIVES_CHALLENGE = 1 };

}  // namespace

void SetLocalTimeSource(LocalTimeFn fn) { s_LocalTime = fn ? fn : SystemLocalTime; }
void GetLocalSaveTime(cSaveTime* time) { s_LocalTime(time); }

std::string MakeSlotFileName(int slot) {
  std::string number;
  FormatNumber(&number, slot + 1, 2, 1, 0);
  return ProjectPaths[kPathSaveSlotPrefix] + number + ".dat";
}

namespace {
// A save file read into `into`: LOAD_WHOLE, LOAD_MISSING, LOAD_DAMAGED, or
// LOAD_FAILED for one that could not be opened or read to its end (no
// damage: it may read next time).
int ReadSaveFile(cSaveData& into, const char* path) {
  const int read = ReadDataFile(path, [&into](FILE* fp) { into.Load(fp); });
  if (read == LOAD_WHOLE && !into.LoadedWhole()) return LOAD_DAMAGED;
  return read;
}

// How a slot or the challenge record is judged, by the settle step of its
// load and by a later save: read as a slot is read.
int JudgeSaveFile(const char* path) {
  cSaveData read;
  return ReadSaveFile(read, path);
}

// The settle step of what a cut save of the file left, then its read. A file
// that could not be read is noted: the game's own saves leave it alone.
int ReadSavedSaveFile(cSaveData& into, const char* path) {
  const int read = SettleSavedFile(path, JudgeSaveFile) ? ReadSaveFile(into, path) : LOAD_FAILED;
  NoteLoadResult(path, read);
  return read;
}

// A save of the player's choice (`chosen`), or one the game makes by itself,
// which writes nothing over a file that could not be read in this run. 1
// when written; 0 after a message.
int WriteSaveFile(cSaveData& data, const char* path, bool chosen) {
  const int saved =
      chosen ? SaveRecordFileSafely(data, path, JudgeSaveFile) : AutoSaveRecordFile(data, path, JudgeSaveFile);
  if (saved > 0) return 1;
  if (saved < 0 && IsUnreadFile(path) == kUnreadMarksLost)
    ErrorBoxF("セーブデータ %s を保存しませんでした。ファイルは変更していません。\n%s", path, kUnreadMarksLostText);
  else if (saved < 0)
    ErrorBoxF("セーブデータ %s を読み込めなかったため、保存しませんでした。ファイルは変更していません。", path);
  else
    ErrorBoxF("セーブデータ %s の保存に失敗しました！\n%s", path, SaveFailureReason());
  return 0;
}

// The player's line for a save file that could not be read.
void ReportUnreadSave(const char* path, int read) {
  if (read == LOAD_DAMAGED) {
    ErrorBoxF("セーブデータ %s が破損しています！", path);
    return;
  }
  std::string text = FormatString("セーブデータ %s の読み込みに失敗しました！", path);
  text += SettleFailureLine(read);
  ErrorBox(text.c_str());
}
}  // namespace

int cSaveData::ReadWhole(const char* path) {
  // The members a file does not hold keep what the live record holds.
  cSaveData read(*this);
  const int result = ReadSavedSaveFile(read, path);
  if (result == LOAD_WHOLE) *this = read;
  return result;
}

void cSaveData::FitLives(int mode) {
  if (g_SystemData.m_InfiniteLives.At(mode)) {
    m_nLives = m_nRestLives = kInfiniteLives;
  } else if (m_nRestLives == kInfiniteLives) {
    m_nRestLives = g_SystemData.m_InitialLives.At(mode);
  }
}

int cSaveData::LoadFromSlot(int slot) {
  const std::string path = MakeSlotFileName(slot);
  const int read = ReadWhole(path.c_str());
  if (read != LOAD_WHOLE) {
    ReportUnreadSave(path.c_str(), read);
    return 0;
  }
  FitLives(LIVES_STORY);
  return 1;
}

int cSaveData::LoadChallenge() {
  const char* path = ProjectPaths[kPathChallengeRecord].c_str();
  const int read = ReadWhole(path);
  if (read == LOAD_MISSING) return 0;  // the first challenge run
  // A record that could not be read is no damage, and no first run either:
  // its clear would be saved over it.
  if (read == LOAD_FAILED) {
    ReportUnreadSave(path, read);
    return -1;
  }
  if (read != LOAD_WHOLE) {
    // The first clear writes a fresh record: the damaged one is kept aside.
    const std::string aside = KeepDamagedFile(path);
    if (!aside.empty())
      WriteReportLogAndBox("セーブデータ %s が破損しています！\n新しい記録で始めます。破損したファイルは %s に残しました。",
                           path, aside.c_str());
    else
      WriteReportLogAndBox("セーブデータ %s が破損しています！\n新しい記録で始めます。", path);
    return 0;
  }
  FitLives(LIVES_CHALLENGE);
  return 1;
}

int cSaveData::SaveToSlot(int slot) { return WriteSlot(slot, true); }
int cSaveData::AutoSaveToSlot(int slot) { return WriteSlot(slot, false); }

int cSaveData::WriteSlot(int slot, bool chosen) {
  const cSaveTime before = m_SaveTime;
  GetLocalSaveTime(&m_SaveTime);
  const std::string path = MakeSlotFileName(slot);
  if (!WriteSaveFile(*this, path.c_str(), chosen)) {
    m_SaveTime = before;
    return 0;
  }
  g_SaveSlots.At(slot).SetFrom(*this);
  return 1;
}

int cSaveData::SaveChallenge() { return WriteSaveFile(*this, ProjectPaths[kPathChallengeRecord].c_str(), false); }

void cSaveSlot::SetFrom(const cSaveData& record) {
  m_bHasData = 1;
  m_bDamaged = 0;
  m_bUnread = 0;
  m_Time = record.m_SaveTime;
}

void cSaveSlot::DrawTime(DDSURFACEDATA* surface, int x, int y) const {
  if (!m_bHasData) return;
  if (m_bDamaged) {
    g_Fonts[1].Draw(surface, x, y, IsEnglishMode() ? "Damaged data" : "破損したデータ");
    return;
  }
  if (m_bUnread) {
    g_Fonts[1].Draw(surface, x, y, IsEnglishMode() ? "Could not be read" : "読み込めないデータ");
    return;
  }
  g_Fonts[1].DrawF(surface, x, y, "%04d/%02d/%02d %02d:%02d\n", m_Time.wYear, m_Time.wMonth, m_Time.wDay,
                   m_Time.wHour, m_Time.wMinute);
}

void ScanSaveSlots(cCheckedVector<cSaveSlot>& list) {
  cSaveData read;
  read.Clear();
  for (int n = 0; n < static_cast<int>(list.size()); ++n) {
    cSaveSlot& slot = list.At(n);
    const std::string path = MakeSlotFileName(n);
    // A damaged file must not show the time of the slot read before it.
    read.m_SaveTime = cSaveTime{};
    const int result = ReadSavedSaveFile(read, path.c_str());
    if (result == LOAD_MISSING) {
      slot.m_bHasData = 0;
      continue;
    }
    slot.SetFrom(read);
    slot.m_bDamaged = result == LOAD_DAMAGED ? 1 : 0;
    slot.m_bUnread = result == LOAD_FAILED ? 1 : 0;
  }
}

void DrawSlotList(DDSURFACEDATA* surface, int x, int y, cCheckedVector<cSaveSlot>& list, int first, int rows) {
  cFont& font = g_Fonts[1];
  font.DrawWindow(surface, x, y, 320, 16 * rows);
  for (int r = 0; r < rows; ++r) {
    const int rowY = y + 16 * r;
    if (r != rows - 1) DDFillRect(surface, x, rowY + 15, 320, 1, 240);
    if (list.empty() || first + r >= static_cast<int>(list.size())) break;
    font.DrawF(surface, x + 16, rowY, "%d", first + r + 1);
    list.At(first + r).DrawTime(surface, x + 64, rowY);
  }
}
