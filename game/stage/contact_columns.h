#pragma once
// The broad phase of the contact pass: the horizontal extents of one group's
// boxes bucketed into columns, so that a box is tested against the few
// members whose columns it shares instead of the whole group.
//
// The candidates of an extent are every member whose extent could meet it
// (boxes touch on shared edges), each once and in ascending member order: the
// pass takes its pairs in the order a walk over the whole group would, so
// every reaction happens in the same order. Any double works: extents of
// either orientation, negative or huge positions and infinities land in the
// edge columns; an extent with a NaN edge meets nothing.
#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

class cChara;
class cShot;

class cContactColumns {
 public:
  struct cSpan {
    double dLeft, dRight;
  };

  // Buckets members 0 .. spans.size() - 1.
  void Build(const std::vector<cSpan>& spans);
  // The members whose extents may meet [left, right], ascending; the caller
  // still tests each pair's boxes.
  void Candidates(double left, double right, std::vector<int32_t>& out) const;
  int32_t Columns() const { return m_nColumns; }

 private:
  int32_t Column(double x) const;

  double m_dOrigin = 0;
  double m_dWidth = 1;
  int32_t m_nColumns = 0;
  std::vector<int32_t> m_vStart;    // column c holds m_vMember[m_vStart[c] .. m_vStart[c + 1])
  std::vector<int32_t> m_vMember;
  std::vector<int32_t> m_vFirst, m_vLast;  // each member's columns, while building
  std::vector<int32_t> m_vNext;
};

// What the contact pass keeps from pair to pair: each group's members in
// columns, by the boxes of one kind of contact. Triggers, damage and
// knock-back move no box and change no group, so the columns hold through
// them; a death or an item handed over runs flows and effects that may move
// or summon anything: it makes every group's columns stale (Stale), and the
// walk that met it goes on over the live list from the member after.
class cContactIndex {
 public:
  struct cCharaColumns {
    std::vector<std::list<cChara*>::iterator> vNodes;
    std::vector<cContactColumns::cSpan> vSpans;
    cContactColumns Columns;
    std::list<cChara*>* lpGroup = nullptr;
    int32_t nBody = 0;
    uint64_t nEpoch = 0;
  };
  struct cShotColumns {
    std::vector<cShot*> vShots;
    std::vector<char> vGone;  // removed by an earlier pair
    std::vector<cContactColumns::cSpan> vSpans;
    cContactColumns Columns;
  };

  explicit cContactIndex(int groups) : m_vShotHit(static_cast<size_t>(groups)), m_vBody(static_cast<size_t>(groups)) {}

  void Stale() { ++m_nEpoch; }
  // True when every group's current columns still list its members with
  // their extents, as they were built: checked where assertions are on.
  bool Holds() const;
  // Group q's columns by shot-hit boxes (body 0) or bodies (1), built anew
  // when stale; null for a group walked whole.
  cCharaColumns* Charas(std::list<cChara*>& group, int q, int body);
  // A shot group's columns, built anew on each call; null for a group walked whole.
  cShotColumns* Shots(std::list<cShot*>& group);

  std::vector<int32_t> m_vCandidates;

 private:
  uint64_t m_nEpoch = 1;
  std::vector<cCharaColumns> m_vShotHit, m_vBody;
  cShotColumns m_Shots;
};

// The smallest group the contact pass puts in columns; tests compare the
// pass with the plain walk of every pair (a size no group reaches).
void SetContactColumnsFrom(int members);
