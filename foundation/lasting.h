#pragma once
// State that the program's end may still touch: windows save their settings
// as they go, and a save writes the report and keeps its notices. An object
// of static storage is destroyed at the end in an order no file decides, so
// such state is made in place at its first use and never destroyed. One
// object for each pair of type and tag.
#include <new>

template <class T, class Tag = T>
T& Lasting() {
  alignas(T) static unsigned char s_Room[sizeof(T)];
  static T* s_lpObject = new (s_Room) T();
  return *s_lpObject;
}
