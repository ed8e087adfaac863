// What the dialog templates and menus of the database window, the world map
// editor and the project options sheet hold, as the resource test checks them.
#include "editor/editor_ids.h"
#include "editor/tests/win/dialog_specs.h"

namespace project_specs {

// Two rows joined by a comma, with none at the end, so it stands in a control list like a single
// row and the list adds its own comma. Ids 1000 and 1001 serve these buttons in each dialog that
// uses it.
#define OK_CANCEL Ctrl(1000, CK_BUTTON, "OK"), Ctrl(1001, CK_BUTTON, "ｷｬﾝｾﾙ")

// What every database page has: its table's list (rows added at the end,
// several selected) and the buttons that change the table's length.
#define DB_TABLE(list)                                                                          \
  Ctrl(list, CK_LIST_EXTENDED), Ctrl(1066, CK_BUTTON, "新規"), Ctrl(1056, CK_BUTTON, "クリア"), \
      Ctrl(11071, CK_BUTTON, "データ数")
// Four rows: two edits, the check box that ties the name to the file name, and the browse button.
// A page that uses it already has 1002 and 1003 and must not list them again.
#define DB_FILE \
  Ctrl(1002, CK_EDIT), Ctrl(14390, CK_CHECK, "ファイル名と同じ"), Ctrl(1003, CK_EDIT), Ctrl(1055, CK_BUTTON, "参照")
// Seven rows, as each EDIT_UPDOWN counts for two. In those pairs the edit comes first and its
// up-down second, so 1037 must be attached to 1036 and 1039 to 1038. The picture must measure 32 x
// 32 pixels, the size the code draws.
#define DB_SAMPLE                                                                                        \
  Ctrl(1254, CK_COMBO), EDIT_UPDOWN(1036, 1037), Ctrl(1446, CK_BUTTON, "一覧"), EDIT_UPDOWN(1038, 1039), \
      Picture(1070, 32, 32)
// The kind of a character or screen effect, its five parameters with the
// labels the code writes, and the kind's note.
#define DB_EFFECT_KIND                                                                                               \
  Ctrl(1002, CK_EDIT), Ctrl(1040, CK_COMBO), Ctrl(1455, CK_STATIC, "補足"), Ctrl(1165, CK_STATIC, "パラメータ"),     \
      Ctrl(1166, CK_STATIC, "パラメータ"), Ctrl(1167, CK_STATIC, "パラメータ"), Ctrl(1168, CK_STATIC, "パラメータ"), \
      Ctrl(1170, CK_STATIC, "１２３４(1/10s)"), EDIT_UPDOWN(1160, 1163), EDIT_UPDOWN(1161, 1164),                    \
      EDIT_UPDOWN(1162, 1057), EDIT_UPDOWN(1169, 1058), EDIT_UPDOWN(1171, 1059)

// Two lists of different kinds: 1159, from DB_TABLE, allows several rows to be selected, while
// 1160 is a single-selection list. Swapping the kinds would make the check expect the wrong list
// style. With the macros expanded the page has 20 rows.
const sCtrlSpec kAnimeSetPage[] = {
    DB_TABLE(1159),          Ctrl(1002, CK_EDIT), EDIT_UPDOWN(1201, 1202),       EDIT_UPDOWN(1199, 1200),
    EDIT_UPDOWN(1263, 1264), Ctrl(1160, CK_LIST), Ctrl(1067, CK_BUTTON, "編集"), DB_SAMPLE,
};

// Here 1160 is the table's own extended list, although kAnimeSetPage uses the same id for a
// single-selection list. This is no clash, because each array is checked against its own template.
const sCtrlSpec kAnimePage[] = {DB_TABLE(1160), Ctrl(1002, CK_EDIT), Ctrl(1226, CK_BUTTON, "パターンの編集"),
                                DB_SAMPLE};

// DB_TABLE takes the list id as its argument because it differs from page to page, while the three
// buttons keep their ids. Here the list is 1054, right beside 1055 and 1056, which the macros use
// for buttons.
const sCtrlSpec kBmpCharaExcPage[] = {DB_TABLE(1054), DB_FILE, Ctrl(14391, CK_CHECK, "巨大キャラ"),
                                      Ctrl(1266, CK_COMBO)};

// DB_FILE does not fit here, since this page has two file edits, 1208 and 1210, each followed by
// its own browse button, 1209 and 1211. Only 1002 and 14390 are shared with that macro, so a
// change to either of them there must be repeated here by hand. The second extended list, 1215,
// has its own insert, edit and delete buttons.
const sCtrlSpec kSwordTypePage[] = {
    DB_TABLE(1207),
    Ctrl(1002, CK_EDIT),
    Ctrl(14390, CK_CHECK, "ファイル名と同じ"),
    Ctrl(1208, CK_EDIT),
    Ctrl(1209, CK_BUTTON, "参照"),
    Ctrl(1210, CK_EDIT),
    Ctrl(1211, CK_BUTTON, "参照"),
    Ctrl(1215, CK_LIST_EXTENDED),
    Ctrl(1214, CK_BUTTON, "挿入"),
    Ctrl(1212, CK_BUTTON, "編集"),
    Ctrl(1213, CK_BUTTON, "削除"),
};

// The up-down ids do not follow their edits: 11210 pairs with 11212, and 11211 is the second edit,
// paired with 11166. Counting up by one from 11210 would name the wrong control as the up-down.
// The labels 902 and 903 are listed with captions so that their text is checked as well.
const sCtrlSpec kEffectPage[] = {
    DB_TABLE(1158),
    DB_FILE,
    Ctrl(902, CK_STATIC, "横幅"),
    EDIT_UPDOWN(11210, 11212),
    Ctrl(903, CK_STATIC, "縦幅"),
    EDIT_UPDOWN(11211, 11166),
    Ctrl(1225, CK_CHECK, "巨大化を許可"),
    Ctrl(1206, CK_LIST_EXTENDED),
    Ctrl(1227, CK_BUTTON, "挿入"),
    Ctrl(1228, CK_BUTTON, "編集"),
    Ctrl(1229, CK_BUTTON, "削除"),
};

// The character effect page also shows the colour of kind 13.
const sCtrlSpec kCharaEffectPage[] = {DB_TABLE(1157), DB_EFFECT_KIND, Picture(1185, 32, 32)};

// The rows of kCharaEffectPage without the colour picture and with another list id. That id must
// stay clear of those DB_EFFECT_KIND uses, which include 1057, 1058 and 1059 for the last three
// up-downs.
const sCtrlSpec kScrEffectPage[] = {DB_TABLE(1224), DB_EFFECT_KIND};

// The two macros cover the whole page: four rows for the table and four for the file.
const sCtrlSpec kPicturePage[] = {DB_TABLE(1232), DB_FILE};

// 1057 is the table's list here, while on the effect pages it is an up-down. That works only
// because this page does not use DB_EFFECT_KIND.
const sCtrlSpec kSoundPage[] = {DB_TABLE(1057), DB_FILE, Ctrl(1309, CK_BUTTON, "再生")};

// Same controls as kSoundPage, including play button 1309; only the list id differs, so a change
// to the shared layout belongs in both arrays.
const sCtrlSpec kBgmPage[] = {DB_TABLE(1198), DB_FILE, Ctrl(1309, CK_BUTTON, "再生")};

// Buttons 1066 and 1067 read insert and delete here, whereas DB_TABLE captions 1066 as new and
// kAnimeSetPage captions 1067 as edit. The caption belongs to the template and not to the id, so
// rows cannot be copied between dialogs without checking their text.
const sCtrlSpec kAnimePattern[] = {
    Ctrl(1206, CK_LIST_EXTENDED),  Ctrl(1066, CK_BUTTON, "挿入"),
    Ctrl(1067, CK_BUTTON, "削除"), Ctrl(1201, CK_CHECK, "コマンドを実行する"),
    EDIT_UPDOWN(1202, 1203),       EDIT_UPDOWN(1204, 1205),
    Picture(1070, 32, 32),         OK_CANCEL,
};

// The two check boxes carry the same caption, so only the ids 1053 and 1055 tell them apart. 1055
// is the browse button in DB_FILE, which therefore cannot be combined with these rows. The seven
// edits each have an up-down, and some up-down ids skip ahead, as with 1040 and 1045.
const sCtrlSpec kSwordPosition[] = {
    Ctrl(1128, CK_COMBO),
    EDIT_UPDOWN(1040, 1045),
    Ctrl(1053, CK_CHECK, "右向きなら反転"),
    EDIT_UPDOWN(1048, 1049),
    Ctrl(1055, CK_CHECK, "右向きなら反転"),
    EDIT_UPDOWN(11210, 11212),
    EDIT_UPDOWN(11211, 11166),
    EDIT_UPDOWN(1216, 1217),
    EDIT_UPDOWN(1218, 1219),
    EDIT_UPDOWN(1113, 1114),
    OK_CANCEL,
};

// Both pairs use the same ids as in kAnimePattern, but this is a separate template, 236, and needs
// its own rows.
const sCtrlSpec kEffectFrame[] = {EDIT_UPDOWN(1202, 1203), EDIT_UPDOWN(1204, 1205), OK_CANCEL};

// The map view and the framework's scroll bars.
const sCtrlSpec kWorldMap[] = {Picture(1006, 0, 0), Ctrl(1008, CK_SCROLLBAR), Ctrl(1009, CK_SCROLLBAR)};

// Two rows of five 32-pixel chips.
const sCtrlSpec kChipPalette[] = {Picture(1006, 160, 64), Ctrl(1009, CK_SCROLLBAR)};

// DB_TABLE cannot be used here although 1066 and 11071 are the same ids: 1066 reads insert instead
// of new, and the caption of 11071 is written in half-width katakana. Ids 1036 and 1037 are check
// boxes here, while DB_SAMPLE has them as an edit and its up-down.
const sCtrlSpec kEventPalette[] = {
    Ctrl(1037, CK_CHECK, "配置済みなら編集"),
    Ctrl(1035, CK_CHECK, "配置直前に編集"),
    Ctrl(1036, CK_CHECK, "ワールド番号を自動で振り分け"),
    Ctrl(1066, CK_BUTTON, "挿入"),
    Ctrl(1226, CK_BUTTON, "編集"),
    Ctrl(1067, CK_BUTTON, "削除"),
    Ctrl(11071, CK_BUTTON, "ﾃﾞｰﾀ数"),
    Ctrl(1241, CK_LIST_EXTENDED),
};

// Several ids change their kind against other dialogs: 1254 is an extended list here and a combo
// box in DB_SAMPLE, and 1036 and 1037 are check boxes with other captions than in kEventPalette.
// Buttons 1250 and 1259 are captioned with a plain underscore, which is checked like other text.
// The five EDIT_UPDOWN pairs bring the list to 31 rows, and the window still has to fit into 640 x
// 480, since its row in kDialogs sets no larger limit.
const sCtrlSpec kEvent[] = {
    Ctrl(1002, CK_EDIT),
    Ctrl(1254, CK_LIST_EXTENDED),
    Ctrl(1066, CK_BUTTON, "挿入"),
    Ctrl(1067, CK_BUTTON, "削除"),
    EDIT_UPDOWN(1242, 1243),
    Ctrl(1249, CK_COMBO),
    Ctrl(1250, CK_BUTTON, "_"),
    EDIT_UPDOWN(1251, 1252),
    Ctrl(1253, CK_COMBO),
    EDIT_UPDOWN(1256, 1257),
    Ctrl(1033, CK_COMBO),
    Ctrl(1032, CK_COMBO),
    Picture(1070, 32, 32),
    Ctrl(1255, CK_EDIT),
    Ctrl(1247, CK_EDIT),
    Ctrl(1248, CK_BUTTON, "参照"),
    Ctrl(1038, CK_CHECK, "バリエーション"),
    Ctrl(1258, CK_COMBO),
    Ctrl(1259, CK_BUTTON, "_"),
    EDIT_UPDOWN(1260, 1261),
    EDIT_UPDOWN(1245, 1246),
    Ctrl(1036, CK_CHECK, "クリアしなくても通行可能"),
    Ctrl(1037, CK_CHECK, "クリア後でもプレイ可能"),
    Ctrl(1244, CK_COMBO),
    OK_CANCEL,
};

// Ids 1256 to 1259 overlap with kEvent but mean other controls: 1257 is an edit here and an
// up-down there, 1258 is its up-down here and a combo box there. The picture 1259 must be 32 x 32
// pixels.
const sCtrlSpec kWorldSettings[] = {
    EDIT_UPDOWN(11210, 11212),
    EDIT_UPDOWN(11211, 11166),
    EDIT_UPDOWN(1213, 1214),
    EDIT_UPDOWN(1215, 1216),
    EDIT_UPDOWN(1257, 1258),
    Picture(1259, 32, 32),
    Ctrl(1035, CK_CHECK, "背景画像を使用する"),
    Ctrl(1255, CK_EDIT),
    Ctrl(1256, CK_BUTTON, "参照"),
    OK_CANCEL,
};

// This page and kInheritPage are created together in one sheet and both use 1371, 1372 and 1373,
// for different controls. Each id therefore has to be looked up in its own page and not across the
// sheet. There is no OK_CANCEL because a property sheet brings its own OK and Cancel buttons.
const sCtrlSpec kPrjGeneralPage[] = {
    Ctrl(1430, CK_BUTTON, "ブロック"),
    Ctrl(1431, CK_BUTTON, "キャラ"),
    Ctrl(1432, CK_BUTTON, "アイテム"),
    Ctrl(1373, CK_CHECK, "自動で取得"),
    Ctrl(1372, CK_EDIT),
    Ctrl(1371, CK_BUTTON, "参照"),
    Ctrl(1436, CK_COMBO),
};

// The sources of each kind (stage, common to placed, stage to placed), then
// per field group the boxes of the three situations; the last names it.
const sCtrlSpec kInheritPage[] = {
    Ctrl(1255, CK_COMBO),
    Ctrl(1304, CK_COMBO),
    Ctrl(1256, CK_COMBO),
    Ctrl(1266, CK_COMBO),
    Ctrl(1305, CK_COMBO),
    Ctrl(1267, CK_COMBO),
    Ctrl(1230, CK_COMBO),
    Ctrl(1306, CK_COMBO),
    Ctrl(1254, CK_COMBO),
    // Blocks (11 field groups)
    Ctrl(1257, CK_CHECK, ""),
    Ctrl(1307, CK_CHECK, ""),
    Ctrl(1188, CK_CHECK, "ブロック名"),
    Ctrl(1258, CK_CHECK, ""),
    Ctrl(1308, CK_CHECK, ""),
    Ctrl(1189, CK_CHECK, "出現条件"),
    Ctrl(1259, CK_CHECK, ""),
    Ctrl(1309, CK_CHECK, ""),
    Ctrl(1190, CK_CHECK, "グラフィック"),
    Ctrl(1260, CK_CHECK, ""),
    Ctrl(1310, CK_CHECK, ""),
    Ctrl(1191, CK_CHECK, "キャラより手前に表示"),
    Ctrl(1261, CK_CHECK, ""),
    Ctrl(1311, CK_CHECK, ""),
    Ctrl(1192, CK_CHECK, "透明"),
    Ctrl(1262, CK_CHECK, ""),
    Ctrl(1312, CK_CHECK, ""),
    Ctrl(1193, CK_CHECK, "マーク"),
    Ctrl(1263, CK_CHECK, ""),
    Ctrl(1313, CK_CHECK, ""),
    Ctrl(1194, CK_CHECK, "ブロックタイプ"),
    Ctrl(1264, CK_CHECK, ""),
    Ctrl(1314, CK_CHECK, ""),
    Ctrl(1195, CK_CHECK, "無効勢力"),
    Ctrl(1265, CK_CHECK, ""),
    Ctrl(1315, CK_CHECK, ""),
    Ctrl(1196, CK_CHECK, "アクション"),
    Ctrl(11301, CK_CHECK, ""),
    Ctrl(1328, CK_CHECK, ""),
    Ctrl(11300, CK_CHECK, "取得アイテム"),
    Ctrl(1366, CK_CHECK, ""),
    Ctrl(1367, CK_CHECK, ""),
    Ctrl(1365, CK_CHECK, "ブロック召喚を無効化"),
    // Characters (37)
    Ctrl(1268, CK_CHECK, ""),
    Ctrl(1330, CK_CHECK, ""),
    Ctrl(1197, CK_CHECK, "キャラ名"),
    Ctrl(1269, CK_CHECK, ""),
    Ctrl(1331, CK_CHECK, ""),
    Ctrl(1198, CK_CHECK, "操作"),
    Ctrl(1270, CK_CHECK, ""),
    Ctrl(1332, CK_CHECK, ""),
    Ctrl(1199, CK_CHECK, "勢力"),
    Ctrl(1271, CK_CHECK, ""),
    Ctrl(1333, CK_CHECK, ""),
    Ctrl(1200, CK_CHECK, "キャラID"),
    Ctrl(1272, CK_CHECK, ""),
    Ctrl(1334, CK_CHECK, ""),
    Ctrl(1201, CK_CHECK, "出現条件"),
    Ctrl(1273, CK_CHECK, ""),
    Ctrl(1335, CK_CHECK, ""),
    Ctrl(1202, CK_CHECK, "右向き"),
    Ctrl(1274, CK_CHECK, ""),
    Ctrl(1336, CK_CHECK, ""),
    Ctrl(1203, CK_CHECK, "分身数"),
    Ctrl(1275, CK_CHECK, ""),
    Ctrl(1337, CK_CHECK, ""),
    Ctrl(1204, CK_CHECK, "初期位置のズレX"),
    Ctrl(1276, CK_CHECK, ""),
    Ctrl(1338, CK_CHECK, ""),
    Ctrl(1205, CK_CHECK, "初期位置のズレY"),
    Ctrl(1277, CK_CHECK, ""),
    Ctrl(1339, CK_CHECK, ""),
    Ctrl(1206, CK_CHECK, "グラフィック"),
    Ctrl(1278, CK_CHECK, ""),
    Ctrl(1340, CK_CHECK, ""),
    Ctrl(1207, CK_CHECK, "アニメセット"),
    Ctrl(1279, CK_CHECK, ""),
    Ctrl(1341, CK_CHECK, ""),
    Ctrl(1208, CK_CHECK, "Z座標"),
    Ctrl(1280, CK_CHECK, ""),
    Ctrl(1342, CK_CHECK, ""),
    Ctrl(1209, CK_CHECK, "透明"),
    Ctrl(1281, CK_CHECK, ""),
    Ctrl(1343, CK_CHECK, ""),
    Ctrl(1210, CK_CHECK, "初期エフェクト"),
    Ctrl(1282, CK_CHECK, ""),
    Ctrl(1344, CK_CHECK, ""),
    Ctrl(1211, CK_CHECK, "死亡エフェクト"),
    Ctrl(1283, CK_CHECK, ""),
    Ctrl(1345, CK_CHECK, ""),
    Ctrl(1212, CK_CHECK, "マーク"),
    Ctrl(1284, CK_CHECK, ""),
    Ctrl(1346, CK_CHECK, ""),
    Ctrl(1213, CK_CHECK, "向き固定"),
    Ctrl(1285, CK_CHECK, ""),
    Ctrl(1347, CK_CHECK, ""),
    Ctrl(1214, CK_CHECK, "飛行"),
    Ctrl(1286, CK_CHECK, ""),
    Ctrl(1348, CK_CHECK, ""),
    Ctrl(1215, CK_CHECK, "無敵"),
    Ctrl(1287, CK_CHECK, ""),
    Ctrl(1349, CK_CHECK, ""),
    Ctrl(1216, CK_CHECK, "ブロック"),
    Ctrl(1288, CK_CHECK, ""),
    Ctrl(1316, CK_CHECK, ""),
    Ctrl(1217, CK_CHECK, "巨大化"),
    Ctrl(1289, CK_CHECK, ""),
    Ctrl(1317, CK_CHECK, ""),
    Ctrl(1218, CK_CHECK, "オートスクロールとシンクロ"),
    Ctrl(1290, CK_CHECK, ""),
    Ctrl(1318, CK_CHECK, ""),
    Ctrl(1219, CK_CHECK, "視界"),
    Ctrl(1291, CK_CHECK, ""),
    Ctrl(1319, CK_CHECK, ""),
    Ctrl(1220, CK_CHECK, "HP"),
    Ctrl(1292, CK_CHECK, ""),
    Ctrl(1320, CK_CHECK, ""),
    Ctrl(1221, CK_CHECK, "SP"),
    Ctrl(1293, CK_CHECK, ""),
    Ctrl(1321, CK_CHECK, ""),
    Ctrl(1222, CK_CHECK, "体当たりの当たり判定"),
    Ctrl(1294, CK_CHECK, ""),
    Ctrl(1322, CK_CHECK, ""),
    Ctrl(1223, CK_CHECK, "体当たりの威力"),
    Ctrl(1295, CK_CHECK, ""),
    Ctrl(1323, CK_CHECK, ""),
    Ctrl(1224, CK_CHECK, "体当たりの衝撃"),
    Ctrl(1296, CK_CHECK, ""),
    Ctrl(1324, CK_CHECK, ""),
    Ctrl(1225, CK_CHECK, "体当たりのエフェクト"),
    Ctrl(1297, CK_CHECK, ""),
    Ctrl(1325, CK_CHECK, ""),
    Ctrl(1226, CK_CHECK, "防御力"),
    Ctrl(1298, CK_CHECK, ""),
    Ctrl(1326, CK_CHECK, ""),
    Ctrl(1227, CK_CHECK, "衝撃耐性"),
    Ctrl(1299, CK_CHECK, ""),
    Ctrl(1327, CK_CHECK, ""),
    Ctrl(1228, CK_CHECK, "止まりやすさ"),
    Ctrl(1301, CK_CHECK, ""),
    Ctrl(1329, CK_CHECK, ""),
    Ctrl(1300, CK_CHECK, "行動条件"),
    Ctrl(1303, CK_CHECK, ""),
    Ctrl(1370, CK_CHECK, ""),
    Ctrl(1302, CK_CHECK, "グループ"),
    Ctrl(1369, CK_CHECK, ""),
    Ctrl(1373, CK_CHECK, ""),
    Ctrl(1368, CK_CHECK, "スコア"),
    Ctrl(1371, CK_CHECK, ""),
    Ctrl(1374, CK_CHECK, ""),
    Ctrl(1372, CK_CHECK, "アイテムを所持"),
    Ctrl(1375, CK_CHECK, ""),
    Ctrl(1376, CK_CHECK, ""),
    Ctrl(1377, CK_CHECK, "行動"),
    // Items (13)
    Ctrl(1229, CK_CHECK, ""),
    Ctrl(1350, CK_CHECK, ""),
    Ctrl(1242, CK_CHECK, "アイテム名"),
    Ctrl(1243, CK_CHECK, ""),
    Ctrl(1351, CK_CHECK, ""),
    Ctrl(1231, CK_CHECK, "出現条件"),
    Ctrl(1244, CK_CHECK, ""),
    Ctrl(1352, CK_CHECK, ""),
    Ctrl(1232, CK_CHECK, "初期位置のズレX"),
    Ctrl(1245, CK_CHECK, ""),
    Ctrl(1353, CK_CHECK, ""),
    Ctrl(1233, CK_CHECK, "初期位置のズレY"),
    Ctrl(1246, CK_CHECK, ""),
    Ctrl(1354, CK_CHECK, ""),
    Ctrl(1234, CK_CHECK, "グラフィック"),
    Ctrl(1247, CK_CHECK, ""),
    Ctrl(1355, CK_CHECK, ""),
    Ctrl(1235, CK_CHECK, "Z座標"),
    Ctrl(1248, CK_CHECK, ""),
    Ctrl(1356, CK_CHECK, ""),
    Ctrl(1236, CK_CHECK, "透明"),
    Ctrl(1249, CK_CHECK, ""),
    Ctrl(1357, CK_CHECK, ""),
    Ctrl(1237, CK_CHECK, "マーク"),
    Ctrl(1250, CK_CHECK, ""),
    Ctrl(1358, CK_CHECK, ""),
    Ctrl(1238, CK_CHECK, "巨大化"),
    Ctrl(1251, CK_CHECK, ""),
    Ctrl(1359, CK_CHECK, ""),
    Ctrl(1239, CK_CHECK, "取得タイプ"),
    Ctrl(1252, CK_CHECK, ""),
    Ctrl(1360, CK_CHECK, ""),
    Ctrl(1240, CK_CHECK, "キャラの頭上にアイテム表示"),
    Ctrl(1253, CK_CHECK, ""),
    Ctrl(1361, CK_CHECK, ""),
    Ctrl(1241, CK_CHECK, "効果音"),
    Ctrl(1363, CK_CHECK, ""),
    Ctrl(1364, CK_CHECK, ""),
    Ctrl(1362, CK_CHECK, "効果"),
};

// Pages of one sheet share the template id of their first page in the sixth member: 212 for the
// ten database pages, 193 for the two option pages. The order of these rows is the expected tab
// order, so moving a row changes what is checked. A page's caption is its tab label, which is why
// two rows can both read アニメ: 226 is a page, 236 a dialog of its own. No row sets a size limit, so
// 640 x 480 holds even for kInheritPage with its 192 controls.
const sDialogSpec kDialogs[] = {
    // The database window's pages in tab order.
    {212, "基本アニメセット", true, SPEC_ROWS(kAnimeSetPage), 212, true},
    {226, "アニメ", true, SPEC_ROWS(kAnimePage), 212, false},
    {141, "キャラの専用bmp", true, SPEC_ROWS(kBmpCharaExcPage), 212, false},
    {222, "ソードタイプ", true, SPEC_ROWS(kSwordTypePage), 212, false},
    {211, "エフェクト", true, SPEC_ROWS(kEffectPage), 212, false},
    {210, "キャラエフェクト", true, SPEC_ROWS(kCharaEffectPage), 212, false},
    {235, "画面エフェクト", true, SPEC_ROWS(kScrEffectPage), 212, false},
    {237, "ピクチャー", true, SPEC_ROWS(kPicturePage), 212, false},
    {199, "効果音", true, SPEC_ROWS(kSoundPage), 212, false},
    {220, "BGM", true, SPEC_ROWS(kBgmPage), 212, false},
    {221, "アニメパターン", false, SPEC_ROWS(kAnimePattern), 0, false},
    {223, "ソードの位置", false, SPEC_ROWS(kSwordPosition), 0, false},
    {236, "アニメ", false, SPEC_ROWS(kEffectFrame), 0, false},
    {152, "ワールドマップ", false, SPEC_ROWS(kWorldMap), 0, false},
    {154, "マップチップパレット", false, SPEC_ROWS(kChipPalette), 0, false},
    {158, "イベントパレット", false, SPEC_ROWS(kEventPalette), 0, false},
    {161, "イベント", false, SPEC_ROWS(kEvent), 0, true},
    {153, "ワールドマップの設定", false, SPEC_ROWS(kWorldSettings), 0, false},
    // The project options sheet.
    {193, "全般", true, SPEC_ROWS(kPrjGeneralPage), 193, false},
    {146, "継承のデフォルト", true, SPEC_ROWS(kInheritPage), 193, false},
};

// The same 20 ids as in kDialogs, in the same order to make comparing easy. A template added to
// only one of the two arrays breaks the rule that each listed id has a row.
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

// The world map menu is checked whole (-1), the right-click menu only in its first popup (0),
// whose own text must also match. Both are exact, so a command added to either menu needs a row in
// its item array. ID_UNDO and ID_REDO are the same commands as in the main window's menu.
const sMenuSpec kMenus[] = {
    {IDM_WORLD_MAP, -1, nullptr, true, SPEC_ROWS(kWorldMapMenu)},
    {IDM_WORLD_POPUP, 0, "メニュー", true, SPEC_ROWS(kWorldPopup)},
};

}  // namespace project_specs

// Defined outside project_specs because the header declares the table at global scope; inside the
// namespace it would be a different object and the global name would stay undefined. That is why
// the arrays are written with their namespace here. Each SPEC_ROWS fills a pointer and its count,
// in the order dialogs, template ids, menus, giving the counts 20, 20 and 2.
const sDialogSpecTable g_ProjectDialogSpecs = {SPEC_ROWS(project_specs::kDialogs), SPEC_ROWS(project_specs::kTemplateIds), SPEC_ROWS(project_specs::kMenus)};
