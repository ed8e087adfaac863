#pragma once
// The parts of the sample game and the numbers by which they refer to each
// other: database entries, palette entries, and small builders of flows and
// commands. Shared by the database, palette and stage writers of the sample.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "datamodel/database.h"
#include "datamodel/flow.h"
#include "datamodel/palette.h"
#include "datamodel/system_data.h"

// Database entries (index into their table).
enum eSampleAnimeSet { ANIMESET_STANDARD = 0, ANIMESET_HERO = 1, ANIMESET_COUNT };
enum eSampleAnime { ANIME_NONE = 0, ANIME_ATTACK, ANIME_HURT, ANIME_CHEER, ANIME_COUNT };
enum eSampleEffect { EFFECT_NONE = 0, EFFECT_HIT, EFFECT_EXPLOSION, EFFECT_BIG_EXPLOSION, EFFECT_SMOKE,
                     EFFECT_SPARKLE, EFFECT_RING, EFFECT_COUNT };
enum eSampleCharaEffect { CHARAEFFECT_NONE = 0, CHARAEFFECT_BURST, CHARAEFFECT_BLINK, CHARAEFFECT_SPIN, CHARAEFFECT_RED,
                          CHARAEFFECT_COUNT };
enum eSampleScrEffect { SAMPLE_SCREFFECT_NONE = 0, SAMPLE_SCREFFECT_QUAKE, SAMPLE_SCREFFECT_COUNT };
enum eSampleSound { SOUND_NONE = 0, SOUND_JUMP, SOUND_SHOT, SOUND_COIN, SOUND_POWERUP, SOUND_STOMP, SOUND_SWORD,
                    SOUND_EXPLOSION, SOUND_ITEM_APPEAR, SOUND_DOOR, SOUND_HEAL, SOUND_BOSS_ROAR, SOUND_BREAK,
                    SOUND_COUNT };
enum eSampleBgm { BGM_NONE = 0, BGM_TITLE, BGM_WORLDMAP, BGM_CHALLENGE, BGM_OPTION, BGM_STAGE, BGM_BOSS,
                  BGM_COUNT };
constexpr int kSampleBossBitmap = 1;  // Bmp_CharaExc entry of the boss
constexpr int kSampleSwordType = 0;

// Common palette entries.
enum eSampleBlock { BLOCK_NONE = 0, BLOCK_GRASS, BLOCK_DIRT, BLOCK_BRICK, BLOCK_ITEM, BLOCK_USED, BLOCK_BRIDGE,
                    BLOCK_SPIKES, BLOCK_LAVA, BLOCK_STONE, BLOCK_CASTLE, BLOCK_BUSH, BLOCK_SPRING,
                    BLOCK_PIPE_TOP, BLOCK_PIPE, BLOCK_CAVE, BLOCK_COUNT };
enum eSampleChara { CHARA_NONE = 0, CHARA_HERO, CHARA_SLIME, CHARA_FROG, CHARA_BAT, CHARA_HEDGEHOG, CHARA_WIZARD,
                    CHARA_GHOST, CHARA_PLATFORM, CHARA_CANNON, CHARA_VILLAGER, CHARA_COUNT };
enum eSampleItem { ITEM_NONE = 0, ITEM_COIN, ITEM_HEART, ITEM_POWERUP, ITEM_GOAL, ITEM_EXTRA_LIFE, ITEM_COUNT };
// The boss stage's own palette.
enum eSampleBossPalette { BOSS_CHARA_BOSS = 1, BOSS_CHARA_CLEAR_KEEPER = 2 };

// Graphic numbers of the generated sheets (docs/bitmaps.md).
enum eSampleSheetCell {
  GFX_CHARA_HERO = 1, GFX_CHARA_SLIME = 3, GFX_CHARA_FROG = 4, GFX_CHARA_BAT = 5, GFX_CHARA_HEDGEHOG = 6,
  GFX_CHARA_WIZARD = 7, GFX_CHARA_GHOST = 8, GFX_CHARA_VILLAGER = 10, GFX_CHARA_PLATFORM = 11,
  GFX_CHARA_CANNON = 12,
};
enum eSampleShot { SHOT_FIREBALL = 0, SHOT_ENEMY_BULLET = 3, SHOT_BOSS_FIREBALL = 7 };

// Factions: the hero's side and the enemies'.
constexpr int8_t kFactionHero = 0;
constexpr int8_t kFactionEnemy = 1;

// Builders.
cEdCommand MakeCommand(int kind, std::initializer_list<int32_t> params = {}, int16_t time = 0);
cEdCommand MakeItemEffect(int itemKind, std::initializer_list<int32_t> params = {});
cEdCommand MakeMove(int kind, int direction, int16_t speed, int16_t time);
cEdCommand MakeShot(int16_t graphic, int16_t speed, int32_t power, int8_t faction, int aimAtTarget, int count,
                    int16_t spread, int16_t time);
// "ステータスの操作": add `value` to a status of `whose` (0 self, 5 system);
// `gauge` shows the HP bar over the character.
cEdCommand MakeStatusAdd(int whose, int status, int32_t value, int gauge);
// A key condition: each entry of `pressed` (KeyEntryNames index) held down.
cEdKeyCond MakeKeys(std::initializer_list<int> pressed);
cEdFlow MakeFlow(const char* memo, int timing, std::initializer_list<cEdCommand> commands);
// A start condition "HP <= value" on the character itself.
cCond MakeHpAtMost(int32_t value);

// Makes `db` the database that the records check their references against
// (the program's one), for as long as the object lives.
class cDatabaseScope {
 public:
  explicit cDatabaseScope(cDatabase& db);
  ~cDatabaseScope();
  cDatabaseScope(const cDatabaseScope&) = delete;
  cDatabaseScope& operator=(const cDatabaseScope&) = delete;

 private:
  void Swap();
  cDatabase& m_Db;
};

// The writers of the parts.
void FillSampleDatabase(cDatabase& db);
void FillSampleSystem(cSystemData& system);
void FillSamplePalette(cPalette& palette);
// The boss stage's palette: the boss, with its phases, and the unseen
// character that its defeat summons to clear the stage.
cEdChara MakeSampleBoss();
cEdChara MakeSampleClearKeeper();
