#pragma once
// Player input belongs to the game objects (the input records and the key
// configuration, game/objects); the shell only decides when it is set up and
// when player 1 is read. The input code installs its three operations before
// the game starts; an operation left null does nothing, so the shell runs
// (without input) before the input code joins it.

struct cInputHooks {
  // Every input record: key repeat after `delay` frames, then every `interval`.
  void (*lpfnSetKeyRepeat)(int delay, int interval) = nullptr;
  // Button mappings back to the identity, then the key configuration file (its
  // defaults when the file cannot be read).
  void (*lpfnLoadKeyConfig)(const char* path) = nullptr;
  // Player 1's input of this frame; the frame rate sets how long a missing
  // joystick is left alone before it is asked again.
  void (*lpfnUpdatePlayer1)(int frameRate) = nullptr;
};

void SetInputHooks(const cInputHooks& hooks);
const cInputHooks& GetInputHooks();
