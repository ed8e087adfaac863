#include "game/stage/contact_columns.h"

#include <algorithm>
#include <cmath>

namespace {
// About one member per column, up to a column of a cell or two across a
// wide stage; a narrower column only repeats wide members.
constexpr int32_t kMostColumns = 64;
constexpr double kNarrowestColumn = 16;
// Far enough that the width stays finite; beyond it members share the edge columns.
constexpr double kFarthest = 1e15;
}  // namespace

int32_t cContactColumns::Column(double x) const {
  // Monotone in x, so that two extents that meet share a column: the common
  // point lies in both column ranges. NaN goes to column 0 and meets nothing.
  const double d = (x - m_dOrigin) / m_dWidth;
  if (!(d > 0)) return 0;
  if (d >= m_nColumns) return m_nColumns - 1;
  return static_cast<int32_t>(d);
}

void cContactColumns::Build(const std::vector<cSpan>& spans) {
  const int32_t count = static_cast<int32_t>(spans.size());
  double low = kFarthest, high = -kFarthest;
  for (const cSpan& s : spans) {
    // Only finite edges set the range; the rest clamp to its ends.
    for (double x : {s.dLeft, s.dRight}) {
      if (!std::isfinite(x)) continue;
      low = std::min(low, x);
      high = std::max(high, x);
    }
  }
  if (low > high) low = high = 0;
  m_nColumns = std::clamp(count, 1, kMostColumns);
  m_dOrigin = low;
  m_dWidth = std::max((high - low) / m_nColumns, kNarrowestColumn);

  m_vStart.assign(static_cast<size_t>(m_nColumns) + 1, 0);
  m_vFirst.resize(spans.size());
  m_vLast.resize(spans.size());
  for (size_t i = 0; i < spans.size(); ++i) {
    const int32_t a = Column(spans[i].dLeft), b = Column(spans[i].dRight);
    m_vFirst[i] = std::min(a, b);
    m_vLast[i] = std::max(a, b);
    for (int32_t c = m_vFirst[i]; c <= m_vLast[i]; ++c) ++m_vStart[static_cast<size_t>(c) + 1];
  }
  for (size_t c = 0; c < static_cast<size_t>(m_nColumns); ++c) m_vStart[c + 1] += m_vStart[c];
  m_vMember.resize(static_cast<size_t>(m_vStart.back()));
  // Filled in member order, so that each column lists its members ascending.
  m_vNext.assign(m_vStart.begin(), m_vStart.end() - 1);
  for (size_t i = 0; i < spans.size(); ++i)
    for (int32_t c = m_vFirst[i]; c <= m_vLast[i]; ++c)
      m_vMember[static_cast<size_t>(m_vNext[static_cast<size_t>(c)]++)] = static_cast<int32_t>(i);
}

void cContactColumns::Candidates(double left, double right, std::vector<int32_t>& out) const {
  out.clear();
  if (m_nColumns == 0) return;
  const int32_t a = Column(left), b = Column(right);
  const int32_t first = std::min(a, b), last = std::max(a, b);
  const auto begin = [this](int32_t c) { return m_vMember.begin() + m_vStart[static_cast<size_t>(c)]; };
  if (first == last) {
    out.assign(begin(first), begin(first + 1));
    return;
  }
  if (last == first + 1) {
    // The usual straddle of two columns: their ascending lists merged, a
    // member in both taken once.
    auto x = begin(first), xEnd = begin(last), y = xEnd, yEnd = begin(last + 1);
    while (x != xEnd && y != yEnd) {
      if (*x < *y) {
        out.push_back(*x++);
      } else {
        if (*x == *y) ++x;
        out.push_back(*y++);
      }
    }
    out.insert(out.end(), x, xEnd);
    out.insert(out.end(), y, yEnd);
    return;
  }
  out.assign(begin(first), begin(last + 1));
  // A member spanning several of the columns is listed in each.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}
