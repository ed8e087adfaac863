// What the dialog templates and menus of the database window, the world map
// editor and the project options sheet hold, as the resource test checks them.
#include "editor/editor_ids.h"
#include "editor/tests/win/dialog_specs.h"
#include "editor/tests/win/spec_rows.h"

namespace {

// What every database page has: its table's list (rows added at the end,
// several selected) and the buttons that change the table's length.
#define DB_TABLE(list) \
  ROW_LIST_EXTENDED(list), ROW_BUTTON(1066, "新規"), ROW_BUTTON(1056, "クリア"), ROW_BUTTON(11071, "データ数")
#define DB_FILE ROW_EDIT(1002), ROW_CHECK(14390, "ファイル名と同じ"), ROW_EDIT(1003), ROW_BUTTON(1055, "参照")
#define DB_SAMPLE \
  ROW_COMBO(1254), ROW_NUM(1036, 1037), ROW_BUTTON(1446, "一覧"), ROW_NUM(1038, 1039), ROW_PICTURE(1070, 32, 32)
// The kind of a character or screen effect, its five parameters with the
// labels the code writes, and the kind's note.
#define DB_EFFECT_KIND                                                                                    \
  ROW_EDIT(1002), ROW_COMBO(1040), ROW_STATIC(1455, "補足"), ROW_STATIC(1165, "パラメータ"),              \
      ROW_STATIC(1166, "パラメータ"), ROW_STATIC(1167, "パラメータ"), ROW_STATIC(1168, "パラメータ"),     \
      ROW_STATIC(1170, "１２３４(1/10s)"), ROW_NUM(1160, 1163), ROW_NUM(1161, 1164), ROW_NUM(1162, 1057), \
      ROW_NUM(1169, 1058), ROW_NUM(1171, 1059)

const sCtrlSpec kAnimeSetPage[] = {
    DB_TABLE(1159),      ROW_EDIT(1002), ROW_NUM(1201, 1202),      ROW_NUM(1199, 1200),
    ROW_NUM(1263, 1264), ROW_LIST(1160), ROW_BUTTON(1067, "編集"), DB_SAMPLE,
};

const sCtrlSpec kAnimePage[] = {DB_TABLE(1160), ROW_EDIT(1002), ROW_BUTTON(1226, "パターンの編集"), DB_SAMPLE};

const sCtrlSpec kBmpCharaExcPage[] = {DB_TABLE(1054), DB_FILE, ROW_CHECK(14391, "巨大キャラ"), ROW_COMBO(1266)};

const sCtrlSpec kSwordTypePage[] = {
    DB_TABLE(1207),           ROW_EDIT(1002),           ROW_CHECK(14390, "ファイル名と同じ"),
    ROW_EDIT(1208),           ROW_BUTTON(1209, "参照"), ROW_EDIT(1210),
    ROW_BUTTON(1211, "参照"), ROW_LIST_EXTENDED(1215),  ROW_BUTTON(1214, "挿入"),
    ROW_BUTTON(1212, "編集"), ROW_BUTTON(1213, "削除"),
};

const sCtrlSpec kEffectPage[] = {
    DB_TABLE(1158),
    DB_FILE,
    ROW_STATIC(902, "横幅"),
    ROW_NUM(11210, 11212),
    ROW_STATIC(903, "縦幅"),
    ROW_NUM(11211, 11166),
    ROW_CHECK(1225, "巨大化を許可"),
    ROW_LIST_EXTENDED(1206),
    ROW_BUTTON(1227, "挿入"),
    ROW_BUTTON(1228, "編集"),
    ROW_BUTTON(1229, "削除"),
};

// The character effect page also shows the colour of kind 13.
const sCtrlSpec kCharaEffectPage[] = {DB_TABLE(1157), DB_EFFECT_KIND, ROW_PICTURE(1185, 32, 32)};

const sCtrlSpec kScrEffectPage[] = {DB_TABLE(1224), DB_EFFECT_KIND};

const sCtrlSpec kPicturePage[] = {DB_TABLE(1232), DB_FILE};

const sCtrlSpec kSoundPage[] = {DB_TABLE(1057), DB_FILE, ROW_BUTTON(1309, "再生")};

const sCtrlSpec kBgmPage[] = {DB_TABLE(1198), DB_FILE, ROW_BUTTON(1309, "再生")};

const sCtrlSpec kAnimePattern[] = {
    ROW_LIST_EXTENDED(1206), ROW_BUTTON(1066, "挿入"), ROW_BUTTON(1067, "削除"),  ROW_CHECK(1201, "コマンドを実行する"),
    ROW_NUM(1202, 1203),     ROW_NUM(1204, 1205),      ROW_PICTURE(1070, 32, 32), ROW_OK_CANCEL,
};

const sCtrlSpec kSwordPosition[] = {
    ROW_COMBO(1128),
    ROW_NUM(1040, 1045),
    ROW_CHECK(1053, "右向きなら反転"),
    ROW_NUM(1048, 1049),
    ROW_CHECK(1055, "右向きなら反転"),
    ROW_NUM(11210, 11212),
    ROW_NUM(11211, 11166),
    ROW_NUM(1216, 1217),
    ROW_NUM(1218, 1219),
    ROW_NUM(1113, 1114),
    ROW_OK_CANCEL,
};

const sCtrlSpec kEffectFrame[] = {ROW_NUM(1202, 1203), ROW_NUM(1204, 1205), ROW_OK_CANCEL};

// The map view and the framework's scroll bars.
const sCtrlSpec kWorldMap[] = {ROW_PICTURE(1006, 0, 0), ROW_SCROLLBAR(1008), ROW_SCROLLBAR(1009)};

// Two rows of five 32-pixel chips.
const sCtrlSpec kChipPalette[] = {ROW_PICTURE(1006, 160, 64), ROW_SCROLLBAR(1009)};

const sCtrlSpec kEventPalette[] = {
    ROW_CHECK(1037, "配置済みなら編集"),
    ROW_CHECK(1035, "配置直前に編集"),
    ROW_CHECK(1036, "ワールド番号を自動で振り分け"),
    ROW_BUTTON(1066, "挿入"),
    ROW_BUTTON(1226, "編集"),
    ROW_BUTTON(1067, "削除"),
    ROW_BUTTON(11071, "ﾃﾞｰﾀ数"),
    ROW_LIST_EXTENDED(1241),
};

const sCtrlSpec kEvent[] = {
    ROW_EDIT(1002),
    ROW_LIST_EXTENDED(1254),
    ROW_BUTTON(1066, "挿入"),
    ROW_BUTTON(1067, "削除"),
    ROW_NUM(1242, 1243),
    ROW_COMBO(1249),
    ROW_BUTTON(1250, "_"),
    ROW_NUM(1251, 1252),
    ROW_COMBO(1253),
    ROW_NUM(1256, 1257),
    ROW_COMBO(1033),
    ROW_COMBO(1032),
    ROW_PICTURE(1070, 32, 32),
    ROW_EDIT(1255),
    ROW_EDIT(1247),
    ROW_BUTTON(1248, "参照"),
    ROW_CHECK(1038, "バリエーション"),
    ROW_COMBO(1258),
    ROW_BUTTON(1259, "_"),
    ROW_NUM(1260, 1261),
    ROW_NUM(1245, 1246),
    ROW_CHECK(1036, "クリアしなくても通行可能"),
    ROW_CHECK(1037, "クリア後でもプレイ可能"),
    ROW_COMBO(1244),
    ROW_OK_CANCEL,
};

const sCtrlSpec kWorldSettings[] = {
    ROW_NUM(11210, 11212),
    ROW_NUM(11211, 11166),
    ROW_NUM(1213, 1214),
    ROW_NUM(1215, 1216),
    ROW_NUM(1257, 1258),
    ROW_PICTURE(1259, 32, 32),
    ROW_CHECK(1035, "背景画像を使用する"),
    ROW_EDIT(1255),
    ROW_BUTTON(1256, "参照"),
    ROW_OK_CANCEL,
};

const sCtrlSpec kPrjGeneralPage[] = {
    ROW_BUTTON(1430, "ブロック"),
    ROW_BUTTON(1431, "キャラ"),
    ROW_BUTTON(1432, "アイテム"),
    ROW_CHECK(1373, "自動で取得"),
    ROW_EDIT(1372),
    ROW_BUTTON(1371, "参照"),
    ROW_COMBO(1436),
};

// The sources of each kind (stage, common to placed, stage to placed), then
// per field group the boxes of the three situations; the last names it.
const sCtrlSpec kInheritPage[] = {
    ROW_COMBO(1255),
    ROW_COMBO(1304),
    ROW_COMBO(1256),
    ROW_COMBO(1266),
    ROW_COMBO(1305),
    ROW_COMBO(1267),
    ROW_COMBO(1230),
    ROW_COMBO(1306),
    ROW_COMBO(1254),
    // Blocks (11 field groups)
    ROW_CHECK(1257, ""),
    ROW_CHECK(1307, ""),
    ROW_CHECK(1188, "ブロック名"),
    ROW_CHECK(1258, ""),
    ROW_CHECK(1308, ""),
    ROW_CHECK(1189, "出現条件"),
    ROW_CHECK(1259, ""),
    ROW_CHECK(1309, ""),
    ROW_CHECK(1190, "グラフィック"),
    ROW_CHECK(1260, ""),
    ROW_CHECK(1310, ""),
    ROW_CHECK(1191, "キャラより手前に表示"),
    ROW_CHECK(1261, ""),
    ROW_CHECK(1311, ""),
    ROW_CHECK(1192, "透明"),
    ROW_CHECK(1262, ""),
    ROW_CHECK(1312, ""),
    ROW_CHECK(1193, "マーク"),
    ROW_CHECK(1263, ""),
    ROW_CHECK(1313, ""),
    ROW_CHECK(1194, "ブロックタイプ"),
    ROW_CHECK(1264, ""),
    ROW_CHECK(1314, ""),
    ROW_CHECK(1195, "無効勢力"),
    ROW_CHECK(1265, ""),
    ROW_CHECK(1315, ""),
    ROW_CHECK(1196, "アクション"),
    ROW_CHECK(11301, ""),
    ROW_CHECK(1328, ""),
    ROW_CHECK(11300, "取得アイテム"),
    ROW_CHECK(1366, ""),
    ROW_CHECK(1367, ""),
    ROW_CHECK(1365, "ブロック召喚を無効化"),
    // Characters (37)
    ROW_CHECK(1268, ""),
    ROW_CHECK(1330, ""),
    ROW_CHECK(1197, "キャラ名"),
    ROW_CHECK(1269, ""),
    ROW_CHECK(1331, ""),
    ROW_CHECK(1198, "操作"),
    ROW_CHECK(1270, ""),
    ROW_CHECK(1332, ""),
    ROW_CHECK(1199, "勢力"),
    ROW_CHECK(1271, ""),
    ROW_CHECK(1333, ""),
    ROW_CHECK(1200, "キャラID"),
    ROW_CHECK(1272, ""),
    ROW_CHECK(1334, ""),
    ROW_CHECK(1201, "出現条件"),
    ROW_CHECK(1273, ""),
    ROW_CHECK(1335, ""),
    ROW_CHECK(1202, "右向き"),
    ROW_CHECK(1274, ""),
    ROW_CHECK(1336, ""),
    ROW_CHECK(1203, "分身数"),
    ROW_CHECK(1275, ""),
    ROW_CHECK(1337, ""),
    ROW_CHECK(1204, "初期位置のズレX"),
    ROW_CHECK(1276, ""),
    ROW_CHECK(1338, ""),
    ROW_CHECK(1205, "初期位置のズレY"),
    ROW_CHECK(1277, ""),
    ROW_CHECK(1339, ""),
    ROW_CHECK(1206, "グラフィック"),
    ROW_CHECK(1278, ""),
    ROW_CHECK(1340, ""),
    ROW_CHECK(1207, "アニメセット"),
    ROW_CHECK(1279, ""),
    ROW_CHECK(1341, ""),
    ROW_CHECK(1208, "Z座標"),
    ROW_CHECK(1280, ""),
    ROW_CHECK(1342, ""),
    ROW_CHECK(1209, "透明"),
    ROW_CHECK(1281, ""),
    ROW_CHECK(1343, ""),
    ROW_CHECK(1210, "初期エフェクト"),
    ROW_CHECK(1282, ""),
    ROW_CHECK(1344, ""),
    ROW_CHECK(1211, "死亡エフェクト"),
    ROW_CHECK(1283, ""),
    ROW_CHECK(1345, ""),
    ROW_CHECK(1212, "マーク"),
    ROW_CHECK(1284, ""),
    ROW_CHECK(1346, ""),
    ROW_CHECK(1213, "向き固定"),
    ROW_CHECK(1285, ""),
    ROW_CHECK(1347, ""),
    ROW_CHECK(1214, "飛行"),
    ROW_CHECK(1286, ""),
    ROW_CHECK(1348, ""),
    ROW_CHECK(1215, "無敵"),
    ROW_CHECK(1287, ""),
    ROW_CHECK(1349, ""),
    ROW_CHECK(1216, "ブロック"),
    ROW_CHECK(1288, ""),
    ROW_CHECK(1316, ""),
    ROW_CHECK(1217, "巨大化"),
    ROW_CHECK(1289, ""),
    ROW_CHECK(1317, ""),
    ROW_CHECK(1218, "オートスクロールとシンクロ"),
    ROW_CHECK(1290, ""),
    ROW_CHECK(1318, ""),
    ROW_CHECK(1219, "視界"),
    ROW_CHECK(1291, ""),
    ROW_CHECK(1319, ""),
    ROW_CHECK(1220, "HP"),
    ROW_CHECK(1292, ""),
    ROW_CHECK(1320, ""),
    ROW_CHECK(1221, "SP"),
    ROW_CHECK(1293, ""),
    ROW_CHECK(1321, ""),
    ROW_CHECK(1222, "体当たりの当たり判定"),
    ROW_CHECK(1294, ""),
    ROW_CHECK(1322, ""),
    ROW_CHECK(1223, "体当たりの威力"),
    ROW_CHECK(1295, ""),
    ROW_CHECK(1323, ""),
    ROW_CHECK(1224, "体当たりの衝撃"),
    ROW_CHECK(1296, ""),
    ROW_CHECK(1324, ""),
    ROW_CHECK(1225, "体当たりのエフェクト"),
    ROW_CHECK(1297, ""),
    ROW_CHECK(1325, ""),
    ROW_CHECK(1226, "防御力"),
    ROW_CHECK(1298, ""),
    ROW_CHECK(1326, ""),
    ROW_CHECK(1227, "衝撃耐性"),
    ROW_CHECK(1299, ""),
    ROW_CHECK(1327, ""),
    ROW_CHECK(1228, "止まりやすさ"),
    ROW_CHECK(1301, ""),
    ROW_CHECK(1329, ""),
    ROW_CHECK(1300, "行動条件"),
    ROW_CHECK(1303, ""),
    ROW_CHECK(1370, ""),
    ROW_CHECK(1302, "グループ"),
    ROW_CHECK(1369, ""),
    ROW_CHECK(1373, ""),
    ROW_CHECK(1368, "スコア"),
    ROW_CHECK(1371, ""),
    ROW_CHECK(1374, ""),
    ROW_CHECK(1372, "アイテムを所持"),
    ROW_CHECK(1375, ""),
    ROW_CHECK(1376, ""),
    ROW_CHECK(1377, "行動"),
    // Items (13)
    ROW_CHECK(1229, ""),
    ROW_CHECK(1350, ""),
    ROW_CHECK(1242, "アイテム名"),
    ROW_CHECK(1243, ""),
    ROW_CHECK(1351, ""),
    ROW_CHECK(1231, "出現条件"),
    ROW_CHECK(1244, ""),
    ROW_CHECK(1352, ""),
    ROW_CHECK(1232, "初期位置のズレX"),
    ROW_CHECK(1245, ""),
    ROW_CHECK(1353, ""),
    ROW_CHECK(1233, "初期位置のズレY"),
    ROW_CHECK(1246, ""),
    ROW_CHECK(1354, ""),
    ROW_CHECK(1234, "グラフィック"),
    ROW_CHECK(1247, ""),
    ROW_CHECK(1355, ""),
    ROW_CHECK(1235, "Z座標"),
    ROW_CHECK(1248, ""),
    ROW_CHECK(1356, ""),
    ROW_CHECK(1236, "透明"),
    ROW_CHECK(1249, ""),
    ROW_CHECK(1357, ""),
    ROW_CHECK(1237, "マーク"),
    ROW_CHECK(1250, ""),
    ROW_CHECK(1358, ""),
    ROW_CHECK(1238, "巨大化"),
    ROW_CHECK(1251, ""),
    ROW_CHECK(1359, ""),
    ROW_CHECK(1239, "取得タイプ"),
    ROW_CHECK(1252, ""),
    ROW_CHECK(1360, ""),
    ROW_CHECK(1240, "キャラの頭上にアイテム表示"),
    ROW_CHECK(1253, ""),
    ROW_CHECK(1361, ""),
    ROW_CHECK(1241, "効果音"),
    ROW_CHECK(1363, ""),
    ROW_CHECK(1364, ""),
    ROW_CHECK(1362, "効果"),
};

const sDialogSpec kDialogs[] = {
    // The database window's pages in tab order.
    {212, "基本アニメセット", true, ROWS(kAnimeSetPage), 212, true},
    {226, "アニメ", true, ROWS(kAnimePage), 212, false},
    {141, "キャラの専用bmp", true, ROWS(kBmpCharaExcPage), 212, false},
    {222, "ソードタイプ", true, ROWS(kSwordTypePage), 212, false},
    {211, "エフェクト", true, ROWS(kEffectPage), 212, false},
    {210, "キャラエフェクト", true, ROWS(kCharaEffectPage), 212, false},
    {235, "画面エフェクト", true, ROWS(kScrEffectPage), 212, false},
    {237, "ピクチャー", true, ROWS(kPicturePage), 212, false},
    {199, "効果音", true, ROWS(kSoundPage), 212, false},
    {220, "BGM", true, ROWS(kBgmPage), 212, false},
    {221, "アニメパターン", false, ROWS(kAnimePattern), 0, false},
    {223, "ソードの位置", false, ROWS(kSwordPosition), 0, false},
    {236, "アニメ", false, ROWS(kEffectFrame), 0, false},
    {152, "ワールドマップ", false, ROWS(kWorldMap), 0, false},
    {154, "マップチップパレット", false, ROWS(kChipPalette), 0, false},
    {158, "イベントパレット", false, ROWS(kEventPalette), 0, false},
    {161, "イベント", false, ROWS(kEvent), 0, true},
    {153, "ワールドマップの設定", false, ROWS(kWorldSettings), 0, false},
    // The project options sheet.
    {193, "全般", true, ROWS(kPrjGeneralPage), 193, false},
    {146, "継承のデフォルト", true, ROWS(kInheritPage), 193, false},
};

const int kTemplateIds[] = {212, 226, 141, 222, 211, 210, 235, 237, 199, 220,
                            221, 223, 236, 152, 154, 158, 161, 153, 193, 146};

// Menu 155: the world map window's commands, each once.
const sMenuItemSpec kWorldMapMenu[] = {
    {ID_WORLD_SAVE, "上書き保存(&S)\tCtrl+S", nullptr},
    {ID_WORLD_EXIT, "終了(&E)", nullptr},
    {ID_UNDO, "元に戻す(&U)\tCtrl+Z", nullptr},
    {ID_REDO, "やり直し(&R)\tCtrl+Y", nullptr},
    {ID_WORLD_CHIPS, "マップチップ(&M)", nullptr},
    {ID_WORLD_EVENTS, "イベント(&E)", nullptr},
    {ID_WORLD_CLEAR_CHIPS, "全てのマップチップをクリア(&M)", nullptr},
    {ID_WORLD_CLEAR_EVENTS, "全てのイベントをクリア(&V)", nullptr},
    {ID_WORLD_SETTINGS, "ワールドマップの設定(&W)", nullptr},
};

// Menu 163's first popup: what a right click on the map offers for events.
const sMenuItemSpec kWorldPopup[] = {
    {ID_WORLD_EVENT_EDIT, "編集", nullptr},    {ID_POPUP1_CUT, "切り取り", nullptr},
    {ID_POPUP1_COPY, "コピー", nullptr},       {ID_POPUP1_PASTE, "貼り付け", nullptr},
    {ID_WORLD_EVENT_NEW, "新規作成", nullptr}, {ID_POPUP1_DELETE, "削除", nullptr},
};

const sMenuSpec kMenus[] = {
    {IDM_WORLD_MAP, -1, nullptr, true, ROWS(kWorldMapMenu)},
    {IDM_WORLD_POPUP, 0, "メニュー", true, ROWS(kWorldPopup)},
};

}  // namespace

const sDialogSpecTable g_ProjectDialogSpecs = {ROWS(kDialogs), ROWS(kTemplateIds), ROWS(kMenus)};
