// KeyConfig.dat comes from outside the program: any bytes must parse or be refused.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/objects/input.h"

namespace {

void ReadWith(const cKeyConfig& block) {
  g_KeyConfig = block;
  cScriptedInput src;
  for (int vk = 0; vk < 256; vk += 3) src.SetKey(vk, 1);
  src.SetJoystick(0, 0, 65535, 0xFFFFFFFFu);
  SetInputSource(&src);
  cInput in;
  in.InitJoyButtonMasks();
  in.ReadConfigured(1, 60);
  SetInputSource(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cKeyConfig block{};
  SetDefaultKeyConfig(block);
  if (ParseKeyConfig(data, size, block)) ReadWith(block);
  // Any values in a file of the right size: the input padded or cut to it.
  std::vector<uint8_t> fixed(data, data + size);
  fixed.resize(kKeyConfigBytes, 0);
  if (ParseKeyConfig(fixed.data(), fixed.size(), block)) ReadWith(block);
  return 0;
}
