/*
 * Checks the one-line text shown for a command, from the time in front to the names and numbers at
 * the end. The fixture fills the global tables and palettes with a few named entries before each
 * test, and the helpers build commands of a kind with chosen parameters, movement or shot fields.
 * Line() then runs a command through CommandSummary, and the result is compared with the whole
 * expected text. Further tests use indexes outside those tables, call the dispatch tables directly
 * and check the time estimates. A counter hooked into the closing of the main window shows whether
 * a bad index asked for it.
 */
#include "editor/commands/command_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/arrange.h"
#include "datamodel/database.h"
#include "datamodel/globals.h"

namespace {

// Counts the requests to close the main window. It is at namespace scope so that the captureless
// lambda in SetUp() can reach it; SetUp() sets it back to 0 for each test.
int s_nCloses = 0;

// Works for any record with an m_Name; its other fields keep the values of a new record.
template <class T>
T Named(const char* name) {
  T record;
  record.m_Name = name;
  return record;
}

// One frame is made for each time given, so the animation's length is the sum of the list: {3, 4}
// lasts 7.
cDbAnime Anime(const char* name, std::vector<int> times) {
  cDbAnime a = Named<cDbAnime>(name);
  a.m_Frames.clear();  // a new anime has a frame of its own
  for (int t : times) {
    cDbAnimeFrame f;
    f.m_Time = t;
    a.m_Frames.push_back(f);
  }
  return a;
}

// Like Anime(), but frames are added to those of a new effect without clearing first.
cDbEffect Effect(const char* name, std::vector<int> times) {
  cDbEffect e = Named<cDbEffect>(name);
  for (int t : times) {
    cDbEffectFrame f;
    f.m_Time = t;
    e.m_Frames.push_back(f);
  }
  return e;
}

// Character and screen effects have no frame list here: their running time is parameter 0, which
// the summary shows as the length.
template <class T>
T KindEffect(const char* name, int runningTime) {
  T e = Named<T>(name);
  e.m_Param[0] = runningTime;
  return e;
}

// A small project: two entries in most tables, one named entry per palette
// and a few variable names.
class CommandSummaryTest : public ::testing::Test {
 protected:
  // These tables depend on no project data, so they are filled once for the suite, while the
  // project's own tables are filled again before each test.
  static void SetUpTestSuite() {
    BuildArrangeParamTable();
    FillSystemFlagDescs(ScrollTypeNames, ScrollTypeNames);
  }

  // The sizes matter as much as the names. The tests for bad references use indexes just past the
  // end, such as sound 2 and effect 3, so another entry here would turn those cases into valid
  // references.
  void SetUp() override {
    // In this and the tables below, entry 0 has an empty name and the named entries start at 1.
    Database.m_AnimeSet = {Named<cDbAnimeSet>(""), Named<cDbAnimeSet>("勇者")};
    Database.m_Anime = {Anime("", {}), Anime("歩き", {3, 4}), Anime("長い", {6000, 6000})};
    Database.m_SwordType = {Named<cDbSwordType>(""), Named<cDbSwordType>("剣")};
    // Each of the two long times fits in a 32-bit int, but their sum of 4000000000 does not, which
    // is what the overflow case needs.
    Database.m_Effect = {Effect("", {}), Effect("爆発", {5, 5, 5}), Effect("長い", {2000000000, 2000000000})};
    // The last time, 70000, is above 65535 on purpose: the summary shows it cut to 16 bits.
    Database.m_CharaEffect = {KindEffect<cDbCharaEffect>("", 0), KindEffect<cDbCharaEffect>("点滅", 30),
                              KindEffect<cDbCharaEffect>("大きい", 70000)};
    Database.m_ScrEffect = {KindEffect<cDbScrEffect>("", 0), KindEffect<cDbScrEffect>("揺れ", 12)};
    Database.m_Picture = {Named<cDbPicture>(""), Named<cDbPicture>("タイトル")};
    Database.m_Sound = {Named<cDbSound>(""), Named<cDbSound>("ジャンプ音")};
    Database.m_Bgm = {Named<cDbBgm>(""), Named<cDbBgm>("草原")};

    CommonPalette.m_Blocks = {Named<cEdBlock>(""), Named<cEdBlock>("レンガ")};
    CommonPalette.m_Charas = {Named<cEdChara>(""), Named<cEdChara>("スライム")};
    CommonPalette.m_Items = {Named<cEdItem>(""), Named<cEdItem>("コイン")};
    // The stage palettes hold other names than the common ones at the same index, so a summary
    // that reads the wrong palette shows the wrong name.
    Stage.m_PalBlocks = {Named<cEdBlock>(""), Named<cEdBlock>("石")};
    Stage.m_PalCharas = {Named<cEdChara>(""), Named<cEdChara>("ドラゴン")};
    Stage.m_PalItems = {Named<cEdItem>(""), Named<cEdItem>("ハート")};

    // Assigning the full count also blanks names left by an earlier test. Only common variable 5
    // and stage variable 7 are named, so a mix-up of the two lists shows as an empty name.
    CommonVarNames.assign(kCommonVarCount, cVarName());
    CommonVarNames[5].m_VarName = "コイン数";
    Stage.m_VarNames.assign(kStageVarCount, cVarName());
    Stage.m_VarNames[7].m_VarName = "ボス";

    s_nCloses = 0;
    // Replaces the closing action with a counter, so a lookup that asks for the window to close is
    // recorded and can be checked.
    SetCloseMainWindowAction(CLOSE_POST, [] { ++s_nCloses; });
  }
  // Takes the counting action out again, so it does not stay registered after the test.
  void TearDown() override { SetCloseMainWindowAction(CLOSE_POST, nullptr); }
};

// A command of the kind with its parameter vector sized for it.
cEdCommand Cmd(int kind, int parallel = 0, std::vector<int> params = {}, int variant = 0) {
  // The variant and kind are set before KindDesc() is asked for the parameter count, because the
  // same kind number has different parameters in the two variants.
  cEdCommand c;
  c.m_Variant = static_cast<int8_t>(variant);
  c.m_Kind = static_cast<int8_t>(kind);
  c.m_Parallel = static_cast<int8_t>(parallel);
  c.m_Params.assign(static_cast<size_t>(c.KindDesc().nParamCount), 0);
  // Parameters not given stay 0, and values beyond the kind's count are dropped without a message.
  // A new case therefore has to keep to the parameter order and count of its kind.
  for (size_t i = 0; i < params.size() && i < c.m_Params.size(); ++i) c.m_Params[i] = params[i];
  return c;
}

// For kinds whose time is in the command itself; others, such as the game wait, take it from a
// parameter.
cEdCommand Timed(int kind, int time, int parallel = 0) {
  cEdCommand c = Cmd(kind, parallel);
  c.m_Time = static_cast<int16_t>(time);
  return c;
}

// The movement fields the summaries read, with the defaults of a new record.
struct MoveSpec {
  int nDirMode = 0, nDirection = 0, nAngle = 0;
  // Both axes are in use by default, so a case for a single target axis has to switch the other
  // one off; the unused axis then shows as "-".
  int nUseX = 1, nUseY = 1, nX = 0, nY = 0, nCoord = 0;
  // The speed of 10 explains the "速10" in lines whose case sets no speed.
  int nSetMode = 0, nSpeed = 10, nDistance = 0, nUnit = 0, nTarget = 0;
};

cEdCommand Moving(int kind, int time, MoveSpec s) {
  cEdCommand c = Timed(kind, time);
  // The record has to be created before GetMove() is dereferenced below.
  c.NewEdMove();
  cEdMove& m = *c.GetMove();
  m.m_DirMode = static_cast<int8_t>(s.nDirMode);
  m.m_Direction = static_cast<int8_t>(s.nDirection);
  m.m_Angle = static_cast<int16_t>(s.nAngle);
  m.m_UseTargetX = static_cast<int8_t>(s.nUseX);
  m.m_UseTargetY = static_cast<int8_t>(s.nUseY);
  m.m_TargetXBl = static_cast<int16_t>(s.nX);
  m.m_TargetYBl = static_cast<int16_t>(s.nY);
  m.m_TargetMode = static_cast<int8_t>(s.nCoord);
  m.m_SetMode = static_cast<int8_t>(s.nSetMode);
  m.m_Speed = static_cast<int16_t>(s.nSpeed);
  m.m_Distance = static_cast<int16_t>(s.nDistance);
  m.m_DistanceUnit = static_cast<int8_t>(s.nUnit);
  m.m_Target = static_cast<int8_t>(s.nTarget);
  return c;
}

// The shot fields the summaries read; a sword's type is its movement type.
struct ShotSpec {
  int nFormation = 0, nCount = 0, nClones = 0, nDirection = 0, nAngle = 0;
  int nSpeed = 0, nPower = 0, nMoveType = 0;
  // Palette 0 is the common one and 1 the stage's: entry 1 of the character palettes is スライム in
  // the first and ドラゴン in the second.
  int nSummonType = 0, nPalette = 0, nEntry = 0;
};

cEdCommand Shooting(int kind, int time, ShotSpec s) {
  cEdCommand c = Timed(kind, time);
  // As with movement, the record must exist before its fields are written.
  c.NewEdShot();
  cEdShot& sh = *c.GetShot();
  sh.m_Formation = static_cast<int8_t>(s.nFormation);
  sh.m_Count = static_cast<int8_t>(s.nCount);
  sh.m_ClonesPerShot = static_cast<int8_t>(s.nClones);
  sh.m_Direction = static_cast<int8_t>(s.nDirection);
  sh.m_AngleOffset = static_cast<int16_t>(s.nAngle);
  sh.m_Speed = static_cast<int16_t>(s.nSpeed);
  sh.m_Power = s.nPower;
  sh.m_MoveType = static_cast<int8_t>(s.nMoveType);
  sh.m_BlockSummonType = static_cast<int8_t>(s.nSummonType);
  sh.m_SummonPalette = static_cast<int8_t>(s.nPalette);
  sh.m_SummonEntry = static_cast<int16_t>(s.nEntry);
  return c;
}

// Takes the command by value, so it can wrap a temporary from Cmd() inside a table row.
cEdCommand WithText(cEdCommand c, const char* text) {
  c.m_Text = text;
  return c;
}

// The command is held by value, so each row is complete in itself; lpWhat names the row when a
// check fails.
struct SummaryCase {
  const char* lpWhat;
  cEdCommand Command;
  std::string strLine;
};

// Starts from an empty string because CommandSummary appends to what it is given.
std::string Line(const cEdCommand& c) {
  cString out;
  CommandSummary(out, c);
  return out;
}

}  // namespace

// A line is the time, the kind's name between two ◆ and then any details. "P-" marks a parallel
// command, so a time of 5 reads "P-5". A question mark after a number marks an estimate, and a "?"
// alone a length not known beforehand. Waiting for a key shows only "?", even if the command is
// marked parallel, and a length in brackets follows the time, as in "P-0(30)".
TEST_F(CommandSummaryTest, LinesOfEveryKind) {
  // Lengths taken from the fixture: 歩き is 3 + 4 = 7, 爆発 is 5 + 5 + 5 = 15, and 長い as an animation
  // is 6000 + 6000, held at 9999. 点滅 runs 30 forth and 30 back, so 60. 大きい has 70000, which in 16
  // bits is 70000 - 65536 = 4464. A colour that flashes 3 times at 10 each shows 30.
  const SummaryCase cases[] = {
      {"parallel wait", Timed(1, 5, 1), "P-5 ◆ ウエイト ◆"},
      {"wait", Timed(1, 12), "12 ◆ ウエイト ◆"},
      {"speed and distance: estimated time",
       Moving(2, 1, {.nDirection = 3, .nSetMode = 2, .nSpeed = 20, .nDistance = 4}), "5.3? ◆ 直線移動 ◆ 右 速20 距4"},
      {"speed 0", Moving(2, 1, {.nSetMode = 2, .nSpeed = 0, .nDistance = 4}), "0.0? ◆ 直線移動 ◆ 前 速0 距4"},
      {"direction with an angle, distance in dots",
       Moving(2, 8, {.nDirection = 2, .nAngle = 45, .nSetMode = 1, .nDistance = 32, .nUnit = 1}),
       "8 ◆ 直線移動 ◆ 左45 時8 距32dot"},
      {"target both", Moving(2, 10, {.nDirMode = 1, .nX = 3, .nY = -2, .nSpeed = 30}),
       "10 ◆ 直線移動 ◆ 目標(3,-2) 時10 速30"},
      {"target X only", Moving(2, 10, {.nDirMode = 1, .nUseY = 0, .nX = 3}), "10 ◆ 直線移動 ◆ 目標(3,-) 時10 速10"},
      {"target Y only", Moving(2, 10, {.nDirMode = 1, .nUseX = 0, .nY = 4}), "10 ◆ 直線移動 ◆ 目標(-,4) 時10 速10"},
      {"target neither", Moving(2, 10, {.nDirMode = 1, .nUseX = 0, .nUseY = 0}), "10 ◆ 直線移動 ◆ 目標(-,-) 時10 速10"},
      {"ground", Moving(3, 20, {}), "20 ◆ 地上折り返し移動 ◆ 時20 速10"},
      {"circle by speed", Moving(4, 1, {.nSetMode = 1, .nSpeed = 20, .nDistance = 360}),
       "30.0? ◆ 円移動 ◆ 速20 角0～360"},
      {"circle speed 0", Moving(4, 1, {.nSetMode = 1, .nSpeed = 0, .nDistance = 360}), "0.0? ◆ 円移動 ◆ 速0 角0～360"},
      {"circle by time", Moving(4, 15, {.nAngle = 90, .nDistance = -90}), "15 ◆ 円移動 ◆ 時15 角90～-90"},
      {"charge", Moving(5, 1, {.nSetMode = 2, .nSpeed = 40, .nDistance = 8, .nUnit = 1, .nTarget = 2}),
       "0.3? ◆ 突撃移動 ◆ ターゲット3 速40 距8dot"},
      {"homing", Moving(6, 30, {}), "30 ◆ 誘導移動 ◆ ターゲット1 時30 速10"},
      {"escape by direction", Moving(7, 5, {.nDirection = 1}), "5 ◆ 画面外回避移動 ◆ 後 時5 速10"},
      {"escape to a target", Moving(7, 5, {.nDirMode = 1, .nX = 4, .nY = 5}),
       "5 ◆ 画面外回避移動 ◆ 目標(4,5) 時5 速10"},
      {"stop moving", Timed(8, 3), "3 ◆ 移動の無効化 ◆"},
      {"face", Cmd(9, 0, {11}), "0 ◆ 向き変更 ◆ 最後にブロックが当たった方の逆を向く"},
      {"jump", Cmd(10, 1, {0, 100, 7, 0, 4}), "P-? ◆ ジャンプ ◆ 高さ7"},
      {"jump by speed", Cmd(10, 0, {2, 100, 7, 0, 4}), "? ◆ ジャンプ ◆ 高さ4～7"},
      {"shot",
       Shooting(11, 1,
                {.nFormation = 2, .nCount = 3, .nClones = 1, .nAngle = -15, .nSpeed = 20, .nPower = 5, .nMoveType = 8}),
       "1 ◆ ショット ◆ 拡散 数3(1) 前-15 速20 威5 ウェーブ"},
      {"sword", Shooting(12, 12, {.nPower = 10, .nMoveType = 1}), "12 ◆ ソード ◆ 剣 威10"},
      {"block from the common palette", Shooting(13, 1, {.nEntry = 1}), "1 ◆ ブロック召喚 ◆ 「001 レンガ」"},
      {"block erased", Shooting(13, 1, {.nSummonType = 1, .nEntry = 1}), "1 ◆ ブロック召喚 ◆ ブロックを消す"},
      {"block beyond the stage palette", Shooting(13, 1, {.nSummonType = 2, .nPalette = 1, .nEntry = 7}),
       "1 ◆ ブロック召喚 ◆ 「007 」"},
      {"unknown summon type", Shooting(13, 1, {.nSummonType = 3}), "1 ◆ ブロック召喚 ◆"},
      {"character", Shooting(14, 1, {.nPalette = 1, .nEntry = 1}), "1 ◆ キャラ召喚 ◆ 「001 ドラゴン」"},
      {"item", Shooting(15, 1, {.nEntry = 1}), "1 ◆ アイテム召喚 ◆ 「001 コイン」"},
      {"flows of a target", Cmd(16, 1, {0, 0, 0, 2}), "P-0 ◆ フローの操作 ◆ ターゲット2 の このフロー を 開始"},
      {"stage clear", Cmd(17), "0 ◆ ステージクリア ◆"},
      {"game wait", Cmd(18, 0, {20}), "20 ◆ ゲームウエイト ◆"},
      {"message erased", Cmd(19, 1, {0, 0, 0, 0, 0, 0, 2, 30, 0, 0, 0, 0, 0, 0, 0, 1}),
       "P-0 ◆ メッセージ ◆ メッセージの消去"},
      {"message until a key", WithText(Cmd(19), "こんにちは"), "? ◆ メッセージ ◆ こんにちは"},
      {"message until a key held in parallel", WithText(Cmd(19, 1), "こんにちは"), "? ◆ メッセージ ◆ こんにちは"},
      {"message until the stage ends", WithText(Cmd(19, 1, {0, 0, 0, 0, 0, 0, 1}), "やあ"),
       "P-0(∞) ◆ メッセージ ◆ やあ"},
      {"message for a time", WithText(Cmd(19, 1, {0, 0, 0, 0, 0, 0, 2, 30}), "やあ"), "P-0(30) ◆ メッセージ ◆ やあ"},
      {"warp by direction", Moving(20, 0, {.nDirMode = 1, .nDirection = 6, .nDistance = 2}),
       "0 ◆ ワープ ◆ ターゲット1からの方向と距離で指定 上 距2"},
      {"warp to coordinates", Moving(20, 0, {.nDirMode = 5, .nX = 10, .nY = 3, .nCoord = 1}),
       "0 ◆ ワープ ◆ 目標座標で指定 絶対座標 (10,3)"},
      {"target", Cmd(21, 1, {1, 2}), "P-0 ◆ ターゲットの設定 ◆ ターゲット2 を 最も近いキャラ にする"},
      {"status plus a constant", Cmd(22, 1, {0, 0, 0, 0, 1, 1, 0, 10}), "P-0 ◆ ステータスの操作 ◆ 自分 の HP を ＋ 10"},
      {"character variable set to a random number", Cmd(22, 1, {0, 0, 3, 2, 0, 0, 1, 0, 1, 6}),
       "P-0 ◆ ステータスの操作 ◆ ターゲット2 の 「3 キャラ変数-3」を ＝ 1～6"},
      {"system status set to a status", Cmd(22, 1, {0, 0, 0, 5, 3, 0, 2, 0, 0, 0, 0, 0, 1, 14}),
       "P-0 ◆ ステータスの操作 ◆ スコア を ＝ ターゲット1 の 倒したら獲得するスコア"},
      {"variable times a variable in percent", Cmd(22, 1, {1, 0, 5, 0, 0, 3, 3, 0, 0, 0, 1, 7, 0, 0, 1}),
       "P-0 ◆ ステータスの操作 ◆ 「005 コイン数」を × 「007 ボス」%"},
      {"right side a character variable", Cmd(22, 1, {1, 1, 7, 0, 0, 0, 2, 0, 0, 0, 0, 8, 0, 0}),
       "P-0 ◆ ステータスの操作 ◆ 「007 ボス」を ＝ 自分 の 「8 キャラ変数-8」"},
      {"right side a system status", Cmd(22, 1, {1, 0, 5, 0, 0, 0, 2, 0, 0, 0, 0, 0, 5, 0}),
       "P-0 ◆ ステータスの操作 ◆ 「005 コイン数」を ＝ 時間"},
      {"giant flag starts at 1", Cmd(23, 1, {0, 5, 3}), "P-0 ◆ ステータスの操作2 ◆ 自分 の 巨大化 を ×9 にする"},
      {"system flag", Cmd(23, 1, {5, 1, 1}), "P-0 ◆ ステータスの操作2 ◆ 縦スクロール を オートスクロール にする"},
      {"vanish shots", Cmd(24, 1, {1, 3, 1}), "P-0 ◆ 消滅 ◆ ショット 全範囲 対象勢力3"},
      {"vanish children", Cmd(24, 1, {4, 3, 1}), "P-0 ◆ 消滅 ◆ 子以下のキャラと子以下のショット"},
      {"get an item", Cmd(25, 1, {1, 1}), "P-0 ◆ アイテムの取得 ◆ 「001 ハート」"},
      {"graphic", Cmd(26, 1), "P-0 ◆ グラフィックの変更 ◆"},
      {"anime set", Cmd(27, 1, {1}), "P-0 ◆ 基本アニメセットの変更 ◆ 勇者"},
      {"anime", Cmd(28, 1, {1}), "P-0(7) ◆ アニメの実行 ◆ 歩き"},
      {"anime held at 9999", Cmd(28, 0, {2}), "0(9999) ◆ アニメの実行 ◆ 長い"},
      {"effect", Cmd(29, 0, {1}), "0(15) ◆ エフェクトの実行 ◆ 爆発"},
      {"effect totals do not overflow", Cmd(29, 0, {2}), "0(4000000000) ◆ エフェクトの実行 ◆ 長い"},
      {"effect erased", Cmd(29, 1, {0}), "P-0 ◆ エフェクトの実行 ◆ エフェクトの消去"},
      {"character effect back and forth", Cmd(30, 1, {1, 2, 1}),
       "P-0(60) ◆ キャラエフェクトの実行 ◆ 点滅 往復実行 ループ実行"},
      {"character effect time is 16-bit", Cmd(30, 1, {2}), "P-0(4464) ◆ キャラエフェクトの実行 ◆ 大きい"},
      {"no character effect", Cmd(30, 1, {0}), "P-0(0) ◆ キャラエフェクトの実行 ◆ なし"},
      {"screen effect", Cmd(31, 1, {1, 1}), "P-0(12) ◆ 画面エフェクトの実行 ◆ 揺れ 反転実行"},
      {"picture erased", Cmd(32, 1, {0, 0, 0, 0, 0, 0, 0, 0, 2, 10}), "P-0 ◆ ピクチャーの表示 ◆ ピクチャーの消去"},
      {"picture for a time", Cmd(32, 1, {1, 0, 0, 0, 0, 0, 0, 0, 2, 10}), "P-0(10) ◆ ピクチャーの表示 ◆ タイトル"},
      {"picture until a key", Cmd(32, 0, {1}), "? ◆ ピクチャーの表示 ◆ タイトル"},
      {"picture until a key held in parallel", Cmd(32, 1, {1}), "? ◆ ピクチャーの表示 ◆ タイトル"},
      {"flashing colour", Cmd(33, 1, {255, 0, 0, 50, 0, 10, 1, 3}),
       "P-0(30) ◆ 画面の色を変更 ◆ R255 G0 B0 50% 瞬間表示 × 3"},
      {"colour back", Cmd(33, 1, {255, 0, 0, 50, 1, 10}), "P-0(10) ◆ 画面の色を変更 ◆ 元に戻す"},
      {"background", Cmd(34, 1, {2, 2}), "P-0 ◆ 背景の変更 ◆ 2番 を 反転(表示⇔非表示)"},
      {"sound", Cmd(35, 1, {1}), "P-0 ◆ 効果音の再生 ◆ ジャンプ音"},
      {"music", Cmd(36, 1, {1, 1}), "P-0 ◆ BGMの再生 ◆ 草原"},
      {"code", WithText(Cmd(37, 1), "hp = hp + 10"), "P-0 ◆ コードの実行 ◆ hp = hp + 10"},
      {"arrange a shot's power", Cmd(38, 1, {11, 27, 1, 0, 5}),
       "P-0 ◆ アレンジ ◆ 次の 「ショット」 の 威力 ＋ 「005 コイン数」"},
      {"arrange by a character variable", Cmd(38, 1, {34, 0, 0, 2, 2}),
       "P-0 ◆ アレンジ ◆ 次の 「背景の変更」 の 背景番号 ＝ 「2 キャラ変数-2」"},
      {"arrange a kind without parameters", Cmd(38, 1, {3, 0, 0, 0, 5}),
       "P-0 ◆ アレンジ ◆ ※不正です。設定を見直して下さい。"},
      {"loop", Cmd(39, 1, {2, 1}), "P-0 ◆ ループ ◆ 後続 1 個のコマンドを 2 回繰り返す"},
      {"item: change flows", Cmd(1, 1, {}, 1), "P-0 ◆ フローの変更 ◆"},
      {"item: message", WithText(Cmd(4, 0, {0, 0, 0, 0, 0, 0, 2, 30}, 1), "ok"), "0(30) ◆ メッセージ ◆ ok"},
  };
  // The whole text is compared, spaces included, so a change to a separator or to the padding of a
  // number fails here too.
  for (const SummaryCase& c : cases) EXPECT_EQ(Line(c.Command), c.strLine) << c.lpWhat;
}

// The four parameters are the operation, the scope, the ID and the owner. {1, 2, 3, 0} reads as
// end, flow by ID, ID 3 shown as the letter C, and oneself.
TEST_F(CommandSummaryTest, FlowOperationOnAnIdWithConditions) {
  cEdCommand c = Cmd(16, 1, {1, 2, 3, 0});
  // The list has to be created before GetCondList() is used to fill it.
  c.NewCondList();
  c.GetCondList()->m_Enabled = 1;
  c.GetCondList()->m_Conds.resize(1);
  EXPECT_EQ(Line(c), "P-0 ◆ フローの操作 ◆ 自分 の 指定IDのフロー を 終了 (ID:C)  ★条件あり★");
  // The condition itself stays in the list: switching the list off is enough to remove the mark
  // from the line.
  c.GetCondList()->m_Enabled = 0;
  EXPECT_EQ(Line(c), "P-0 ◆ フローの操作 ◆ 自分 の 指定IDのフロー を 終了 (ID:C)");
}

// Stored indexes outlive their entries (deleted entries, damaged files): the
// line shows an empty name and the editor's main window is not closed.
TEST_F(CommandSummaryTest, ReferencesOutsideTheirTablesShowEmptyNames) {
  // Commands read from files may hold no movement or shot record.
  const cEdCommand noMove = Timed(2, 4);
  // Timed() creates no record, unlike Moving() and Shooting(). The expected lines show the values
  // of a new record instead, such as speed 10 for the movement.
  const cEdCommand noShot = Timed(11, 4);
  cEdCommand noParams = Cmd(22, 1);
  // Cmd() has sized the vector, so it is emptied afterwards. Missing parameters then read as 0,
  // and the line is the one for a command full of zeros.
  noParams.m_Params.clear();
  // Only the name is left out; the number and the fixed words stay. Numbers are padded to three
  // characters, so 1 shows as "001" and -3 as "-03", while 5000 shows in full. Spaces around an
  // empty name stay as well, which is why some expected lines end in a space or have two in a row.
  const SummaryCase cases[] = {
      {"facing", Cmd(9, 0, {99}), "0 ◆ 向き変更 ◆ "},
      {"negative direction", Moving(2, 1, {.nDirection = -1}), "1 ◆ 直線移動 ◆  時1 速10"},
      {"formation and movement type", Shooting(11, 1, {.nFormation = 9, .nDirection = 20, .nMoveType = 100}),
       "1 ◆ ショット ◆  数0(0)  速0 威0 "},
      {"sword type", Shooting(12, 1, {.nMoveType = 100}), "1 ◆ ソード ◆  威0"},
      {"palette switch", Shooting(14, 1, {.nPalette = 2, .nEntry = 1}), "1 ◆ キャラ召喚 ◆ 「001 」"},
      {"negative palette entry", Cmd(25, 0, {0, -3}), "0 ◆ アイテムの取得 ◆ 「-03 」"},
      {"flow names", Cmd(16, 0, {-1, 2, 40, 9}), "0 ◆ フローの操作 ◆  の 指定IDのフロー を  (ID:)"},
      {"warp mode", Moving(20, 0, {.nDirMode = 6}), "0 ◆ ワープ ◆ "},
      {"status and variables", Cmd(22, 0, {0, 0, 9, 0, 99, 50, 2, 0, 0, 0, 0, 1000, 5, 99}),
       "0 ◆ ステータスの操作 ◆ 自分 の  を  "},
      {"variable number", Cmd(22, 0, {1, 0, 5000, 0, 0, 0, 3, 0, 0, 0, 4, 3}),
       "0 ◆ ステータスの操作 ◆ 「5000 」を ＝ 「003 」"},
      {"character variable 0", Cmd(22, 0, {0, 0, 0, 1, 0}), "0 ◆ ステータスの操作 ◆ ターゲット1 の 「」を ＝ 0"},
      {"flag and option", Cmd(23, 0, {0, 9, 0}), "0 ◆ ステータスの操作2 ◆ 自分 の  を  にする"},
      {"giant flag below its minimum", Cmd(23, 0, {0, 5, 0}), "0 ◆ ステータスの操作2 ◆ 自分 の 巨大化 を  にする"},
      {"vanish target", Cmd(24, 0, {7}), "0 ◆ 消滅 ◆ "},
      {"anime set", Cmd(27, 0, {5}), "0 ◆ 基本アニメセットの変更 ◆ "},
      {"anime", Cmd(28, 0, {-2}), "0(0) ◆ アニメの実行 ◆ "},
      {"effect", Cmd(29, 0, {3}), "0(0) ◆ エフェクトの実行 ◆ "},
      {"character effect and run type", Cmd(30, 0, {8, 5}), "0(0) ◆ キャラエフェクトの実行 ◆  "},
      {"picture", Cmd(32, 0, {9, 0, 0, 0, 0, 0, 0, 0, 1}), "P-0(∞) ◆ ピクチャーの表示 ◆ "},
      {"background operation", Cmd(34, 0, {1, 3}), "0 ◆ 背景の変更 ◆ 1番 を "},
      {"sound and music", Cmd(35, 0, {2}), "0 ◆ 効果音の再生 ◆ "},
      {"music", Cmd(36, 0, {-1}), "0 ◆ BGMの再生 ◆ "},
      {"arranged kind", Cmd(38, 0, {200}), "0 ◆ アレンジ ◆ ※不正です。設定を見直して下さい。"},
      {"arranged parameter, operator and variable kind", Cmd(38, 0, {2, 6, 9, 3, 1}),
       "0 ◆ アレンジ ◆ 次の 「直線移動」 の   「001 」"},
      {"no movement record", noMove, "4 ◆ 直線移動 ◆ 前 時4 速10"},
      {"no shot record", noShot, "4 ◆ ショット ◆ 直進A 数0(0) 前 速0 威0 直進"},
      {"no parameters", noParams, "P-0 ◆ ステータスの操作 ◆ 自分 の 「」を ＝ 0"},
  };
  for (const SummaryCase& c : cases) EXPECT_EQ(Line(c.Command), c.strLine) << c.lpWhat;
  // Correct text is only half of the check: the counter must also still be 0 after all the rows,
  // so no lookup among them asked for the main window to close.
  EXPECT_EQ(s_nCloses, 0);
}

// Entry 0 is null in both tables, so code that calls through them directly has to rule out kind 0
// first; CommandSummary accepts it and adds nothing.
TEST_F(CommandSummaryTest, TablesAndDispatch) {
  EXPECT_EQ(CommandSummaryTable[0], nullptr);
  EXPECT_EQ(ItemCommandSummaryTable[0], nullptr);
  for (int k = 1; k < kCommandKindCount; ++k) EXPECT_NE(CommandSummaryTable[k], nullptr) << k;
  EXPECT_NE(ItemCommandSummaryTable[1], nullptr);
  // Apart from item kind 1, which has no ordinary counterpart, the item effects use the very same
  // functions, so a change to one of these summaries shows in both editors.
  for (int k = 2; k < kItemCommandKindCount; ++k)
    EXPECT_EQ(ItemCommandSummaryTable[k], CommandSummaryTable[k + kItemKindOffset]) << k;

  // Each call appends one line to what the caller holds.
  cString out = "前:";
  // The function is called through the table, without CommandSummary, and the text already in the
  // string must survive in front of the new line.
  CommandSummaryTable[1](out, Timed(1, 3));
  EXPECT_EQ(out, "前:3 ◆ ウエイト ◆");
  // Kinds without a summary: 0 in both variants, a negative one, 40 just past the ordinary kinds,
  // and item kind 30, a number that is valid only in the ordinary table.
  for (const cEdCommand& none : {Cmd(0), Cmd(0, 0, {}, 1), Cmd(-3), Cmd(40), Cmd(30, 0, {}, 1)}) {
    cString empty;
    CommandSummary(empty, none);
    EXPECT_EQ(empty, "");
  }
}

// The sign is kept: a negative speed gives a negative time, and so does a circle whose first angle
// is below its second. A speed of 0 gives 0 rather than a division by zero.
TEST(SummaryEstimates, MovementAndCircleTimes) {
  // A block counts as 16 dots and the speed is in tenths. Four blocks at speed 20 are 64 / 2 / 6 =
  // 5.33, shown as "5.3?" in a summary; one block and 16 dots give the same time. A circle from 0
  // to 360 at speed 20 is 360 / 2 / 6 = 30.
  struct Case {
    double dExpected;
    double dActual;
  } cases[] = {
      {64.0 / 2 / 6, EstimateMoveTime(20, 4, 0)},
      {0.1, EstimateMoveTime(160, 1, 0) * 6 / 10},
      {16.0 / 16 / 6, EstimateMoveTime(160, 16, 1)},
      {-64.0 / 2 / 6, EstimateMoveTime(-20, 4, 0)},
      {0.0, EstimateMoveTime(0, 4, 1)},
      {30.0, EstimateCircleTime(360, 0, 20)},
      {-30.0, EstimateCircleTime(0, 360, 20)},
      {0.0, EstimateCircleTime(360, 0, 0)},
  };
  // Allows for rounding in the last bits, since the expected values may be calculated in another
  // order than the function uses.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.dActual, c.dExpected);
}
