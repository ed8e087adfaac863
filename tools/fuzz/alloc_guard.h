#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Bounds every C++ allocation while one fuzz input is loaded.
void SetAllocLimitForInput(size_t inputSize);
void ClearAllocLimit();

// Writes the fuzz input to a file of its own (one per process) and answers its path.
std::string WriteFuzzInput(const uint8_t* data, size_t size);
