#include "datamodel/stage_file.h"

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "datamodel/palette.h"
#include "datamodel/prj_option.h"
#include "datamodel/project_paths.h"
#include "datamodel/stage_recovery.h"
#include "foundation/file_io.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "foundation/safe_save.h"
#include "foundation/saved_file.h"


namespace {
StageLoadPumpFn s_LoadPump = nullptr;

// The stage palette that inheritance reads while a stage is loaded or saved,
// the one before restored afterwards.
class cCurrentStageScope : public cCurrentPaletteScope {
 public:
  explicit cCurrentStageScope(cStage& stage) : cCurrentPaletteScope(INHERIT_STAGE, stage.Lists()) {}
};

template <class T>
void ApplyInheritToUsed(cCheckedVector<T>& list, int kind) {
  for (T& r : list)
    if (r.IsUsed() && r.m_InheritKind == kind) r.ApplyInherit();
}

// A record shared by cells inherits once for them all.
template <class T>
void ApplyInheritToUsed(cRecordGrid<T>& grid, int kind) {
  grid.ForEachRecord([kind](T& r) {
    if (r.IsUsed() && r.m_InheritKind == kind) r.ApplyInherit();
  });
}

// Writes the placed records of one grid: the count, then cell index and record
// of every record in use, rows top to bottom, columns left to right.
template <class T, class Before>
void SavePlaced(FILE* fp, cStage& s, cRecordGrid<T>& grid, Before before) {
  grid.ForEachRecord([](T& r) {
    if (r.IsUsed()) r.ApplyInherit();
  });
  const cRecordGrid<T>& cells = grid;
  uint32_t count = 0;
  for (int32_t y = 0; y < s.m_Height; ++y)
    for (int32_t x = 0; x < s.m_Width; ++x) count += cells.Shared(s.CellIndex(x, y)).IsUsed() ? 1 : 0;
  WriteValue(fp, count);
  typename cRecordGrid<T>::cWriting writing(grid);
  for (int32_t y = 0; y < s.m_Height; ++y)
    for (int32_t x = 0; x < s.m_Width; ++x) {
      const int32_t cell = s.CellIndex(x, y);
      if (!cells.Shared(cell).IsUsed()) continue;
      WriteValue(fp, static_cast<uint32_t>(cell));
      writing.Write(static_cast<size_t>(cell), fp, [&](T& r) {
        r.m_X = static_cast<int16_t>(x);
        r.m_Y = static_cast<int16_t>(y);
        before(r, cell);
      });
    }
}

// Reads one grid's placed records; false for a cell index outside the map.
// Each is read over a fresh record, as into an empty cell; equal records
// share one, and the bytes of one met before are not read again.
template <class T>
bool LoadPlacedGrid(FILE* fp, cStage& s, cRecordGrid<T>& grid) {
  const uint32_t count = ReadCount(fp);
  const T blank;
  typename cRecordGrid<T>::cSharing sharing(grid);
  for (uint32_t n = 0; n < count; ++n) {
    if (AtFileEnd(fp)) return true;
    uint32_t cell = 0;
    if (!ReadValue(fp, cell)) return true;
    const uint32_t column = cell & static_cast<uint32_t>(s.m_Pitch - 1);
    if (cell >= grid.size() || column >= static_cast<uint32_t>(s.m_Width)) {
      WriteReportAndLog("err V[%u] ( %d , %d )", cell, static_cast<int>(grid.size()), static_cast<int>(sizeof(T)));
      return false;
    }
    if (sharing.PlaceKnownBytes(cell, fp)) continue;
    T record(blank);
    sharing.Read(cell, record, fp);
  }
  return true;
}

void ReadRankItems(FILE* fp, cCheckedVector<int32_t>& items) {
  const uint32_t n = ReadCount(fp);
  const uint64_t most = BoundingBytesLeft(fp) / 4;
  if (n > most) NoteLoadFault();
  items.assign(static_cast<size_t>(n < most ? n : most), 0);
  for (int32_t& v : items)
    if (!ReadValue(fp, v)) break;
}

void WriteRankItems(FILE* fp, cCheckedVector<int32_t>& items) {
  WriteValue(fp, static_cast<uint32_t>(items.size()));
  for (int32_t v : items) WriteValue(fp, v);
}

void LoadVanish(FILE* fp, cCheckedVector<cAutoVanish>& groups) {
  groups.resize(5);
  for (cAutoVanish& g : groups) g.Load(fp);
}

void SaveVanish(FILE* fp, cCheckedVector<cAutoVanish>& groups) {
  groups.resize(5);
  for (cAutoVanish& g : groups) g.Save(fp);
}

template <class T>
void ResetEntryZero(cCheckedVector<T>& list) {
  if (!list.empty()) list.At(0).SetDefault();
}

// The conversions of files older than the current version.
void ConvertOldStage(cStage& s, uint32_t v) {
  if (v < 155) {
    s.m_HeroFlyCharaW = s.m_HeroWalkCharaW;
    s.m_HeroFlyCharaH = s.m_HeroWalkCharaH;
    s.m_EnemyFlyCharaW = s.m_EnemyWalkCharaW;
    s.m_EnemyFlyCharaH = s.m_EnemyWalkCharaH;
    s.m_HeroWalkCharaPos = s.m_HeroFlyCharaPos = s.m_EnemyWalkCharaPos = s.m_EnemyFlyCharaPos = 0;
  }
  if (v < 166) s.m_BgmLoop = 1;
  if (v < 181) {
    s.m_RankItems.resize(kRankItemCount, 0);
    s.m_RankItems.At(3) = 0;
    s.m_RankItems.At(4) = 0;
  }
  if (v < 183) s.m_ShowStatus = 1;
  if (v < 184) s.m_NoClearWait = 0;
  if (v < 199) s.m_BgmKeep = 0;
  if (v < 200) {
    s.m_HeroWalkBlockW = 16, s.m_HeroWalkBlockH = 24, s.m_HeroFlyBlockW = 16, s.m_HeroFlyBlockH = 16;
    s.m_HeroWalkBlockPos = 1, s.m_HeroFlyBlockPos = 0, s.m_HeroBlockBoxShow = 0, s.m_HeroBlockBoxColor = 5;
    s.m_EnemyWalkBlockW = 16, s.m_EnemyWalkBlockH = 30, s.m_EnemyFlyBlockW = 16, s.m_EnemyFlyBlockH = 30;
    s.m_EnemyWalkBlockPos = 1, s.m_EnemyFlyBlockPos = 1;
  }
  if (v < 208) s.m_WheelDir = 0;
  if (v < 225) s.m_ShowReady = 0;
  if (v < 754) s.m_VarNames.resize(kStageVarCount);
}
}  // namespace

// ------------------------------------------------------------ stage palette

int cStage::LoadPalette(const char* path, int stripCR) {
  bool read = false;
  const int result = ReadDataFile(path, [&](FILE* fp) {
    cCurrentStageScope scope(*this);
    LoadPaletteList(fp, m_PalBlocks);
    LoadPaletteList(fp, m_PalCharas);
    LoadPaletteList(fp, m_PalItems);
    if (stripCR) {
      for (cEdBlock& r : m_PalBlocks) r.RemoveCR();
      for (cEdChara& r : m_PalCharas) r.RemoveCR();
      for (cEdItem& r : m_PalItems) r.RemoveCR();
    }
    read = true;
  });
  if (!read) return result;
  ReapplyPlacedInheritBlocks();
  ReapplyPlacedInheritCharas();
  ReapplyPlacedInheritItems();
  return result;
}

namespace {
// How a stage palette is judged, by the settle step of its load and by a
// later save.
int JudgeStagePalette(const char* file) {
  cStage read;
  return read.LoadPalette(file, 0);
}
}  // namespace

int LoadSavedStagePalette(cStage& stage, const char* path, int stripCR) {
  if (!SettleSavedFile(path, JudgeStagePalette)) return LOAD_FAILED;
  return stage.LoadPalette(path, stripCR);
}

void SettleStagePalettesLeftBehind() {
  SettleSavedFilesIn("data\\setq", (std::string(".") + FileExtensions[kExtStagePalette].c_str()).c_str(),
                     JudgeStagePalette);
}

int cStage::SavePalette(const char* path) {
  return SaveDataFileSafely(path, JudgeStagePalette, [this](FILE* fp) {
    SavePaletteList(fp, m_PalBlocks);
    SavePaletteList(fp, m_PalCharas);
    SavePaletteList(fp, m_PalItems);
    return 1;
  });
}

void cStage::ReapplyInheritBlocks() {
  cCurrentStageScope scope(*this);
  ApplyInheritToUsed(m_PalBlocks, INHERIT_COMMON);
  ApplyInheritToUsed(m_BlockGrid, INHERIT_COMMON);
  ApplyInheritToUsed(m_BlockGrid, INHERIT_STAGE);
}
void cStage::ReapplyInheritCharas() {
  cCurrentStageScope scope(*this);
  ApplyInheritToUsed(m_PalCharas, INHERIT_COMMON);
  ApplyInheritToUsed(m_CharaGrid, INHERIT_COMMON);
  ApplyInheritToUsed(m_CharaGrid, INHERIT_STAGE);
}
void cStage::ReapplyInheritItems() {
  cCurrentStageScope scope(*this);
  ApplyInheritToUsed(m_PalItems, INHERIT_COMMON);
  ApplyInheritToUsed(m_ItemGrid, INHERIT_COMMON);
  ApplyInheritToUsed(m_ItemGrid, INHERIT_STAGE);
}
void cStage::ReapplyPlacedInheritBlocks() {
  cCurrentStageScope scope(*this);
  ApplyInheritToUsed(m_BlockGrid, INHERIT_STAGE);
}
void cStage::ReapplyPlacedInheritCharas() {
  cCurrentStageScope scope(*this);
  ApplyInheritToUsed(m_CharaGrid, INHERIT_STAGE);
}
void cStage::ReapplyPlacedInheritItems() {
  cCurrentStageScope scope(*this);
  ApplyInheritToUsed(m_ItemGrid, INHERIT_STAGE);
}

// ----------------------------------------------------------------- the file

void cStage::SaveSettingsPart(FILE* fp) {
  cSerialRecord::Save(fp);
  WriteRankItems(fp, m_RankItems);
  SaveVanish(fp, m_AutoVanish);
}

void cStage::Save(FILE* fp) {
  cCurrentStageScope scope(*this);
  Normalize();
  SaveSettingsPart(fp);
  SavePaletteList(fp, m_PalBlocks);
  SavePaletteList(fp, m_PalCharas);
  SavePaletteList(fp, m_PalItems);
  SavePlaced(fp, *this, m_BlockGrid, [](cEdBlock&, int32_t) {});
  // A computer character carrying the item of its cell stores that item's
  // position in the list of placed items written below.
  std::vector<int32_t> ordinal(m_ItemGrid.size(), -1);
  int32_t items = 0;
  for (int32_t y = 0; y < m_Height; ++y)
    for (int32_t x = 0; x < m_Width; ++x) {
      const int32_t cell = CellIndex(x, y);
      if (m_ItemGrid.Shared(cell).IsUsed()) ordinal[static_cast<size_t>(cell)] = items++;
    }
  SavePlaced(fp, *this, m_CharaGrid, [&](cEdChara& c, int32_t cell) {
    const bool carries = c.m_Operator == 1 && c.m_HoldsItem != 0;
    c.m_ItemOrdinal = carries ? ordinal[static_cast<size_t>(cell)] : -1;
  });
  SavePlaced(fp, *this, m_ItemGrid, [](cEdItem&, int32_t) {});
  SaveRecordVector(fp, m_Backs);
  SaveRecordVector(fp, m_VarNames);
  WriteValue(fp, kStageEndMarker);
}

void cStage::SaveForReplay(FILE* fp, cStage& s) {
  cCurrentStageScope scope(*this);
  Normalize();
  s.SaveSettingsPart(fp);
  SavePaletteList(fp, m_PalBlocks);
  SavePaletteList(fp, m_PalCharas);
  SavePaletteList(fp, m_PalItems);
  auto writeAll = [fp](auto& list) {
    WriteValue(fp, static_cast<uint32_t>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
      WriteValue(fp, uint32_t{0});
      list.VisitCell(i, [fp](auto& r) { r.Save(fp); });
    }
  };
  writeAll(m_BlockGrid);
  writeAll(m_CharaGrid);
  writeAll(m_ItemGrid);
  SaveRecordVector(fp, s.m_Backs);
  SaveRecordVector(fp, s.m_VarNames);
  WriteValue(fp, kStageEndMarker);
}

// The record, the ranking kinds, the removal areas and the three palettes:
// the head that the editor's and the game's layouts share.
void cStage::LoadHead(FILE* fp) {
  const cLoadCheck settings;
  cSerialRecord::Load(fp);
  // Settings of another shape, or cut off, are no stage: its size would be noise.
  if (!settings.Whole(fp)) {
    m_bLoadError = 1;
    return;
  }
  ReadRankItems(fp, m_RankItems);
  LoadVanish(fp, m_AutoVanish);
  LoadPaletteList(fp, m_PalBlocks);
  LoadPaletteList(fp, m_PalCharas);
  LoadPaletteList(fp, m_PalItems);
  ResetEntryZero(m_PalBlocks);
  ResetEntryZero(m_PalCharas);
  ResetEntryZero(m_PalItems);
}

void cStage::Load(FILE* fp) {
  const uint32_t v = g_dwFileVersion;
  cCurrentStageScope scope(*this);
  m_bLoadError = 0;
  LoadHead(fp);
  if (m_bLoadError) return;
  m_BlockGrid.clear();
  m_CharaGrid.clear();
  m_ItemGrid.clear();
  // A size the editor cannot make is a damaged file, not a stage to build.
  if (!SetSize(m_Width, m_Height, 0, 0)) {
    WriteReportAndLog("stage size %d x %d refused", m_Width, m_Height);
    m_bLoadError = 1;
    return;
  }
  if (!LoadPlacedGrid(fp, *this, m_BlockGrid) || !LoadPlacedGrid(fp, *this, m_CharaGrid) ||
      !LoadPlacedGrid(fp, *this, m_ItemGrid)) {
    m_bLoadError = 1;
    return;
  }
  LoadRecordVector(fp, m_Backs);
  LoadVarNames(fp, m_VarNames);
  // The end marker: RecoverDamagedStage tests it before the load; a stage
  // that ends otherwise was not read whole.
  if (v > 172 && ReadCount(fp) != kStageEndMarker) NoteLoadFault();
  if (v < 776) ConvertOldStage(*this, v);
  Normalize();
}

// One placement list of the game's layout: u32 count, then per element a
// cell index (ignored) and the record. Every element takes at least 12 bytes
// (index and the record's two counts), so a count the rest of the file cannot
// hold is a damaged file and allocates nothing; a size that could not be had
// is a read that failed, which the load tells as such.
template <class T>
bool LoadPlacedList(FILE* fp, cRecordGrid<T>& list) {
  const uint32_t count = ReadCount(fp);
  const int64_t left = BytesLeft(fp);
  if (left < 0) return false;
  if (static_cast<int64_t>(count) * 12 > left) {
    WriteReportAndLog("placement count %u exceeds the file", count);
    return false;
  }
  list.clear();
  list.resize(count);
  for (T& r : list) {
    uint32_t cell = 0;
    if (!ReadValue(fp, cell)) return false;
    r.Load(fp);
  }
  return true;
}

template <class T>
void SavePlacedList(FILE* fp, cRecordGrid<T>& list) {
  WriteValue(fp, static_cast<uint32_t>(list.size()));
  for (T& r : list) {
    WriteValue(fp, uint32_t{0});
    r.Save(fp);
  }
}

void cStage::LoadForPlay(FILE* fp) {
  const uint32_t v = g_dwFileVersion;
  cCurrentStageScope scope(*this);
  m_bLoadError = 0;
  LoadHead(fp);
  if (m_bLoadError) return;
  // The play builds a grid of this size: one the editor cannot make is a
  // damaged file.
  if (m_Width <= 0 || m_Height <= 0 || m_Width > kStageMaxSize || m_Height > kStageMaxSize) {
    WriteReportAndLog("stage size %d x %d refused", m_Width, m_Height);
    m_bLoadError = 1;
    return;
  }
  if (!LoadPlacedList(fp, m_BlockGrid) || !LoadPlacedList(fp, m_CharaGrid) || !LoadPlacedList(fp, m_ItemGrid)) {
    m_bLoadError = 1;
    return;
  }
  LoadRecordVector(fp, m_Backs);
  LoadRecordVector(fp, m_VarNames);
  if (v > 172 && ReadCount(fp) != kStageEndMarker) NoteLoadFault();
  if (v < 776) ConvertOldStage(*this, v);
  m_PixelWidth = m_Width * 32;
  m_PixelHeight = m_Height * 32;
  m_RankItems.resize(kRankItemCount, 0);
  Normalize();
}

void cStage::SaveForPlay(FILE* fp) {
  cCurrentStageScope scope(*this);
  Normalize();
  SaveSettingsPart(fp);
  SavePaletteList(fp, m_PalBlocks);
  SavePaletteList(fp, m_PalCharas);
  SavePaletteList(fp, m_PalItems);
  SavePlacedList(fp, m_BlockGrid);
  SavePlacedList(fp, m_CharaGrid);
  SavePlacedList(fp, m_ItemGrid);
  SaveRecordVector(fp, m_Backs);
  SaveRecordVector(fp, m_VarNames);
  WriteValue(fp, kStageEndMarker);
}

int cStage::ReadFile(const char* path) {
  const int read = LoadWholeFile(path);
  if (read == LOAD_MISSING || (read != LOAD_FAILED && !m_bLoadError)) return read;
  // What a file that cannot be read left behind is no stage: start from an
  // empty one.
  Clear();
  m_bLoadError = 1;
  return read == LOAD_FAILED ? LOAD_FAILED : LOAD_UNREADABLE;
}

int cStage::LoadFile(const char* path) {
  const int read = ReadFile(path);
  if (read != LOAD_DAMAGED) return read;
  // Read again over the defaults: where the reading stopped, the stage held
  // before would otherwise show through (its backgrounds, its names).
  const cString loadPath = m_LoadPath;
  const int32_t newest = m_LoadNewest;
  *this = cStage();
  m_LoadPath = loadPath;
  m_LoadNewest = newest;
  const int again = ReadFile(path);
  return again == LOAD_WHOLE ? LOAD_DAMAGED : again;
}

// ------------------------------------------------------------ editor helpers

void SetStageLoadPump(StageLoadPumpFn fn) { s_LoadPump = fn; }

int LoadStageFile(const char* path, int newest, cStage* receiver) {
  return LoadStageFileInto(GetStage(), path, newest, receiver);
}

int LoadStageFileInto(cStage& stage, const char* path, int newest, cStage* receiver) {
  stage.m_LoadNewest = newest;
  if (newest) {
    std::string found;
    if (!FindNewestNumberedFile(found, path, FileExtensions[kExtStage].c_str())) return STAGE_LOAD_NONE;
    stage.m_LoadPath = found;
  } else {
    stage.m_LoadPath = path ? path : "";
  }
  stage.m_Loaded = 0;
  std::atomic<bool> done{false};
  int read = LOAD_MISSING;
  cStageOpening opening;
  const std::string loadPath = stage.m_LoadPath.c_str();
  // The repair reads the stage as a whole, backups included: on the worker
  // too, so that a large stage keeps the window alive meanwhile.
  std::thread loader([&stage, &done, &read, &opening, &loadPath] {
    read = ReadStageRecovering(stage, loadPath, &opening);
    done = true;
  });
  bool quit = false;
  while (!done) {
    if (s_LoadPump && !s_LoadPump()) {
      WriteLog("msg.message == WM_QUIT");
      quit = true;
      break;
    }
    if (!s_LoadPump) std::this_thread::yield();
  }
  // A load cannot be cut off safely halfway: the stage is waited for, then
  // the quit is honoured.
  loader.join();
  ShowStageOpening(opening);
  if (quit) return STAGE_LOAD_NONE;
  if (read != LOAD_WHOLE && read != LOAD_DAMAGED) return read;
  stage.m_Loaded = 1;
  if (receiver) receiver->CopySettingsFrom(stage, 1);
  return read;
}

void ReportStageLoadFailure(const char* path, int result) {
  if (result == STAGE_LOAD_NONE || result == LOAD_WHOLE) return;
  if (result == LOAD_MISSING) {
    ErrorBoxF("ステージファイル %s の読み込みに失敗しました！", path);
    return;
  }
  if (result == STAGE_LOAD_REFUSED || result == LOAD_FAILED) {
    const std::string& failure = LastStageOpening().strFailure;
    if (result == STAGE_LOAD_REFUSED && !failure.empty()) {
      ErrorBox(failure.c_str());
      return;
    }
    ErrorBoxF("ステージファイル %s を読み込めません。\nファイルは変更していません。", path);
    return;
  }
  ErrorBoxF("ステージファイル %s が破損しているため開けません！\nファイルは変更していません。", path);
}

int StageFileCheck(const char* path) {
  cStage read;
  return read.LoadFile(path);
}

std::string StageSaveFailureText(const char* path, const char* reason) {
  return FormatString("ステージファイル %s の保存に失敗しました！\n%s", path, reason);
}

int SaveStageInPlace(cStage& stage, const char* path) {
  return SaveStageInPlaceWith(stage, path, [](cStage& s, FILE* fp) {
    s.Save(fp);
    return 1;
  });
}

int SaveStageInPlaceWith(cStage& stage, const char* path, StageWriterFn write, std::string* failure) {
  // The stage goes beside its old file and replaces it only once it is on the
  // disk: the old file never leaves its place before that.
  if (SaveDataFileSafely(path, StageFileCheck, [&stage, write](FILE* fp) { return write(stage, fp); })) return 1;
  const std::string text = StageSaveFailureText(path, SaveFailureReason());
  if (failure)
    *failure = text;
  else
    ErrorBox(text.c_str());
  return 0;
}

int TreatOldStageFile(const std::string& oldPath, const std::string& newPath) {
  if (oldPath.empty() || oldPath == newPath) return 0;
  std::string oldBase, newBase;
  ChangeExtension(oldBase, oldPath.c_str(), "");
  ChangeExtension(newBase, newPath.c_str(), "");
  if (!SameFileName(oldBase, newBase) || FileExists(oldPath.c_str()) != 1) return 0;
  switch (GetPrjOption().m_OldStageFiles) {
    case 0: {
      const std::string dest = std::string(ProjectPaths[kPathOldVersions].c_str()) + oldPath.substr(FileNameStart(oldPath));
      MakeFolder(ProjectPaths[kPathOldVersions].c_str());
      // A version kept there by an earlier upgrade is the author's too: this
      // file then stays where it is.
      if (FileExists(dest.c_str())) return 0;
      return MoveFileTo(oldPath.c_str(), dest.c_str());
    }
    case 2:
      return DeleteFileAt(oldPath.c_str());
    default:
      return 0;
  }
}

std::string MidStr(const std::string& text, int32_t start, int32_t length) {
  // A negative start shortens the length by as much; a negative length (-1)
  // takes the rest.
  if (start < 0) {
    if (length >= 0) length = length + start > 0 ? length + start : 0;
    start = 0;
  }
  if (length == 0 || static_cast<size_t>(start) >= text.size()) return std::string();
  const size_t left = text.size() - static_cast<size_t>(start);
  const size_t n = length < 0 || static_cast<size_t>(length) > left ? left : static_cast<size_t>(length);
  return text.substr(static_cast<size_t>(start), n);
}
