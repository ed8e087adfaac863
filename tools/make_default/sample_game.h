#pragma once
// The sample game: the short game that every new project starts from
// (default\), written with the data model's own records so that it loads in
// the editor and plays in the game. Four story stages on a world map (the
// last one a boss), one challenge stage, and the database that names the
// generated pictures, sounds and music.
#include <cstdint>

// Writes the sample game into default\ below the current folder (the records'
// defaults first, then the game over them). 1 when every file was written.
int WriteSampleProject();

// The key sequences that clear the sample's stages, played from the first
// frame of the stage (its input word of frame 0 is that of the fade-in):
// one per story stage in world order, then the challenge stage. The
// end-to-end tests play them headless and, for stage 1, in the game.
//
// Stage 1 ("data\mapq\w1-1.mapq"): hold Right from frame 0 and, while it is
// held, press Z (jump) for 24 frames every 40 frames (frames 16-39, 56-79,
// ...). Every obstacle of stage 1 is a step at most two cells high or a slime,
// so the jumps need no timing; the goal flag stands 53 cells to the right of
// the hero, about 600 frames of walking at 3 pixels a frame.

// One step of a key sequence: from `frame` on, until the next step, the keys
// of `mask` are held.
struct SampleKeyStep {
  int32_t frame;
  int32_t mask;
};
constexpr int32_t kSampleKeyRight = 1;
constexpr int32_t kSampleKeyJump = 2;  // Z
constexpr int32_t kSampleKeyLeft = 4;
constexpr int32_t kSampleKeyShot = 8;  // X: the fire flower's fireball

// A stage's key sequence. From `repeatFrom` on, with a nonzero `period`, the
// keys of frame f are those of repeatFrom + (f - repeatFrom) % period: a
// pattern that goes on (stage 1's jumps, the boss's fireballs). No key is
// held from `frames` on; the clear comes before frame `clearBy`.
struct SampleKeySequence {
  const SampleKeyStep* steps;  // in frame order, the first at frame 0
  int32_t count;
  int32_t repeatFrom;
  int32_t period;
  int32_t frames;
  int32_t clearBy;
};
constexpr int kSampleStageCount = 5;
// Sequence `stage`: 0..3 the story stages in world order, 4 the challenge
// stage; SampleStagePath gives the stage's data path.
const SampleKeySequence& SampleStageKeys(int stage);
const char* SampleStagePath(int stage);
// The held keys of a sequence at `frame` (0 outside the sequence).
int32_t SampleKeysAt(const SampleKeySequence& keys, int32_t frame);

// Frames stage 1's sequence lasts; the clear comes well before the end.
constexpr int32_t kStage1KeyFrames = 1800;
// The held keys of stage 1's sequence at `frame`.
int32_t Stage1KeysAt(int32_t frame);

// The story stages in world order and the challenge stage, as data paths
// without the version ending (the game adds the newest "_776").
extern const char* const kSampleStoryStages[4];
extern const char* const kSampleChallengeStage;
