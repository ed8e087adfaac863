#pragma once
// Seeds made by code, not kept as binary files: a target's LLVMFuzzerInitialize
// writes a valid file into its corpus folder (the first argument that is not
// an option) when the folder has no such file yet.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

inline void WriteCorpusSeed(int* argc, char*** argv, const char* name, const std::function<void(const char*)>& write) {
  for (int i = 1; i < *argc; ++i) {
    const char* arg = (*argv)[i];
    if (arg[0] == '-') continue;
    std::error_code ec;
    if (!std::filesystem::is_directory(arg, ec)) continue;
    const std::string path = std::string(arg) + "/" + name;
    if (!std::filesystem::exists(path, ec)) write(path.c_str());
    return;
  }
}
