#pragma once
// The rules of the database window's pages apart from any window: which page
// edits which table, the texts of their list rows, the name taken from a file
// path, the ranges of an animation's sample graphic, the preview pattern of an
// animation, the kind rule of the character and screen effects, and the report of tables that could not be saved. The pages
// (db_page_win.h and the page files) bind controls and call these.
#include <cstdint>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/db_records.h"
#include "datamodel/effect_kinds.h"
#include "foundation/anim.h"
#include "foundation/checked.h"
#include "foundation/str.h"

// The ten tabs, in the fixed order of the tables.
enum eDbTab {
  DBTAB_ANIMESET = 0,
  DBTAB_ANIME,
  DBTAB_CHARAEXC,
  DBTAB_SWORDTYPE,
  DBTAB_EFFECT,
  DBTAB_CHARAEFFECT,
  DBTAB_SCREFFECT,
  DBTAB_PICTURE,
  DBTAB_SOUND,
  DBTAB_BGM,
  DBTAB_COUNT
};

// One page: its dialog, its table list, the entries at the top that it never
// shows (entry 0 where references with 0 mean "none"), and the size its
// table is brought to when the page is made.
struct DBPAGEINFO {
  uint16_t wDialog;
  uint16_t wList;
  int nFirstIndex;
  int nMinSize;
};
extern const DBPAGEINFO kDbPages[DBTAB_COUNT];

// Shown rows of every table list.
constexpr int kDbMinRows = 1;
constexpr int kDbMaxRows = 999;
// Frames of an animation or an effect, positions of a sword type.
constexpr int kDbMinFrames = 1;
constexpr int kDbMaxFrames = 99;

// Default records appended until the table holds `size` entries.
template <class T>
void EnsureTableSize(cCheckedVector<T>& table, int size) {
  while (static_cast<int>(table.size()) < size) table.emplace_back();
}

// Every animation set holds its four animations (stand, walk, fly, fly-move);
// a set read with another count gets default ones or loses the extra ones.
void NormaliseAnimeSets(cCheckedVector<cDbAnimeSet>& table);

// Row texts of the lists.
template <class T>
void DbNameRowText(cString& text, int, const T* record) {
  text = record->m_Name;
}
// "立ち ×3": an animation of a set and its number of frames.
void AnimeSetAnimeRowText(cString& text, int index, const cDbAnime* anime);
// "実行 7-15" with the execute flag, "7-15" without: frame and display time.
void AnimeFrameRowText(cString& text, int index, const cDbAnimeFrame* frame);
// "12-3": cell and display time.
void EffectFrameRowText(cString& text, int index, const cDbEffectFrame* frame);
// "上(4,-8) 横32 縦16 時間3".
void SwordPositionRowText(cString& text, int index, const cDbSwordPosition* position);

// The name that "ファイル名と同じ" gives: the file-name part of the path (a
// backslash that is the second byte of a double-byte character does not
// count) without its extension. 0, the name unchanged, for a path whose file
// name has no dot.
int NameFromFilePath(std::string* name, const std::string& path);

// What the sample controls allow for a kind; the kind 4 numbers follow the
// special bitmaps the table holds (entry 0 is none).
struct SAMPLERANGES {
  int bStartEnabled;
  int16_t nStartMin, nStartMax;
  int16_t nNumberMin, nNumberMax;
  int bPickerEnabled;
};
// `kind` is a graphic sheet kind (editor/main/graphic_source.h); a kind whose
// start frame is disabled allows it every value.
SAMPLERANGES SampleRanges(int kind, int charaExcTableSize);

// The preview of an animation: one step per frame of display time x 6 ticks
// (tenths of a second at 60 ticks a second), then a step back to the start.
void BuildPreviewSteps(const cDbAnime& anime, AnimPatternSteps* steps);
// Hands the preview of the animation to the sequencer that both animation
// pages share and starts it from its first step.
void BuildPreviewPattern(const cDbAnime& anime);
extern cAnimPattern g_PreviewAnimPattern;

// The kinds of character or screen effects: names, notes and the parameter
// table whose row k describes kind k.
struct EFFECTKINDTABLE {
  const cString* lpNames;
  const cString* lpNotes;
  const EffectParamDesc (*lpParams)[kEffectParams];
  int nKinds;
};
extern const EFFECTKINDTABLE kCharaEffectKindTable;
extern const EFFECTKINDTABLE kScrEffectKindTable;
// Parameter i (0..4) of a kind; a kind outside the table has no parameters.
const EffectParamDesc& EffectKindParam(const EFFECTKINDTABLE& table, int kind, int i);
const cString& EffectKindNote(const EFFECTKINDTABLE& table, int kind);
// The kind whose colour the swatch shows, and its parameter (0-based).
constexpr int kColourChangeKind = 13;
constexpr int kColourParam = 3;

// The kind for which a character or screen effect page last applied
// defaults. Showing a record makes its kind the remembered one, so a kind
// chosen for a record resets the parameters exactly when it is not the
// record's own kind.
class cEffectKindMemory {
 public:
  static constexpr uint8_t kNone = 255;
  // A record of the kind is shown.
  void Show(int kind) { m_nKind = static_cast<uint8_t>(kind); }
  // The author chose the kind: 1 when the parameters take its defaults.
  int Choose(int kind);
  int Get() const { return m_nKind; }

 private:
  uint8_t m_nKind = kNone;
};

// "×4" .. "×100": the giant size codes 2 to 10.
constexpr int kGiantSizeOffset = 2;

// The text that names every table file that could not be written, each
// followed by why, as the system settings' box says it; tables in a row
// that failed for the same reason (a full disk) share one line of it.
std::string DbSaveFailureText(const std::vector<cTableSaveFailure>& failed);
