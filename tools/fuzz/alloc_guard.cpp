// Linked into every fuzz target: a loader must never allocate much more than
// the file it reads could hold. One allocation beyond the limit aborts the run.
#include "tools/fuzz/alloc_guard.h"

#include <sanitizer/allocator_interface.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
volatile size_t s_nLimit = 0;  // 0 = no limit (libFuzzer's own allocations)

void OnMalloc(const volatile void*, size_t size) {
  if (s_nLimit && size > s_nLimit) {
    fprintf(stderr, "allocation of %zu bytes exceeds the limit of %zu for this input\n", size,
            static_cast<size_t>(s_nLimit));
    abort();
  }
}
void OnFree(const volatile void*) {}

struct Installer {
  Installer() { __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree); }
} s_Installer;
}  // namespace

void SetAllocLimitForInput(size_t inputSize) {
  // Default records cost a constant amount each; allow a generous factor.
  s_nLimit = inputSize * 256 + (8u << 20);
}
void ClearAllocLimit() { s_nLimit = 0; }

std::string WriteFuzzInput(const uint8_t* data, size_t size) {
  static std::string s_path = "fuzz_input_" + std::to_string(getpid()) + ".dat";
  FILE* fp = fopen(s_path.c_str(), "wb");
  if (fp) {
    if (size) fwrite(data, 1, size, fp);
    fclose(fp);
  }
  return s_path;
}
