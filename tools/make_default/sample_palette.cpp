// The common palette of the sample game: its blocks, the hero and the enemies
// with their flows, and the items with their effects; and the boss of the last
// stage, which lives in that stage's own palette.
#include <vector>

#include "tools/make_default/sample_parts.h"

namespace {

// Key entries of a key condition (KeyEntryNames).
constexpr int kKeyLeft = 1;
constexpr int kKeyRight = 2;
constexpr int kKeyZ = 11;
constexpr int kKeyX = 12;

// Flow timings (FlowTimingNames).
constexpr int kAlways = 0;
constexpr int kOnDamage = 1;
constexpr int kOnDeath = 3;
constexpr int kOnWallSide = 10;  // "自分の左右にブロックが当たった時"

// "向き変更": away from the side the last block hit.
constexpr int kFaceAwayFromWall = 11;

// Directions of the movement record (DirectionNames).
constexpr int kDirForward = 0;
constexpr int kDirLeft = 2;
constexpr int kDirRight = 3;
constexpr int kDirUp = 6;
constexpr int kDirDown = 7;

// Statuses: character 1 HP; system 3 score, 4 lives.
constexpr int kWhoSelf = 0;
constexpr int kWhoSystem = 5;
constexpr int kStatusHp = 1;
constexpr int kSystemScore = 3;
constexpr int kSystemLives = 4;

constexpr int32_t kBossHp = 30;

// "動作範囲": "全範囲", the character acts wherever it is, in view or not.
constexpr int8_t kActEverywhere = 3;

cEdBlock Block(const char* name, int16_t graphic, int8_t type) {
  cEdBlock b;
  b.m_Name = name;
  b.m_GraphicNo = graphic;
  b.m_GraphicSource = 0;
  b.m_BlockType = type;
  return b;
}

// A flow command of kind 17 and above as the item effect that does the same.
cEdCommand AsItemEffect(cEdCommand c) {
  if (c.m_Variant == 0 && c.m_Kind >= CMD_STAGE_CLEAR) {
    c.m_Variant = 1;
    c.m_Kind = static_cast<int8_t>(c.m_Kind - kItemKindOffset);
  }
  return c;
}

cEdItem Item(const char* name, int16_t graphic, int16_t sound, std::vector<cEdCommand> effects) {
  for (cEdCommand& e : effects) e = AsItemEffect(e);
  cEdItem i;
  i.m_Name = name;
  i.m_GraphicNo = graphic;
  i.m_GraphicSource = 2;
  i.m_PickupSound = sound;
  i.m_Effects.assign(effects.begin(), effects.end());
  return i;
}

cEdChara Enemy(const char* name, int16_t graphic, int32_t hp, int32_t score, std::vector<cEdFlow> flows) {
  cEdChara c;
  c.m_Name = name;
  c.m_GraphicNo = graphic;
  c.m_GraphicSource = 1;
  c.m_AnimeSet = ANIMESET_STANDARD;
  c.m_Operator = 1;
  c.m_Faction = kFactionEnemy;
  c.m_Hp = hp;
  c.m_BodyPower = 1;
  c.m_BodyImpact = 4;
  c.m_BodyEffect = EFFECT_HIT;
  c.m_Score = score;
  c.m_DeathEffect = CHARAEFFECT_BURST;
  c.m_DeathEffectPlay = 1;
  c.m_FixedDir = 0;
  c.m_Flows.assign(flows.begin(), flows.end());
  return c;
}

// "ターゲットの設定": target 1 is the hero.
cEdCommand TargetHero() {
  return MakeCommand(CMD_TARGET, {0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0});
}

// The ground walk turns back only where the ground ends; a walker that runs
// into a wall or spikes turns away from them with this flow. Turning needs
// the facing fixed, which the ground walk overrides where the ground ends.
cEdChara TurningAtWalls(cEdChara c) {
  c.m_FixedDir = 1;
  c.m_Flows.push_back(MakeFlow("壁に当たったら向きを変える", kOnWallSide, {MakeCommand(CMD_FACE, {kFaceAwayFromWall}, 1)}));
  return c;
}

cEdCommand Jump(int32_t type, int32_t highHbl, int32_t lowHbl) {
  cEdCommand c = MakeCommand(CMD_JUMP, {type, 100, highHbl, 0, lowHbl}, 1);
  c.m_Parallel = 1;
  c.m_Sound = SOUND_JUMP;
  return c;
}

// The shot that the fire flower gives the hero (flow "B"): X fires a fireball.
cEdFlow HeroShotFlow() {
  cEdCommand shot = MakeShot(SHOT_FIREBALL, 60, 2, kFactionHero, 0, 1, 0, 3);
  shot.m_Sound = SOUND_SHOT;
  shot.m_Anime = ANIME_ATTACK;
  cEdFlow f = MakeFlow("Xでファイアボール", kAlways, {shot});
  f.m_Id = 2;
  f.m_KeyConds.push_back(MakeKeys({kKeyX}));
  return f;
}

cEdChara Hero() {
  cEdChara c;
  c.m_Name = "主人公";
  c.m_GraphicNo = GFX_CHARA_HERO;
  c.m_GraphicSource = 1;
  c.m_AnimeSet = ANIMESET_HERO;
  c.m_Operator = 0;
  c.m_Faction = kFactionHero;
  c.m_FaceRight = 1;
  c.m_FixedDir = 0;
  c.m_Hp = 10;
  c.m_BodyPower = 0;
  c.m_DeathEffect = CHARAEFFECT_BURST;
  c.m_DeathEffectPlay = 1;
  cEdFlow left = MakeFlow("←で左へ歩く", kAlways, {MakeMove(CMD_LINE_MOVE, kDirLeft, 30, 1)});
  left.m_KeyConds.push_back(MakeKeys({kKeyLeft}));
  cEdFlow right = MakeFlow("→で右へ歩く", kAlways, {MakeMove(CMD_LINE_MOVE, kDirRight, 30, 1)});
  right.m_KeyConds.push_back(MakeKeys({kKeyRight}));
  // Walking goes on for as long as the key is held.
  left.m_KeyRepeat = 1;
  right.m_KeyRepeat = 1;
  // Held longer, the jump goes higher: from 3 to 9 half cells.
  cEdFlow jump = MakeFlow("Zでジャンプ", kAlways, {Jump(1, 9, 3)});
  jump.m_Id = 1;
  jump.m_KeyConds.push_back(MakeKeys({kKeyZ}));
  cEdFlow hurt = MakeFlow("ダメージで点滅", kOnDamage,
                          {MakeCommand(CMD_CHARA_EFFECT, {CHARAEFFECT_BLINK, 0, 0}), MakeCommand(CMD_ANIME, {ANIME_HURT})});
  c.m_Flows.assign({left, right, jump, hurt});
  return c;
}

// Walks and turns back where the ground ends and at walls.
cEdChara Slime() {
  return TurningAtWalls(Enemy("スライム（歩く）", GFX_CHARA_SLIME, 1, 100,
                              {MakeFlow("地上を往復", kAlways, {MakeMove(CMD_GROUND_MOVE, kDirForward, 10, 50)})}));
}

// Waits, then hops toward the front; turns at walls.
cEdChara Frog() {
  return TurningAtWalls(Enemy("カエル（跳ねる）", GFX_CHARA_FROG, 2, 200,
                              {MakeFlow("待ってジャンプ", kAlways,
                                        {MakeCommand(CMD_WAIT, {}, 10), Jump(0, 6, 6),
                                         MakeMove(CMD_GROUND_MOVE, kDirForward, 15, 8)})}));
}

// Flies up and down over a pit.
cEdChara Bat() {
  cEdChara c = Enemy("コウモリ（上下に飛ぶ）", GFX_CHARA_BAT, 1, 150,
                     {MakeFlow("上下に往復", kAlways,
                               {MakeMove(CMD_LINE_MOVE, kDirUp, 15, 12), MakeMove(CMD_LINE_MOVE, kDirDown, 15, 12)})});
  c.m_Fly = 1;
  return c;
}

// Walks like the slime but has spikes: stomping it hurts, fireballs help.
cEdChara Hedgehog() {
  cEdChara c = TurningAtWalls(Enemy("ハリネズミ（踏めない）", GFX_CHARA_HEDGEHOG, 3, 300,
                                    {MakeFlow("地上を往復", kAlways, {MakeMove(CMD_GROUND_MOVE, kDirForward, 8, 50)})}));
  c.m_BodyPower = 2;
  c.m_Defence = 1;
  return c;
}

// Turns to the hero and shoots at it.
cEdChara Wizard() {
  cEdCommand face = MakeCommand(CMD_FACE, {2}, 1);
  cEdCommand shot = MakeShot(SHOT_ENEMY_BULLET, 30, 1, kFactionEnemy, 1, 1, 0, 1);
  shot.m_Sound = SOUND_SHOT;
  shot.m_Anime = ANIME_ATTACK;
  cEdChara c = Enemy("魔法使い（撃つ）", GFX_CHARA_WIZARD, 3, 300,
                     {MakeFlow("主人公をねらって撃つ", kAlways, {TargetHero(), face, shot, MakeCommand(CMD_WAIT, {}, 20)})});
  c.m_FixedDir = 1;
  return c;
}

// Follows the hero through walls.
cEdChara Ghost() {
  cEdCommand chase = MakeMove(CMD_HOMING_MOVE, kDirForward, 12, 30);
  chase.GetMove()->m_Homing = 5;
  chase.GetMove()->m_Target = 0;
  cEdChara c = Enemy("おばけ（追いかける）", GFX_CHARA_GHOST, 2, 400,
                     {MakeFlow("主人公を追いかける", kAlways, {TargetHero(), chase})});
  c.m_Fly = 1;
  c.m_Transparent = 0;
  return c;
}

// Out of the fight: on no one's side, shots pass through it, its body does
// no harm, and it has no death to show.
cEdChara Bystander(cEdChara c) {
  c.m_Faction = 2;
  c.m_Invincible = 2;
  c.m_BodyPower = 0;
  c.m_DeathEffect = CHARAEFFECT_NONE;
  c.m_DeathEffectPlay = 0;
  return c;
}

// A ride: a block character that moves left and right over a pit.
cEdChara Platform() {
  cEdChara c = Bystander(Enemy("動く足場", GFX_CHARA_PLATFORM, 1, 0,
                               {MakeFlow("左右に往復", kAlways,
                                         {MakeMove(CMD_LINE_MOVE, kDirRight, 10, 30),
                                          MakeMove(CMD_LINE_MOVE, kDirLeft, 10, 30)})}));
  c.m_IsBlock = 1;
  c.m_Fly = 1;
  return c;
}

// Fires three bullets in a fan at the hero now and then.
cEdChara Cannon() {
  cEdCommand shot = MakeShot(SHOT_ENEMY_BULLET, 25, 1, kFactionEnemy, 1, 3, 30, 1);
  shot.m_Sound = SOUND_EXPLOSION;
  cEdChara c = Enemy("大砲（３方向に撃つ）", GFX_CHARA_CANNON, 5, 500,
                     {MakeFlow("３方向に撃つ", kAlways, {TargetHero(), shot, MakeCommand(CMD_WAIT, {}, 30)})});
  c.m_FixedDir = 1;
  return c;
}

// Parameters of the message and effect commands.
enum {
  kMessageKeepOnScreen = 5,  // "画面からはみ出ないように自動調整"
  kMessageFollowScreen = 10,  // "画面に追従する（スクロールしても位置が変わらない）"
  kMessageWindow = 14,        // "ウインドウの表示"
};
constexpr int32_t kEffectAtChara = 1;  // "キャラの中心に表示"
constexpr int32_t kVanishOwnShots = 3;  // "消滅": "子のショット", the shots it fired
constexpr int8_t kSummonAtSelf = 2;    // a summon's "対象": "自分"

// Says a line when the hero comes near (a friend: no body attack).
cEdChara Villager() {
  // In a window in the middle of the screen, where it stays while the hero
  // walks on: plain text would be lost over the sky and its clouds.
  cEdCommand say = MakeCommand(CMD_MESSAGE);
  for (int p : {kMessageKeepOnScreen, kMessageFollowScreen, kMessageWindow}) say.m_Params.At(p) = 1;
  say.m_Text = "Zでジャンプ、長く押すと高く跳べるよ！\nゴールの旗を目指してね。";
  // Once: the flow stops itself after the message.
  return Bystander(Enemy("村人（メッセージ）", GFX_CHARA_VILLAGER, 1, 0,
                         {MakeFlow("触れると一度だけ話す", 4, {say, MakeCommand(CMD_FLOW_OP, {5, 0, 0, 0})})}));
}

}  // namespace

namespace {
cEdCommand CommandOf(int variant, int kind, std::initializer_list<int32_t> params, int16_t time) {
  cEdCommand c;
  c.m_Variant = static_cast<int8_t>(variant);
  c.m_Kind = static_cast<int8_t>(kind);
  c.m_Params.assign(static_cast<size_t>(c.KindDesc().nParamCount), 0);
  size_t i = 0;
  for (int32_t p : params)
    if (i < c.m_Params.size()) c.m_Params.At(i++) = p;
  c.m_Time = time;
  return c;
}
}  // namespace

cEdCommand MakeCommand(int kind, std::initializer_list<int32_t> params, int16_t time) {
  return CommandOf(0, kind, params, time);
}

cEdCommand MakeItemEffect(int itemKind, std::initializer_list<int32_t> params) {
  return CommandOf(1, itemKind, params, 0);
}

cEdCommand MakeMove(int kind, int direction, int16_t speed, int16_t time) {
  cEdCommand c = MakeCommand(kind, {}, time);
  c.NewEdMove();
  c.GetMove()->m_Direction = static_cast<int8_t>(direction);
  c.GetMove()->m_Speed = speed;
  return c;
}

cEdCommand MakeShot(int16_t graphic, int16_t speed, int32_t power, int8_t faction, int aimAtTarget, int count,
                    int16_t spread, int16_t time) {
  cEdCommand c = MakeCommand(CMD_SHOT, {}, time);
  c.NewEdShot();
  cEdShot& s = *c.GetShot();
  s.m_Count = static_cast<int8_t>(count);
  s.m_SpreadAngle = spread;
  s.m_Graphic = graphic;
  s.m_Speed = speed;
  s.m_Power = power;
  s.m_Faction = faction;
  s.m_AimAtTarget = static_cast<int8_t>(aimAtTarget);
  s.m_AimTarget = 0;
  s.m_Effect = EFFECT_HIT;
  return c;
}

cEdCommand MakeStatusAdd(int whose, int status, int32_t value, int gauge) {
  // Subject: a status of `whose`; operation "＋" with a constant operand.
  return MakeCommand(CMD_STATUS_OP, {0, 0, 0, whose, status, 1, 0, value, 0, 0, 0, 0, 0, 0, 0, 0, gauge, 0});
}

cEdKeyCond MakeKeys(std::initializer_list<int> pressed) {
  cEdKeyCond k;
  k.m_Keys.assign(kKeyEntryCount, 0);
  for (int e : pressed) k.m_Keys.At(static_cast<size_t>(e)) = 1;
  // Pressed for any time from one frame on ("1～∞").
  k.m_PressMin = 1;
  k.m_NoUpperLimit = 1;
  return k;
}

cEdFlow MakeFlow(const char* memo, int timing, std::initializer_list<cEdCommand> commands) {
  cEdFlow f;
  f.m_Memo = memo;
  f.m_Timing = static_cast<int8_t>(timing);
  f.m_Commands.assign(commands.begin(), commands.end());
  return f;
}

cCond MakeHpAtMost(int32_t value) {
  cCond c;
  c.m_Kind = 4;       // status or variable
  c.m_LeftKind = 0;   // a status
  c.m_LeftObject = 0; // of the character itself
  c.m_LeftItem = kStatusHp;
  c.m_RightKind = 0;  // against a constant
  c.m_Value = value;
  c.m_Compare = 3;    // "以下"
  return c;
}

void FillSamplePalette(cPalette& palette) {
  palette.SetDefault();
  palette.m_Blocks.resize(BLOCK_COUNT);
  palette.m_Blocks.At(BLOCK_GRASS) = Block("草地", 1, 1);
  palette.m_Blocks.At(BLOCK_DIRT) = Block("土", 2, 1);
  palette.m_Blocks.At(BLOCK_BRICK) = Block("レンガ", 3, 1);
  // Standing on it gives a heart once in a while.
  cEdBlock itemBlock = Block("？ブロック（ハート）", 5, 1);
  itemBlock.m_ItemKind = 1;
  itemBlock.m_ItemIndex = ITEM_HEART;
  palette.m_Blocks.At(BLOCK_ITEM) = itemBlock;
  palette.m_Blocks.At(BLOCK_USED) = Block("使用済みブロック", 6, 1);
  palette.m_Blocks.At(BLOCK_BRIDGE) = Block("木の橋", 7, 1);
  palette.m_Blocks.At(BLOCK_SPIKES) = Block("トゲ（即死）", 9, 2);
  palette.m_Blocks.At(BLOCK_LAVA) = Block("溶岩（即死）", 10, 2);
  palette.m_Blocks.At(BLOCK_STONE) = Block("石", 4, 1);
  palette.m_Blocks.At(BLOCK_CASTLE) = Block("城のレンガ", 15, 1);
  palette.m_Blocks.At(BLOCK_BUSH) = Block("草むら（飾り）", 30, 0);
  cEdBlock spring = Block("バネ（大ジャンプ）", 25, 1);
  spring.m_Action = 1;
  spring.m_ActionX = 12;
  palette.m_Blocks.At(BLOCK_SPRING) = spring;
  palette.m_Blocks.At(BLOCK_PIPE_TOP) = Block("土管の口", 27, 1);
  palette.m_Blocks.At(BLOCK_PIPE) = Block("土管", 28, 1);
  palette.m_Blocks.At(BLOCK_CAVE) = Block("洞窟の岩", 17, 1);

  palette.m_Charas.resize(CHARA_COUNT);
  palette.m_Charas.At(CHARA_HERO) = Hero();
  palette.m_Charas.At(CHARA_SLIME) = Slime();
  palette.m_Charas.At(CHARA_FROG) = Frog();
  palette.m_Charas.At(CHARA_BAT) = Bat();
  palette.m_Charas.At(CHARA_HEDGEHOG) = Hedgehog();
  palette.m_Charas.At(CHARA_WIZARD) = Wizard();
  palette.m_Charas.At(CHARA_GHOST) = Ghost();
  palette.m_Charas.At(CHARA_PLATFORM) = Platform();
  palette.m_Charas.At(CHARA_CANNON) = Cannon();
  palette.m_Charas.At(CHARA_VILLAGER) = Villager();

  palette.m_Items.resize(ITEM_COUNT);
  palette.m_Items.At(ITEM_COIN) = Item("コイン（スコア＋10）", 1, SOUND_COIN, {MakeStatusAdd(kWhoSystem, kSystemScore, 10, 0)});
  cEdCommand heal = MakeStatusAdd(kWhoSelf, kStatusHp, 5, 1);
  palette.m_Items.At(ITEM_HEART) = Item("ハート（HP＋5）", 3, SOUND_HEAL, {heal});
  cEdCommand power = MakeItemEffect(ITEM_CMD_FLOW_CHANGE, {0, 2});
  power.m_Flows.push_back(HeroShotFlow());
  palette.m_Items.At(ITEM_POWERUP) = Item("ファイアフラワー（ショット）", 4, SOUND_POWERUP, {power});
  // Touching the flag clears the stage and goes on to the next stage of the
  // world (none: back to the world map, the world cleared).
  palette.m_Items.At(ITEM_GOAL) = Item("ゴールの旗", 9, SOUND_NONE,
                                       {MakeCommand(CMD_STAGE_CLEAR, {0, 1})});
  palette.m_Items.At(ITEM_EXTRA_LIFE) =
      Item("1UP（残り人数＋1）", 5, SOUND_POWERUP, {MakeStatusAdd(kWhoSystem, kSystemLives, 1, 0)});
}

cEdChara MakeSampleBoss() {
  // Phase 1, above half HP: walks to and fro and breathes a fireball at the hero.
  cEdCommand breath = MakeShot(SHOT_BOSS_FIREBALL, 30, 2, kFactionEnemy, 1, 1, 0, 1);
  breath.m_Sound = SOUND_SHOT;
  cEdFlow phase1 = MakeFlow("第1形態：歩いて火を吐く", kAlways,
                            {TargetHero(), MakeMove(CMD_GROUND_MOVE, kDirForward, 10, 20), breath,
                             MakeCommand(CMD_WAIT, {}, 10)});
  phase1.m_Id = 1;
  cCond healthy = MakeHpAtMost(kBossHp / 2);
  healthy.m_Compare = 4;  // "より上"
  phase1.m_StartConds.push_back(healthy);
  // The change, once: ends phase 1 at once, roars, shakes the screen and
  // turns red; then stops itself for good.
  cEdCommand count = MakeCommand(CMD_CODE);
  count.m_Text = "C1 = C1 + 1";
  cEdFlow enrage = MakeFlow("第2形態へ（HPが半分以下で一度だけ）", kAlways,
                            {MakeCommand(CMD_FLOW_OP, {1, 2, 1, 0}), MakeCommand(CMD_SOUND, {SOUND_BOSS_ROAR}), count,
                             MakeCommand(CMD_SCR_EFFECT, {SAMPLE_SCREFFECT_QUAKE, 0, 0}),
                             MakeCommand(CMD_CHARA_EFFECT, {CHARAEFFECT_RED, 0, 1}),
                             MakeCommand(CMD_FLOW_OP, {5, 0, 0, 0})});
  enrage.m_StartConds.push_back(MakeHpAtMost(kBossHp / 2));
  enrage.m_Id = 2;
  // Phase 2: jumps and breathes three fireballs in a fan.
  cEdCommand fan = MakeShot(SHOT_BOSS_FIREBALL, 35, 2, kFactionEnemy, 1, 3, 40, 1);
  fan.m_Sound = SOUND_SHOT;
  cEdFlow phase2 = MakeFlow("第2形態：跳ねて３方向に火を吐く", kAlways,
                            {TargetHero(), Jump(0, 8, 8), fan, MakeCommand(CMD_WAIT, {}, 8)});
  phase2.m_Id = 3;
  phase2.m_StartConds.push_back(MakeHpAtMost(kBossHp / 2));
  // Every hit shows the HP gauge over the boss.
  cEdFlow gauge = MakeFlow("ダメージでHPゲージを表示", kOnDamage, {MakeStatusAdd(kWhoSelf, kStatusHp, 0, 1)});
  // Its defeat clears the stage: the world is done. A death flow gets one
  // update, in which a flow steps one sequential command, with the parallel
  // ones before it. The dragon explodes where it stands, with the explosion's
  // sound, the game held while the explosion plays (an effect started without
  // the pause would stand still; the sound comes first, as the pause starts
  // at once), its fireballs go, and it summons the one that clears the stage
  // a moment later. The clear does not come in this update: a clear pending at
  // a death leaves the character standing as it was, under CLEAR! and the
  // results, where the player expects it gone; so the dragon dies as any
  // enemy does and bursts apart before the clear.
  cEdCommand boom = MakeCommand(CMD_SOUND, {SOUND_EXPLOSION});
  boom.m_Parallel = 1;
  boom.m_NoSoundOffScreen = 0;  // the game is held for it wherever the dragon falls
  cEdCommand explode = MakeCommand(CMD_EFFECT, {EFFECT_BIG_EXPLOSION, kEffectAtChara, 0, 0, 0, 0, 100, 1});
  explode.m_Parallel = 1;
  cEdCommand fireballsGo = MakeCommand(CMD_VANISH, {kVanishOwnShots});
  fireballsGo.m_Parallel = 1;
  cEdCommand keeper = MakeCommand(CMD_CHARA_SUMMON, {}, 1);
  keeper.NewEdShot();
  cEdShot& summon = *keeper.GetShot();
  summon.m_Count = 1;
  summon.m_AimOrigin = kSummonAtSelf;
  summon.m_SummonPalette = 1;  // the stage's own palette
  summon.m_SummonEntry = BOSS_CHARA_CLEAR_KEEPER;
  cEdFlow defeat = MakeFlow("倒されたら爆発して、ステージクリア係を呼ぶ", kOnDeath,
                          {boom, explode, fireballsGo, keeper});

  // The hall has floor from wall to wall: only the walls turn its walk.
  cEdChara c = TurningAtWalls(
      Enemy("ボス（竜）", kSampleBossBitmap, kBossHp, 5000, {phase1, enrage, phase2, gauge, defeat}));
  c.m_GraphicSource = 4;
  c.m_Giant = 2;
  c.m_BodyPower = 2;
  return c;
}

cEdChara MakeSampleClearKeeper() {
  // Waits until the dragon's burst is over, then clears the stage and goes
  // on to the next stage of the world (none: back to the world map, the
  // world cleared).
  cEdChara c = Bystander(Enemy("ステージクリア係（見えない）", GFX_CHARA_SLIME, 1, 0,
                               {MakeFlow("少し待ってステージクリア", kAlways,
                                         {MakeCommand(CMD_WAIT, {}, 10), MakeCommand(CMD_STAGE_CLEAR, {0})})}));
  // Unseen, without a touch at all; it passes through walls and does not fall.
  // It acts out of view too: the dragon may fall where the hero does not see.
  c.m_ActRange = kActEverywhere;
  c.m_Transparent = 1;
  c.m_BodyImpact = 0;
  c.m_BodyEffect = EFFECT_NONE;
  c.m_Fly = 1;
  return c;
}
