// What the dialog templates of the command editors hold, as the resource
// test checks them: the command kind chooser, one dialog per command kind,
// the item-effect chooser and the flow-change dialog.
#include "editor/tests/win/dialog_specs.h"

namespace command_specs {

// The macros here expand to rows separated by commas, so they can stand only inside an array's
// braces. This pair ends each table except kChooser. The cancel caption is written in half-width
// katakana, so retyping it in full width would change the expected string.
#define OK_CANCEL Ctrl(1000, CK_BUTTON, "OK"), Ctrl(1001, CK_BUTTON, "ｷｬﾝｾﾙ")

// Blocks that the kind dialogs share, with the ids their classes bind.
#define TIME_BLOCK Ctrl(1117, CK_CHECK, "並列実行"), EDIT_UPDOWN(1113, 1114), EDIT_UPDOWN(1115, 1116)
// Takes id 1131 for a combo, as SOUND_BLOCK does, so the two cannot share a dialog without listing
// that id twice. The last static tells the author to keep distance divided by speed at 0.10 or
// more, or at -0.10 or less.
#define SPEED_BLOCK                                                                                   \
  Ctrl(1126, CK_COMBO), EDIT_UPDOWN(1118, 1119), EDIT_UPDOWN(1120, 1121), EDIT_UPDOWN(1122, 1123),    \
      EDIT_UPDOWN(11240, 11270), Ctrl(1131, CK_COMBO), Ctrl(1440, CK_STATIC, "距離(dot)÷速度　＝　"), \
      Ctrl(1441, CK_STATIC, "※距離(dot)÷速度を0.10以上(-0.10以下)にすること")
// Five ids, 1139 to 1143, with the check listed before the two pairs it stands beside.
#define INERTIA_BLOCK Ctrl(1143, CK_CHECK, "慣性"), EDIT_UPDOWN(1139, 1140), EDIT_UPDOWN(1141, 1142)
// Kept apart from the speed rows because kCircleMove needs this block without SPEED_BLOCK. Its
// combo 1263 also appears in SOUND_BLOCK, so those two exclude each other as well.
#define ANIME_BLOCK Ctrl(1400, CK_CHECK, "移動アニメにしない"), Ctrl(1263, CK_COMBO)
// The common start of the line, ground, rush, homing and avoid moves. A change to one of its four
// blocks changes what is expected of all five dialogs.
#define MOVE_BLOCKS TIME_BLOCK, SPEED_BLOCK, INERTIA_BLOCK, ANIME_BLOCK
// Two groups of the same form: pairs 1135 to 1138 with check 1144, and pairs 1388 to 1391 with
// check 1145. In kLineMove the same ids follow the target X and target Y checks. FORMATION_BLOCK
// has a combo under 1136, so it cannot be combined with this block.
#define TARGET_OFFSETS                                                                          \
  EDIT_UPDOWN(1135, 1136), EDIT_UPDOWN(1137, 1138), Ctrl(1144, CK_CHECK, "右向き配置なら反転"), \
      EDIT_UPDOWN(1388, 1389), EDIT_UPDOWN(1390, 1391), Ctrl(1145, CK_CHECK, "右向き配置なら反転")
// Used by the circle, rush and homing moves. kLineMove needs 1146 for another check, so it lists
// the horizontal one under 1396 and writes its rows out.
#define SIDE_CHECKS                                                                           \
  Ctrl(1146, CK_CHECK, "横方向の移動を無効化"), Ctrl(1148, CK_CHECK, "縦方向の移動を無効化"), \
      Ctrl(1399, CK_CHECK, "キャラの向きを変えない")
// The formation of the summons and of the block summon; 1151-1153 are the
// parameter labels the code writes.
#define FORMATION_BLOCK                                                                                                \
  Ctrl(12641, CK_COMBO), EDIT_UPDOWN(1069, 1071), Ctrl(1151, CK_STATIC), Ctrl(1152, CK_STATIC), Ctrl(1153, CK_STATIC), \
      EDIT_UPDOWN(1041, 1051), EDIT_UPDOWN(1042, 1052), EDIT_UPDOWN(1043, 1056), Ctrl(1128, CK_COMBO),                 \
      Ctrl(1136, CK_COMBO), Ctrl(1484, CK_COMBO), EDIT_UPDOWN(1040, 1045),                                             \
      Ctrl(1053, CK_CHECK, "使用者が右向きなら反転"), EDIT_UPDOWN(1048, 1049),                                         \
      Ctrl(1055, CK_CHECK, "使用者が右向きなら反転")
// Used by the shot, the sword and the three summons. kJump lists the same three rows by hand,
// while kSound has a different caption on 1435.
#define SOUND_BLOCK Ctrl(1263, CK_COMBO), Ctrl(1131, CK_COMBO), Ctrl(1435, CK_CHECK, "使用者が画面外なら再生しない")
// Shared by the shot, the sword and the character summon. The other two summons do without it.
#define ATTACK_CHECK Ctrl(1160, CK_CHECK, "アタック（使用者のアタック関連のタイミングを有効化）")
// For the message, effect and picture dialogs. The pairs 1040/1045 and 1048/1049 are also in
// FORMATION_BLOCK, so a dialog can hold one of these blocks but not both.
#define SCREEN_POSITION                                                                            \
  Ctrl(1232, CK_COMBO), EDIT_UPDOWN(1206, 1207), EDIT_UPDOWN(1210, 1211), EDIT_UPDOWN(1040, 1045), \
      EDIT_UPDOWN(1048, 1049)
// Used by the message and the picture. The effect dialog takes SCREEN_POSITION without this check.
#define FOLLOW_SCREEN Ctrl(1456, CK_CHECK, "画面に追従する（スクロールしても位置が変わらない）")

// The choosers: 45 buttons that the code captions or hides, and the emblem.
#define CHOOSER_BUTTONS                                                                                              \
  Ctrl(1267, CK_BUTTON), Ctrl(1268, CK_BUTTON), Ctrl(1269, CK_BUTTON), Ctrl(1270, CK_BUTTON), Ctrl(1271, CK_BUTTON), \
      Ctrl(1272, CK_BUTTON), Ctrl(1273, CK_BUTTON), Ctrl(1274, CK_BUTTON), Ctrl(1275, CK_BUTTON),                    \
      Ctrl(1276, CK_BUTTON), Ctrl(1277, CK_BUTTON), Ctrl(1278, CK_BUTTON), Ctrl(1279, CK_BUTTON),                    \
      Ctrl(1280, CK_BUTTON), Ctrl(1281, CK_BUTTON), Ctrl(1282, CK_BUTTON), Ctrl(1283, CK_BUTTON),                    \
      Ctrl(1284, CK_BUTTON), Ctrl(1285, CK_BUTTON), Ctrl(1286, CK_BUTTON), Ctrl(1287, CK_BUTTON),                    \
      Ctrl(1288, CK_BUTTON), Ctrl(1289, CK_BUTTON), Ctrl(1290, CK_BUTTON), Ctrl(1291, CK_BUTTON),                    \
      Ctrl(1292, CK_BUTTON), Ctrl(1293, CK_BUTTON), Ctrl(1294, CK_BUTTON), Ctrl(1295, CK_BUTTON),                    \
      Ctrl(1296, CK_BUTTON), Ctrl(1297, CK_BUTTON), Ctrl(1298, CK_BUTTON), Ctrl(1300, CK_BUTTON),                    \
      Ctrl(1301, CK_BUTTON), Ctrl(1302, CK_BUTTON), Ctrl(1303, CK_BUTTON), Ctrl(1304, CK_BUTTON),                    \
      Ctrl(1305, CK_BUTTON), Ctrl(1306, CK_BUTTON), Ctrl(1307, CK_BUTTON), Ctrl(1308, CK_BUTTON),                    \
      Ctrl(1309, CK_BUTTON), Ctrl(1310, CK_BUTTON), Ctrl(1311, CK_BUTTON), Ctrl(1312, CK_BUTTON), Picture(1075, 0, 0)

// Serves two templates, 205 and 216. The button ids run from 1267 to 1298 and from 1300 to 1312,
// which makes 32 + 13 = 45; 1299 is left out, so the ids cannot be produced by one plain count.
const sCtrlSpec kChooser[] = {CHOOSER_BUTTONS};

// Five ids from the time block and two buttons make seven in all.
const sCtrlSpec kWait[] = {TIME_BLOCK, OK_CANCEL};

// Holds the rows of TARGET_OFFSETS one by one because check 1149 stands between the X and the Y
// group. The captions of 1398 and 1150 contain line breaks, \r\n in one and \n in the other, and
// these belong to the expected text.
const sCtrlSpec kLineMove[] = {
    MOVE_BLOCKS,
    Ctrl(1127, CK_COMBO),
    Ctrl(1128, CK_COMBO),
    Ctrl(1398, CK_CHECK, "実行途中でキャラの向きが変わったら、速度を反転\r\n※向き固定時のみ有効"),
    Ctrl(1129, CK_COMBO),
    Ctrl(1397, CK_CHECK, "目標X(bl)"),
    EDIT_UPDOWN(1135, 1136),
    EDIT_UPDOWN(1137, 1138),
    Ctrl(1144, CK_CHECK, "右向き配置なら反転"),
    Ctrl(1149, CK_CHECK, "目標Y(bl)"),
    EDIT_UPDOWN(1388, 1389),
    EDIT_UPDOWN(1390, 1391),
    Ctrl(1145, CK_CHECK, "右向き配置なら反転"),
    Ctrl(1146, CK_CHECK, "目標座標に着くまで実行"),
    Ctrl(1147, CK_CHECK, "ブレを防止"),
    EDIT_UPDOWN(1130, 1132),
    EDIT_UPDOWN(1133, 1134),
    Ctrl(1150, CK_CHECK, "右向き配置なら逆回転\n（左右対称になる）"),
    Ctrl(1396, CK_CHECK, "横方向の移動を無効化"),
    Ctrl(1148, CK_CHECK, "縦方向の移動を無効化"),
    Ctrl(1399, CK_CHECK, "キャラの向きを変えない"),
    OK_CANCEL,
};

// Nothing of its own: this dialog is exactly the shared movement rows and the two buttons.
const sCtrlSpec kGroundMove[] = {MOVE_BLOCKS, OK_CANCEL};

// Leaves out SPEED_BLOCK although it starts its speed rows with the same ids, 1126 and 1118 to
// 1121: the rest of that block, such as combo 1131 and the two statics, is not expected here.
// Checks 1144 and 1145 also carry captions about the direction of rotation, so TARGET_OFFSETS
// would not fit either.
const sCtrlSpec kCircleMove[] = {
    TIME_BLOCK,
    ANIME_BLOCK,
    Ctrl(1126, CK_COMBO),
    EDIT_UPDOWN(1118, 1119),
    EDIT_UPDOWN(1120, 1121),
    EDIT_UPDOWN(1382, 1383),
    EDIT_UPDOWN(1384, 1385),
    EDIT_UPDOWN(1124, 1125),
    EDIT_UPDOWN(11241, 11271),
    EDIT_UPDOWN(1183, 1184),
    EDIT_UPDOWN(1386, 1387),
    Ctrl(1264, CK_COMBO),
    Ctrl(1144, CK_CHECK, "右向き配置なら逆回転、開始・終了角度＋180度"),
    Ctrl(1145, CK_CHECK, "右向き配置なら逆回転"),
    SIDE_CHECKS,
    OK_CANCEL,
};

// Adds a target combo, the offsets and the two angle pairs to the movement rows. Pairs 1130/1132
// and 1133/1134 with check 1150 are the same rows as in kLineMove.
const sCtrlSpec kRushMove[] = {
    MOVE_BLOCKS,
    Ctrl(1483, CK_COMBO),
    TARGET_OFFSETS,
    EDIT_UPDOWN(1130, 1132),
    EDIT_UPDOWN(1133, 1134),
    Ctrl(1150, CK_CHECK, "右向き配置なら逆回転\n（左右対称になる）"),
    SIDE_CHECKS,
    OK_CANCEL,
};

// Check 1147 has a longer caption here than in kLineMove, as it warns that the shaking remains
// during auto scroll, so the row cannot be shared between the two.
const sCtrlSpec kHomingMove[] = {
    MOVE_BLOCKS,
    Ctrl(1483, CK_COMBO),
    EDIT_UPDOWN(1169, 1170),
    EDIT_UPDOWN(1171, 1172),
    TARGET_OFFSETS,
    Ctrl(1147, CK_CHECK, "ブレを防止（※オートスクロール中はブレてしまう）"),
    SIDE_CHECKS,
    OK_CANCEL,
};

// Takes the single check 1399 instead of SIDE_CHECKS: the checks that disable horizontal and
// vertical movement are not expected in this dialog.
const sCtrlSpec kAvoidMove[] = {MOVE_BLOCKS, Ctrl(1128, CK_COMBO), Ctrl(1399, CK_CHECK, "キャラの向きを変えない"),
                                OK_CANCEL};

// Kind 8 shares kind 7's class: its dialog holds the time block that the
// class binds for kind 8, so that no lookup of the class misses.
const sCtrlSpec kNoMove[] = {TIME_BLOCK, OK_CANCEL};

// Has the combos 1263 and 1131 of SOUND_BLOCK but not its check 1435, so the two are written out.
const sCtrlSpec kTurn[] = {TIME_BLOCK, Ctrl(1127, CK_COMBO), Ctrl(1263, CK_COMBO), Ctrl(1131, CK_COMBO), OK_CANCEL};

// The pairs use ids 1305 to 1312, which are buttons in the chooser. An id has to be unique within
// one dialog, not across them, so a number says nothing about a control until its table is known.
const sCtrlSpec kJump[] = {
    Ctrl(1178, CK_COMBO),
    EDIT_UPDOWN(1309, 1310),
    EDIT_UPDOWN(1305, 1306),
    EDIT_UPDOWN(1311, 1312),
    EDIT_UPDOWN(1307, 1308),
    Ctrl(1263, CK_COMBO),
    Ctrl(1131, CK_COMBO),
    Ctrl(1435, CK_CHECK, "使用者が画面外なら再生しない"),
    OK_CANCEL,
};

// The largest table. It cannot take SPEED_BLOCK, since 1126 and 1127 form a pair here instead of
// two combos. It spells out its formation rows too, because it has further pairs between them,
// such as 1259/1260, and shorter captions on checks 1053 and 1055. Check 1150 is about passing
// through characters here, so the reversed rotation has moved to 1158.
const sCtrlSpec kShot[] = {
    TIME_BLOCK,
    EDIT_UPDOWN(1036, 1037),
    Ctrl(1446, CK_BUTTON, "一覧"),
    Picture(1070, 16, 16),
    Ctrl(1147, CK_CHECK, "透明"),
    EDIT_UPDOWN(1256, 1257),
    Ctrl(12641, CK_COMBO),
    EDIT_UPDOWN(1069, 1071),
    EDIT_UPDOWN(1259, 1260),
    Ctrl(1151, CK_STATIC),
    Ctrl(1152, CK_STATIC),
    Ctrl(1153, CK_STATIC),
    EDIT_UPDOWN(1041, 1051),
    EDIT_UPDOWN(1042, 1052),
    EDIT_UPDOWN(1043, 1056),
    Ctrl(1128, CK_COMBO),
    Ctrl(1136, CK_COMBO),
    Ctrl(1063, CK_CHECK, "ターゲットを狙って角度を設定"),
    Ctrl(1484, CK_COMBO),
    EDIT_UPDOWN(1130, 1132),
    EDIT_UPDOWN(1133, 1134),
    Ctrl(1158, CK_CHECK, "使用者が右向きなら逆回転\n(左右対称になる)"),
    EDIT_UPDOWN(11135, 11136),
    Ctrl(1062, CK_CHECK, "角度に応じて発射位置を変更"),
    EDIT_UPDOWN(1040, 1045),
    EDIT_UPDOWN(1046, 1047),
    Ctrl(1053, CK_CHECK, "右向きなら反転"),
    EDIT_UPDOWN(1048, 1049),
    EDIT_UPDOWN(1050, 1054),
    Ctrl(1055, CK_CHECK, "右向きなら反転"),
    SOUND_BLOCK,
    EDIT_UPDOWN(1261, 1262),
    Ctrl(1148, CK_CHECK, "使用者と同じ"),
    Ctrl(1266, CK_COMBO),
    Ctrl(1265, CK_COMBO),
    Ctrl(1154, CK_STATIC),
    Ctrl(1155, CK_STATIC),
    Ctrl(1156, CK_STATIC),
    EDIT_UPDOWN(1044, 1057),
    EDIT_UPDOWN(1058, 1059),
    EDIT_UPDOWN(1060, 1061),
    Ctrl(1483, CK_COMBO),
    Ctrl(1064, CK_CHECK, "オートスクロールとシンクロ（移動タイプが誘導移動系なら推奨）"),
    EDIT_UPDOWN(1118, 1119),
    EDIT_UPDOWN(1120, 1121),
    Ctrl(1177, CK_CHECK, "加速度"),
    EDIT_UPDOWN(1126, 1127),
    EDIT_UPDOWN(1129, 1135),
    Ctrl(1176, CK_CHECK, "飛距離(hbl)"),
    EDIT_UPDOWN(1122, 1123),
    EDIT_UPDOWN(11240, 11270),
    Ctrl(1157, CK_CHECK, "最後に消滅しない"),
    Ctrl(1393, CK_CHECK, "存在時間(1/10s)"),
    EDIT_UPDOWN(1394, 1395),
    EDIT_UPDOWN(11241, 11271),
    Ctrl(1146, CK_CHECK, "ショットに当たると消滅"),
    EDIT_UPDOWN(1124, 1125),
    Ctrl(1149, CK_CHECK, "ブロックを貫通"),
    Ctrl(1150, CK_CHECK, "キャラを貫通"),
    Ctrl(1159, CK_CHECK, "ブロックキャラを貫通"),
    EDIT_UPDOWN(1065, 1066),
    EDIT_UPDOWN(1067, 1068),
    Ctrl(1230, CK_COMBO),
    ATTACK_CHECK,
    Ctrl(1231, CK_COMBO),
    Ctrl(1270, CK_COMBO),
    Ctrl(12640, CK_COMBO),
    OK_CANCEL,
};

// Has the check and the first pair of TIME_BLOCK but not the pair 1115/1116, so the block is not
// used. The rows from 1261 on match ones in kShot, but stand in another order around the sound
// rows.
const sCtrlSpec kSword[] = {
    Ctrl(1117, CK_CHECK, "並列実行"),
    EDIT_UPDOWN(1113, 1114),
    Ctrl(1221, CK_COMBO),
    EDIT_UPDOWN(1261, 1262),
    Ctrl(1148, CK_CHECK, "使用者と同じ"),
    Ctrl(1266, CK_COMBO),
    EDIT_UPDOWN(1065, 1066),
    EDIT_UPDOWN(1067, 1068),
    Ctrl(1230, CK_COMBO),
    ATTACK_CHECK,
    Ctrl(1231, CK_COMBO),
    Ctrl(1270, CK_COMBO),
    Ctrl(12640, CK_COMBO),
    Ctrl(1147, CK_CHECK, "透明"),
    EDIT_UPDOWN(1256, 1257),
    SOUND_BLOCK,
    OK_CANCEL,
};

// Checks 1054 and 1057 use numbers that FORMATION_BLOCK leaves free between its own. A new row
// here has to avoid that block's ids in the same way.
const sCtrlSpec kBlockSummon[] = {
    TIME_BLOCK,
    Ctrl(1129, CK_COMBO),
    Ctrl(1379, CK_COMBO),
    Ctrl(1385, CK_COMBO),
    Ctrl(1054, CK_CHECK, "召喚先に、ブロックに当たる主人公がいれば失敗"),
    Ctrl(1057, CK_CHECK, "召喚先に、ブロックに当たる敵がいれば失敗"),
    FORMATION_BLOCK,
    SOUND_BLOCK,
    OK_CANCEL,
};

// The lifetime check 1393 and its pair 1394/1395 are the same rows as in the shot and the item
// summon. Id 1382 is a check here but half of a pair in kCircleMove.
const sCtrlSpec kCharaSummon[] = {
    TIME_BLOCK,
    Ctrl(1379, CK_COMBO),
    Ctrl(1385, CK_COMBO),
    Ctrl(1393, CK_CHECK, "存在時間(1/10s)"),
    EDIT_UPDOWN(1394, 1395),
    Ctrl(1129, CK_COMBO),
    EDIT_UPDOWN(1261, 1262),
    Ctrl(1382, CK_CHECK, "向き反転（使用者の逆の向きになる）"),
    ATTACK_CHECK,
    Ctrl(1231, CK_COMBO),
    Ctrl(1381, CK_CHECK, "獲得スコアを0にする"),
    FORMATION_BLOCK,
    SOUND_BLOCK,
    OK_CANCEL,
};

// The shortest of the three summons: combos 1379 and 1385 are common to all of them, but combo
// 1129 and the attack check are missing here.
const sCtrlSpec kItemSummon[] = {
    TIME_BLOCK,
    Ctrl(1393, CK_CHECK, "存在時間(1/10s)"),
    EDIT_UPDOWN(1394, 1395),
    Ctrl(1379, CK_COMBO),
    Ctrl(1385, CK_COMBO),
    FORMATION_BLOCK,
    SOUND_BLOCK,
    OK_CANCEL,
};

// The list 1044 goes with the buttons 1041 to 1043 for insert, edit and delete. Those three ids
// belong to pairs in FORMATION_BLOCK, so the numbers cannot be read across dialogs.
const sCtrlSpec kFlowOp[] = {
    Ctrl(1482, CK_CHECK, "条件あり"),
    Ctrl(1044, CK_LIST_EXTENDED),
    Ctrl(1041, CK_BUTTON, "挿入"),
    Ctrl(1042, CK_BUTTON, "編集"),
    Ctrl(1043, CK_BUTTON, "削除"),
    Ctrl(1255, CK_COMBO),
    Ctrl(11174, CK_COMBO),
    Ctrl(11175, CK_COMBO),
    Ctrl(1178, CK_COMBO),
    Ctrl(1096, CK_COMBO),
    OK_CANCEL,
};

// Two checks each lead two pairs: 1438, which forces the start position in the next stage, comes
// before 1320 to 1323, and 1437, which changes the world map position, before 1316 to 1319. Edit
// 1247 stands next to its browse button 1248.
const sCtrlSpec kStageClear[] = {
    Ctrl(1313, CK_COMBO),
    EDIT_UPDOWN(1314, 1315),
    Ctrl(1247, CK_EDIT),
    Ctrl(1248, CK_BUTTON, "参照"),
    Ctrl(1438, CK_CHECK, "次のステージの初期位置を強制的に変更"),
    EDIT_UPDOWN(1320, 1321),
    EDIT_UPDOWN(1322, 1323),
    Ctrl(1324, CK_COMBO),
    Ctrl(1437, CK_CHECK, "ワールドマップの位置を変更"),
    EDIT_UPDOWN(1316, 1317),
    EDIT_UPDOWN(1318, 1319),
    OK_CANCEL,
};

// Only the first pair of TIME_BLOCK: there is no check for parallel running and no second pair.
const sCtrlSpec kGameWait[] = {EDIT_UPDOWN(1113, 1114), OK_CANCEL};

// The first row is a plain initialiser because it also gives the size of the text area, which the
// rows made with Ctrl do not. It has no caption, so that member is null. The # codes in caption
// 1235 are part of the expected text.
const sCtrlSpec kMessage[] = {
    // Lines of 39 full-width characters, eight in view; the 29 a message
    // holds scroll.
    {1002, CK_EDIT_MULTI, nullptr, 0, 39, 8},
    Ctrl(1235, CK_CHECK, "#C1～999. でコモン変数、 #S1～999. でステージ変数を表示"),
    Ctrl(1236, CK_CHECK, "自動で更新（変数の変化に対応）"),
    EDIT_UPDOWN(1115, 1116),
    Ctrl(1046, CK_COMBO),
    Ctrl(1378, CK_BUTTON, "_"),
    Ctrl(1050, CK_COMBO),
    Ctrl(1051, CK_BUTTON, "_"),
    Ctrl(1238, CK_CHECK, "ウインドウの表示"),
    Ctrl(1237, CK_CHECK, "メッセージの消去(メッセージIDが非設定なら消去は失敗)"),
    Ctrl(1457, CK_CHECK, "メッセージID"),
    EDIT_UPDOWN(1458, 1459),
    SCREEN_POSITION,
    Ctrl(1234, CK_CHECK, "画面からはみ出ないように自動調整"),
    FOLLOW_SCREEN,
    Ctrl(1233, CK_COMBO),
    EDIT_UPDOWN(1113, 1114),
    Ctrl(1239, CK_CHECK, "瞬間表示(1/60s)"),
    Ctrl(1231, CK_CHECK, "一時停止"),
    OK_CANCEL,
};

// Looks like TARGET_OFFSETS from 1135 on, but checks 1144 and 1145 have shorter captions, so using
// the macro would expect the wrong text.
const sCtrlSpec kWarp[] = {
    Ctrl(1127, CK_COMBO),
    Ctrl(1128, CK_COMBO),
    EDIT_UPDOWN(1122, 1123),
    EDIT_UPDOWN(11240, 11270),
    Ctrl(1129, CK_COMBO),
    EDIT_UPDOWN(1135, 1136),
    EDIT_UPDOWN(1137, 1138),
    Ctrl(1144, CK_CHECK, "右向きなら反転"),
    EDIT_UPDOWN(1388, 1389),
    EDIT_UPDOWN(1390, 1391),
    Ctrl(1145, CK_CHECK, "右向きなら反転"),
    OK_CANCEL,
};

// Gives ids 1390 to 1399 uses of its own. For example, 1399 is a combo here and a check in
// SIDE_CHECKS, and 1263/1264 is a pair where most tables have combos, so the shared blocks do not
// fit.
const sCtrlSpec kTarget[] = {
    Ctrl(1483, CK_COMBO),
    Ctrl(1390, CK_COMBO),
    Ctrl(1391, CK_COMBO),
    EDIT_UPDOWN(1261, 1262),
    Ctrl(1397, CK_CHECK, "全勢力"),
    Ctrl(1395, CK_CHECK, "対象キャラID"),
    EDIT_UPDOWN(1263, 1264),
    Ctrl(1398, CK_CHECK, "キャラ変数条件"),
    Ctrl(1429, CK_COMBO),
    EDIT_UPDOWN(1477, 1478),
    Ctrl(1479, CK_COMBO),
    Ctrl(1392, CK_CHECK, "自分は対象外"),
    Ctrl(1393, CK_CHECK, "無敵（ショットが当たる）キャラは対象外"),
    Ctrl(1396, CK_CHECK, "無敵（ショットがすり抜ける）キャラは対象外"),
    Ctrl(1394, CK_CHECK, "ブロックキャラは対象外"),
    Ctrl(1399, CK_COMBO),
    OK_CANCEL,
};

// The combos with five-digit ids, 11175 to 11180, stand between the four-digit ones in the order
// of the dialog, not of the numbers. Pairs 1048/1053 and 1054/1055 are joined differently from the
// formation's 1048/1049.
const sCtrlSpec kStatus[] = {
    Ctrl(11175, CK_COMBO),
    Ctrl(1400, CK_COMBO),
    Ctrl(1401, CK_COMBO),
    Ctrl(11176, CK_COMBO),
    Ctrl(1402, CK_COMBO),
    Ctrl(1405, CK_BUTTON, "_"),
    Ctrl(1174, CK_COMBO),
    Ctrl(11177, CK_COMBO),
    EDIT_UPDOWN(1403, 1404),
    EDIT_UPDOWN(1048, 1053),
    EDIT_UPDOWN(1054, 1055),
    Ctrl(11178, CK_COMBO),
    Ctrl(1176, CK_COMBO),
    Ctrl(11179, CK_COMBO),
    Ctrl(1051, CK_COMBO),
    Ctrl(1052, CK_BUTTON, "_"),
    Ctrl(1175, CK_CHECK, "％で指定"),
    Ctrl(11180, CK_COMBO),
    Ctrl(1398, CK_CHECK, "キャラの頭上にバーを表示"),
    Ctrl(1399, CK_CHECK, "対象キャラ（左辺）が無敵なら無効"),
    OK_CANCEL,
};

// Three combos without captions. Id 1397 is a check in kLineMove and kTarget.
const sCtrlSpec kStatus2[] = {Ctrl(11174, CK_COMBO), Ctrl(1173, CK_COMBO), Ctrl(1397, CK_COMBO), OK_CANCEL};

// Combo 11175 and pair 1261/1262 also appear in other tables, but no block covers them together,
// so they are listed singly.
const sCtrlSpec kVanish[] = {Ctrl(11175, CK_COMBO), Ctrl(1391, CK_COMBO), EDIT_UPDOWN(1261, 1262), OK_CANCEL};

// The note under 1450 is one caption: the compiler joins the two neighbouring literals with
// nothing between them, so a comma there would turn the second into a separate argument. It tells
// the author that flows added by an item just obtained can be operated on only from a tenth of a
// second later.
const sCtrlSpec kGetItem[] = {
    Ctrl(1408, CK_COMBO),
    Ctrl(1409, CK_COMBO),
    Ctrl(1450, CK_STATIC,
         "※フローの変更を持つアイテムをこのコマンドで取得した直後は、そのアイテムが追加したフローを「フローの操作」で操"
         "作できません。1/10秒後からは操作できます。"),
    OK_CANCEL,
};

// Picture 1070 is expected at 32 by 32 here and at 16 by 16 in kShot, so the size belongs to the
// dialog, not to the id.
const sCtrlSpec kGraphic[] = {
    Ctrl(1254, CK_COMBO),    EDIT_UPDOWN(1036, 1037), Ctrl(1446, CK_BUTTON, "一覧"),
    EDIT_UPDOWN(1038, 1039), Picture(1070, 32, 32),   OK_CANCEL,
};

// A single combo. It has its own id, 1223, where the next table uses 1263.
const sCtrlSpec kAnimeSet[] = {Ctrl(1223, CK_COMBO), OK_CANCEL};

// The same combo id as in ANIME_BLOCK, without that block's check 1400.
const sCtrlSpec kAnime[] = {Ctrl(1263, CK_COMBO), OK_CANCEL};

// The pair 1208/1209 follows the screen position here and in kPicture. Check 1231 is the pause
// option in this table, in kMessage and in kPicture, but a combo in the shot, sword and character
// summon tables.
const sCtrlSpec kEffect[] = {Ctrl(1230, CK_COMBO), SCREEN_POSITION, EDIT_UPDOWN(1208, 1209),
                             Ctrl(1231, CK_CHECK, "一時停止"), OK_CANCEL};

// Differs from the next table in its first combo alone: 1264 here, 1235 there.
const sCtrlSpec kCharaEffect[] = {Ctrl(1264, CK_COMBO), Ctrl(1178, CK_COMBO), Ctrl(1168, CK_CHECK, "ループ実行"),
                                  OK_CANCEL};

// Id 1235 is a combo here and a check in kMessage; the loop check 1168 has the same caption as in
// kCharaEffect.
const sCtrlSpec kScrEffect[] = {Ctrl(1235, CK_COMBO), Ctrl(1178, CK_COMBO), Ctrl(1168, CK_CHECK, "ループ実行"),
                                OK_CANCEL};

// Combines both screen macros with a picture id check, 1460, and its pair, much as kMessage does
// with 1457. Combo 1234 takes the number that is the automatic adjustment check in kMessage.
const sCtrlSpec kPicture[] = {
    Ctrl(1234, CK_COMBO),
    Ctrl(1460, CK_CHECK, "ピクチャーID"),
    EDIT_UPDOWN(1461, 1462),
    SCREEN_POSITION,
    EDIT_UPDOWN(1208, 1209),
    FOLLOW_SCREEN,
    Ctrl(1181, CK_CHECK, "キャラより手前に表示"),
    Ctrl(1233, CK_COMBO),
    EDIT_UPDOWN(1113, 1114),
    Ctrl(1239, CK_CHECK, "瞬間表示(1/60s)"),
    Ctrl(1231, CK_CHECK, "一時停止"),
    OK_CANCEL,
};

// Each track bar shows its value in a read-only edit.
const sCtrlSpec kScreenColor[] = {
    Ctrl(1245, CK_TRACKBAR),
    Ctrl(1242, CK_EDIT),
    Ctrl(1246, CK_TRACKBAR),
    Ctrl(1243, CK_EDIT),
    Ctrl(1247, CK_TRACKBAR),
    Ctrl(1244, CK_EDIT),
    Ctrl(1251, CK_TRACKBAR),
    Ctrl(1250, CK_EDIT),
    Ctrl(1241, CK_CHECK, "元の色に戻す"),
    EDIT_UPDOWN(1113, 1114),
    Ctrl(1248, CK_CHECK, "瞬間表示"),
    EDIT_UPDOWN(1208, 1209),
    Picture(1249, 32, 32),
    OK_CANCEL,
};

// Here 1261 is a lone combo, whereas in several other tables it is the first half of the pair
// 1261/1262.
const sCtrlSpec kBack[] = {EDIT_UPDOWN(1259, 1260), Ctrl(1261, CK_COMBO), OK_CANCEL};

// Written out because its caption speaks of the character being off screen, where SOUND_BLOCK
// speaks of the user of the command.
const sCtrlSpec kSound[] = {Ctrl(1131, CK_COMBO), Ctrl(1435, CK_CHECK, "キャラが画面外なら再生しない"), OK_CANCEL};

// Check 1168 reads loop playback here and loop execution in the two effect tables, so the rows are
// not interchangeable.
const sCtrlSpec kBgm[] = {Ctrl(11222, CK_COMBO), Ctrl(1309, CK_BUTTON, "再生"), Ctrl(1168, CK_CHECK, "ループ再生"),
                          OK_CANCEL};

// Buttons 1378 and 1051 are the same rows as in kMessage, but the combos before them are 1045 and
// 1049 instead of 1046 and 1050.
const sCtrlSpec kCode[] = {Ctrl(1377, CK_EDIT),  Ctrl(1045, CK_COMBO),       Ctrl(1378, CK_BUTTON, "_"),
                           Ctrl(1049, CK_COMBO), Ctrl(1051, CK_BUTTON, "_"), OK_CANCEL};

// Five combos and one button. Id 1050 is the button here, although kMessage has a combo under it.
const sCtrlSpec kArrange[] = {Ctrl(1473, CK_COMBO),
                              Ctrl(1470, CK_COMBO),
                              Ctrl(1174, CK_COMBO),
                              Ctrl(1471, CK_COMBO),
                              Ctrl(1472, CK_COMBO),
                              Ctrl(1050, CK_BUTTON, "_"),
                              OK_CANCEL};

// Two pairs: 1183/1184, which kCircleMove also has, and 1261/1262.
const sCtrlSpec kLoop[] = {EDIT_UPDOWN(1183, 1184), EDIT_UPDOWN(1261, 1262), OK_CANCEL};

// Its combos 1178 and 1096 also close kFlowOp. Picture 1075 has the same 0 by 0 size as in the
// choosers.
const sCtrlSpec kFlowChange[] = {Ctrl(1178, CK_COMBO), Ctrl(1096, CK_COMBO), Ctrl(1179, CK_BUTTON, "フローの設定"),
                                 Picture(1075, 0, 0), OK_CANCEL};

// One row per dialog: template id, expected title and control table. The 42 rows stand in the same
// order as kTemplateIds: the chooser, the 39 kinds, the item-effect chooser and the flow-change
// dialog. A new dialog needs an entry in both lists. Templates 205 and 216 share a title and
// kChooser, so an edit to that table affects both. The last member is true for 209 and 215 alone.
const sDialogSpec kDialogs[] = {
    {205, "コマンド", false, SPEC_ROWS(kChooser), 0, false},
    {207, "ウエイト", false, SPEC_ROWS(kWait), 0, false},
    {208, "直線移動", false, SPEC_ROWS(kLineMove), 0, false},
    {259, "地上折り返し移動", false, SPEC_ROWS(kGroundMove), 0, false},
    {260, "円移動", false, SPEC_ROWS(kCircleMove), 0, false},
    {261, "突撃移動", false, SPEC_ROWS(kRushMove), 0, false},
    {214, "誘導移動", false, SPEC_ROWS(kHomingMove), 0, false},
    {262, "画面外回避移動", false, SPEC_ROWS(kAvoidMove), 0, false},
    {273, "移動の無効化", false, SPEC_ROWS(kNoMove), 0, false},
    {263, "向き変更", false, SPEC_ROWS(kTurn), 0, false},
    {243, "ジャンプ", false, SPEC_ROWS(kJump), 0, false},
    {209, "ショット", false, SPEC_ROWS(kShot), 0, true},
    {224, "ソード", false, SPEC_ROWS(kSword), 0, false},
    {258, "ブロック召喚", false, SPEC_ROWS(kBlockSummon), 0, false},
    {256, "キャラ召喚", false, SPEC_ROWS(kCharaSummon), 0, false},
    {257, "アイテム召喚", false, SPEC_ROWS(kItemSummon), 0, false},
    {225, "フローの操作", false, SPEC_ROWS(kFlowOp), 0, false},
    {245, "ステージクリア", false, SPEC_ROWS(kStageClear), 0, false},
    {244, "ゲームウエイト", false, SPEC_ROWS(kGameWait), 0, false},
    {239, "メッセージ", false, SPEC_ROWS(kMessage), 0, false},
    {264, "ワープ", false, SPEC_ROWS(kWarp), 0, false},
    {265, "ターゲットの設定", false, SPEC_ROWS(kTarget), 0, false},
    {215, "ステータスの操作", false, SPEC_ROWS(kStatus), 0, true},
    {266, "ステータスの操作2", false, SPEC_ROWS(kStatus2), 0, false},
    {281, "消滅", false, SPEC_ROWS(kVanish), 0, false},
    {268, "アイテムの取得", false, SPEC_ROWS(kGetItem), 0, false},
    {232, "グラフィックの変更", false, SPEC_ROWS(kGraphic), 0, false},
    {230, "基本アニメセットの変更", false, SPEC_ROWS(kAnimeSet), 0, false},
    {227, "アニメの実行", false, SPEC_ROWS(kAnime), 0, false},
    {234, "エフェクトの実行", false, SPEC_ROWS(kEffect), 0, false},
    {213, "キャラエフェクトの実行", false, SPEC_ROWS(kCharaEffect), 0, false},
    {231, "画面エフェクトの実行", false, SPEC_ROWS(kScrEffect), 0, false},
    {233, "ピクチャーの表示", false, SPEC_ROWS(kPicture), 0, false},
    {238, "画面の色を変更", false, SPEC_ROWS(kScreenColor), 0, false},
    {240, "背景の変更", false, SPEC_ROWS(kBack), 0, false},
    {228, "効果音の再生", false, SPEC_ROWS(kSound), 0, false},
    {229, "BGMの再生", false, SPEC_ROWS(kBgm), 0, false},
    {252, "コードの実行", false, SPEC_ROWS(kCode), 0, false},
    {279, "アレンジ", false, SPEC_ROWS(kArrange), 0, false},
    {280, "ループ", false, SPEC_ROWS(kLoop), 0, false},
    {216, "コマンド", false, SPEC_ROWS(kChooser), 0, false},
    {217, "フローの変更", false, SPEC_ROWS(kFlowChange), 0, false},
};

// The chooser, the dialog of every command kind (the kind chooser's table,
// kinds 1 to 39), the item-effect chooser and the flow-change dialog.
const int kTemplateIds[] = {205, 207, 208, 259, 260, 261, 214, 262, 273, 263, 243, 209, 224, 258,
                            256, 257, 225, 245, 244, 239, 264, 265, 215, 266, 281, 268, 232, 230,
                            227, 234, 213, 231, 233, 238, 240, 228, 229, 252, 279, 280, 216, 217};

}  // namespace command_specs

// Hands both lists to the resource test and leaves the last two members empty. It stands outside
// command_specs, and a const object at namespace scope is private to its file unless declared
// extern beforehand, so that declaration has to be visible here for other files to link to it.
const sDialogSpecTable g_CommandDialogSpecs = {SPEC_ROWS(command_specs::kDialogs), SPEC_ROWS(command_specs::kTemplateIds), nullptr, 0};
