#include "datamodel/stage_file.h"

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "datamodel/palette.h"
#include "datamodel/prj_option.h"
#include "datamodel/project_paths.h"
#include "foundation/file_io.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "foundation/safe_save.h"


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
  const uint64_t most = static_cast<uint64_t>(BytesLeft(fp)) / 4;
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
  const cLoadCheck check;
  FILE* fp = OpenDataFile(path);
  if (!fp) return LOAD_MISSING;
  cCurrentStageScope scope(*this);
  LoadPaletteList(fp, m_PalBlocks);
  LoadPaletteList(fp, m_PalCharas);
  LoadPaletteList(fp, m_PalItems);
  if (stripCR) {
    for (cEdBlock& r : m_PalBlocks) r.RemoveCR();
    for (cEdChara& r : m_PalCharas) r.RemoveCR();
    for (cEdItem& r : m_PalItems) r.RemoveCR();
  }
  const int whole = check.Whole(fp);
  CloseDataFile(fp);
  ReapplyPlacedInheritBlocks();
  ReapplyPlacedInheritCharas();
  ReapplyPlacedInheritItems();
  return whole ? LOAD_WHOLE : LOAD_DAMAGED;
}

int cStage::SavePalette(const char* path) {
  return SaveDataFileSafely(path, [this](FILE* fp) {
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
// hold is a damaged file and allocates nothing.
template <class T>
bool LoadPlacedList(FILE* fp, cRecordGrid<T>& list) {
  const uint32_t count = ReadCount(fp);
  if (static_cast<int64_t>(count) * 12 > BytesLeft(fp)) {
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
  if (read == LOAD_MISSING || !m_bLoadError) return read;
  // What a file that cannot be read left behind is no stage: start from an
  // empty one.
  Clear();
  m_bLoadError = 1;
  return LOAD_UNREADABLE;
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
  if (result == STAGE_LOAD_REFUSED) {
    const std::string& failure = LastStageOpening().strFailure;
    if (!failure.empty()) {
      ErrorBox(failure.c_str());
      return;
    }
    ErrorBoxF("ステージファイル %s を読み込めません。\nファイルは変更していません。", path);
    return;
  }
  ErrorBoxF("ステージファイル %s が破損しているため開けません！\nファイルは変更していません。", path);
}

std::string StageBackupPath(const char* path) {
  std::string p = path ? path : "";
  return std::string(ProjectPaths[kPathWork].c_str()) + p.substr(FileNameStart(p));
}

std::string KeptDamagedCopy(const char* path) {
  // Copies take the first free number: the first that is free ends them.
  for (int n = 1; n < 100; ++n) {
    const std::string aside = AsideFileName(path, "_damaged", n);
    if (!FileExists(aside.c_str())) break;
    if (FileBytesBegin(aside.c_str(), path, true)) return aside;
  }
  return std::string();
}

namespace {
cStageOpening s_LastOpening;
const char kStageFolder[] = "data\\mapq\\";

// The size of a file; -1 when it cannot be opened.
int64_t FileBytes(const char* path) {
  FILE* fp = OpenFile(path, "rb");
  if (!fp) return -1;
  const int64_t n = BytesLeft(fp);
  fclose(fp);
  return n;
}

bool Readable(int result) { return result == LOAD_WHOLE || result == LOAD_DAMAGED; }

void AddNotice(cStageOpening* opening, const std::string& text) {
  if (!opening->strNotice.empty()) opening->strNotice += "\n\n";
  opening->strNotice += text;
}

// What was read into `read` becomes the stage without a second reading; the
// stage keeps the path it is edited under.
void TakeRead(cStage& stage, cStage& read) {
  const cString loadPath = stage.m_LoadPath;
  const int32_t newest = stage.m_LoadNewest;
  stage = std::move(read);
  stage.m_LoadPath = loadPath;
  stage.m_LoadNewest = newest;
}

// The files of that name in `folder` and the folders below it.
void FindStagesNamed(const std::string& folder, const std::string& name, int depth, std::vector<std::string>* found) {
  const std::string file = folder + name;
  if (FileExists(file.c_str()) && !IsFolder(file.c_str())) found->push_back(file);
  if (depth >= 8) return;  // a folder that contains itself through a link
  for (const std::string& sub : ListFolderFolders(folder.c_str()))
    FindStagesNamed(folder + sub + "\\", name, depth + 1, found);
}

std::vector<std::string> StagesNamed(const std::string& name) {
  std::vector<std::string> found;
  FindStagesNamed(kStageFolder, name, 0, &found);
  return found;
}

// Backups in data\work\ carry only the file name: any other stage of that
// name in data\mapq\ may be the one a backup belongs to.
std::vector<std::string> OtherStagesNamedAs(const std::string& path) {
  std::vector<std::string> others;
  for (const std::string& stage : StagesNamed(path.substr(FileNameStart(path))))
    if (!IsSameFile(stage.c_str(), path.c_str())) others.push_back(stage);
  return others;
}

// A copy of a damaged stage that its first save made went to
// "<name>_damaged.mapq_776.tmp" before its move: what a cut copy left is
// still in the stage's file or in a copy kept before, and goes; bytes held
// nowhere else take the name the copy was to have.
void ClearCopyLeftovers(const std::string& path) {
  // A copy goes to the first free number: past the last one kept, no copy
  // was begun.
  for (int n = 1; n < 100; ++n) {
    const std::string copy = AsideFileName(path.c_str(), "_damaged", n);
    const std::string left = copy + ".tmp";
    if (!FileExists(left.c_str())) {
      if (!FileExists(copy.c_str())) break;
      continue;
    }
    if (IsFolder(left.c_str()) || UnreadableReason(left.c_str())) continue;
    bool held = FileBytesBegin(path.c_str(), left.c_str(), false) != 0;
    for (int k = 1; k < 100 && !held; ++k) {
      const std::string kept = AsideFileName(path.c_str(), "_damaged", k);
      if (!FileExists(kept.c_str())) break;
      held = FileBytesBegin(kept.c_str(), left.c_str(), false) != 0;
    }
    if (held) {
      RemoveLeftover(left.c_str());
      continue;
    }
    const std::string aside = FileExists(copy.c_str()) ? DamagedFileName(path.c_str()) : copy;
    if (!aside.empty() && MoveFileTo(left.c_str(), aside.c_str())) WriteReport("%s -> %s", left.c_str(), aside.c_str());
  }
}

// The old stage gives way to the new one that its save had put on the disk.
// A damaged one stays beside it, as the first save of a recovered stage
// keeps it, unless that save has kept its bytes already. 1 when the new
// stage is in place.
int CompleteReplace(const std::string& path, const std::string& temp, std::string* aside) {
  if (FileExists(path.c_str()) && FileBytes(path.c_str()) > 0) {
    cStage old;
    if (old.LoadFile(path.c_str()) != LOAD_WHOLE && KeptDamagedCopy(path.c_str()).empty()) {
      *aside = KeepDamagedFile(path.c_str());
      if (aside->empty()) return 0;
    }
  }
  if (ReplaceFileWith(temp.c_str(), path.c_str())) return 1;
  if (!aside->empty() && MoveFileTo(aside->c_str(), path.c_str())) aside->clear();
  return 0;
}

enum ePendingSave { kNoPendingSave, kPendingCompleted, kPendingRefused, kPendingCut };

// A save writes the stage to "<stage>.tmp", puts it on the disk and only then
// moves it over the stage; a kill or a power cut between the two (under Wine
// the move is not on the disk when the save returns) leaves the new stage
// there. One that reads whole and is not older than the stage's file is the
// last save: the move is done now and the stage read from it.
ePendingSave TakePendingSave(cStage& stage, const std::string& path, cStageOpening* opening) {
  const std::string temp = path + ".tmp";
  if (!FileExists(temp.c_str()) || IsFolder(temp.c_str())) return kNoPendingSave;
  if (const char* reason = UnreadableReason(temp.c_str())) {
    AddNotice(opening, FormatString("一時ファイル %s を読み込めないため、そのままにしました。\n%s", temp.c_str(), reason));
    return kNoPendingSave;
  }
  cStage read;
  if (read.LoadFile(temp.c_str()) != LOAD_WHOLE) return kPendingCut;
  if (FileExists(path.c_str()) && FileModifiedTime(temp.c_str()) < FileModifiedTime(path.c_str())) {
    // Not the last save, but a stage all the same: it stays, under a name
    // that no save removes.
    std::string older;
    for (int n = 1; n < 100 && older.empty(); ++n) {
      older = AsideFileName(path.c_str(), "_older", n);
      if (FileExists(older.c_str())) older.clear();
    }
    if (!older.empty() && MoveFileTo(temp.c_str(), older.c_str()))
      AddNotice(opening, FormatString("ステージファイル %s より古い保存の一時ファイルが残っていたため、%s として残しました。",
                                      path.c_str(), older.c_str()));
    return kNoPendingSave;
  }
  // A stage the author made read-only meanwhile is refused, as its save
  // would be (the system's move would replace it under Wine).
  std::string aside;
  if (UnwritableReason(path.c_str()) || !CompleteReplace(path, temp, &aside)) {
    const char* reason = IsReadOnlyFile(path.c_str())
                             ? "ステージファイルが読み取り専用です。読み取り専用を解除してから開き直して下さい。"
                             : "他のプログラムが使用しているか、書き込みが許可されていない可能性があります。";
    opening->strFailure = FormatString(
        "ステージファイル %s の前回の保存が完了していません。最後に保存したステージは %s にありますが、"
        "ステージファイルを置き換えられません。\n%s\nファイルは変更していません。",
        path.c_str(), temp.c_str(), reason);
    return kPendingRefused;
  }
  std::string text = FormatString(
      "ステージファイル %s の前回の保存が完了していなかったため、開くときに完了させました。\n最後に保存したステージを開きました。",
      path.c_str());
  if (!aside.empty()) text += FormatString("\n保存する前の破損したファイルは %s として残しました。", aside.c_str());
  AddNotice(opening, text);
  TakeRead(stage, read);
  return kPendingCompleted;
}

// What a save cut off before its new stage was whole left: nothing of the
// new stage beside an old one that reads whole; beside a damaged or missing
// stage, what it holds is kept like a damaged stage.
void ClearCutSave(const std::string& path, int read, cStageOpening* opening) {
  const std::string temp = path + ".tmp";
  if (read != LOAD_WHOLE) {
    cStage probe;
    if (Readable(probe.LoadFile(temp.c_str()))) {
      const std::string aside = DamagedFileName(path.c_str());
      if (!aside.empty() && MoveFileTo(temp.c_str(), aside.c_str())) {
        AddNotice(opening, FormatString("ステージファイル %s の前回の保存は完了していませんでした。\n"
                                        "途中まで書き込まれたステージは %s として残しました。",
                                        path.c_str(), aside.c_str()));
        return;
      }
    }
  }
  if (!RemoveLeftover(temp.c_str())) return;
  if (read == LOAD_WHOLE)
    AddNotice(opening, FormatString("ステージファイル %s の前回の保存は完了していませんでした。\n保存する前のステージを開きました。",
                                    path.c_str()));
}

// The stage's own file is damaged or gone and its backup reads whole: the
// backup takes its place, what the damaged file holds stays beside it under
// another name (unless it holds nothing). A backup that another stage of its
// name may own is copied, not moved. 1 when the backup is in place.
int RestoreFromBackup(const std::string& path, const std::string& backup, const std::vector<std::string>& others,
                      cStageOpening* opening) {
  std::string aside;
  const bool existed = FileExists(path.c_str()) != 0;
  if (existed) {
    if (FileBytes(path.c_str()) == 0) {
      if (!DeleteFileAt(path.c_str())) {
        WriteReportAndLog("%s : the empty file could not be deleted", path.c_str());
        return 0;
      }
    } else {
      aside = KeepDamagedFile(path.c_str());
      if (aside.empty()) {
        WriteReportAndLog("%s : could not be moved aside; the backup %s stays", path.c_str(), backup.c_str());
        return 0;
      }
    }
  }
  const int placed = others.empty() ? MoveFileTo(backup.c_str(), path.c_str()) : CopyFileSafely(backup.c_str(), path.c_str());
  if (!placed) {
    WriteReportAndLog("%s : the backup %s could not be put back", path.c_str(), backup.c_str());
    if (!aside.empty()) MoveFileTo(aside.c_str(), path.c_str());
    return 0;
  }
  std::string text;
  if (!existed) {
    text = FormatString(
        "ステージファイル %s が見つからなかったため、バックアップ %s から復旧しました！\n"
        "※ただし、前回の更新内容が保存されていない可能性があります…",
        path.c_str(), backup.c_str());
  } else {
    text = FormatString(
        "破損ファイル %s を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…", path.c_str());
    if (!aside.empty()) text += FormatString("\n破損したファイルは %s として残しました。", aside.c_str());
  }
  if (!others.empty())
    text += FormatString(
        "\n使ったバックアップ %s は、同じ名前のステージ %s%s のものかもしれないため、移動せずにコピーしました。", backup.c_str(),
        others[0].c_str(), others.size() > 1 ? " など" : "");
  AddNotice(opening, text);
  return 1;
}

// A stage that does not read whole (or is gone), and its backup in
// data\work\.
int RepairFromBackup(cStage& stage, const std::string& path, int read, cStageOpening* opening) {
  const std::string backup = StageBackupPath(path.c_str());
  if (!FileExists(backup.c_str())) return read;
  // Never taken for an empty or damaged file: nothing is known of it.
  if (const char* reason = UnreadableReason(backup.c_str())) {
    AddNotice(opening, FormatString("バックアップ %s を読み込めないため、使いませんでした。\n%s\nファイルは変更していません。",
                                    backup.c_str(), reason));
    return read;
  }
  const std::vector<std::string> others = OtherStagesNamedAs(path);
  opening->bBackupShared = !others.empty();
  cStage probe;
  const int backupRead = probe.LoadFile(backup.c_str());
  // A backup that reads whole replaces the damaged or missing stage; one
  // that is damaged too only replaces a stage that is not there at all.
  if ((backupRead == LOAD_WHOLE || (Readable(backupRead) && read == LOAD_MISSING)) &&
      RestoreFromBackup(path, backup, others, opening)) {
    TakeRead(stage, probe);
    return backupRead;
  }
  opening->bBackupDamaged = true;
  if (!Readable(backupRead)) return read;
  // Both damaged: the one that reads at all, and of two that read, the one
  // that holds more; the stage's own file when they hold as much.
  if (!Readable(read) || FileBytes(backup.c_str()) > FileBytes(path.c_str())) {
    opening->strFrom = backup;
    TakeRead(stage, probe);
    return LOAD_DAMAGED;
  }
  return read;
}

int ReadRepairing(cStage& stage, const std::string& path, cStageOpening* opening) {
  // A file that is there but cannot be read is neither empty nor damaged:
  // nothing is known of it, so nothing is done to it or for it.
  if (const char* reason = UnreadableReason(path.c_str())) {
    opening->strFailure =
        FormatString("ステージファイル %s を読み込めません。\n%s\nファイルは変更していません。", path.c_str(), reason);
    return STAGE_LOAD_REFUSED;
  }
  ClearCopyLeftovers(path);
  const ePendingSave pending = TakePendingSave(stage, path, opening);
  if (pending == kPendingCompleted) return LOAD_WHOLE;
  if (pending == kPendingRefused) return STAGE_LOAD_REFUSED;
  const int read = stage.LoadFile(path.c_str());
  if (pending == kPendingCut) ClearCutSave(path, read, opening);
  if (read == LOAD_WHOLE) return read;
  // Judged by reading it whole, not by its end: a power cut can damage the
  // inside of a file whose end is intact.
  return RepairFromBackup(stage, path, read, opening);
}
}  // namespace

int ReadStageRecovering(cStage& stage, const std::string& path, cStageOpening* opening) {
  cStageOpening none;
  if (!opening) opening = &none;
  *opening = cStageOpening();
  opening->strFrom = path;
  const int read = path.empty() ? stage.LoadFile(path.c_str()) : ReadRepairing(stage, path, opening);
  s_LastOpening = *opening;
  return read;
}

const cStageOpening& LastStageOpening() { return s_LastOpening; }

void ShowStageOpening(const cStageOpening& opening) {
  if (!opening.strNotice.empty()) MessageBoxSafe(opening.strNotice.c_str(), "ファイルの復旧", 0);
}

std::vector<std::string> RestoreStagesLeftInWork() {
  std::vector<std::string> restored;
  const std::string work = ProjectPaths[kPathWork].c_str();
  const std::string stages = kStageFolder;
  const std::string ending = std::string(".") + FileExtensions[kExtStage].c_str() + "_";
  for (const std::string& name : ListFolderFiles(work.c_str())) {
    // Only what an interrupted save left: a stage file's name, not a
    // temporary file or a damaged copy kept aside.
    if (name.find(ending) == std::string::npos || name.find("_damaged") != std::string::npos) continue;
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) continue;
    // A stage of that name in any folder of data\mapq\ may own the backup:
    // it is used only when that stage is opened, never made a stage of its own.
    if (!StagesNamed(name).empty()) continue;
    const std::string path = stages + name;
    const std::string backup = work + name;
    cStage probe;
    if (!Readable(probe.LoadFile(backup.c_str()))) continue;
    if (!MakeFolder(stages.c_str()) && !IsFolder(stages.c_str())) continue;
    if (!MoveFileTo(backup.c_str(), path.c_str())) {
      WriteReportAndLog("%s : could not be moved back to %s", backup.c_str(), path.c_str());
      continue;
    }
    restored.push_back(path);
  }
  return restored;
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
  if (SaveDataFileSafely(path, [&stage, write](FILE* fp) { return write(stage, fp); })) return 1;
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
  if (oldBase != newBase || !FileExists(oldPath.c_str())) return 0;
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
