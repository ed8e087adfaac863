// The database and the system data of the sample game: animations on the
// generated character sheets, effects on bmp\effect\, the boss's special
// bitmap, the sword, sounds of wave\se\ and the music of bgm\.
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "datamodel/effect_kinds.h"
#include "tools/make_default/sample_parts.h"

namespace {

struct FrameTime {
  int32_t frame;
  int32_t time;  // tenths of a second
};

void SetFrames(cDbAnime& anime, const char* name, std::initializer_list<FrameTime> frames) {
  anime.m_Name = name;
  anime.m_Frames.clear();
  for (const FrameTime& f : frames) {
    cDbAnimeFrame frame;
    frame.m_Frame = f.frame;
    frame.m_Time = f.time;
    anime.m_Frames.push_back(frame);
  }
  anime.m_SampleKind = 1;
  anime.m_SampleNo = GFX_CHARA_HERO;
}

// Columns of a character sheet: 0-1 standing, 2-3 walking, 4 rising, 5
// falling, 6-7 flying, 16 attacking, 17 hurt, 19 cheering.
void FillAnimeSets(cDatabase& db) {
  db.m_AnimeSet.assign(ANIMESET_COUNT, cDbAnimeSet());
  cDbAnimeSet& standard = db.m_AnimeSet.At(ANIMESET_STANDARD);
  standard.SetDefault();
  standard.m_Name = "標準（歩く・飛ぶ）";
  standard.m_InvincibleShift = 8;
  standard.m_BlockShift = 0;
  standard.m_FlyShift = 0;
  SetFrames(standard.m_Anime.At(0), "立ち", {{0, 20}, {1, 2}});
  SetFrames(standard.m_Anime.At(1), "歩き", {{2, 2}, {3, 2}});
  SetFrames(standard.m_Anime.At(2), "飛行", {{6, 2}, {7, 2}});
  SetFrames(standard.m_Anime.At(3), "飛行移動", {{6, 1}, {7, 1}});
  // The hero shows its jump: rising and falling in place of the flying pictures.
  cDbAnimeSet& hero = db.m_AnimeSet.At(ANIMESET_HERO);
  hero = standard;
  hero.m_Name = "主人公（ジャンプ）";
  SetFrames(hero.m_Anime.At(2), "ジャンプ", {{4, 2}, {5, 2}});
  SetFrames(hero.m_Anime.At(3), "ジャンプ移動", {{4, 2}, {5, 2}});

  db.m_Anime.assign(ANIME_COUNT, cDbAnime());
  db.m_Anime.At(ANIME_NONE).m_Name = "なし";
  SetFrames(db.m_Anime.At(ANIME_ATTACK), "攻撃", {{16, 3}});
  SetFrames(db.m_Anime.At(ANIME_HURT), "ダメージ", {{17, 3}});
  SetFrames(db.m_Anime.At(ANIME_CHEER), "喜び", {{19, 5}, {0, 2}, {19, 5}});
}

void FillBitmaps(cDatabase& db) {
  db.m_BmpCharaExc.assign(2, cDbBmpCharaExc());
  db.m_BmpCharaExc.At(0).m_Name = "なし";
  cDbBmpCharaExc& boss = db.m_BmpCharaExc.At(kSampleBossBitmap);
  boss.m_Name = "ボス（竜）";
  boss.m_File = "bmp\\chara_sp\\Boss.bmp";
  boss.m_bGiant = 1;
  boss.m_GiantSize = 2;

  db.m_SwordType.assign(1, cDbSwordType());
  cDbSwordType& sword = db.m_SwordType.At(kSampleSwordType);
  sword.m_Name = "剣";
  sword.m_FileLeft = "bmp\\sword\\Sword.bmp";
  sword.m_FileRight = "bmp\\sword\\SwordR.bmp";
  sword.m_Positions.clear();
  // Raised, thrust, swung low: the cells of Sword.bmp in the order of a swing.
  const int32_t shift[3][2] = {{-8, -24}, {-28, 0}, {-20, 16}};
  for (int i = 0; i < 3; ++i) {
    cDbSwordPosition p;
    p.m_ShiftX = shift[i][0];
    p.m_ShiftY = shift[i][1];
    p.m_SrcX = 32 * i;
    p.m_Width = 32;
    p.m_Height = 32;
    p.m_Time = 1;
    sword.m_Positions.push_back(p);
  }
}

struct KindRow {
  const char* name;
  int32_t kind;
};

template <class T, size_t N>
void FillKindEffects(cCheckedVector<T>& table, const EffectParamDesc (&params)[N][kEffectParams],
                     std::initializer_list<KindRow> rows) {
  table.assign(rows.size(), T());
  size_t i = 0;
  for (const KindRow& row : rows) {
    T& e = table.At(i++);
    e.m_Name = row.name;
    e.m_Kind = row.kind;
    for (int p = 0; p < kEffectParams; ++p) e.m_Param[p] = params[row.kind][p].def;
  }
}

void FillEffects(cDatabase& db) {
  struct EffectRow {
    const char* name;
    const char* file;
    int32_t cell;
    int32_t frames;
  };
  const EffectRow rows[EFFECT_COUNT] = {
      {"なし", "", 32, 0},
      {"ヒット", "bmp\\effect\\Hit.bmp", 32, 4},
      {"爆発", "bmp\\effect\\Explosion.bmp", 32, 6},
      {"大爆発", "bmp\\effect\\BigExplosion.bmp", 64, 8},
      {"煙", "bmp\\effect\\Smoke.bmp", 32, 4},
      {"キラキラ", "bmp\\effect\\Sparkle.bmp", 32, 4},
      {"リング", "bmp\\effect\\Ring.bmp", 64, 5},
  };
  db.m_Effect.assign(EFFECT_COUNT, cDbEffect());
  for (int i = 0; i < EFFECT_COUNT; ++i) {
    cDbEffect& e = db.m_Effect.At(i);
    e.m_Name = rows[i].name;
    e.m_File = rows[i].file;
    e.m_CellWidth = rows[i].cell;
    e.m_CellHeight = rows[i].cell;
    e.m_bAllowGiant = rows[i].cell > 32 ? 1 : 0;
    e.m_Frames.clear();
    for (int f = 0; f < rows[i].frames; ++f) {
      cDbEffectFrame frame;
      frame.m_Frame = f;
      frame.m_Time = 1;
      e.m_Frames.push_back(frame);
    }
  }

  // Character and screen effects take the five defaults of their kind, with a
  // value of the sample's own here and there.
  FillKindEffects(db.m_CharaEffect, CharaEffectParamTable,
                  {{"なし", 0}, {"破裂", 1}, {"点滅", 6}, {"回転", 7}, {"赤く光る", 13}});
  db.m_CharaEffect.At(CHARAEFFECT_RED).m_Param[3] = 16 + 16 * 1 + 12;  // a light shade of the red ramp
  FillKindEffects(db.m_ScrEffect, ScrEffectParamTable, {{"なし", 0}, {"ゆれ", 2}});
}

template <class T>
void FillFiles(cCheckedVector<T>& table, std::initializer_list<std::pair<const char*, const char*>> rows) {
  table.assign(rows.size(), T());
  size_t i = 0;
  for (const auto& row : rows) {
    table.At(i).m_Name = row.first;
    table.At(i).m_File = row.second;
    ++i;
  }
}

}  // namespace

cDatabaseScope::cDatabaseScope(cDatabase& db) : m_Db(db) { Swap(); }
cDatabaseScope::~cDatabaseScope() { Swap(); }
void cDatabaseScope::Swap() {
  Database.m_AnimeSet.swap(m_Db.m_AnimeSet);
  Database.m_Anime.swap(m_Db.m_Anime);
  Database.m_BmpCharaExc.swap(m_Db.m_BmpCharaExc);
  Database.m_SwordType.swap(m_Db.m_SwordType);
  Database.m_Effect.swap(m_Db.m_Effect);
  Database.m_CharaEffect.swap(m_Db.m_CharaEffect);
  Database.m_ScrEffect.swap(m_Db.m_ScrEffect);
  Database.m_Picture.swap(m_Db.m_Picture);
  Database.m_Sound.swap(m_Db.m_Sound);
  Database.m_Bgm.swap(m_Db.m_Bgm);
}

void FillSampleDatabase(cDatabase& db) {
  db.SetDefault();
  FillAnimeSets(db);
  FillBitmaps(db);
  FillEffects(db);
  // Entry 0 and the one blank entry that the database window's page keeps
  // at the least: the table comes back from the window as it was written.
  db.m_Picture.assign(2, cDbPicture());
  db.m_Picture.At(0).m_Name = "なし";
  FillFiles(db.m_Sound, {{"なし", ""},
                         {"ジャンプ", "wave\\se\\Jump.wav"},
                         {"ショット", "wave\\se\\Shot.wav"},
                         {"コイン", "wave\\se\\Coin.wav"},
                         {"パワーアップ", "wave\\se\\PowerUp.wav"},
                         {"踏みつけ", "wave\\se\\Stomp.wav"},
                         {"剣", "wave\\se\\Sword.wav"},
                         {"爆発", "wave\\se\\Explosion.wav"},
                         {"アイテム出現", "wave\\se\\ItemAppear.wav"},
                         {"扉", "wave\\se\\Door.wav"},
                         {"回復", "wave\\se\\Heal.wav"},
                         {"ボスの咆哮", "wave\\se\\BossRoar.wav"},
                         {"破壊", "wave\\se\\Break.wav"}});
  FillFiles(db.m_Bgm, {{"なし", ""},
                       {"タイトル", "bgm\\Title.ogg"},
                       {"ワールドマップ", "bgm\\WorldMap.ogg"},
                       {"チャレンジ", "bgm\\Challenge.ogg"},
                       {"オプション", "bgm\\Option.ogg"},
                       {"ステージ", "bgm\\Stage.ogg"},
                       {"ボス", "bgm\\Boss.ogg"}});
  db.FixNoneEntries();
}

void FillSampleSystem(cSystemData& system) {
  system.SetDefault();
  system.m_GameTitle = "テサリーの冒険";
  static const char* const kSystemSounds[] = {
      "Cursor", "Decide",  "Cancel",      "Error",   "Menu",       "Save",      "Page",    "Damage",  "HeroDeath",
      "EnemyDeath", "BlockJump", "Notice", "MessageNext", "Warning", "StageClear", "ExtraLife", "Ranking"};
  for (size_t i = 0; i < system.m_SystemSounds.size() && i < std::size(kSystemSounds); ++i)
    system.m_SystemSounds.At(i) = (std::string("wave\\") + kSystemSounds[i] + ".wav").c_str();
  // Music slots: title, story (world map), challenge, options.
  const int32_t music[] = {BGM_TITLE, BGM_WORLDMAP, BGM_CHALLENGE, BGM_OPTION};
  for (size_t i = 0; i < system.m_SystemBgm.size() && i < std::size(music); ++i) system.m_SystemBgm.At(i) = music[i];
  system.m_ChallengeWorlds = 1;
  // The player sees the stage behind the pause menu; "ポーズ中に配置物を表示しない"
  // is there for a game whose pause should keep the stage hidden.
  system.m_HidePlacedOnPause = 0;
}
