/*
 * Checks how commands are stored, converted from old files, validated, copied and compared.
 * CommandBody builds the bytes of a command by hand and LoadCommand loads them as a given version,
 * so a test states only the version, variant, kind and parameters it cares about. Loading first
 * converts the old values step by step and then validates, which cuts the parameters to the count
 * in the kind table. Variant 0 uses the flow kinds and variant 1 the item kinds. Tests that change
 * Database, the palettes or the flag descriptors put the global state back before they end.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "datamodel/block.h"
#include "datamodel/chara.h"
#include "datamodel/command.h"
#include "datamodel/database.h"
#include "datamodel/flow.h"
#include "datamodel/item.h"
#include "datamodel/tests/objects_test_util.h"

using namespace objects_test;
using testing_util::PutU16;
using testing_util::PutU32;
using testing_util::PutU8;

namespace {
// A command body as a file of `version` holds it, with any parameters.
Bytes CommandBody(uint32_t version, int8_t variant, int8_t kind, const std::vector<int32_t>& params,
                  const Bytes* move = nullptr, const Bytes* shot = nullptr) {
  Bytes b;
  // Eight plain fields follow: variant, kind, the two times, parallel, the two sound fields and
  // the animation.
  PutU32(b, 8);
  PutU8(b, static_cast<uint8_t>(variant));
  PutU8(b, static_cast<uint8_t>(kind));
  PutU16(b, 0);  // time
  PutU16(b, 0);  // time per clone
  PutU8(b, 0);   // parallel
  PutU16(b, 0);  // sound
  PutU8(b, 1);   // no sound off screen
  PutU16(b, 0);  // animation
  PutU32(b, 1);
  PutU32(b, 1);  // empty text
  // An optional record is stored as a count of 0 or 1, followed by its body if there is one.
  PutU32(b, move ? 1 : 0);
  if (move) Append(b, *move);
  PutU32(b, shot ? 1 : 0);
  if (shot) Append(b, *shot);
  // The count of condition lists exists from 764 on; writing it for an older version would shift
  // everything behind it by four bytes.
  if (version >= 764) PutU32(b, 0);
  PutU32(b, 0);  // flows
  PutU32(b, static_cast<uint32_t>(params.size()));
  for (int32_t p : params) PutU32(b, static_cast<uint32_t>(p));
  return b;
}

cEdCommand LoadCommand(uint32_t version, int8_t variant, int8_t kind, const std::vector<int32_t>& params) {
  cEdCommand c;
  // The body has neither a movement nor a shot record, so conversions that work on those find
  // none.
  LoadBody(c, CommandBody(version, variant, kind, params), version);
  return c;
}

// Copies the parameters into a plain vector so that a whole list can be compared at once.
std::vector<int32_t> Params(const cEdCommand& c) { return std::vector<int32_t>(c.m_Params.begin(), c.m_Params.end()); }
}  // namespace

TEST(CommandTest, DefaultCommandLayoutAndRoundTrip) {
  cEdCommand c;
  EXPECT_EQ(c.m_NoSoundOffScreen, 1);
  Bytes a, b;
  cEdCommand back = RoundTrip(c, &a, &b);
  EXPECT_EQ(back, c);
  EXPECT_EQ(a, b);
  // Comparing with the bytes built by hand catches a change that the writer and the reader both
  // make, which a round trip alone would miss.
  EXPECT_EQ(a, CommandBody(776, 0, 0, {}));
}

TEST(CommandTest, KindTablesHoldEveryKindWithItsParameterCount) {
  // Flow kinds 0 to 39 as the documentation lists them; item kinds 2 to 24 are
  // flow kinds 17 to 39, after the empty kind and "フローの変更".
  const std::pair<const char*, int> flow[kCommandKindCount] = {
      {"", 0},                   {"ウエイト", 0},         {"直線移動", 0},           {"地上折り返し移動", 0},
      {"円移動", 0},             {"突撃移動", 0},         {"誘導移動", 0},           {"画面外回避移動", 0},
      {"移動の無効化", 0},       {"向き変更", 1},         {"ジャンプ", 5},           {"ショット", 0},
      {"ソード", 0},             {"ブロック召喚", 0},     {"キャラ召喚", 0},         {"アイテム召喚", 0},
      {"フローの操作", 4},       {"ステージクリア", 9},   {"ゲームウエイト", 1},     {"メッセージ", 18},
      {"ワープ", 0},             {"ターゲットの設定", 16}, {"ステータスの操作", 18}, {"ステータスの操作2", 3},
      {"消滅", 3},               {"アイテムの取得", 2},   {"グラフィックの変更", 3}, {"基本アニメセットの変更", 1},
      {"アニメの実行", 1},       {"エフェクトの実行", 8}, {"キャラエフェクトの実行", 3}, {"画面エフェクトの実行", 3},
      {"ピクチャーの表示", 15},  {"画面の色を変更", 8},   {"背景の変更", 2},         {"効果音の再生", 1},
      {"BGMの再生", 2},          {"コードの実行", 0},     {"アレンジ", 5},           {"ループ", 2},
  };
  for (int k = 0; k < kCommandKindCount; ++k) {
    EXPECT_STREQ(CommandKindTable[k].lpName, flow[k].first) << k;
    EXPECT_EQ(CommandKindTable[k].nParamCount, flow[k].second) << k;
  }
  ASSERT_EQ(kItemCommandKindCount, 25);
  EXPECT_STREQ(ItemCommandKindTable[0].lpName, "");
  EXPECT_EQ(ItemCommandKindTable[0].nParamCount, 0);
  EXPECT_STREQ(ItemCommandKindTable[1].lpName, "フローの変更");
  EXPECT_EQ(ItemCommandKindTable[1].nParamCount, 2);
  // An item kind is its flow kind less 15: 2 stands for 17 and 24 for 39.
  for (int k = 2; k < kItemCommandKindCount; ++k) {
    EXPECT_STREQ(ItemCommandKindTable[k].lpName, flow[k + 15].first) << k;
    EXPECT_EQ(ItemCommandKindTable[k].nParamCount, flow[k + 15].second) << k;
  }
}

TEST(CommandTest, EveryKindLeavesValidationWithItsParameterCount) {
  for (int variant = 0; variant < 2; ++variant) {
    const int count = variant ? kItemCommandKindCount : kCommandKindCount;
    for (int k = 0; k < count; ++k) {
      cEdCommand c;
      c.m_Variant = static_cast<int8_t>(variant);
      c.m_Kind = static_cast<int8_t>(k);
      // Thirty is more than any kind takes, the largest count being 18, so validation has to cut
      // the list every time.
      c.m_Params.assign(30, 0);
      c.Validate();
      const CommandKindDesc& d = variant ? ItemCommandKindTable[k] : CommandKindTable[k];
      EXPECT_EQ(static_cast<int>(c.m_Params.size()), d.nParamCount) << variant << "/" << k;
    }
  }
}

TEST(CommandTest, KindOutsideTheTableBecomesNoCommand) {
  // 40 is the first number behind the table; -1 and 127 cover the negative side and the top of the
  // one-byte field.
  for (int8_t kind : {int8_t(40), int8_t(-1), int8_t(127)}) {
    cEdCommand c = LoadCommand(776, 0, kind, {1, 2, 3});
    EXPECT_EQ(c.m_Kind, 0);
    EXPECT_TRUE(c.m_Params.empty());
  }
  // Item kinds end at 24, so 25 is already outside although it is a valid flow kind.
  cEdCommand item = LoadCommand(776, 1, 25, {1});
  EXPECT_EQ(item.m_Kind, 0);
}

TEST(CommandTest, ConditionFlagFromVersion764) {
  // Files before 764 hold no condition list. A flow operation gets an empty, disabled one on
  // loading, and a wait command gets none.
  cEdCommand flowOp = LoadCommand(763, 0, 16, {1, 2, 0, 4});
  ASSERT_NE(flowOp.GetCondList(), nullptr);
  EXPECT_EQ(flowOp.GetCondList()->m_Enabled, 0);
  EXPECT_TRUE(flowOp.GetCondList()->m_Conds.empty());
  cEdCommand wait = LoadCommand(763, 0, 1, {});
  EXPECT_EQ(wait.GetCondList(), nullptr);
}

TEST(CommandTest, RenumberingAt734) {
  struct Case {
    int8_t variant, kind, want;
  };
  // Flow kind 24 and item kind 9 are the same command, and numbers from there on move up by one;
  // 23 and 8, just below, stay.
  const Case cases[] = {{0, 23, 23}, {0, 24, 25}, {0, 37, 38}, {1, 8, 8}, {1, 9, 10}};
  for (const Case& c : cases) {
    cEdCommand cmd = LoadCommand(733, c.variant, c.kind, {});
    EXPECT_EQ(cmd.m_Kind, c.want) << int(c.variant) << "/" << int(c.kind);
  }
  // The same kinds from a file of 734 keep their numbers.
  EXPECT_EQ(LoadCommand(734, 0, 24, {}).m_Kind, 24);
}

TEST(CommandTest, ArrangeConversions) {
  // Kind 37 becomes 38 by the renumbering, and a file of 725 without parameters gets five, the
  // first of them 11.
  cEdCommand a = LoadCommand(725, 0, 37, {});
  EXPECT_EQ(a.m_Kind, CMD_ARRANGE);
  EXPECT_EQ(Params(a), (std::vector<int32_t>{11, 0, 0, 0, 0}));
  // The shot's parameter list gained entries 2-4 and 14-17 at 727.
  const int32_t pairs[][2] = {{1, 1}, {2, 5}, {10, 13}, {11, 18}, {13, 20}};
  // Behind the first inserted block a position moves by 3, so 2 becomes 5 and 10 becomes 13.
  // Behind the second it moves by 7, so 11 becomes 18.
  for (auto& p : pairs) {
    cEdCommand c = LoadCommand(726, 0, 37, {11, p[0], 0, 0, 0});
    EXPECT_EQ(c.m_Params.At(1), p[1]) << p[0];
  }
  // P[0] names a flow kind and follows the renumbering too, in item effects as well.
  EXPECT_EQ(LoadCommand(733, 0, 37, {30, 0, 0, 0, 0}).m_Params.At(0), 31);
  // The command's own kind goes from item 22 to 23, but its first parameter is a flow kind even
  // here, so 24 becomes 25.
  cEdCommand item = LoadCommand(733, 1, 22, {24, 0, 0, 0, 0});
  EXPECT_EQ(item.m_Kind, 23);
  EXPECT_EQ(item.m_Params.At(0), 25);
}

TEST(CommandTest, ParameterConversionsOfOldFiles) {
  // The kind is the number used by a file of that version, so kinds after the insertion at 734 are
  // given one lower for older files.
  struct Case {
    uint32_t version;
    int8_t variant, kind;
    std::vector<int32_t> in, want;
  };
  // An insertion pushes the last values out when the list is cut to its count. In the row for 766
  // a 0 goes in front and the 20 at the end is lost. The row for 746 also resets three fields: the
  // old 11, 12 and 15 become 0, 1 and 0. In the last row {1, 6, 7, 8} becomes {1, 0, 6, 7, 8} and
  // is then cut to three.
  const Case cases[] = {
      // "ステージクリア": resized to 9 at 145, choices from 2 on moved at 722.
      {144, 0, 17, {2}, {3, 0, 0, 0, 0, 0, 0, 0, 0}},
      {721, 1, 2, {2, 5, 0, 0, 0, 0, 0, 0, 0}, {3, 5, 0, 0, 0, 0, 0, 0, 0}},
      // "BGMの再生" (35 before the renumbering) gets the loop switch at 166.
      {165, 0, 35, {1}, {1, 1}},
      // "ターゲットの設定": 0 inserted at 2 (189), fields reset (747), 0 inserted at 0 (767).
      {766, 0, 21, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
       {0, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {746, 0, 21, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 13, 14, 0}},
      // "ステータスの操作2": flags from 6 on moved at 210; objects from 2 at 767.
      {209, 0, 23, {0, 6, 0}, {0, 7, 0}},
      {766, 0, 23, {2, 1, 1}, {5, 1, 1}},
      // "向き変更": faces of targets 2-4 inserted at 767.
      {766, 0, 9, {4}, {10}},
      {766, 0, 9, {3}, {3}},
      // "グラフィックの変更" (25 then): shot graphics moved up at 219.
      {218, 0, 25, {3, 119, 0}, {3, 119, 0}},
      {218, 0, 25, {3, 7, 0}, {3, 8, 0}},
      // "フローの操作": resized to 4, last reset at 760.
      {759, 0, 16, {1, 2, 3, 4}, {1, 2, 3, 0}},
      // "メッセージ" at 544: every later switch takes its default.
      {544, 0, 19, {7}, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0}},
      {545, 0, 19, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
       {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}},
      // Item 14 was flow 29 "キャラエフェクトの実行" before the renumbering:
      // 0 inserted at 1 before 195, then item 15.
      {194, 1, 14, {1, 6, 7, 8}, {1, 0, 6}},
  };
  for (const Case& c : cases) {
    cEdCommand cmd = LoadCommand(c.version, c.variant, c.kind, c.in);
    // Comparing the whole list also checks its length, and with it that the kind was renumbered to
    // one with that count.
    EXPECT_EQ(Params(cmd), c.want) << c.version << " " << int(c.variant) << "/" << int(c.kind);
  }
}

TEST(CommandTest, ShortParameterVectorsOfOldFilesGrowInsteadOfFailing) {
  // A status operation of version 160 with no parameters at all: every step
  // that reads one finds it zero-filled.
  cEdCommand c = LoadCommand(160, 0, 22, {});
  // 18 is the count the table gives for kind 22, however few values the file held.
  EXPECT_EQ(c.m_Params.size(), 18u);
  cEdCommand t = LoadCommand(188, 0, 21, {});
  // Version 188 lies before both insertions into this list, at 2 and at 0, so they have to work on
  // an empty one too.
  EXPECT_EQ(t.m_Params.size(), 16u);
}

TEST(CommandTest, SubRecordConversions) {
  cEdShot shot;
  // 119 is the first graphic that stays where it is, and 4 below stands for the ones that move up
  // by one.
  shot.m_Graphic = 119;
  Bytes shotBody = BodyOf(shot, 219);
  cEdCommand s;
  LoadBody(s, CommandBody(219, 0, 11, {}, nullptr, &shotBody), 219);
  ASSERT_NE(s.GetShot(), nullptr);
  EXPECT_EQ(s.GetShot()->m_Graphic, 119);
  shot.m_Graphic = 4;
  // Shot records still move their graphic at 219, while blocks and characters stop after 218.
  shotBody = BodyOf(shot, 219);
  // s still holds the shot from the first load; the 5 below shows that loading replaces it.
  LoadBody(s, CommandBody(219, 0, 11, {}, nullptr, &shotBody), 219);
  EXPECT_EQ(s.GetShot()->m_Graphic, 5);

  cEdMove move;
  // A charge move from a file of 513 loses both angles and gets mirrored rotation switched on.
  move.m_Angle = 90;
  move.m_AnglePerClone = 3;
  Bytes moveBody = BodyOf(move, 513);
  cEdCommand charge;
  LoadBody(charge, CommandBody(513, 0, 5, {}, &moveBody), 513);
  ASSERT_NE(charge.GetMove(), nullptr);
  EXPECT_EQ(charge.GetMove()->m_Angle, 0);
  EXPECT_EQ(charge.GetMove()->m_AnglePerClone, 0);
  EXPECT_EQ(charge.GetMove()->m_MirrorRotation, 1);

  // The direction mode of a warp shifts at 767 as the object numbers do, so 2 becomes 5.
  move.m_DirMode = 2;
  moveBody = BodyOf(move, 766);
  cEdCommand warp;
  LoadBody(warp, CommandBody(766, 0, 20, {}, &moveBody), 766);
  EXPECT_EQ(warp.GetMove()->m_DirMode, 5);

  // Steps on a missing sub-record leave the command as it is.
  cEdCommand bare = LoadCommand(219, 0, 11, {});
  EXPECT_EQ(bare.GetShot(), nullptr);
  cEdCommand bareWarp = LoadCommand(766, 0, 20, {});
  EXPECT_EQ(bareWarp.GetMove(), nullptr);
}

TEST(CommandTest, DatabaseReferencesAreBroughtIntoRange) {
  const int32_t anime = static_cast<int32_t>(Database.m_Anime.size());
  // An animation number outside the table falls back to 1, not to the nearest valid one; the size
  // itself is the first that is too large.
  EXPECT_EQ(LoadCommand(776, 0, CMD_ANIME, {-1}).m_Params.At(0), 1);
  EXPECT_EQ(LoadCommand(776, 0, CMD_ANIME, {anime}).m_Params.At(0), 1);
  EXPECT_EQ(LoadCommand(776, 0, CMD_ANIME, {anime - 1}).m_Params.At(0), anime - 1);
  const int32_t sets = static_cast<int32_t>(Database.m_AnimeSet.size());
  // For the animation set the fallback is 0, unlike the animation and the sound.
  EXPECT_EQ(LoadCommand(776, 0, CMD_ANIMESET, {sets}).m_Params.At(0), 0);
  // Item kind 20 does what flow kind 35 does.
  const int32_t sounds = static_cast<int32_t>(Database.m_Sound.size());
  EXPECT_EQ(LoadCommand(776, 1, 20, {sounds}).m_Params.At(0), 1);
  // "コードの実行" never keeps parameters.
  EXPECT_TRUE(LoadCommand(776, 0, CMD_CODE, {1, 2, 3}).m_Params.empty());

  // The command's own animation and sound fall back to 0, although the same tables give 1 when a
  // parameter refers to them.
  cEdCommand c;
  c.m_Anime = -1;
  c.m_Sound = static_cast<int16_t>(sounds);
  c.Validate();
  EXPECT_EQ(c.m_Anime, 0);
  EXPECT_EQ(c.m_Sound, 0);
}

TEST(CommandTest, SwordTimeIsTheSwingOfItsType) {
  // The table is shared with other tests, so its content is kept and restored in the last line.
  cCheckedVector<cDbSwordType> keep = Database.m_SwordType;
  Database.m_SwordType.resize(2);
  // pos refers into the table, so the sword types must not be resized again while it is in use.
  auto& pos = Database.m_SwordType.At(1).m_Positions;
  pos.resize(2);
  pos.At(0).m_Time = 5000;
  pos.At(1).m_Time = 6000;
  cEdCommand c;
  c.m_Kind = CMD_SWORD;
  c.NewEdShot();
  c.GetShot()->m_MoveType = 1;
  c.Validate();
  // The times of the positions add up to 11000, which is limited to 9999.
  EXPECT_EQ(c.m_Time, 9999);
  pos.At(1).m_Time = 7;
  c.Validate();
  // 5000 and 7 stay below the limit, so validating again computes the time afresh instead of
  // keeping 9999.
  EXPECT_EQ(c.m_Time, 5007);
  // Two types allow 0 and 1, so 2 is the first one outside and is set to 0.
  c.GetShot()->m_MoveType = 2;  // no such type
  c.Validate();
  EXPECT_EQ(c.GetShot()->m_MoveType, 0);
  Database.m_SwordType = keep;
}

TEST(CommandTest, CopyIsDeepAndEqualityLooksAtEverything) {
  cEdCommand a;
  // A command can hold all three sub-records whatever its kind, so one object covers the copying
  // of each.
  a.m_Kind = CMD_FLOW_OP;
  a.m_Params.assign({1, 2, 3, 4});
  a.NewEdMove();
  a.NewEdShot();
  a.NewCondList();
  a.GetCondList()->m_Conds.resize(1);
  cEdCommand b = a;
  EXPECT_EQ(a, b);
  EXPECT_NE(a.GetMove(), b.GetMove());
  b.GetMove()->m_Speed = 99;
  // The original keeps the default speed of 10, which shows that the copy owns a movement record
  // of its own.
  EXPECT_EQ(a.GetMove()->m_Speed, 10);
  EXPECT_NE(a, b);
  // Starting from a fresh copy before each change keeps the differences apart, so each check rests
  // on one member.
  b = a;
  b.GetShot()->m_Power = 5;
  EXPECT_EQ(a.GetShot()->m_Power, 0);
  EXPECT_NE(a, b);
  b = a;
  b.GetCondList()->m_Conds.At(0).m_Kind = 2;
  EXPECT_EQ(a.GetCondList()->m_Conds.At(0).m_Kind, 0);
  EXPECT_NE(a, b);
  b = a;
  // A missing list differs from a present one; the comparison looks at presence as well as
  // content.
  b.m_CondList.reset();
  EXPECT_NE(a, b);
  b = a;
  b.m_Params.At(3) = 9;
  EXPECT_NE(a, b);
  b = a;
  b.m_Flows.resize(1);
  EXPECT_NE(a, b);
}

TEST(CommandTest, FullCommandRoundTripsByteIdentical) {
  cEdCommand c;
  c.m_Variant = 1;
  c.m_Kind = ITEM_CMD_FLOW_CHANGE;
  c.m_Text = "メッセージ";
  // This kind takes two parameters, so validation keeps both and the loaded command can equal the
  // original.
  c.m_Params.assign({1, 3});
  c.m_Flows.resize(2);
  c.m_Flows.At(1).m_Memo = "メモ";
  c.m_Flows.At(1).m_Commands.resize(1);
  // The inner command is of the flow variant inside an item command, and its movement record has
  // to survive the nesting.
  c.m_Flows.At(1).m_Commands.At(0).m_Kind = CMD_LINE_MOVE;
  c.m_Flows.At(1).m_Commands.At(0).NewEdMove();
  Bytes a, b;
  cEdCommand back = RoundTrip(c, &a, &b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(back, c);
  ASSERT_EQ(back.m_Flows.size(), 2u);
  EXPECT_NE(back.m_Flows.At(1).m_Commands.At(0).GetMove(), nullptr);
}

TEST(CommandTest, PaletteReferencesStayInsideThePalettes) {
  cCheckedVector<cEdBlock> blocks(3);
  cCheckedVector<cEdChara> charas(2);
  cCheckedVector<cEdItem> commonItems(4), stageItems(2);
  cPaletteLists common{&blocks, &charas, &commonItems};
  // The stage palette has only items, so references to its characters meet a missing list.
  cPaletteLists stage{nullptr, nullptr, &stageItems};
  SetCurrentPalette(INHERIT_COMMON, common);
  SetCurrentPalette(INHERIT_STAGE, stage);

  cEdCommand get;
  get.m_Kind = CMD_GET_ITEM;
  // In this command 0 means the common palette and 1 the stage palette: item 3 exists among the
  // four common ones, but the stage has two, so it becomes 1.
  get.m_Params.assign({0, 3});
  get.ValidatePaletteRefs();
  EXPECT_EQ(get.m_Params.At(1), 3);
  get.m_Params.assign({1, 3});
  get.ValidatePaletteRefs();
  EXPECT_EQ(get.m_Params.At(1), 1);

  cEdCommand shot;
  shot.m_Kind = CMD_SHOT;
  shot.NewEdShot();
  // A shot counts the palettes differently, with 2 for the stage and 0 left after a reset. Item 2
  // is outside its two entries, so both fields are cleared.
  shot.GetShot()->m_ItemPalette = 2;
  shot.GetShot()->m_Item = 2;
  shot.ValidatePaletteRefs();
  EXPECT_EQ(shot.GetShot()->m_ItemPalette, 0);
  EXPECT_EQ(shot.GetShot()->m_Item, 0);

  cEdCommand summon;
  summon.m_Kind = CMD_CHARA_SUMMON;
  summon.NewEdShot();
  summon.GetShot()->m_SummonPalette = 0;
  summon.GetShot()->m_SummonEntry = -1;
  summon.ValidatePaletteRefs();
  EXPECT_EQ(summon.GetShot()->m_SummonEntry, 1);
  summon.GetShot()->m_SummonPalette = 1;  // the stage palette holds no characters here
  // Even without a character list the entry ends up as 1, the same fallback as for an index out of
  // range.
  summon.GetShot()->m_SummonEntry = 1;
  summon.ValidatePaletteRefs();
  EXPECT_EQ(summon.GetShot()->m_SummonEntry, 1);

  // Item "アイテムの取得" (10) and commands inside an item's flows.
  cEdCommand item;
  item.m_Variant = 1;
  item.m_Kind = 10;
  item.m_Params.assign({0, 9});
  item.m_Flows.resize(1);
  // Validation has to go down through the flows, so the nested command gets a bad index of its
  // own, 7 among four items.
  item.m_Flows.At(0).m_Commands.push_back(get);
  item.m_Flows.At(0).m_Commands.At(0).m_Params.assign({0, 7});
  item.ValidatePaletteRefs();
  EXPECT_EQ(item.m_Params.At(1), 1);
  EXPECT_EQ(item.m_Flows.At(0).m_Commands.At(0).m_Params.At(1), 1);

  // The palettes point at the local vectors above and must be cleared before these are destroyed.
  SetCurrentPalette(INHERIT_COMMON, cPaletteLists{});
  SetCurrentPalette(INHERIT_STAGE, cPaletteLists{});
}

TEST(CommandTest, StatusAndFlagDescriptors) {
  EXPECT_STREQ(CharaStatusDescs[7].lpName, "マーク番号");
  EXPECT_EQ(CharaStatusDescs[7].nOperandMin, -121);
  EXPECT_EQ(CharaStatusDescs[1].bPercentInCond, 1);
  EXPECT_EQ(CharaStatusDescs[5].bPercentInOp, 0);
  EXPECT_EQ(SystemStatusDescs[1].nMin, -480);
  EXPECT_EQ(CharaFlagDescs[0].Options, std::vector<std::string>{"ON"});
  EXPECT_EQ(CharaFlagDescs[5].nMin, 1);
  EXPECT_EQ(CharaFlagDescs[5].nDefault, 1);
  EXPECT_EQ(CharaFlagDescs[5].Options.size(), 10u);
  EXPECT_EQ(CharaFlagDescs[3].Options.at(3), "ON (ブロックに当たると即死)");
  // The editor fills the system flags from the stage's scroll lists.
  EXPECT_TRUE(SystemFlagDescs[0].Options.empty());
  // The list ends with an empty string, which does not count as an option, so two remain.
  const char* const scroll[] = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};
  FillSystemFlagDescs(scroll, scroll);
  EXPECT_EQ(SystemFlagDescs[1].strName, "縦スクロール");
  EXPECT_EQ(SystemFlagDescs[1].Options.size(), 2u);
  // The descriptors are global; left filled, they would fail the check for empty options when the
  // tests are repeated in one run.
  SystemFlagDescs[0] = FlagDesc();
  SystemFlagDescs[1] = FlagDesc();
}
