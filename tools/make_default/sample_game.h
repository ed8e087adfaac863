#pragma once
// The sample game: the short game that every new project starts from
// (default\), written with the data model's own records so that it loads in
// the editor and plays in the game. Four story stages on a world map (the
// last one a boss), one challenge stage, and the database that names the
// generated pictures, sounds and music.
//
// Stage 1 ("data\mapq\w1-1.mapq") is cleared by this key sequence, which the
// end-to-end replay test records: hold Right from frame 0 and, while it is
// held, press Z (jump) for 24 frames every 40 frames (frames 16-39, 56-79,
// ...). Every obstacle of stage 1 is a step at most two cells high or a slime,
// so the jumps need no timing; the goal flag stands 53 cells to the right of
// the hero, about 600 frames of walking at 3 pixels a frame. Stage1KeysAt
// below gives the sequence frame by frame.

#include <cstdint>

// Writes the sample game into default\ below the current folder (the records'
// defaults first, then the game over them). 1 when every file was written.
int WriteSampleProject();

// One step of the intended key sequence of stage 1: from `frame` on, until the
// next step, the keys of `mask` are held (bit 0 Right, bit 1 Z).
struct SampleKeyStep {
  int32_t frame;
  int32_t mask;
};
constexpr int32_t kSampleKeyRight = 1;
constexpr int32_t kSampleKeyJump = 2;
// Frames the sequence lasts; the clear comes well before the end.
constexpr int32_t kStage1KeyFrames = 1800;
// The held keys of stage 1's sequence at `frame`.
int32_t Stage1KeysAt(int32_t frame);

// The story stages in world order and the challenge stage, as data paths
// without the version ending (the game adds the newest "_776").
extern const char* const kSampleStoryStages[4];
extern const char* const kSampleChallengeStage;
