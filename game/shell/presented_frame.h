#pragma once
// The last frame presented in a window, kept for the window's repaint. Three
// threads meet here: the thread that presents copies each frame in, the
// window thread repaints from the copy, and the shutdown frees it. Only the
// presenting thread ever waits, and only for a repaint's copy onto the
// screen. The window thread never waits for a drawing thread. The shutdown
// never waits at all: it runs once no thread presents any more, and a
// presenting thread that had to be stopped by force inside its copy has left
// the lock held for good.
//
// What the copy is (a surface of the drawing layer) stays with the caller:
// this holds the lock and whether the copy holds a whole frame.
#include <atomic>
#include <thread>

class cPresentedFrame {
 public:
  // The presenting thread, once a frame: make() before the first copy makes
  // the copy's surface (a failure is not tried again every frame); copy()
  // copies the frame and answers whether it did.
  template <class Make, class Copy>
  void Keep(Make make, Copy copy) {
    while (!TryLock()) std::this_thread::yield();
    if (!m_bTried) {
      m_bTried = 1;
      make();
    }
    m_bHeld = copy() ? 1 : 0;
    Unlock();
  }

  // The window thread: show() puts the frame held on the screen. 1 when it
  // did; 0 without a frame, or while a frame is being kept (the present that
  // follows shows it).
  template <class Show>
  int Repaint(Show show) {
    if (!TryLock()) return 0;
    const int shown = m_bHeld && show() ? 1 : 0;
    Unlock();
    return shown;
  }

  // At shutdown, once no thread presents: free() frees what make() made. A
  // lock still held is taken over, as its holder is gone; the next Keep makes
  // the copy's surface anew.
  template <class Free>
  void Release(Free free) {
    TryLock();
    m_bHeld = 0;
    m_bTried = 0;
    free();
    Unlock();
  }

 private:
  bool TryLock() {
    int unlocked = 0;
    return m_nLock.compare_exchange_strong(unlocked, 1, std::memory_order_acquire);
  }
  void Unlock() { m_nLock.store(0, std::memory_order_release); }

  std::atomic<int> m_nLock{0};
  // Atomic as well: a shutdown that took over a lock left held writes them
  // without owning it.
  std::atomic<int> m_bHeld{0};   // the copy holds a whole presented frame
  std::atomic<int> m_bTried{0};  // make() has run
};
