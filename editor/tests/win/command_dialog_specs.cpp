// What the dialog templates of the command editors hold, as the resource
// test checks them: the command kind chooser, one dialog per command kind,
// the item-effect chooser and the flow-change dialog.
#include "editor/tests/win/dialog_specs.h"
#include "editor/tests/win/spec_rows.h"

namespace {

// Blocks that the kind dialogs share, with the ids their classes bind.
#define TIME_BLOCK ROW_CHECK(1117, "並列実行"), ROW_NUM(1113, 1114), ROW_NUM(1115, 1116)
#define SPEED_BLOCK                                                                                      \
  ROW_COMBO(1126), ROW_NUM(1118, 1119), ROW_NUM(1120, 1121), ROW_NUM(1122, 1123), ROW_NUM(11240, 11270), \
      ROW_COMBO(1131), ROW_STATIC(1440, "距離(dot)÷速度　＝　"),                                         \
      ROW_STATIC(1441, "※距離(dot)÷速度を0.10以上(-0.10以下)にすること")
#define INERTIA_BLOCK ROW_CHECK(1143, "慣性"), ROW_NUM(1139, 1140), ROW_NUM(1141, 1142)
#define ANIME_BLOCK ROW_CHECK(1400, "移動アニメにしない"), ROW_COMBO(1263)
#define MOVE_BLOCKS TIME_BLOCK, SPEED_BLOCK, INERTIA_BLOCK, ANIME_BLOCK
#define TARGET_OFFSETS                                                                                  \
  ROW_NUM(1135, 1136), ROW_NUM(1137, 1138), ROW_CHECK(1144, "右向き配置なら反転"), ROW_NUM(1388, 1389), \
      ROW_NUM(1390, 1391), ROW_CHECK(1145, "右向き配置なら反転")
#define SIDE_CHECKS                                                                 \
  ROW_CHECK(1146, "横方向の移動を無効化"), ROW_CHECK(1148, "縦方向の移動を無効化"), \
      ROW_CHECK(1399, "キャラの向きを変えない")
// The formation of the summons and of the block summon; 1151-1153 are the
// parameter labels the code writes.
#define FORMATION_BLOCK                                                                                          \
  ROW_COMBO(12641), ROW_NUM(1069, 1071), ROW_STATIC(1151, nullptr), ROW_STATIC(1152, nullptr),                   \
      ROW_STATIC(1153, nullptr), ROW_NUM(1041, 1051), ROW_NUM(1042, 1052), ROW_NUM(1043, 1056), ROW_COMBO(1128), \
      ROW_COMBO(1136), ROW_COMBO(1484), ROW_NUM(1040, 1045), ROW_CHECK(1053, "使用者が右向きなら反転"),          \
      ROW_NUM(1048, 1049), ROW_CHECK(1055, "使用者が右向きなら反転")
#define SOUND_BLOCK ROW_COMBO(1263), ROW_COMBO(1131), ROW_CHECK(1435, "使用者が画面外なら再生しない")
#define ATTACK_CHECK ROW_CHECK(1160, "アタック（使用者のアタック関連のタイミングを有効化）")
#define SCREEN_POSITION \
  ROW_COMBO(1232), ROW_NUM(1206, 1207), ROW_NUM(1210, 1211), ROW_NUM(1040, 1045), ROW_NUM(1048, 1049)
#define FOLLOW_SCREEN ROW_CHECK(1456, "画面に追従する（スクロールしても位置が変わらない）")

// The choosers: 45 buttons that the code captions or hides, and the emblem.
#define CHOOSER_BUTTONS                                                                                           \
  ROW_BUTTON(1267, nullptr), ROW_BUTTON(1268, nullptr), ROW_BUTTON(1269, nullptr), ROW_BUTTON(1270, nullptr),     \
      ROW_BUTTON(1271, nullptr), ROW_BUTTON(1272, nullptr), ROW_BUTTON(1273, nullptr), ROW_BUTTON(1274, nullptr), \
      ROW_BUTTON(1275, nullptr), ROW_BUTTON(1276, nullptr), ROW_BUTTON(1277, nullptr), ROW_BUTTON(1278, nullptr), \
      ROW_BUTTON(1279, nullptr), ROW_BUTTON(1280, nullptr), ROW_BUTTON(1281, nullptr), ROW_BUTTON(1282, nullptr), \
      ROW_BUTTON(1283, nullptr), ROW_BUTTON(1284, nullptr), ROW_BUTTON(1285, nullptr), ROW_BUTTON(1286, nullptr), \
      ROW_BUTTON(1287, nullptr), ROW_BUTTON(1288, nullptr), ROW_BUTTON(1289, nullptr), ROW_BUTTON(1290, nullptr), \
      ROW_BUTTON(1291, nullptr), ROW_BUTTON(1292, nullptr), ROW_BUTTON(1293, nullptr), ROW_BUTTON(1294, nullptr), \
      ROW_BUTTON(1295, nullptr), ROW_BUTTON(1296, nullptr), ROW_BUTTON(1297, nullptr), ROW_BUTTON(1298, nullptr), \
      ROW_BUTTON(1300, nullptr), ROW_BUTTON(1301, nullptr), ROW_BUTTON(1302, nullptr), ROW_BUTTON(1303, nullptr), \
      ROW_BUTTON(1304, nullptr), ROW_BUTTON(1305, nullptr), ROW_BUTTON(1306, nullptr), ROW_BUTTON(1307, nullptr), \
      ROW_BUTTON(1308, nullptr), ROW_BUTTON(1309, nullptr), ROW_BUTTON(1310, nullptr), ROW_BUTTON(1311, nullptr), \
      ROW_BUTTON(1312, nullptr), ROW_PICTURE(1075, 0, 0)

const sCtrlSpec kChooser[] = {CHOOSER_BUTTONS};

const sCtrlSpec kWait[] = {TIME_BLOCK, ROW_OK_CANCEL};

const sCtrlSpec kLineMove[] = {
    MOVE_BLOCKS,
    ROW_COMBO(1127),
    ROW_COMBO(1128),
    ROW_CHECK(1398, "実行途中でキャラの向きが変わったら、速度を反転\r\n※向き固定時のみ有効"),
    ROW_COMBO(1129),
    ROW_CHECK(1397, "目標X(bl)"),
    ROW_NUM(1135, 1136),
    ROW_NUM(1137, 1138),
    ROW_CHECK(1144, "右向き配置なら反転"),
    ROW_CHECK(1149, "目標Y(bl)"),
    ROW_NUM(1388, 1389),
    ROW_NUM(1390, 1391),
    ROW_CHECK(1145, "右向き配置なら反転"),
    ROW_CHECK(1146, "目標座標に着くまで実行"),
    ROW_CHECK(1147, "ブレを防止"),
    ROW_NUM(1130, 1132),
    ROW_NUM(1133, 1134),
    ROW_CHECK(1150, "右向き配置なら逆回転\n（左右対称になる）"),
    ROW_CHECK(1396, "横方向の移動を無効化"),
    ROW_CHECK(1148, "縦方向の移動を無効化"),
    ROW_CHECK(1399, "キャラの向きを変えない"),
    ROW_OK_CANCEL,
};

const sCtrlSpec kGroundMove[] = {MOVE_BLOCKS, ROW_OK_CANCEL};

const sCtrlSpec kCircleMove[] = {
    TIME_BLOCK,
    ANIME_BLOCK,
    ROW_COMBO(1126),
    ROW_NUM(1118, 1119),
    ROW_NUM(1120, 1121),
    ROW_NUM(1382, 1383),
    ROW_NUM(1384, 1385),
    ROW_NUM(1124, 1125),
    ROW_NUM(11241, 11271),
    ROW_NUM(1183, 1184),
    ROW_NUM(1386, 1387),
    ROW_COMBO(1264),
    ROW_CHECK(1144, "右向き配置なら逆回転、開始・終了角度＋180度"),
    ROW_CHECK(1145, "右向き配置なら逆回転"),
    SIDE_CHECKS,
    ROW_OK_CANCEL,
};

const sCtrlSpec kRushMove[] = {
    MOVE_BLOCKS,         ROW_COMBO(1483),     TARGET_OFFSETS,
    ROW_NUM(1130, 1132), ROW_NUM(1133, 1134), ROW_CHECK(1150, "右向き配置なら逆回転\n（左右対称になる）"),
    SIDE_CHECKS,         ROW_OK_CANCEL,
};

const sCtrlSpec kHomingMove[] = {
    MOVE_BLOCKS,         ROW_COMBO(1483), ROW_NUM(1169, 1170),
    ROW_NUM(1171, 1172), TARGET_OFFSETS,  ROW_CHECK(1147, "ブレを防止（※オートスクロール中はブレてしまう）"),
    SIDE_CHECKS,         ROW_OK_CANCEL,
};

const sCtrlSpec kAvoidMove[] = {MOVE_BLOCKS, ROW_COMBO(1128), ROW_CHECK(1399, "キャラの向きを変えない"), ROW_OK_CANCEL};

// Kind 8 shares kind 7's class: its dialog holds the time block that the
// class binds for kind 8, so that no lookup of the class misses.
const sCtrlSpec kNoMove[] = {TIME_BLOCK, ROW_OK_CANCEL};

const sCtrlSpec kTurn[] = {TIME_BLOCK, ROW_COMBO(1127), ROW_COMBO(1263), ROW_COMBO(1131), ROW_OK_CANCEL};

const sCtrlSpec kJump[] = {
    ROW_COMBO(1178),     ROW_NUM(1309, 1310), ROW_NUM(1305, 1306), ROW_NUM(1311, 1312),
    ROW_NUM(1307, 1308), ROW_COMBO(1263),     ROW_COMBO(1131),     ROW_CHECK(1435, "使用者が画面外なら再生しない"),
    ROW_OK_CANCEL,
};

const sCtrlSpec kShot[] = {
    TIME_BLOCK,
    ROW_NUM(1036, 1037),
    ROW_BUTTON(1446, "一覧"),
    ROW_PICTURE(1070, 16, 16),
    ROW_CHECK(1147, "透明"),
    ROW_NUM(1256, 1257),
    ROW_COMBO(12641),
    ROW_NUM(1069, 1071),
    ROW_NUM(1259, 1260),
    ROW_STATIC(1151, nullptr),
    ROW_STATIC(1152, nullptr),
    ROW_STATIC(1153, nullptr),
    ROW_NUM(1041, 1051),
    ROW_NUM(1042, 1052),
    ROW_NUM(1043, 1056),
    ROW_COMBO(1128),
    ROW_COMBO(1136),
    ROW_CHECK(1063, "ターゲットを狙って角度を設定"),
    ROW_COMBO(1484),
    ROW_NUM(1130, 1132),
    ROW_NUM(1133, 1134),
    ROW_CHECK(1158, "使用者が右向きなら逆回転\n(左右対称になる)"),
    ROW_NUM(11135, 11136),
    ROW_CHECK(1062, "角度に応じて発射位置を変更"),
    ROW_NUM(1040, 1045),
    ROW_NUM(1046, 1047),
    ROW_CHECK(1053, "右向きなら反転"),
    ROW_NUM(1048, 1049),
    ROW_NUM(1050, 1054),
    ROW_CHECK(1055, "右向きなら反転"),
    SOUND_BLOCK,
    ROW_NUM(1261, 1262),
    ROW_CHECK(1148, "使用者と同じ"),
    ROW_COMBO(1266),
    ROW_COMBO(1265),
    ROW_STATIC(1154, nullptr),
    ROW_STATIC(1155, nullptr),
    ROW_STATIC(1156, nullptr),
    ROW_NUM(1044, 1057),
    ROW_NUM(1058, 1059),
    ROW_NUM(1060, 1061),
    ROW_COMBO(1483),
    ROW_CHECK(1064, "オートスクロールとシンクロ（移動タイプが誘導移動系なら推奨）"),
    ROW_NUM(1118, 1119),
    ROW_NUM(1120, 1121),
    ROW_CHECK(1177, "加速度"),
    ROW_NUM(1126, 1127),
    ROW_NUM(1129, 1135),
    ROW_CHECK(1176, "飛距離(hbl)"),
    ROW_NUM(1122, 1123),
    ROW_NUM(11240, 11270),
    ROW_CHECK(1157, "最後に消滅しない"),
    ROW_CHECK(1393, "存在時間(1/10s)"),
    ROW_NUM(1394, 1395),
    ROW_NUM(11241, 11271),
    ROW_CHECK(1146, "ショットに当たると消滅"),
    ROW_NUM(1124, 1125),
    ROW_CHECK(1149, "ブロックを貫通"),
    ROW_CHECK(1150, "キャラを貫通"),
    ROW_CHECK(1159, "ブロックキャラを貫通"),
    ROW_NUM(1065, 1066),
    ROW_NUM(1067, 1068),
    ROW_COMBO(1230),
    ATTACK_CHECK,
    ROW_COMBO(1231),
    ROW_COMBO(1270),
    ROW_COMBO(12640),
    ROW_OK_CANCEL,
};

const sCtrlSpec kSword[] = {
    ROW_CHECK(1117, "並列実行"),
    ROW_NUM(1113, 1114),
    ROW_COMBO(1221),
    ROW_NUM(1261, 1262),
    ROW_CHECK(1148, "使用者と同じ"),
    ROW_COMBO(1266),
    ROW_NUM(1065, 1066),
    ROW_NUM(1067, 1068),
    ROW_COMBO(1230),
    ATTACK_CHECK,
    ROW_COMBO(1231),
    ROW_COMBO(1270),
    ROW_COMBO(12640),
    ROW_CHECK(1147, "透明"),
    ROW_NUM(1256, 1257),
    SOUND_BLOCK,
    ROW_OK_CANCEL,
};

const sCtrlSpec kBlockSummon[] = {
    TIME_BLOCK,
    ROW_COMBO(1129),
    ROW_COMBO(1379),
    ROW_COMBO(1385),
    ROW_CHECK(1054, "召喚先に、ブロックに当たる主人公がいれば失敗"),
    ROW_CHECK(1057, "召喚先に、ブロックに当たる敵がいれば失敗"),
    FORMATION_BLOCK,
    SOUND_BLOCK,
    ROW_OK_CANCEL,
};

const sCtrlSpec kCharaSummon[] = {
    TIME_BLOCK,
    ROW_COMBO(1379),
    ROW_COMBO(1385),
    ROW_CHECK(1393, "存在時間(1/10s)"),
    ROW_NUM(1394, 1395),
    ROW_COMBO(1129),
    ROW_NUM(1261, 1262),
    ROW_CHECK(1382, "向き反転（使用者の逆の向きになる）"),
    ATTACK_CHECK,
    ROW_COMBO(1231),
    ROW_CHECK(1381, "獲得スコアを0にする"),
    FORMATION_BLOCK,
    SOUND_BLOCK,
    ROW_OK_CANCEL,
};

const sCtrlSpec kItemSummon[] = {
    TIME_BLOCK,          ROW_CHECK(1393, "存在時間(1/10s)"),
    ROW_NUM(1394, 1395), ROW_COMBO(1379),
    ROW_COMBO(1385),     FORMATION_BLOCK,
    SOUND_BLOCK,         ROW_OK_CANCEL,
};

const sCtrlSpec kFlowOp[] = {
    ROW_CHECK(1482, "条件あり"),
    ROW_LIST_EXTENDED(1044),
    ROW_BUTTON(1041, "挿入"),
    ROW_BUTTON(1042, "編集"),
    ROW_BUTTON(1043, "削除"),
    ROW_COMBO(1255),
    ROW_COMBO(11174),
    ROW_COMBO(11175),
    ROW_COMBO(1178),
    ROW_COMBO(1096),
    ROW_OK_CANCEL,
};

const sCtrlSpec kStageClear[] = {
    ROW_COMBO(1313),
    ROW_NUM(1314, 1315),
    ROW_EDIT(1247),
    ROW_BUTTON(1248, "参照"),
    ROW_CHECK(1438, "次のステージの初期位置を強制的に変更"),
    ROW_NUM(1320, 1321),
    ROW_NUM(1322, 1323),
    ROW_COMBO(1324),
    ROW_CHECK(1437, "ワールドマップの位置を変更"),
    ROW_NUM(1316, 1317),
    ROW_NUM(1318, 1319),
    ROW_OK_CANCEL,
};

const sCtrlSpec kGameWait[] = {ROW_NUM(1113, 1114), ROW_OK_CANCEL};

const sCtrlSpec kMessage[] = {
    // Lines of 39 full-width characters, eight in view; the 29 a message
    // holds scroll.
    {1002, CK_EDIT_MULTI, nullptr, 0, 39, 8},
    ROW_CHECK(1235, "#C1～999. でコモン変数、 #S1～999. でステージ変数を表示"),
    ROW_CHECK(1236, "自動で更新（変数の変化に対応）"),
    ROW_NUM(1115, 1116),
    ROW_COMBO(1046),
    ROW_BUTTON(1378, "_"),
    ROW_COMBO(1050),
    ROW_BUTTON(1051, "_"),
    ROW_CHECK(1238, "ウインドウの表示"),
    ROW_CHECK(1237, "メッセージの消去(メッセージIDが非設定なら消去は失敗)"),
    ROW_CHECK(1457, "メッセージID"),
    ROW_NUM(1458, 1459),
    SCREEN_POSITION,
    ROW_CHECK(1234, "画面からはみ出ないように自動調整"),
    FOLLOW_SCREEN,
    ROW_COMBO(1233),
    ROW_NUM(1113, 1114),
    ROW_CHECK(1239, "瞬間表示(1/60s)"),
    ROW_CHECK(1231, "一時停止"),
    ROW_OK_CANCEL,
};

const sCtrlSpec kWarp[] = {
    ROW_COMBO(1127),
    ROW_COMBO(1128),
    ROW_NUM(1122, 1123),
    ROW_NUM(11240, 11270),
    ROW_COMBO(1129),
    ROW_NUM(1135, 1136),
    ROW_NUM(1137, 1138),
    ROW_CHECK(1144, "右向きなら反転"),
    ROW_NUM(1388, 1389),
    ROW_NUM(1390, 1391),
    ROW_CHECK(1145, "右向きなら反転"),
    ROW_OK_CANCEL,
};

const sCtrlSpec kTarget[] = {
    ROW_COMBO(1483),
    ROW_COMBO(1390),
    ROW_COMBO(1391),
    ROW_NUM(1261, 1262),
    ROW_CHECK(1397, "全勢力"),
    ROW_CHECK(1395, "対象キャラID"),
    ROW_NUM(1263, 1264),
    ROW_CHECK(1398, "キャラ変数条件"),
    ROW_COMBO(1429),
    ROW_NUM(1477, 1478),
    ROW_COMBO(1479),
    ROW_CHECK(1392, "自分は対象外"),
    ROW_CHECK(1393, "無敵（ショットが当たる）キャラは対象外"),
    ROW_CHECK(1396, "無敵（ショットがすり抜ける）キャラは対象外"),
    ROW_CHECK(1394, "ブロックキャラは対象外"),
    ROW_COMBO(1399),
    ROW_OK_CANCEL,
};

const sCtrlSpec kStatus[] = {
    ROW_COMBO(11175),
    ROW_COMBO(1400),
    ROW_COMBO(1401),
    ROW_COMBO(11176),
    ROW_COMBO(1402),
    ROW_BUTTON(1405, "_"),
    ROW_COMBO(1174),
    ROW_COMBO(11177),
    ROW_NUM(1403, 1404),
    ROW_NUM(1048, 1053),
    ROW_NUM(1054, 1055),
    ROW_COMBO(11178),
    ROW_COMBO(1176),
    ROW_COMBO(11179),
    ROW_COMBO(1051),
    ROW_BUTTON(1052, "_"),
    ROW_CHECK(1175, "％で指定"),
    ROW_COMBO(11180),
    ROW_CHECK(1398, "キャラの頭上にバーを表示"),
    ROW_CHECK(1399, "対象キャラ（左辺）が無敵なら無効"),
    ROW_OK_CANCEL,
};

const sCtrlSpec kStatus2[] = {ROW_COMBO(11174), ROW_COMBO(1173), ROW_COMBO(1397), ROW_OK_CANCEL};

const sCtrlSpec kVanish[] = {ROW_COMBO(11175), ROW_COMBO(1391), ROW_NUM(1261, 1262), ROW_OK_CANCEL};

const sCtrlSpec kGetItem[] = {
    ROW_COMBO(1408),
    ROW_COMBO(1409),
    ROW_STATIC(1450,
               "※フローの変更を持つアイテムをこのコマンドで取得した直後は、そのアイテムが追加したフローを"
               "「フローの操作」で操作できません。1/10秒後からは操作できます。"),
    ROW_OK_CANCEL,
};

const sCtrlSpec kGraphic[] = {
    ROW_COMBO(1254),     ROW_NUM(1036, 1037),       ROW_BUTTON(1446, "一覧"),
    ROW_NUM(1038, 1039), ROW_PICTURE(1070, 32, 32), ROW_OK_CANCEL,
};

const sCtrlSpec kAnimeSet[] = {ROW_COMBO(1223), ROW_OK_CANCEL};

const sCtrlSpec kAnime[] = {ROW_COMBO(1263), ROW_OK_CANCEL};

const sCtrlSpec kEffect[] = {ROW_COMBO(1230), SCREEN_POSITION, ROW_NUM(1208, 1209), ROW_CHECK(1231, "一時停止"),
                             ROW_OK_CANCEL};

const sCtrlSpec kCharaEffect[] = {ROW_COMBO(1264), ROW_COMBO(1178), ROW_CHECK(1168, "ループ実行"), ROW_OK_CANCEL};

const sCtrlSpec kScrEffect[] = {ROW_COMBO(1235), ROW_COMBO(1178), ROW_CHECK(1168, "ループ実行"), ROW_OK_CANCEL};

const sCtrlSpec kPicture[] = {
    ROW_COMBO(1234),
    ROW_CHECK(1460, "ピクチャーID"),
    ROW_NUM(1461, 1462),
    SCREEN_POSITION,
    ROW_NUM(1208, 1209),
    FOLLOW_SCREEN,
    ROW_CHECK(1181, "キャラより手前に表示"),
    ROW_COMBO(1233),
    ROW_NUM(1113, 1114),
    ROW_CHECK(1239, "瞬間表示(1/60s)"),
    ROW_CHECK(1231, "一時停止"),
    ROW_OK_CANCEL,
};

// Each track bar shows its value in a read-only edit.
const sCtrlSpec kScreenColor[] = {
    ROW_TRACKBAR(1245),
    ROW_EDIT(1242),
    ROW_TRACKBAR(1246),
    ROW_EDIT(1243),
    ROW_TRACKBAR(1247),
    ROW_EDIT(1244),
    ROW_TRACKBAR(1251),
    ROW_EDIT(1250),
    ROW_CHECK(1241, "元の色に戻す"),
    ROW_NUM(1113, 1114),
    ROW_CHECK(1248, "瞬間表示"),
    ROW_NUM(1208, 1209),
    ROW_PICTURE(1249, 32, 32),
    ROW_OK_CANCEL,
};

const sCtrlSpec kBack[] = {ROW_NUM(1259, 1260), ROW_COMBO(1261), ROW_OK_CANCEL};

const sCtrlSpec kSound[] = {ROW_COMBO(1131), ROW_CHECK(1435, "キャラが画面外なら再生しない"), ROW_OK_CANCEL};

const sCtrlSpec kBgm[] = {ROW_COMBO(11222), ROW_BUTTON(1309, "再生"), ROW_CHECK(1168, "ループ再生"), ROW_OK_CANCEL};

const sCtrlSpec kCode[] = {ROW_EDIT(1377),  ROW_COMBO(1045),       ROW_BUTTON(1378, "_"),
                           ROW_COMBO(1049), ROW_BUTTON(1051, "_"), ROW_OK_CANCEL};

const sCtrlSpec kArrange[] = {ROW_COMBO(1473), ROW_COMBO(1470),       ROW_COMBO(1174), ROW_COMBO(1471),
                              ROW_COMBO(1472), ROW_BUTTON(1050, "_"), ROW_OK_CANCEL};

const sCtrlSpec kLoop[] = {ROW_NUM(1183, 1184), ROW_NUM(1261, 1262), ROW_OK_CANCEL};

const sCtrlSpec kFlowChange[] = {ROW_COMBO(1178), ROW_COMBO(1096), ROW_BUTTON(1179, "フローの設定"),
                                 ROW_PICTURE(1075, 0, 0), ROW_OK_CANCEL};

const sDialogSpec kDialogs[] = {
    {205, "コマンド", false, ROWS(kChooser), 0, false},
    {207, "ウエイト", false, ROWS(kWait), 0, false},
    {208, "直線移動", false, ROWS(kLineMove), 0, false},
    {259, "地上折り返し移動", false, ROWS(kGroundMove), 0, false},
    {260, "円移動", false, ROWS(kCircleMove), 0, false},
    {261, "突撃移動", false, ROWS(kRushMove), 0, false},
    {214, "誘導移動", false, ROWS(kHomingMove), 0, false},
    {262, "画面外回避移動", false, ROWS(kAvoidMove), 0, false},
    {273, "移動の無効化", false, ROWS(kNoMove), 0, false},
    {263, "向き変更", false, ROWS(kTurn), 0, false},
    {243, "ジャンプ", false, ROWS(kJump), 0, false},
    {209, "ショット", false, ROWS(kShot), 0, true},
    {224, "ソード", false, ROWS(kSword), 0, false},
    {258, "ブロック召喚", false, ROWS(kBlockSummon), 0, false},
    {256, "キャラ召喚", false, ROWS(kCharaSummon), 0, false},
    {257, "アイテム召喚", false, ROWS(kItemSummon), 0, false},
    {225, "フローの操作", false, ROWS(kFlowOp), 0, false},
    {245, "ステージクリア", false, ROWS(kStageClear), 0, false},
    {244, "ゲームウエイト", false, ROWS(kGameWait), 0, false},
    {239, "メッセージ", false, ROWS(kMessage), 0, false},
    {264, "ワープ", false, ROWS(kWarp), 0, false},
    {265, "ターゲットの設定", false, ROWS(kTarget), 0, false},
    {215, "ステータスの操作", false, ROWS(kStatus), 0, true},
    {266, "ステータスの操作2", false, ROWS(kStatus2), 0, false},
    {281, "消滅", false, ROWS(kVanish), 0, false},
    {268, "アイテムの取得", false, ROWS(kGetItem), 0, false},
    {232, "グラフィックの変更", false, ROWS(kGraphic), 0, false},
    {230, "基本アニメセットの変更", false, ROWS(kAnimeSet), 0, false},
    {227, "アニメの実行", false, ROWS(kAnime), 0, false},
    {234, "エフェクトの実行", false, ROWS(kEffect), 0, false},
    {213, "キャラエフェクトの実行", false, ROWS(kCharaEffect), 0, false},
    {231, "画面エフェクトの実行", false, ROWS(kScrEffect), 0, false},
    {233, "ピクチャーの表示", false, ROWS(kPicture), 0, false},
    {238, "画面の色を変更", false, ROWS(kScreenColor), 0, false},
    {240, "背景の変更", false, ROWS(kBack), 0, false},
    {228, "効果音の再生", false, ROWS(kSound), 0, false},
    {229, "BGMの再生", false, ROWS(kBgm), 0, false},
    {252, "コードの実行", false, ROWS(kCode), 0, false},
    {279, "アレンジ", false, ROWS(kArrange), 0, false},
    {280, "ループ", false, ROWS(kLoop), 0, false},
    {216, "コマンド", false, ROWS(kChooser), 0, false},
    {217, "フローの変更", false, ROWS(kFlowChange), 0, false},
};

// The chooser, the dialog of every command kind (the kind chooser's table,
// kinds 1 to 39), the item-effect chooser and the flow-change dialog.
const int kTemplateIds[] = {205, 207, 208, 259, 260, 261, 214, 262, 273, 263, 243, 209, 224, 258,
                            256, 257, 225, 245, 244, 239, 264, 265, 215, 266, 281, 268, 232, 230,
                            227, 234, 213, 231, 233, 238, 240, 228, 229, 252, 279, 280, 216, 217};

}  // namespace

const sDialogSpecTable g_CommandDialogSpecs = {ROWS(kDialogs), ROWS(kTemplateIds), nullptr, 0};
