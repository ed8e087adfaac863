/*
 * Paints the table of one ranking kind and the result window of a cleared stage. Both take their
 * labels from consecutive terms, one per kind, and show the clear time through FormatRankTime and
 * other kinds as plain numbers. The result window is built in two passes: the first collects the
 * listed kinds and measures the widest label and value, the second draws into a window of that
 * size.
 */
#include <algorithm>
#include <string>

#include "datamodel/system_data.h"
#include "foundation/text.h"
#include "game/shell/menu_cmd.h"
#include "game/shell/progress_access.h"
#include "game/shell/ranking.h"
#include "game/shell/scene.h"
#include "game/shell/shell_requests.h"
#include "media/font_base.h"

namespace {

constexpr int kFirstKindTerm = 5;  // terms 5-9 name the ranking kinds
constexpr int kSwitchHintTerm = 25;

// The letters of names are names, not symbols: the font's symbol switch is
// off while they are drawn.
class cPlainLetters {
 public:
  // The old switch is read in the initializer list, before the body turns it off, and the
  // destructor puts it back at the end of the scope.
  explicit cPlainLetters(cFont& font) : m_Font(font), m_bSaved(font.m_bSymbol) { font.m_bSymbol = 0; }
  ~cPlainLetters() { m_Font.m_bSymbol = m_bSaved; }

 private:
  cFont& m_Font;
  int m_bSaved;
};

// A kind the stage does not record is never listed. A test play lists the rest regardless of the
// settings; other plays also need the ranking and this item enabled for the current record kind.
int KindListed(int kind) {
  if (!StageRecordsRankKind(kind)) return 0;
  if (IsTestPlay()) return 1;
  const cRankSetting& r = g_SystemData.m_Rankings.At(g_SceneManager.m_nRecordKind);
  return r.m_Enabled && r.m_Items.At(kind) ? 1 : 0;
}

std::string ResultText(int kind) {
  const int value = ProgressResultValue(kind);
  if (kind == RANK_CLEAR_TIME) return FormatRankTime(value);
  return FormatString("%d", value);
}

}  // namespace

void DrawRanking(cRanking& ranking, DDSURFACEDATA* lpSD, int x, int y, int kind, int row) {
  cFont& font = g_Fonts[1];
  font.DrawWindow(lpSD, x + 1, y + 1, 270, 350);
  const char* caption = Term(kFirstKindTerm + kind);
  if (IsEnglishMode()) {
    cPlainLetters plain(font);
    font.DrawF(lpSD, x, y, "Ranking     %s", caption);
  } else {
    font.DrawF(lpSD, x, y, "ランキング    %s", caption);
  }
  const cRankingTable& table = ranking.m_Tables.At(kind);
  const int entries = static_cast<int>(table.m_Entries.size());
  int m = kind == RANK_CLEAR_TIME ? 8 : 0;
  // The first row sets the column width: with higher values first and none negative, no later row
  // has more digits.
  if (kind != RANK_CLEAR_TIME) m = entries > 0 ? CountDigits(table.m_Entries[0].m_nValue) : 1;
  for (int i = 0; i < entries; ++i) {
    const cRankingEntry& e = table.m_Entries[static_cast<size_t>(i)];
    if (!e.m_bUsed) continue;
    const int yi = y + 16 * (i + 1);
    font.DrawF(lpSD, x + 16, yi, "%d", i + 1);
    {
      cPlainLetters plain(font);
      font.Draw(lpSD, x + 64, yi, e.m_strName.c_str());
    }
    if (kind == RANK_CLEAR_TIME) {
      font.Draw(lpSD, x + 144, yi, FormatRankTime(e.m_nValue).c_str());
    } else {
      // Right-aligned: the last digit ends in column m + 8.
      const int d = CountDigits(e.m_nValue) - 1;
      // With m = 5, the value 300 has d = 2 and starts in column 11, while 12000 has d = 4 and
      // starts in column 9; both end in column 13.
      font.DrawF(lpSD, x + 16 * (m - d + 8), yi, "%d", e.m_nValue);
    }
  }
  if (CountRankingKinds(g_SceneManager.m_nRecordKind) > 1) {
    const char* hint = Term(kSwitchHintTerm);
    // Eight pixels per character is half a 16-pixel cell, which centres the hint on x + 136: ten
    // characters run from x + 56 to x + 216.
    font.Draw(lpSD, x + 136 - 8 * CountChars(hint), y + 16 * entries + 16, hint);
  }
  if (row != -1) DrawMenuPicture(PIC_RANK, lpSD, x, y + 16 * row + 16);
}

void DrawStageResult(DDSURFACEDATA* lpSD, int x, int y, const int* ranks) {
  int listed[kRankingKinds];
  int count = 0;
  for (int k = 0; k < kRankingKinds; ++k)
    if (KindListed(k)) listed[count++] = k;
  if (count == 0) return;
  int w = 1, v = 1;
  for (int i = 0; i < count; ++i) {
    const int k = listed[i];
    w = std::max(w, CountChars(Term(kFirstKindTerm + k)));
    v = std::max(v, k == RANK_CLEAR_TIME ? 8 : CountDigits(ProgressResultValue(k)));
  }
  cFont& font = g_Fonts[1];
  // The three extra columns are the left margin, the gap and the right margin. With w = 4 and v =
  // 8 the window is 240 wide and the value runs from 96 to 224.
  font.DrawWindow(lpSD, x, y, 16 * (v + w + 3), 16 * count);
  for (int i = 0; i < count; ++i) {
    const int k = listed[i];
    const int ry = y + 16 * i;
    font.Draw(lpSD, x + 16, ry, Term(kFirstKindTerm + k));
    font.Draw(lpSD, x + 16 * w + 32, ry, ResultText(k).c_str());
    // Each rank stands on the row of its own kind.
    if (ranks && ranks[k] != -1) DrawMenuPicture(PIC_RANK, lpSD, x, ry);
  }
}
