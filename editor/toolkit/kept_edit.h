#pragma once
// What a sheet's page edits, kept as it stood after the page's last command:
// the next command tells from it whether it changed anything, and only a
// command that did enables the sheet's Apply. A notification comes after its
// control has changed, so the state before a command is the one kept after
// the one before it (or when the page was set up, shown or stepped).

template <class T>
class cKeptEdit {
 public:
  // Keeps `now`; 1 when it differs from what was kept before, and when
  // nothing was. `same` tells two values alike.
  template <class Same>
  int Keep(const T& now, Same same) {
    if (m_bKept && same(m_Kept, now)) return 0;
    m_Kept = now;
    m_bKept = 1;
    return 1;
  }
  int Keep(const T& now) {
    return Keep(now, [](const T& a, const T& b) { return a == b; });
  }

 private:
  T m_Kept{};
  int m_bKept = 0;
};
