// The key sequences that clear the sample's stages. They were found by
// playing the stages headless and are kept as data: a change to a stage or to
// the rules of play that makes one fail shows up in the tests that play them.
#include "tools/make_default/sample_game.h"

namespace {

constexpr int32_t R = kSampleKeyRight;
constexpr int32_t RZ = kSampleKeyRight | kSampleKeyJump;
constexpr int32_t Z = kSampleKeyJump;
constexpr int32_t L = kSampleKeyLeft;
constexpr int32_t X = kSampleKeyShot;

template <int32_t N>
constexpr int32_t Count(const SampleKeyStep (&)[N]) {
  return N;
}

// Walking right with a long jump every 40 frames: Z held 24 frames, about
// the whole rise of the highest jump.
const SampleKeyStep kStage1[] = {{0, R}, {16, RZ}};

// Over the bridge and the first pit, then a wait and a step back for the
// moving platform over the second pit, the spring and the hedgehog.
const SampleKeyStep kStage2[] = {
    {0, R},     {30, RZ},  {54, R},   {99, RZ},  {108, R},  {150, RZ}, {164, R},  {206, RZ},
    {230, R},   {275, RZ}, {299, R},  {335, RZ}, {359, R},  {404, RZ}, {428, R},  {455, RZ},
    {469, R},   {514, RZ}, {523, 0},  {533, L},  {553, R},  {598, RZ}, {622, R},  {628, RZ},
    {637, R},   {682, RZ}, {701, R},  {734, RZ}, {758, R},
};

// A wait before the first spikes until the slime, turned there, has walked
// off; over the spikes, the slime and the cannon, over the second spikes onto
// the ledge before the lava; a wait there for the moving platform and a ride
// on it to the far side; then long jumps over the wall, the hedgehog, the
// last spikes, the cannon and the steps before the flag.
const SampleKeyStep kStage3[] = {
    {0, R},    {58, 0},   {178, RZ}, {202, R},  {260, RZ}, {284, R},  {357, RZ},  {381, R},
    {403, 0},  {642, RZ}, {650, R},  {664, 0},  {772, R},  {830, RZ}, {854, R},   {904, RZ},
    {928, R},  {960, RZ}, {984, R},  {1024, RZ}, {1048, R}, {1128, RZ}, {1152, R},
};

// Up the left ledge to the bridge with the fire flower, back down to the
// floor left of the bridge, face right and fire as the boss comes: a tap of
// X every 6 frames from frame 180 on.
const SampleKeyStep kStage4[] = {
    {0, 0}, {4, Z}, {10, RZ}, {28, R}, {58, RZ}, {84, R}, {135, L}, {175, R}, {177, 0}, {180, X}, {183, 0},
};

// The challenge: long jumps over the coin rows and the pit.
const SampleKeyStep kChallenge[] = {
    {0, R}, {39, RZ}, {63, R}, {108, RZ}, {132, R}, {177, RZ}, {201, R}, {246, RZ}, {279, R},
};

const SampleKeySequence kSequences[kSampleStageCount] = {
    {kStage1, Count(kStage1), 0, 40, kStage1KeyFrames, 660},
    {kStage2, Count(kStage2), 0, 0, 880, 880},
    {kStage3, Count(kStage3), 0, 0, 1300, 1300},
    {kStage4, Count(kStage4), 180, 6, 420, 520},
    {kChallenge, Count(kChallenge), 0, 0, 400, 400},
};

}  // namespace

const SampleKeySequence& SampleStageKeys(int stage) {
  return kSequences[stage >= 0 && stage < kSampleStageCount ? stage : 0];
}

const char* SampleStagePath(int stage) {
  return stage >= 0 && stage < 4 ? kSampleStoryStages[stage] : kSampleChallengeStage;
}

int32_t SampleKeysAt(const SampleKeySequence& keys, int32_t frame) {
  if (frame < 0 || frame >= keys.frames) return 0;
  if (keys.period > 0 && frame >= keys.repeatFrom) frame = keys.repeatFrom + (frame - keys.repeatFrom) % keys.period;
  int32_t mask = 0;
  for (int32_t i = 0; i < keys.count && keys.steps[i].frame <= frame; ++i) mask = keys.steps[i].mask;
  return mask;
}

int32_t Stage1KeysAt(int32_t frame) { return SampleKeysAt(SampleStageKeys(0), frame); }
