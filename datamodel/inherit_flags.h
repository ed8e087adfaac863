#pragma once
// cInheritFlags: one flag per field group of a block, character or item
// (nonzero = the group is taken from the inherit source). A stage holds three
// such records in every cell, so the flags live inside the record instead of
// in an allocation of their own; only a list longer than any record kind has
// (a damaged file's, kept so that it is written back as it was read) goes to
// the heap. The interface is the part of a vector that the records use, with
// the bounds-checked At of cCheckedVector.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "foundation/checked.h"

class cInheritFlags {
 public:
  using value_type = int8_t;
  using size_type = size_t;
  using iterator = int8_t*;
  using const_iterator = const int8_t*;

  cInheritFlags() noexcept { SetInline(0); }
  cInheritFlags(size_t n, int8_t value) : cInheritFlags() { assign(n, value); }
  cInheritFlags(const cInheritFlags& src) : cInheritFlags() { assign(src.begin(), src.end()); }
  cInheritFlags(cInheritFlags&& src) noexcept {
    memcpy(m_aBytes, src.m_aBytes, sizeof(m_aBytes));
    src.SetInline(0);
  }
  cInheritFlags& operator=(const cInheritFlags& src) {
    if (this != &src) assign(src.begin(), src.end());
    return *this;
  }
  cInheritFlags& operator=(cInheritFlags&& src) noexcept {
    if (this != &src) {
      Release();
      memcpy(m_aBytes, src.m_aBytes, sizeof(m_aBytes));
      src.SetInline(0);
    }
    return *this;
  }
  ~cInheritFlags() { Release(); }

  size_t size() const { return OnHeap() ? HeapSize() : static_cast<uint8_t>(m_aBytes[kSizeByte]); }
  bool empty() const { return size() == 0; }
  int8_t* data() { return OnHeap() ? HeapData() : m_aBytes; }
  const int8_t* data() const { return OnHeap() ? HeapData() : m_aBytes; }
  iterator begin() { return data(); }
  iterator end() { return data() + size(); }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size(); }
  int8_t& operator[](size_t i) { return data()[i]; }
  const int8_t& operator[](size_t i) const { return data()[i]; }

  int8_t& At(int index) {
    if (index >= 0 && static_cast<size_t>(index) < size()) return data()[index];
    ReportBoundsError('V', index, static_cast<int>(size()), 1, CLOSE_POST);
    return empty() ? DefaultElement<int8_t>() : data()[0];
  }
  const int8_t& At(int index) const { return const_cast<cInheritFlags*>(this)->At(index); }

  void assign(size_t n, int8_t value) {
    Reserve(n, false);
    memset(data(), value, n);
    SetSize(n);
  }
  template <std::input_iterator It>
  void assign(It first, It last) {
    const size_t n = static_cast<size_t>(std::distance(first, last));
    Reserve(n, false);
    std::copy(first, last, data());
    SetSize(n);
  }
  void resize(size_t n, int8_t value = 0) {
    const size_t old = size();
    Reserve(n, true);
    if (n > old) memset(data() + old, value, n - old);
    SetSize(n);
  }
  void push_back(int8_t value) { resize(size() + 1, value); }
  void clear() { SetSize(0); }

  friend bool operator==(const cInheritFlags& a, const cInheritFlags& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }
  friend bool operator!=(const cInheritFlags& a, const cInheritFlags& b) { return !(a == b); }

 private:
  // Inline: the flags in bytes 0..37, their count in byte 38. On the heap:
  // pointer, size and capacity at the start. Byte 39 tells which.
  static constexpr size_t kInline = 38;
  static constexpr size_t kSizeByte = 38;
  static constexpr size_t kModeByte = 39;

  bool OnHeap() const { return m_aBytes[kModeByte] != 0; }
  int8_t* HeapData() const {
    int8_t* p;
    memcpy(&p, m_aBytes, sizeof(p));
    return p;
  }
  size_t HeapSize() const {
    uint32_t n;
    memcpy(&n, m_aBytes + 8, 4);
    return n;
  }
  size_t HeapCapacity() const {
    uint32_t n;
    memcpy(&n, m_aBytes + 12, 4);
    return n;
  }
  void SetInline(size_t n) {
    m_aBytes[kModeByte] = 0;
    m_aBytes[kSizeByte] = static_cast<int8_t>(n);
  }
  void SetSize(size_t n) {
    if (!OnHeap()) {
      m_aBytes[kSizeByte] = static_cast<int8_t>(n);
      return;
    }
    const uint32_t v = static_cast<uint32_t>(n);
    memcpy(m_aBytes + 8, &v, 4);
  }
  // Room for n flags; `keep` keeps the present ones.
  void Reserve(size_t n, bool keep) {
    const size_t room = OnHeap() ? HeapCapacity() : kInline;
    if (n <= room) return;
    int8_t* grown = new int8_t[n];
    const size_t had = size();
    if (keep && had) memcpy(grown, data(), had);
    Release();
    const uint32_t count = static_cast<uint32_t>(had), capacity = static_cast<uint32_t>(n);
    memcpy(m_aBytes, &grown, sizeof(grown));
    memcpy(m_aBytes + 8, &count, 4);
    memcpy(m_aBytes + 12, &capacity, 4);
    m_aBytes[kModeByte] = 1;
  }
  void Release() {
    if (OnHeap()) delete[] HeapData();
    SetInline(0);
  }

  alignas(8) int8_t m_aBytes[40];
};
