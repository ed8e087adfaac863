#pragma once
// Bounds-checked containers. A bad index is never a memory fault: it is
// reported in both logs, the program is asked to close its main window, and the
// caller gets a usable element so that it can finish its step.
#include <cstddef>
#include <list>
#include <vector>

// Who closes the main window on a bounds error. Each program installs its
// actions at start: posting WM_CLOSE for the game and the shared framework
// containers, DestroyWindow for the editor's own data and control containers.
enum eCloseVariant { CLOSE_POST = 0, CLOSE_DESTROY = 1 };
typedef void (*CloseMainWindowFn)();
void SetCloseMainWindowAction(eCloseVariant variant, CloseMainWindowFn fn);
void CloseMainWindow(eCloseVariant variant);

// Writes "err V[%d] ( %d , %d )" / "err L[%d] ( %d , %d )" to both logs and asks
// for the close.
void ReportBoundsError(char kind, int index, int size, int elementSize, eCloseVariant variant);

// The element handed out when a container has none to give: one per element type.
template <class T>
T& DefaultElement() {
  static T s_Default{};
  return s_Default;
}

template <class T, eCloseVariant V = CLOSE_POST>
class cCheckedVector : public std::vector<T> {
 public:
  using std::vector<T>::vector;

  T& At(int index) {
    if (index >= 0 && static_cast<size_t>(index) < this->size()) return (*this)[static_cast<size_t>(index)];
    return Bad(index);
  }
  const T& At(int index) const { return const_cast<cCheckedVector*>(this)->At(index); }

  // The element count.
  int Fill(const T& value) {
    for (int i = 0; i < static_cast<int>(this->size()); ++i) At(i) = value;
    return static_cast<int>(this->size());
  }

  // A copy before the element at index; at the end for an index at or past
  // the end (taken unsigned, so a negative one too).
  void InsertAt(int index, const T& value) {
    if (static_cast<size_t>(static_cast<unsigned>(index)) >= this->size())
      this->push_back(value);
    else
      this->insert(this->begin() + index, value);
  }
  // 0 when the index, taken unsigned, is at or past the end.
  int EraseAt(int index) {
    if (static_cast<size_t>(static_cast<unsigned>(index)) >= this->size()) return 0;
    this->erase(this->begin() + index);
    return 1;
  }

 private:
  T& Bad(int index) {
    ReportBoundsError('V', index, static_cast<int>(this->size()), static_cast<int>(sizeof(T)), V);
    if (this->empty()) return DefaultElement<T>();
    return this->front();
  }
};

template <class T, eCloseVariant V = CLOSE_POST>
class cCheckedList : public std::list<T> {
 public:
  using std::list<T>::list;

  T& At(int index) {
    if (index >= 0 && static_cast<size_t>(index) < this->size()) {
      auto it = this->begin();
      for (int i = 0; i < index; ++i) ++it;
      return *it;
    }
    ReportBoundsError('L', index, static_cast<int>(this->size()), static_cast<int>(sizeof(T)), V);
    return DefaultElement<T>();
  }
  const T& At(int index) const { return const_cast<cCheckedList*>(this)->At(index); }
};

// The editor's own record and control containers close the frame window at once.
template <class T>
using cEdVector = cCheckedVector<T, CLOSE_DESTROY>;
template <class T>
using cEdList = cCheckedList<T, CLOSE_DESTROY>;
