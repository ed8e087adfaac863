/*
 * Keeps the player's progress: the versioned save body, the best score of each cleared stage, the
 * values held at a stage's start and the hero's stock carried between stages. Load checks the
 * body's shape, reads the fields and then the vectors, fills in what an older version lacks and
 * normalizes the result. SaveStageStart has to run before RestoreStageStart, and ApplyStock does
 * nothing until a stock is marked valid. WorldMap and g_SystemData supply the limits and switches,
 * so they must be filled before these methods use them.
 */
#include "game/shell/save_data.h"

#include <algorithm>
#include <cstring>

#include "datamodel/globals.h"
#include "datamodel/record_io.h"
#include "datamodel/system_data.h"
#include "foundation/path.h"
#include "foundation/record_check.h"
#include "foundation/text.h"
#include "game/stage/stage_links.h"

cSaveData g_Progress;
cSaveData g_PlayStart;
cSaveData g_PlayStartPrev;
cCheckedVector<cSaveSlot> g_SaveSlots(kSaveSlotCount);

// ------------------------------------------------------------ sub-records

cStockRecord::cStockRecord() { RegisterFields(kDataVersion); }

void cStockRecord::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_nStockHp);
  AddField(&m_nStockSp);
  AddField(&m_nStockTime);
  AddField(&m_nStockLives);
  AddField(&m_nStockBgm);
}

// The hero's record follows the stock fields directly; Save writes the two in the same order.
void cStockRecord::Load(FILE* fp) {
  cSerialRecord::Load(fp);
  m_Chara.Load(fp);
}

void cStockRecord::Save(FILE* fp) {
  cSerialRecord::Save(fp);
  m_Chara.Save(fp);
}

cClearRecord::cClearRecord() { RegisterFields(kDataVersion); }

// The best score is registered last for either layout: from version 759 on, the key and variation
// fields stand between it and the name.
void cClearRecord::RegisterFields(uint32_t v) {
  ClearFields();
  AddStringField(&m_strName);
  if (v >= 759) {
    AddStringField(&m_strKey);
    AddField(&m_bVariation);
    AddField(&m_nVariationVar);
    AddField(&m_nVariationValue);
  }
  AddField(&m_nBest);
}

void cClearRecord::Load(FILE* fp) {
  const uint32_t v = g_dwFileVersion;
  cSerialRecord::Load(fp);
  // Before variations a stage had one clear record, found by its name.
  if (v < 759) m_strKey = m_strName;
}

cChallengeWorld::cChallengeWorld() { RegisterFields(kDataVersion); }

void cChallengeWorld::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_bCleared);
  AddField(&m_nBest);
}

// ------------------------------------------------------------ the record

namespace {

// A vector of sub-records whose every element has the shape of its version;
// false at the first one that has not (the vector then ends there).
template <class T>
bool LoadWholeRecords(FILE* fp, cCheckedVector<T>& v) {
  const uint32_t n = ReadCount(fp);
  v.clear();
  // The count comes from the file, so the reservation goes through BoundedCount; the loop itself
  // ends early at the first record whose shape does not match.
  v.reserve(BoundedCount(fp, n, 8));
  for (uint32_t i = 0; i < n; ++i) {
    v.emplace_back();
    if (RecordShapeMatches(fp, v.back(), g_dwFileVersion) != 1) {
      // The element was added so that the check had a record to compare with. Removing it leaves
      // only records that were really loaded.
      v.pop_back();
      return false;
    }
    v.back().Load(fp);
  }
  return true;
}

// Flags of a damaged or hand-made file may be fewer than the groups.
int StockFlag(const cCheckedVector<int32_t>& flags, int k) {
  return k < static_cast<int>(flags.size()) ? flags[static_cast<size_t>(k)] : 0;
}

// Both storing and applying ask this, so a group switched off in the system data is neither
// written to the stock nor taken from it.
int StockTarget(int k) { return g_SystemData.m_StockItems.At(k) != 0; }

}  // namespace

cSaveData::cSaveData() { RegisterFields(kDataVersion); }

// Rebuilds the field list as the given version stored it, with later fields in the middle and not
// appended. Version 180, for example, has m_bStageBgmLoop and m_bAutoSave but not m_nTotalHp or
// m_nMapDir. A new field needs its own version condition here and, in Load, a value for files that
// lack it.
void cSaveData::RegisterFields(uint32_t v) {
  // 35 plain and 3 string fields are what the newest version registers; older ones register fewer.
  ReserveFields(35, 3);
  ClearFields();
  AddField(&m_bStockValid);
  AddField(&m_nMapX);
  AddField(&m_nMapY);
  AddField(&m_nPageSlot);
  AddField(&m_nGameClears);
  AddStringField(&m_strStage);
  if (v >= 724) AddStringField(&m_strStageKey);
  if (v >= 758) {
    AddField(&m_bVariation);
    AddField(&m_nVariationVar);
    AddField(&m_nVariationValue);
  }
  AddField(&m_nWorldNo);
  AddField(&m_nStageNo);
  AddField(&m_nLives);
  AddField(&m_nRestLives);
  AddField(&m_nStageScore);
  AddField(&m_nTotalScore);
  AddField(&m_nScoreSum);
  AddField(&m_nTotalTime);
  AddField(&m_nTotalClearTime);
  if (v >= 182) {
    AddField(&m_nTotalHp);
    AddField(&m_nTotalSp);
  }
  AddField(&m_bStageRun);
  AddField(&m_nStageBgm);
  if (v >= 166) AddField(&m_bStageBgmLoop);
  if (v >= 190) {
    if (v >= 194) AddField(&m_nMapDir);
    AddField(&m_bBackFromStage);
    if (v >= 191) {
      AddField(&m_nSavedMapX);
      AddField(&m_nSavedMapY);
    }
  }
  AddField(&m_nChallengeReached);
  AddField(&m_nLastSlot);
  if (v >= 169) AddField(&m_bAutoSave);
  AddStringField(&m_strLastName);
  AddField(&m_bShowRanking);
  AddField(&m_nRankingKind);
  if (v >= 678) {
    AddField(&m_bStartOverride);
    AddField(&m_nStartX);
    AddField(&m_nStartY);
  }
  if (v >= 679) AddField(&m_nStartDir);
}

void cSaveData::Load(FILE* fp) {
  const uint32_t v = g_dwFileVersion;
  m_bLoadedWhole = 0;
  // A body of another shape is no save of a version this program knows (or a
  // damaged one): reading it would take its bytes for the wrong members.
  if (RecordShapeMatches(fp, *this, v) != 1) {
    // Registers the fields anew before giving up. No member has been read from the body, and
    // m_bLoadedWhole stays 0 to tell the caller.
    RegisterFields(g_dwDataVersion);
    return;
  }
  cSerialRecord::Load(fp);
  ReadValue(fp, m_SaveTime);
  if (v >= 501) LoadValues(fp, m_vStockFlags);
  // The && stops at the first vector that breaks off: the stream then no longer stands at the
  // start of the next one, so the later vectors and value lists are not read either.
  bool whole = LoadWholeRecords(fp, m_vStock) && LoadWholeRecords(fp, m_vClears) &&
               LoadWholeRecords(fp, m_vChallengeWorlds);
  if (whole) {
    LoadValues(fp, m_vWorldCleared);
    LoadValues(fp, m_vCommonVar);
  }
  // Each line covers fields that RegisterFields left out for that version and that therefore were
  // not read from the file.
  if (v < kDataVersion) {
    if (v < 166) m_bStageBgmLoop = 1;
    if (v < 169) m_bAutoSave = 0;
    if (v < 182) m_nTotalHp = m_nTotalSp = 0;
    if (v < 190) m_bBackFromStage = 0;
    if (v < 191) m_nSavedMapX = m_nSavedMapY = 0;
    if (v < 194) m_nMapDir = 0;
    // These saves carry no flags, so each group counts as stored; m_bStockValid still decides
    // whether the stock is applied.
    if (v < 501) m_vStockFlags.assign(kStockGroupCount, 1);
    if (v < 754) {
      m_vCommonVar.resize(kCommonVarCount, 0);
      m_vStartCommonVar.assign(kCommonVarCount, 0);
    }
  }
  Normalize();
  // feof is set by a read past the end, not by reaching it, so a file that stops right after its
  // last value still counts as whole.
  m_bLoadedWhole = whole && !feof(fp) && !StreamFailed(fp) ? 1 : 0;
}

// Saving also changes the record in memory: Normalize may move the map position and resize the
// challenge worlds, and the page slot is set to 0.
void cSaveData::Save(FILE* fp) {
  Normalize();
  m_nPageSlot = 0;
  cSerialRecord::Save(fp);
  WriteValue(fp, m_SaveTime);
  SaveValues(fp, m_vStockFlags);
  SaveRecordVector(fp, m_vStock);
  SaveRecordVector(fp, m_vClears);
  SaveRecordVector(fp, m_vChallengeWorlds);
  SaveValues(fp, m_vWorldCleared);
  SaveValues(fp, m_vCommonVar);
}

void cSaveData::Normalize() {
  // A save from before the map was edited smaller still loads.
  if (m_nMapX < 0 || m_nMapX >= WorldMap.m_Width) m_nMapX = WorldMap.m_StartX;
  if (m_nMapY < 0 || m_nMapY >= WorldMap.m_Height) m_nMapY = WorldMap.m_StartY;
  const int worlds = std::max(0, g_SystemData.m_ChallengeWorlds);
  // Growing adds default worlds, shrinking drops the results of the worlds beyond the new count.
  m_vChallengeWorlds.resize(static_cast<size_t>(worlds));
  // With 3 worlds a reached value of 5 becomes 3; with none it becomes 0.
  m_nChallengeReached = std::min(m_nChallengeReached, worlds);
}

void cSaveData::ResetProgress() {
  Clear();
  m_pPage = nullptr;
  m_vStockFlags.assign(kStockGroupCount, 0);
  m_vStock.assign(1, cStockRecord());
  m_vWorldCleared.assign(kCommonVarCount, 0);
  m_vWorldCleared.At(0) = 1;  // world number 0 counts as cleared
  m_vCommonVar.assign(kCommonVarCount + 1, 0);
  m_vClears.clear();
  // Left empty here; Normalize brings it to the configured number of worlds at the next load or
  // save.
  m_vChallengeWorlds.clear();
  m_nChallengeReached = 1;
  m_nLastSlot = -1;
  m_strLastName = "aaa";
}

// ------------------------------------------------------------ stage names and clears

std::string StageNameOfPath(const char* path, int* run) {
  // "b-1.x" loses its extension, then the "-1", and comes back as "b." with *run set to 1. "b.x"
  // also gives "b.", but with *run at 0. The name ends in a dot in either case, which
  // AppendVariationSuffix allows for.
  std::string name = path ? path : "";
  if (run) *run = 0;
  RemoveExtension(name);
  // The first stage of a numbered run is "<base>-1": the run goes by <base>.
  for (size_t i = name.size(); i-- > 1;) {
    if (name[i - 1] == '-' && name[i] == '1') {
      name.resize(i - 1);
      if (run) *run = 1;
      break;
    }
  }
  name += '.';
  return name;
}

void AppendVariationSuffix(std::string& name, int variation, int variable, int value) {
  if (!variation) return;
  // The dot is taken off and put back so that it stays last: "b." with variable 7 and value 2
  // becomes "b_c007_2.".
  const bool dot = !name.empty() && name.back() == '.';
  if (dot) name.pop_back();
  std::string digits;
  FormatNumber(&digits, variable, 3, 1, 0);
  name += "_c" + digits + "_" + std::to_string(value);
  if (dot) name += '.';
}

void cSaveData::SetCurrentStage(const char* path, int variation, int variable, int value) {
  m_bVariation = variation;
  m_nVariationVar = variable;
  m_nVariationValue = value;
  int run = 0;
  // Without this test an empty path would give the name "." instead of no name.
  m_strStage = path && *path ? StageNameOfPath(path, &run) : std::string();
  m_bStageRun = run;
  // The key starts from the finished name, so without a variation the two are equal.
  m_strStageKey = m_strStage;
  AppendVariationSuffix(m_strStageKey, variation, variable, value);
}

// Keeps one record per key and changes m_nScoreSum by the improvement alone: a best of 300
// followed by 450 adds 150, and a later 400 changes nothing. The first clear of a key adds its
// full score. The plain name and the variation are stored as well because RecountScoreSum looks
// the stage up by them.
void cSaveData::RecordStageClear(const char* name, const char* key, int variation, int variable, int value,
                                 int score) {
  for (cClearRecord& r : m_vClears) {
    if (strcmp(r.m_strKey.c_str(), key) != 0) continue;
    if (r.m_nBest >= score) return;
    m_nScoreSum += score - r.m_nBest;
    r.m_nBest = score;
    return;
  }
  cClearRecord r;
  r.m_strName = name;
  r.m_strKey = key;
  r.m_bVariation = variation;
  r.m_nVariationVar = variable;
  r.m_nVariationValue = value;
  r.m_nBest = score;
  m_vClears.push_back(r);
  m_nScoreSum += score;
}

// A result of 0 means either no clear under this key or a clear whose best is 0.
int cSaveData::GetStageBest(const char* key) const {
  for (const cClearRecord& r : m_vClears)
    if (strcmp(r.m_strKey.c_str(), key) == 0) return r.m_nBest;
  return 0;
}

// Builds the sum anew from the clears whose stage WorldMap still has as an event. It can come out
// lower than the running sum of RecordStageClear, which does not ask the map.
void cSaveData::RecountScoreSum() {
  int32_t sum = 0;
  for (const cClearRecord& r : m_vClears)
    if (WorldMap.IsEventStage(r.m_strName.c_str(), r.m_bVariation, r.m_nVariationVar, r.m_nVariationValue))
      sum += r.m_nBest;
  m_nScoreSum = sum;
}

// ------------------------------------------------------------ stage start

void cSaveData::SaveStageStart() {
  m_vStartCommonVar = m_vCommonVar;
  m_nStartRestLives = m_nRestLives;
  m_nStartTotalScore = m_nTotalScore;
}

// The total score goes back in every case. A forced restore also brings back the variables and the
// lives; otherwise the lives stay as they are and a setting decides about the variables, the test
// play's own one taking precedence over that of the record kind. A record kind outside 0-2 keeps
// the initial 1 and restores them.
int cSaveData::RestoreStageStart(int force) {
  int restoreVars = 1;
  if (!force) {
    if (g_bTestPlay) {
      restoreVars = g_SystemData.m_TestResetVars;
    } else {
      switch (GetRecordKind()) {
        case 0: restoreVars = g_SystemData.m_StoryResetVars; break;
        case 1: restoreVars = g_SystemData.m_ChallengeResetVars; break;
        case 2: restoreVars = g_SystemData.m_FreeResetVars; break;
        default: break;
      }
    }
  }
  if (restoreVars) m_vCommonVar = m_vStartCommonVar;
  if (force) m_nRestLives = m_nStartRestLives;
  m_nTotalScore = m_nStartTotalScore;
  return m_nTotalScore;
}

// ------------------------------------------------------------ hero stock

namespace {

// The fields of the hero's record that stock group k keeps; false for the
// groups kept outside the record (HP, SP, time, lives, music).
bool CopyStockFields(int k, cEdChara& to, const cEdChara& from) {
  // Serves both directions: StoreStock copies from the hero into the stock, ApplyStock from the
  // stock into the hero, so one case keeps the two in step.
  switch (k) {
    case 0:
      to.m_GraphicSource = from.m_GraphicSource;
      to.m_GraphicNo = from.m_GraphicNo;
      to.m_GraphicShift = from.m_GraphicShift;
      return true;
    case 1: to.m_AnimeSet = from.m_AnimeSet; return true;
    case 2: to.m_Z = from.m_Z; return true;
    case 3: to.m_Transparent = from.m_Transparent; return true;
    case 4:
      to.m_InitEffect = from.m_InitEffect;
      to.m_InitEffectPlay = from.m_InitEffectPlay;
      to.m_InitEffectLoop = from.m_InitEffectLoop;
      return true;
    case 5: to.m_FixedDir = from.m_FixedDir; return true;
    case 6: to.m_Fly = from.m_Fly; return true;
    case 7: to.m_Invincible = from.m_Invincible; return true;
    case 8: to.m_Giant = from.m_Giant; return true;
    case 9: to.m_ScrollSync = from.m_ScrollSync; return true;
    case 10:
      to.m_Sight = from.m_Sight;
      to.m_SightRange = from.m_SightRange;
      return true;
    case 13: to.m_Hp = from.m_Hp; return true;
    case 14: to.m_Sp = from.m_Sp; return true;
    case 15: to.m_BodyHitRange = from.m_BodyHitRange; return true;
    case 16: to.m_BodyPower = from.m_BodyPower; return true;
    case 17: to.m_BodyImpact = from.m_BodyImpact; return true;
    case 18: to.m_Defence = from.m_Defence; return true;
    case 19: to.m_ImpactResist = from.m_ImpactResist; return true;
    case 20: to.m_Stopping = from.m_Stopping; return true;
    case 21: to.m_Flows = from.m_Flows; return true;
    default: return false;
  }
}

}  // namespace

// `hero` must be an index into m_vStock, which ResetProgress fills with a single record. Groups
// that are switched off keep the value and flag of an earlier call.
void cSaveData::StoreStock(int hero, const cEdChara& r, int hp, int sp, int effectId, int effectType,
                           int effectRepeat, int time, int lives, int bgm) {
  m_bStockValid = 1;
  cStockRecord& s = m_vStock.At(hero);
  // A loaded save may hold fewer flags than there are groups; the added ones start at 0, and the
  // loop below can then address each group.
  if (m_vStockFlags.size() < static_cast<size_t>(kStockGroupCount)) m_vStockFlags.resize(kStockGroupCount, 0);
  for (int k = 0; k < kStockGroupCount; ++k) {
    if (!StockTarget(k)) continue;
    switch (k) {
      case STOCK_CHARAEFFECT:
        // The effect running on the hero, not the one its record starts with.
        s.m_Chara.m_InitEffect = static_cast<int16_t>(effectId);
        s.m_Chara.m_InitEffectPlay = static_cast<int8_t>(effectType);
        s.m_Chara.m_InitEffectLoop = static_cast<int8_t>(effectRepeat);
        break;
      case STOCK_HP: s.m_nStockHp = hp; break;
      case STOCK_SP: s.m_nStockSp = sp; break;
      case STOCK_TIME: s.m_nStockTime = time; break;
      case STOCK_LIVES: s.m_nStockLives = lives; break;
      case STOCK_BGM: s.m_nStockBgm = bgm; break;
      default: CopyStockFields(k, s.m_Chara, r); break;
    }
    m_vStockFlags.At(k) = 1;
  }
}

void cSaveData::ApplyStock(int hero, cEdChara& r) {
  if (!m_bStockValid) return;
  const cStockRecord& s = m_vStock.At(hero);
  for (int k = 0; k < kStockGroupCount; ++k) {
    // HP and SP are left to ApplyStockHpSp, which writes them to the caller's running values and
    // not to the hero's record.
    if (k == STOCK_HP || k == STOCK_SP || !StockTarget(k) || StockFlag(m_vStockFlags, k) != 1) continue;
    switch (k) {
      // The time limit and the music go into g_Stage and the lives into this record, so applying a
      // stock changes more than `r`.
      case STOCK_TIME: g_Stage.m_TimeLimit = s.m_nStockTime; break;
      case STOCK_LIVES: m_nRestLives = s.m_nStockLives; break;
      case STOCK_BGM: g_Stage.m_Bgm = s.m_nStockBgm; break;
      default:
        CopyStockFields(k, r, s.m_Chara);
        // Graphic 0 would make the placed hero "no character".
        if (k == STOCK_GRAPHIC && r.m_GraphicNo == 0) r.m_GraphicNo = 1;
        break;
    }
  }
}

// hp and sp keep what the caller passed in unless their group is switched on and flagged, so they
// must hold the normal starting values beforehand.
void cSaveData::ApplyStockHpSp(int hero, int& hp, int& sp) {
  if (!m_bStockValid) return;
  const cStockRecord& s = m_vStock.At(hero);
  if (StockTarget(STOCK_HP) && StockFlag(m_vStockFlags, STOCK_HP) == 1) hp = s.m_nStockHp;
  if (StockTarget(STOCK_SP) && StockFlag(m_vStockFlags, STOCK_SP) == 1) sp = s.m_nStockSp;
}

// Only the flags are cleared. The stored values remain, but applying skips them until StoreStock
// sets the flag again.
void cSaveData::ResetStockAfterDeath() {
  const int n = std::min<int>(kStockGroupCount, static_cast<int>(m_vStockFlags.size()));
  for (int k = 0; k < n; ++k)
    if (g_SystemData.m_StockReset.At(k)) m_vStockFlags.At(k) = 0;
}

// ------------------------------------------------------------ game clear and rankings

void cSaveData::CountGameClear() {
  // Only the world flags and the map position start over; stage clears, score, variables and stock
  // are kept.
  ++m_nGameClears;
  m_vWorldCleared.Fill(0);
  m_nMapX = WorldMap.m_StartX;
  m_nMapY = WorldMap.m_StartY;
}

void cSaveData::SelectRankingKind(int recordKind, int steps) {
  const cRankSetting& rs = g_SystemData.m_Rankings.At(recordKind);
  // An item missing from a short list counts as switched off.
  auto enabled = [&rs](int kind) { return kind < static_cast<int>(rs.m_Items.size()) && rs.m_Items[kind] != 0; };
  bool any = false;
  for (int k = 0; k < kRankItems; ++k) any = any || enabled(k);
  // With no kind enabled, the loop in `step` would never end.
  if (!any) return;
  // A kind read from a file may lie outside 0-4.
  if (m_nRankingKind < 0 || m_nRankingKind >= kRankItems) m_nRankingKind = 0;
  auto step = [this, &enabled](int dir) {
    do {
      // Adding kRankItems keeps the left side of % from going negative: from kind 0 a step back
      // gives (0 - 1 + 5) % 5 = 4. Disabled kinds are passed over, so with 0 and 3 enabled one
      // step forward from 0 lands on 3.
      m_nRankingKind = (m_nRankingKind + dir + kRankItems) % kRankItems;
    } while (!enabled(m_nRankingKind));
  };
  if (steps > 0) {
    for (int i = 0; i < steps; ++i) step(1);
  } else if (steps < 0) {
    for (int i = 0; i < -steps; ++i) step(-1);
  } else if (!enabled(m_nRankingKind)) {
    // With steps at 0 the choice moves only when the current kind is switched off, and then to the
    // next enabled one.
    step(1);
  }
}
