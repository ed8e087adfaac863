/*
 * Holds the world map in memory, keeps its grid and events consistent, and reads and writes it as
 * nested records. A map owns chip kinds, a grid of cells, placed events and event templates; an
 * event owns pages. Width and height decide the grid's layout: SetSize and Normalize both leave it
 * to RebuildCells, and CellIndex is valid only while pitch, shift and cell count agree. Normalize
 * runs at the end of Load and at the start of Save, so a file's layout is repaired on the way in
 * and events outside the map are dropped both ways.
 */
#include "datamodel/world_map.h"

#include <algorithm>
#include <string>

#include "datamodel/grid_math.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"


const char* const WorldEventTypeNames[] = {"ワールド", "道", "壁", ""};
const char* const GameClearNames[] = {"しない", "2周目へ突入", "タイトルへ戻る", ""};

// ---------------------------------------------------------------- cWorldChip

cWorldChip::cWorldChip() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cWorldChip::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_ChipValue);
  AddField(&m_Impassable);
  AddField(&m_ChipImage);
  AddStringField(&m_ChipText);
  AddStringField(&m_ChipName);
}

void cWorldChip::SetDefault() { Clear(); }

// ---------------------------------------------------------- cWorldEventEntry

cWorldEventEntry::cWorldEventEntry() {
  RegisterFields(kDataVersion);
  SetDefault();
}

// The version decides how many numbers a page has: 10 up to 208, 11 from 209 and 14 from 758. New
// fields belong behind a version test of their own, or older files no longer match the list.
void cWorldEventEntry::RegisterFields(uint32_t version) {
  ClearFields();
  AddField(&m_EntryType);
  AddField(&m_EntryGraphic);
  AddField(&m_WorldNo);
  AddField(&m_PassWithoutClear);
  AddField(&m_ReplayAfterClear);
  AddField(&m_GameClear);
  AddField(&m_CondWorld);
  AddField(&m_CondVar);
  AddField(&m_CondValue);
  AddField(&m_CondCompare);
  if (version >= 209) AddField(&m_CondScore);
  if (version >= 758) {
    AddField(&m_Variation);
    AddField(&m_VariationVar);
    AddField(&m_VariationValue);
  }
  AddStringField(&m_WorldName);
  AddStringField(&m_StartStage);
}

void cWorldEventEntry::SetDefault() {
  Clear();
  // Set after Clear() so that the 1 stays; pages from files before 758 keep this value.
  m_VariationVar = 1;
}

void cWorldEventEntry::Load(FILE* fp) {
  const uint32_t version = g_dwFileVersion;
  cSerialRecord::Load(fp);
  // Files up to 208 carry no score, so it is set to 0 here.
  if (version <= 208) m_CondScore = 0;
}

// --------------------------------------------------------------- cWorldEvent

cWorldEvent::cWorldEvent() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cWorldEvent::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_EvX);
  AddField(&m_EvY);
  AddStringField(&m_EvName);
}

// Leaves exactly one default page, so code may use page 0 of a new event without a check.
void cWorldEvent::SetDefault() {
  Clear();
  m_Pages.clear();
  m_Pages.emplace_back();
}

// The pages follow the event's own fields; Save writes them in the same order, and the two must
// change together.
void cWorldEvent::Load(FILE* fp) {
  cSerialRecord::Load(fp);
  LoadRecordVector(fp, m_Pages);
}

void cWorldEvent::Save(FILE* fp) {
  cSerialRecord::Save(fp);
  SaveRecordVector(fp, m_Pages);
}

// ----------------------------------------------------------------- cWorldMap

cWorldMap::cWorldMap() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cWorldMap::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_Width);
  AddField(&m_Height);
  AddField(&m_Pitch);
  AddField(&m_PitchShift);
  AddField(&m_StartX);
  AddField(&m_StartY);
  AddField(&m_BgColor);
  AddField(&m_UseBgImage);
  AddStringField(&m_MapName);
  AddStringField(&m_BgImage);
}

void cWorldMap::SetDefault() {
  Clear();
  m_MapName = "ワールド";
  m_StartX = 9;
  m_StartY = 7;
  m_BgColor = 16;
  m_UseBgImage = 0;
  m_Chips.assign(10, cWorldChip());
  for (int i = 0; i < 10; ++i) {
    cWorldChip& chip = m_Chips.At(i);
    chip.m_ChipImage = i;
    chip.m_Impassable = i < 5 ? 1 : 0;
    chip.m_ChipName = i < 5 ? "通行不可" : "通行可";
  }
  // Emptied before SetSize, so no old cells are carried into the default map and its debug message
  // stays away.
  m_Cells.clear();
  SetSize(20, 15);
  m_Events.clear();
  m_Templates.assign(1, cWorldEvent());
  m_Templates.At(0).m_EvName = "デフォルト";
}

// The cells of the old layout go to the same columns and rows of a fresh grid
// for the current width and height; the map grows or is cut at the right and
// bottom, and new cells hold chip 0.
void cWorldMap::RebuildCells(int32_t oldWidth, int32_t oldHeight, int32_t oldPitch) {
  cCheckedVector<int32_t> old;
  // The swap moves the old grid out without copying it and leaves m_Cells free for the new layout.
  old.swap(m_Cells);
  m_PitchShift = GridShiftFor(m_Width);
  m_Pitch = int32_t{1} << m_PitchShift;
  m_Cells.assign(static_cast<size_t>(m_Pitch) * static_cast<size_t>(m_Height), 0);
  if (old.empty() || oldPitch <= 0) return;
  const int32_t rows = std::min(oldHeight, m_Height);
  // Columns are also limited by the old pitch, since a column beyond it would already belong to
  // the next row.
  const int32_t cols = std::min(std::min(oldWidth, m_Width), oldPitch);
  for (int32_t y = 0; y < rows; ++y) {
    for (int32_t x = 0; x < cols; ++x) {
      const size_t from = static_cast<size_t>(y) * static_cast<size_t>(oldPitch) + static_cast<size_t>(x);
      // A short grid ends the copy for good: the source index only grows from here on, and the
      // cells not reached keep chip 0.
      if (from >= old.size()) return;
      m_Cells[static_cast<size_t>(CellIndex(x, y))] = old[from];
    }
  }
}

int cWorldMap::SetSize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0 || width > kWorldMapMaxSize || height > kWorldMapMaxSize) {
    DebugErrorBoxF("SetSize()で 0 を指定しました！");
    return 0;
  }
  if (!m_Cells.empty())
    DebugErrorBoxF("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", m_Width, m_Pitch,
                   m_PitchShift);
  // RebuildCells needs the old layout to find the cells, so it is kept before width and height are
  // overwritten.
  const int32_t oldWidth = m_Width, oldHeight = m_Height, oldPitch = m_Pitch;
  m_Width = width;
  m_Height = height;
  RebuildCells(oldWidth, oldHeight, oldPitch);
  // Events outside the new size stay until the map is saved or loaded, so that
  // shrinking and growing again before a save loses none. The start is one
  // cell the editor always draws and the game starts on: it stays inside.
  m_StartX = std::clamp(m_StartX, 0, m_Width - 1);
  m_StartY = std::clamp(m_StartY, 0, m_Height - 1);
  return 1;
}

void cWorldMap::Normalize() {
  // A file with an impossible size gets the default one; the stored pitch and
  // cell count are never trusted, they follow from the width and height.
  if (m_Width <= 0 || m_Height <= 0 || m_Width > kWorldMapMaxSize || m_Height > kWorldMapMaxSize) {
    m_Width = 20;
    m_Height = 15;
    m_Cells.clear();
  }
  // The expected count includes the padding of each row: 20 by 15 wants 32 * 15 = 480 cells.
  const size_t wanted = static_cast<size_t>(GridPitchFor(m_Width)) * static_cast<size_t>(m_Height);
  if (m_Pitch != GridPitchFor(m_Width) || m_PitchShift != GridShiftFor(m_Width) || m_Cells.size() != wanted) {
    // The old layout is read with the stored pitch when it can describe it.
    const bool pitchUsable = m_Pitch >= m_Width && m_Pitch <= kWorldMapMaxSize * 2;
    // When the stored pitch is unusable, the cells are read as rows packed to the width: with
    // width 40 and pitch 32, cell 40 becomes the start of row 1. Only the layout changes here, so
    // width and height serve as old and new size.
    RebuildCells(m_Width, m_Height, pitchUsable ? m_Pitch : m_Width);
  }
  // Must come after the size repair, as std::clamp needs an upper bound that is not below 0.
  m_StartX = std::clamp(m_StartX, 0, m_Width - 1);
  m_StartY = std::clamp(m_StartY, 0, m_Height - 1);
  m_Events.erase(std::remove_if(m_Events.begin(), m_Events.end(),
                                [&](const cWorldEvent& e) {
                                  return e.m_EvX < 0 || e.m_EvY < 0 || e.m_EvX >= m_Width ||
                                         e.m_EvY >= m_Height;
                                }),
                 m_Events.end());
}

void cWorldMap::Load(FILE* fp) {
  cSerialRecord::Load(fp);
  LoadRecordVector(fp, m_Chips);
  const uint32_t n = ReadCount(fp);
  // A damaged count never makes the grid larger than the file could fill.
  const uint64_t most = BoundingBytesLeft(fp) / 4;
  // With 160 bytes left at most 40 cells can follow; a larger count is noted as a fault and the
  // grid is cut to 40.
  if (n > most) NoteLoadFault();
  m_Cells.assign(static_cast<size_t>(n < most ? n : most), 0);
  for (int32_t& c : m_Cells)
    if (!ReadValue(fp, c)) break;
  LoadRecordVector(fp, m_Events);
  LoadRecordVector(fp, m_Templates);
  Normalize();
}

void cWorldMap::Save(FILE* fp) {
  // Saving therefore changes the map itself: events outside the current size are gone from memory
  // afterwards, too. It has to run first, so that the pitch and cell count written below fit the
  // width and height.
  Normalize();
  cSerialRecord::Save(fp);
  SaveRecordVector(fp, m_Chips);
  WriteValue(fp, static_cast<uint32_t>(m_Cells.size()));
  if (!m_Cells.empty()) WriteBytes(fp, m_Cells.data(), m_Cells.size() * sizeof(int32_t));
  SaveRecordVector(fp, m_Events);
  SaveRecordVector(fp, m_Templates);
}

void cWorldMap::ClearChips() { std::fill(m_Cells.begin(), m_Cells.end(), 0); }

// The pointer leads into m_Events and is no longer valid once events are placed or removed.
cWorldEvent* cWorldMap::FindEvent(int32_t x, int32_t y) {
  for (cWorldEvent& e : m_Events)
    if (e.m_EvX == x && e.m_EvY == y) return &e;
  return nullptr;
}

namespace {

// The stage name a start stage file gives: the file without its extension,
// cut at the "-1" of a numbered run, ending in ".".
std::string StageNameOf(const std::string& startStage) {
  std::string s = startStage;
  RemoveExtension(s);
  // Searches from the end, so the last "-1" counts: "a-1" and "a-12" both give "a.", while "a-2"
  // stays "a-2.".
  for (size_t i = s.size(); i-- > 0;) {
    if (s[i] == '-' && i + 1 < s.size() && s[i + 1] == '1') return s.substr(0, i) + ".";
  }
  return s + ".";
}

}  // namespace

int cWorldMap::IsEventStage(const char* key, int32_t variation, int32_t variable, int32_t value) const {
  const std::string k = key ? key : "";
  for (const cWorldEvent& e : m_Events) {
    for (const cWorldEventEntry& p : e.m_Pages) {
      if (p.m_EntryType != 0) continue;
      if (StageNameOf(p.m_StartStage) != k) continue;
      // Without a variation only pages that have none match; with one, the page's variable and
      // value must both agree.
      if (!variation) {
        if (!p.m_Variation) return 1;
        continue;
      }
      if (p.m_Variation && p.m_VariationVar == variable && p.m_VariationValue == value) return 1;
    }
  }
  return 0;
}

void cWorldMap::PlaceEvent(const cWorldEvent& e, int32_t x, int32_t y) {
  // Copied before the removal, because `e` may be an event of this map that RemoveEventsAt
  // destroys or moves.
  cWorldEvent copy(e);
  RemoveEventsAt(x, y);
  copy.m_EvX = x;
  copy.m_EvY = y;
  m_Events.push_back(std::move(copy));
}

int cWorldMap::RemoveEventsAt(int32_t x, int32_t y) {
  const size_t before = m_Events.size();
  m_Events.erase(std::remove_if(m_Events.begin(), m_Events.end(),
                                [&](const cWorldEvent& e) { return e.m_EvX == x && e.m_EvY == y; }),
                 m_Events.end());
  return m_Events.size() != before ? 1 : 0;
}

int cWorldMap::RemoveEvent(const cWorldEvent* e) {
  for (auto it = m_Events.begin(); it != m_Events.end(); ++it) {
    // Compared by address, so an equal copy removes nothing. The erase ends the loop at once, as
    // it invalidates the iterator.
    if (&*it != e) continue;
    m_Events.erase(it);
    return 1;
  }
  return 0;
}

int32_t cWorldMap::LowestFreeWorldNumber(const cWorldEvent* e) const {
  // Indexed by number, 1 to 999; entry 0 stays unused.
  std::vector<char> taken(1000, 0);
  for (const cWorldEvent& ev : m_Events) {
    // Skipped by address; a null `e` skips no event.
    if (&ev == e) continue;
    for (const cWorldEventEntry& p : ev.m_Pages)
      if (p.m_EntryType == 0 && p.m_WorldNo >= 1 && p.m_WorldNo <= 999) taken[static_cast<size_t>(p.m_WorldNo)] = 1;
  }
  for (int32_t n = 1; n <= 999; ++n)
    if (!taken[static_cast<size_t>(n)]) return n;
  // With all 999 numbers taken the result is 0, which means no number.
  return 0;
}

void cWorldMap::AssignWorldNumbers(cWorldEvent* e) { AssignWorldNumbers(e, e); }

void cWorldMap::AssignWorldNumbers(cWorldEvent* e, const cWorldEvent* excluded) {
  if (!e) return;
  // Found once before any page is written, so all world pages of the event share the same number.
  const int32_t n = LowestFreeWorldNumber(excluded);
  for (cWorldEventEntry& p : e->m_Pages)
    if (p.m_EntryType == 0) p.m_WorldNo = n;
}
