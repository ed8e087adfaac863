/*
 * Lays named pictures out in rows on one grey sheet, in a first pass that fixes the places, since
 * the height is known only after the last row, and a second that draws.
 */
#include <algorithm>

#include "assets.h"
#include "text_render.h"

namespace assets {

cImage ContactSheet(const std::vector<std::pair<std::string, cImage>>& pictures) {
  const int width = 1320, gap = 8, label = 16;
  // Shelf packing in the order written: a row grows until the next picture does not fit.
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = gap, y = gap, rowH = 0;
  for (const auto& p : pictures) {
    const int w = p.second.Width(), h = p.second.Height() + label;
    // The test on x keeps a picture wider than the sheet from leaving an empty row before it.
    if (x + w + gap > width && x > gap) {
      x = gap;
      y += rowH + gap;
      rowH = 0;
    }
    places.push_back({x, y});
    // Narrow pictures still get 120 pixels, for their names.
    x += std::max(w, 120) + gap;
    rowH = std::max(rowH, h);
  }
  cImage sheet(width, y + rowH + gap, R(kGrey, 4));
  TextStyle st;
  st.ramp = {R(kGrey, 15)};
  for (size_t i = 0; i < pictures.size(); ++i) {
    const cMask name = RenderText(std::u8string_view(reinterpret_cast<const char8_t*>(pictures[i].first.c_str())), 12);
    PaintMask(sheet, name, places[i].x, places[i].y, st);
    sheet.BlitAll(pictures[i].second, places[i].x, places[i].y + label, -1);
  }
  return sheet;
}

}  // namespace assets
