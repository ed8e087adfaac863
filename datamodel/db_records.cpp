/*
 * Defines how the records of the shared resource tables are laid out, defaulted, loaded, saved and
 * compared. Constructors register the current layout and then set the defaults. RegisterFields
 * picks the fields a given file version holds, and records with child lists read or write those
 * right after their own fields. Some loads then correct values that older files lack or hold in a
 * form no longer valid. The comparison functions follow the same split between own fields and
 * child lists.
 */
#include "datamodel/db_records.h"

#include "datamodel/effect_kinds.h"

// ---- animation frames and animations

cDbAnimeFrame::cDbAnimeFrame() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cDbAnimeFrame::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_Frame);
  AddField(&m_Time);
  AddField(&m_bCommand);
}

void cDbAnimeFrame::SetDefault() {
  Clear();
  // A new frame starts with a time of 1 rather than 0; effect frames do the same.
  m_Time = 1;
}

cDbAnime::cDbAnime() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cDbAnime::RegisterFields(uint32_t version) {
  ClearFields();
  // The sample fields exist from version 55 on. Registering them for an older file would consume
  // bytes that belong to the name and the frames.
  if (version >= 55) {
    AddField(&m_SampleNo);
    AddField(&m_SampleKind);
    AddField(&m_SampleStart);
  }
  AddStringField(&m_Name);
}

void cDbAnime::SetDefault() {
  Clear();
  // Cleared before the one frame is added, so that a repeated call still leaves exactly one
  // default frame.
  m_Frames.clear();
  m_Frames.emplace_back();
  m_SampleKind = 1;
}

void cDbAnime::Load(FILE* fp) {
  cSerialRecord::Load(fp);
  LoadVector(m_Frames, fp);
}

void cDbAnime::Save(FILE* fp) {
  // The frames must follow the record's own fields, the order in which Load reads them.
  cSerialRecord::Save(fp);
  SaveVector(m_Frames, fp);
}

// ---- animation sets

namespace {
const char* const kAnimeSetNames[kAnimeSetAnimes] = {"立ち", "立ち移動", "飛行", "飛行移動"};
}

cDbAnimeSet::cDbAnimeSet() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cDbAnimeSet::RegisterFields(uint32_t version) {
  ClearFields();
  AddField(&m_InvincibleShift);
  AddField(&m_BlockShift);
  if (version >= 119) AddField(&m_FlyShift);
  AddStringField(&m_Name);
}

void cDbAnimeSet::SetDefault() {
  Clear();
  m_InvincibleShift = 4;
  m_BlockShift = 8;
  m_FlyShift = 0;
  m_Anime.resize(kAnimeSetAnimes);
  // The position in m_Anime gives an animation its role: 0 and 1 are standing, 2 and 3 flying.
  for (int i = 0; i < kAnimeSetAnimes; ++i) m_Anime.At(i).m_Name = kAnimeSetNames[i];
}

void cDbAnimeSet::Load(FILE* fp) {
  // Taken before the base load, so that the checks below use the version in force when this record
  // began.
  const uint32_t version = g_dwFileVersion;
  cSerialRecord::Load(fp);
  LoadVector(m_Anime, fp);
  if (version < 119) m_Anime.resize(kAnimeSetAnimes);
  // The flying animations got their names with 128.
  if (version < 128) {
    // Ensures that entries 2 and 3 exist before At reaches them, whatever count the file gave.
    // Their names are replaced even if the file had some, while 0 and 1 keep theirs. From 128 on,
    // both count and names stay as read.
    m_Anime.resize(kAnimeSetAnimes);
    m_Anime.At(2).m_Name = kAnimeSetNames[2];
    m_Anime.At(3).m_Name = kAnimeSetNames[3];
  }
}

void cDbAnimeSet::Save(FILE* fp) {
  cSerialRecord::Save(fp);
  SaveVector(m_Anime, fp);
}

// ---- special character bitmaps

cDbBmpCharaExc::cDbBmpCharaExc() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cDbBmpCharaExc::RegisterFields(uint32_t version) {
  ClearFields();
  // The flag and the giant fields arrived separately: a file of version 160 has the first but not
  // the other two.
  if (version >= 152) AddField(&m_bSameAsFile);
  if (version >= 172) {
    AddField(&m_bGiant);
    AddField(&m_GiantSize);
  }
  AddStringField(&m_Name);
  AddStringField(&m_File);
}

void cDbBmpCharaExc::SetDefault() {
  Clear();
  m_bGiant = 0;
  m_GiantSize = 2;
}

void cDbBmpCharaExc::Load(FILE* fp) {
  const uint32_t version = g_dwFileVersion;
  cSerialRecord::Load(fp);
  // The stored flag is still read, to keep the following fields in place, but its value counts
  // only from kSameAsFileValidFrom on. The reset must come after the base load, which would
  // otherwise put the old value back. The sword, effect and file records follow the same rule.
  if (version < kSameAsFileValidFrom) m_bSameAsFile = 0;
}

// ---- swords

const char* const SwordDirectionNames[5] = {"前", "後", "上", "下", ""};

cDbSwordPosition::cDbSwordPosition() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cDbSwordPosition::RegisterFields(uint32_t version) {
  ClearFields();
  AddField(&m_ShiftX);
  AddField(&m_ShiftY);
  // The flip flags lie between the shifts and the direction, so they cannot be moved to the end
  // without breaking the layout of files from 138 on.
  if (version >= 138) {
    AddField(&m_bFlipX);
    AddField(&m_bFlipY);
  }
  AddField(&m_Direction);
  AddField(&m_SrcX);
  AddField(&m_SrcY);
  AddField(&m_Width);
  AddField(&m_Height);
  AddField(&m_Time);
}

void cDbSwordPosition::SetDefault() {
  Clear();
  m_bFlipX = 1;
}

cDbSwordType::cDbSwordType() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cDbSwordType::RegisterFields(uint32_t version) {
  ClearFields();
  if (version >= 151) AddField(&m_bSameAsFile);
  AddStringField(&m_Name);
  AddStringField(&m_FileLeft);
  AddStringField(&m_FileRight);
}

void cDbSwordType::SetDefault() {
  Clear();
  m_Positions.clear();
  m_Positions.emplace_back();
  // The defaults of a sword position set no time of 1, so the first one gets it here; code that
  // adds further positions has to set their time itself.
  m_Positions.At(0).m_Time = 1;
}

void cDbSwordType::Load(FILE* fp) {
  const uint32_t version = g_dwFileVersion;
  cSerialRecord::Load(fp);
  LoadVector(m_Positions, fp);
  if (version < kSameAsFileValidFrom) m_bSameAsFile = 0;
}

void cDbSwordType::Save(FILE* fp) {
  cSerialRecord::Save(fp);
  SaveVector(m_Positions, fp);
}

// ---- effects

cDbEffectFrame::cDbEffectFrame() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cDbEffectFrame::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_Frame);
  AddField(&m_Time);
}

void cDbEffectFrame::SetDefault() {
  Clear();
  m_Time = 1;
}

cDbEffect::cDbEffect() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cDbEffect::RegisterFields(uint32_t version) {
  ClearFields();
  if (version >= 151) AddField(&m_bSameAsFile);
  AddField(&m_CellWidth);
  AddField(&m_CellHeight);
  AddField(&m_bAllowGiant);
  AddStringField(&m_Name);
  AddStringField(&m_File);
}

// No frame is added here, unlike in cDbAnime and cDbSwordType, so readers of m_Frames must allow
// for an empty list.
void cDbEffect::SetDefault() {
  Clear();
  m_CellWidth = 32;
  m_CellHeight = 32;
  m_bAllowGiant = 0;
}

void cDbEffect::Load(FILE* fp) {
  const uint32_t version = g_dwFileVersion;
  cSerialRecord::Load(fp);
  LoadVector(m_Frames, fp);
  if (version < kSameAsFileValidFrom) m_bSameAsFile = 0;
}

void cDbEffect::Save(FILE* fp) {
  cSerialRecord::Save(fp);
  SaveVector(m_Frames, fp);
}

// ---- character and screen effects

void cDbKindEffect::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_Kind);
  // The whole parameter array is registered whatever the kind, so the layout does not depend on
  // m_Kind.
  AddArrayField(m_Param);
  AddStringField(&m_Name);
}

void cDbKindEffect::SetDefault() {
  Clear();
  // New entries start as kind 1, since 0 means no effect; cDatabase::FixNoneEntries sets entry 0
  // of both effect tables back to 0.
  m_Kind = 1;
}

cDbCharaEffect::cDbCharaEffect() {
  RegisterFields(kDataVersion);
  SetDefault();
}

// Files up to 510 had no roughness for waves and circles: they get the
// starting value of that parameter.
void cDbCharaEffect::Load(FILE* fp) {
  const uint32_t version = g_dwFileVersion;
  cSerialRecord::Load(fp);
  if (version > 510) return;
  // The slot depends on the kind: 4 and 5 use parameter 4, kind 10 uses parameter 3. Whatever the
  // old file held there is overwritten, while other kinds keep their parameters as read.
  if (m_Kind == 4 || m_Kind == 5) m_Param[4] = CharaEffectParamTable[m_Kind][4].def;
  if (m_Kind == 10) m_Param[3] = CharaEffectParamTable[10][3].def;
}

cDbScrEffect::cDbScrEffect() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cDbScrEffect::Load(FILE* fp) {
  const uint32_t version = g_dwFileVersion;
  cSerialRecord::Load(fp);
  if (version > 510) return;
  // Screen effects number their kinds differently: parameter 4 belongs to kinds 6 and 7 here, not
  // 4 and 5, so the two loads must not be merged without a mapping.
  if (m_Kind == 6 || m_Kind == 7) m_Param[4] = ScrEffectParamTable[m_Kind][4].def;
  if (m_Kind == 10) m_Param[3] = ScrEffectParamTable[10][3].def;
}

// ---- pictures, sounds, music

void cDbFileRecord::RegisterFields(uint32_t version) {
  ClearFields();
  // A file before 151 starts directly with the strings, so the flag must not be registered for it.
  if (version >= 151) AddField(&m_bSameAsFile);
  AddStringField(&m_Name);
  AddStringField(&m_File);
}

void cDbFileRecord::SetDefault() { Clear(); }

void cDbFileRecord::Load(FILE* fp) {
  const uint32_t version = g_dwFileVersion;
  cSerialRecord::Load(fp);
  if (version < kSameAsFileValidFrom) m_bSameAsFile = 0;
}

cDbPicture::cDbPicture() {
  RegisterFields(kDataVersion);
  SetDefault();
}

cDbSound::cDbSound() {
  RegisterFields(kDataVersion);
  SetDefault();
}

cDbBgm::cDbBgm() {
  RegisterFields(kDataVersion);
  SetDefault();
}

// IsEqual works on the base record and cannot see the frames, so they are compared separately. A
// child list added to a record must be added to its comparison too, or differing records would
// pass as the same.
bool SameDbRecord(const cDbAnime& a, const cDbAnime& b) {
  return cSerialRecord::IsEqual(a, b) && SameDbRecords(a.m_Frames, b.m_Frames);
}

bool SameDbRecord(const cDbAnimeSet& a, const cDbAnimeSet& b) {
  return cSerialRecord::IsEqual(a, b) && SameDbRecords(a.m_Anime, b.m_Anime);
}

bool SameDbRecord(const cDbSwordType& a, const cDbSwordType& b) {
  return cSerialRecord::IsEqual(a, b) && SameDbRecords(a.m_Positions, b.m_Positions);
}

bool SameDbRecord(const cDbEffect& a, const cDbEffect& b) {
  return cSerialRecord::IsEqual(a, b) && SameDbRecords(a.m_Frames, b.m_Frames);
}
