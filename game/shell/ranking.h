#pragma once
// Rankings: per stage and kind of play (story, challenge, free) the best 20
// results of each of five ranking kinds with a registration name of up to
// three characters, kept in one file per stage (user_data\<kind>\<stage>.rkg).
#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/checked.h"
#include "foundation/record.h"
#include "foundation/str.h"
#include "media/draw_base.h"

enum eRankingKind {
  RANK_SCORE = 0,
  RANK_TIME_LEFT = 1,
  RANK_CLEAR_TIME = 2,  // 1/100 s, lower first
  RANK_HP_LEFT = 3,
  RANK_SP_LEFT = 4,
  kRankingKinds = 5,
};
constexpr int kRankingRows = 20;

class cRankingEntry : public cSerialRecord {
 public:
  int32_t m_bUsed = 0;
  cString m_strName;
  int32_t m_nValue = 0;

  cRankingEntry();
  cRankingEntry(const char* name, int32_t value);
  void RegisterFields(uint32_t version) override;
};

class cRankingTable : public cSerialRecord {
 public:
  int32_t m_bHigherFirst = 0;
  cCheckedVector<cRankingEntry> m_Entries;

  // 20 empty rows, lower values first.
  cRankingTable();
  void RegisterFields(uint32_t version) override;
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;

  // Row the value would take (an equal value stays behind the older one); -1
  // when it places nowhere.
  int FindRank(int32_t value) const;
  // Puts the result at its row; the table keeps its length, so the last row
  // falls out and a result that places nowhere is dropped.
  void Insert(const char* name, int32_t value);
};

class cRanking : public cSerialRecord {
 public:
  cCheckedVector<cRankingTable> m_Tables;
  // The file that the last LoadRanking found there but could not read (not
  // stored); empty when it was read or missing. Such a ranking is shown
  // empty, takes no entry and is never saved over its file.
  cString m_strUnread;

  cRanking();
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
  // Five empty tables; the clear time ranks the lower value first.
  void Reset();
};

extern cRanking g_Ranking;

// "mm:ss.hh" of a time in 1/100 s (minutes with at least two digits).
std::string FormatRankTime(int32_t t);

// The ranking file of a stage: the record kind's folder, the file name part
// of the stage name (ending in "."), for story stages with a variation the
// suffix "_c<var>_<value>" before that dot, and "rkg". 0 for a record kind
// without rankings (replays).
int MakeRankingPath(std::string& out, int recordKind, const char* stageName, int variation, int variable,
                    int value);
// 1 when the stage's file was read; otherwise the ranking is reset and 0. A
// file that is there but could not be read leaves its path in m_strUnread
// (and the report says so): what the ranking holds then is not the stage's.
int LoadRanking(cRanking& ranking, int recordKind, const char* stageName, int variation, int variable,
                int value);
// 1 when the file was written (a failure is reported); 0 for replays, and
// for a ranking whose file could not be read, which is never written.
int SaveRanking(cRanking& ranking, int recordKind, const char* stageName, int variation, int variable,
                int value);
// 0 when the ranking's file could not be read: a clear is not entered in it,
// and the player is told so, once for each call (one clear).
int RankingTakesEntries(const cRanking& ranking);

// One kind's table at (x, y), 270 x 350 with its heading; `row` is marked
// with the rank picture (-1 none).
void DrawRanking(cRanking& ranking, DDSURFACEDATA* lpSD, int x, int y, int kind, int row);
// The result window of a cleared stage: one row per ranking kind the stage
// records and the play ranks; ranks[k] is the rank won in kind k or -1.
void DrawStageResult(DDSURFACEDATA* lpSD, int x, int y, const int* ranks);
