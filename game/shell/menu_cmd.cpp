/*
 * Filters menu entries, sizes and draws the windows that show them, and passes menu sounds on as
 * requests. Widths are counted in 16-pixel columns set by the widest text, and the functions that
 * give a window's left edge repeat the measurement used for drawing, so both must get the same
 * list or terms. cShownCmds holds a snapshot of command numbers, so it has to be built again after
 * an entry's enabled flag changes.
 */
#include "game/shell/menu_cmd.h"

#include <algorithm>
#include <string>

#include "foundation/text.h"
#include "game/shell/shell_requests.h"
#include "media/font_base.h"

namespace {

constexpr int kAccessoryRow = 49;

struct cPictureRect {
  int sx, sy, w, h;
};
// Indexed by eMenuPicture, so the rows must stay in the order of that enum.
const cPictureRect kMenuPictures[] = {
    {0, 0, 32, 32},   // large cursor
    {64, 0, 16, 16},  // small cursor
    {80, 0, 16, 16},  // selected entry
    {96, 0, 32, 32},  // cleared
    {16, 48, 16, 16},  // rank
    {0, 48, 16, 16},  // lives
};

// Width of a command window: the cursor column, the widest shown text, and
// half a column after it so that a text of full-width characters does not
// touch the frame; 0 when every shown text is empty.
int CmdListWindowWidth(const cCheckedVector<cCmd>& list) {
  int w = 0;
  for (const cCmd& c : list)
    if (c.m_Enabled) w = std::max(w, CountChars(c.m_Text.c_str()));
  // A widest count of 4 gives (4 + 1) * 16 + 8 = 88 pixels.
  return w == 0 ? 0 : (w + 1) * 16 + 8;
}

// Characters of the widest of terms first..first+count-1.
int WidestTerm(int first, int count) {
  int w = 0;
  for (int i = 0; i < count; ++i) w = std::max(w, CountChars(g_SystemData.m_Terms.At(first + i).c_str()));
  return w;
}

}  // namespace

void cShownCmds::Build(const cCheckedVector<cCmd>& list) {
  m_Cmds.clear();
  for (int i = 0; i < static_cast<int>(list.size()); ++i)
    if (list[static_cast<size_t>(i)].m_Enabled) m_Cmds.push_back(i);
  // Reached for an empty list too, so row 0 exists after every Build.
  if (m_Cmds.empty()) m_Cmds.push_back(0);
}

int cShownCmds::RowOf(int cmd) const {
  for (int row = 0; row < Count(); ++row)
    if (m_Cmds[static_cast<size_t>(row)] == cmd) return row;
  return -1;
}

const char* cShownCmds::Text(const cCheckedVector<cCmd>& list, int row) const {
  return list.At(At(row)).m_Text.c_str();
}

void DrawMenuPicture(int picture, DDSURFACEDATA* lpSD, int x, int y) {
  // A number outside the table draws nothing.
  if (picture < 0 || picture >= static_cast<int>(std::size(kMenuPictures))) return;
  const cPictureRect& r = kMenuPictures[picture];
  DDBlt(lpSD, x, y, r.w, r.h, &g_SysSD[kAccessoryRow], r.sx, r.sy, 1);
}

const char* Term(int n) { return g_SystemData.m_Terms.At(n).c_str(); }

void DrawCmdListWindow(DDSURFACEDATA* lpSD, int x, int y, const cCheckedVector<cCmd>& list) {
  const int k = cCmd::CountEnabled(list);
  const int width = CmdListWindowWidth(list);
  if (width == 0) return;
  cFont& font = g_Fonts[1];
  font.DrawWindow(lpSD, x, y, width, k * 16);
  for (int j = 0; j < k; ++j) {
    const cCmd& c = list.At(cCmd::GetCmdNum(j, list));
    // An empty text is skipped but its row stays blank, since y follows j and not the number of
    // texts drawn.
    if (!c.m_Text.empty()) font.Draw(lpSD, x + 16, y + 16 * j, c.m_Text.c_str());
  }
}

int GetCmdListWindowX(int x, const cCheckedVector<cCmd>& list) { return x - CmdListWindowWidth(list) / 2; }

int GetTermsWindowX(int x, int first, int count, int cursor) {
  const int w = WidestTerm(first, count);
  // With a cursor and a widest term of 5 the window is (1 + 5) * 16 = 96 pixels wide, so it starts
  // at x - 48.
  return x - ((cursor ? 1 : 0) + w) * 16 / 2;
}

void DrawTermsWindow(DDSURFACEDATA* lpSD, int x, int y, int first, int count, int cursor) {
  if (count <= 0) return;
  const int w = WidestTerm(first, count) + (cursor ? 1 : 0);
  std::string text;
  for (int i = 0; i < count; ++i) {
    // The leading blank keeps the first column free for the cursor.
    if (cursor) text += ' ';
    text += g_SystemData.m_Terms.At(first + i);
    text += '\n';
  }
  cFont& font = g_Fonts[1];
  font.DrawWindow(lpSD, x, y, w * 16, count * 16);
  // The rows go out as one text; its line breaks put each term on its own row.
  font.Draw(lpSD, x, y, text.c_str());
}

void PlaySe(int n) { SendPlaySe(n); }

void PlayDbSe(int16_t n) {
  // Has to come before the shift: 0 + 16 would otherwise play system sound 16. Entry 1 plays as
  // sound 17.
  if (n == 0) return;
  SendPlaySe(n + 16);
}

int CountRankingKinds(int recordKind) {
  const cRankSetting& r = g_SystemData.m_Rankings.At(recordKind);
  if (!r.m_Enabled) return 0;
  int n = 0;
  for (uint8_t on : r.m_Items)
    if (on) ++n;
  return n;
}

int CheckGaugeThreshold(int item, int value, int maximum) {
  return g_SystemData.m_StatusItems.At(item).AtOrBelowLimit(value, maximum);
}
