#pragma once
// Records of the ten database tables and their sub-records.
#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/checked.h"
#include "foundation/record.h"

// A vector of sub-records inside a record body: u32 count, then the bodies.
// A damaged count never creates more elements than the file can hold.
template <class Vec>
void LoadVector(Vec& v, FILE* fp) {
  LoadRecordVector(fp, v);
}
template <class Vec>
void SaveVector(Vec& v, FILE* fp) {
  SaveRecordVector(fp, v);
}

// The same-as-file flag was stored from 151 (152 for the special bitmaps) but
// only means something from 153 on.
constexpr uint32_t kSameAsFileValidFrom = 153;

class cDbAnimeFrame : public cSerialRecord {
 public:
  int32_t m_Frame = 0;
  int32_t m_Time = 1;  // tenths of a second
  int32_t m_bCommand = 0;

  cDbAnimeFrame();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
};

class cDbAnime : public cSerialRecord {
 public:
  cString m_Name;
  cCheckedVector<cDbAnimeFrame> m_Frames;
  int16_t m_SampleNo = 0;
  int8_t m_SampleKind = 1;  // preview source: 0 block .. 4 special bitmap
  int16_t m_SampleStart = 0;

  cDbAnime();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
};

constexpr int kAnimeSetAnimes = 4;

class cDbAnimeSet : public cSerialRecord {
 public:
  cString m_Name;
  int32_t m_InvincibleShift = 4;
  int32_t m_BlockShift = 8;
  int32_t m_FlyShift = 0;
  cCheckedVector<cDbAnime> m_Anime;  // always four: stand, walk, fly, fly-move

  cDbAnimeSet();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
};

class cDbBmpCharaExc : public cSerialRecord {
 public:
  cString m_Name;
  int32_t m_bSameAsFile = 0;
  cString m_File;
  int32_t m_bGiant = 0;
  int32_t m_GiantSize = 2;  // n: the character is n x n cells

  cDbBmpCharaExc();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;
};

class cDbSwordPosition : public cSerialRecord {
 public:
  int32_t m_ShiftX = 0;
  int32_t m_ShiftY = 0;
  int32_t m_bFlipX = 1;
  int32_t m_bFlipY = 0;
  int32_t m_Direction = 0;  // SwordDirectionNames
  int32_t m_SrcX = 0;
  int32_t m_SrcY = 0;
  int32_t m_Width = 0;
  int32_t m_Height = 0;
  int32_t m_Time = 0;

  cDbSwordPosition();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
};

class cDbSwordType : public cSerialRecord {
 public:
  cString m_Name;
  int32_t m_bSameAsFile = 0;
  cString m_FileLeft;
  cString m_FileRight;
  cCheckedVector<cDbSwordPosition> m_Positions;

  cDbSwordType();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
};

extern const char* const SwordDirectionNames[5];

class cDbEffectFrame : public cSerialRecord {
 public:
  int32_t m_Frame = 0;
  int32_t m_Time = 1;

  cDbEffectFrame();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
};

class cDbEffect : public cSerialRecord {
 public:
  cString m_Name;
  int32_t m_bSameAsFile = 0;
  cString m_File;
  int32_t m_CellWidth = 32;
  int32_t m_CellHeight = 32;
  int32_t m_bAllowGiant = 0;
  cCheckedVector<cDbEffectFrame> m_Frames;

  cDbEffect();
  void RegisterFields(uint32_t version) override;
  void SetDefault();  // keeps the frames
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
};

// Character and screen effects: a kind and five parameters whose meaning the
// kind tables give.
class cDbKindEffect : public cSerialRecord {
 public:
  cString m_Name;
  int32_t m_Kind = 1;
  int32_t m_Param[5] = {};

  void RegisterFields(uint32_t version) override;
  void SetDefault();

 protected:
  cDbKindEffect() = default;
};

class cDbCharaEffect : public cDbKindEffect {
 public:
  cDbCharaEffect();
  void Load(FILE* fp) override;
};

class cDbScrEffect : public cDbKindEffect {
 public:
  cDbScrEffect();
  void Load(FILE* fp) override;
};

// A name and a file: pictures, sound effects and music.
class cDbFileRecord : public cSerialRecord {
 public:
  cString m_Name;
  int32_t m_bSameAsFile = 0;
  cString m_File;

  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;

 protected:
  cDbFileRecord() = default;
};

class cDbPicture : public cDbFileRecord {
 public:
  cDbPicture();
};

class cDbSound : public cDbFileRecord {
 public:
  cDbSound();
};

class cDbBgm : public cDbFileRecord {
 public:
  cDbBgm();
};

// Two records of one table alike in every stored value, their frames,
// animations and positions included.
template <class T>
bool SameDbRecord(const T& a, const T& b) {
  return cSerialRecord::IsEqual(a, b) != 0;
}
bool SameDbRecord(const cDbAnime& a, const cDbAnime& b);
bool SameDbRecord(const cDbAnimeSet& a, const cDbAnimeSet& b);
bool SameDbRecord(const cDbSwordType& a, const cDbSwordType& b);
bool SameDbRecord(const cDbEffect& a, const cDbEffect& b);

// Two tables, or two records' parts, alike row by row.
template <class T>
bool SameDbRecords(const cCheckedVector<T>& a, const cCheckedVector<T>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!SameDbRecord(a[i], b[i])) return false;
  return true;
}
