/*
 * Ties the dialog controls of the sheet's pages to the system data and saves that record. A row
 * pairs a control ID with a pointer to a member or with the index of a list element, and the page
 * constructors resolve these against g_SystemData. An enable rule names the governed control first
 * and its switch second, both on the same page. IDs are unique only within one dialog: 1356 is a
 * replay box on page 1 and a story map box on page 2. SaveSystemData runs after the pages have
 * stored their values.
 */
#include "editor/main/system_settings.h"

#include "datamodel/project_paths.h"
#include "foundation/msgbox.h"
#include "foundation/safe_save.h"

using S = cSystemData;

// ---- Page 1

const char kFontPreviewText[] = "abc ABC あいう 剣弾魔龍";

const cStringBind<cSystemData> kSys1Title = {1317, &S::m_GameTitle, 30, kNameWidth};

const cSysCheck kSys1Checks[9] = {
    {1318, &S::m_HidePlacedOnPause}, {1319, &S::m_UseSymbols},       {1349, &S::m_EvenPitch},
    {1360, &S::m_DeathEffectByCommand}, {1357, &S::m_ClearBonusLife}, {1344, &S::m_TestFlowsAlways},
    {1356, &S::m_AllowReplaySave},   {1361, &S::m_InvincibleEffect}, {1362, &S::m_ColorAnim8Bit},
};

// After the field come the lowest and highest value and the ID of the up-down: edit 1327 takes 1
// to 999999 and has up-down 1328.
const cSysEdit kSys1Edits[2] = {
    {1327, &S::m_ScorePerLife, 1, 999999, 1328},
    {1329, &S::m_InvincibleSpeed, 1, 32, 1330},
};

// The preview uses this combobox's value as an index into FontNames, so the stored number depends
// on the order of that list.
const cComboBind<cSystemData> kSys1Font = {IDC_SYS_FONT, &S::m_Font, FontNames, 0};

const ENABLERULE kSys1Rules[2] = {
    EnabledWhenOn(1327, 1357),  // the score per extra life, with the extra lives
    EnabledWhenOn(1329, 1361),  // the effect's speed, with the effect
};

// ---- Page 2

const cSysCheck kSys2Checks[15] = {
    {1320, &S::m_StoryShareLives},    {1356, &S::m_StoryMapOnDeath},    {1358, &S::m_StoryLivesOnMap},
    {1345, &S::m_StoryShowHigh},      {1346, &S::m_StoryShowTotal},     {1349, &S::m_StoryResetVars},
    {1361, &S::m_StoryRetry},         {1363, &S::m_StoryMapReturn},     {1329, &S::m_ChallengeAllWorlds},
    {1347, &S::m_ChallengeShowHigh},  {1348, &S::m_ChallengeShowTotal}, {1357, &S::m_ChallengeResetVars},
    {1362, &S::m_ChallengeRetry},     {1359, &S::m_FreeResetVars},      {1360, &S::m_TestResetVars},
};

const cSysEdit kSys2Worlds = {1336, &S::m_ChallengeWorlds, 1, 99, 1343};

// The index picks the element of m_InitialLives: edit 1330 with up-down 1331 holds element 1, the
// challenge count. The limits, 1 to 99, stand in the page's constructor.
const cElementBind kSys2Lives[3] = {{1321, 0, 1322}, {1330, 1, 1331}, {1337, 2, 1338}};
// The up-down is 0 because these are check boxes. The indices run as in kSys2Lives, so box 1328
// belongs to edit 1330.
const cElementBind kSys2Infinite[3] = {{1327, 0, 0}, {1328, 1, 0}, {1344, 2, 0}};

// The place of a kind's ID is its index in m_Items, and the IDs do not ascend: in the first row
// element 0 is 1326 and element 1 is 1323. Sorting them would bind the boxes to other kinds.
const cRankingBoxes kSys2Rankings[3] = {
    {1325, {1326, 1323, 1324, 1350, 1351}},
    {1335, {1332, 1333, 1334, 1352, 1353}},
    {1342, {1339, 1340, 1341, 1354, 1355}},
};

#define RANKING_RULES(on, a, b, c, d, e) \
  EnabledWhenOn(a, on), EnabledWhenOn(b, on), EnabledWhenOn(c, on), EnabledWhenOn(d, on), EnabledWhenOn(e, on)
const ENABLERULE kSys2Rules[20] = {
    // Infinite lives need no count; the count is kept all the same.
    EnabledWhenOff(1321, 1327),
    EnabledWhenOff(1330, 1328),
    EnabledWhenOff(1337, 1344),
    // Without shared lives neither applies, and both are cleared.
    EnabledWhenOnElseCleared(1356, 1320),
    EnabledWhenOnElseCleared(1358, 1320),
    RANKING_RULES(1325, 1326, 1323, 1324, 1350, 1351),
    RANKING_RULES(1335, 1332, 1333, 1334, 1352, 1353),
    RANKING_RULES(1342, 1339, 1340, 1341, 1354, 1355),
};
#undef RANKING_RULES

// ---- Page 3

const uint16_t kSys3Stock[kStockItemCount] = {1327, 1328, 1329, 1330, 1331, 1332, 1333, 1334, 1335,
                                              1336, 1337, 1338, 1339, 1340, 1341, 1342, 1343, 1344,
                                              1345, 1346, 1347, 1348, 1408, 1416, 1417};
// Parallel to kSys3Stock: equal indices mean the same stock item. The stock IDs jump at index 22,
// where the pair is 1408 and 1479, so no fixed distance between the IDs can replace the table.
const uint16_t kSys3Reset[kStockItemCount] = {1457, 1458, 1459, 1460, 1461, 1462, 1463, 1464, 1465,
                                              1466, 1467, 1468, 1469, 1470, 1471, 1472, 1473, 1474,
                                              1475, 1476, 1477, 1478, 1479, 1480, 1481};

const cComboBind<cSystemData> kSys3BitmapFormat = {1409, &S::m_BitmapFormat, BitmapFormatNames, 0};

// The fields are bytes, hence a row type apart from cSysEdit, and 0 to 255 is all that they can
// hold.
const cEditBind<cSystemData, uint8_t> kSys3Transparent[3] = {
    {1410, &S::m_TransR, 0, 255, 1411},
    {1412, &S::m_TransG, 0, 255, 1413},
    {1414, &S::m_TransB, 0, 255, 1415},
};

const cSoundRow kSys3Sounds[kSystemSoundCount] = {
    {1355, 1356, 1357}, {1358, 1359, 1360}, {1361, 1362, 1363}, {1364, 1365, 1366}, {1367, 1368, 1369},
    {1370, 1371, 1372}, {1373, 1374, 1375}, {1376, 1377, 1378}, {1379, 1380, 1381}, {1382, 1383, 1384},
    {1385, 1386, 1387}, {1388, 1389, 1390}, {1391, 1392, 1393}, {1394, 1395, 1396}, {1397, 1398, 1399},
    {1400, 1401, 1402}, {1405, 1406, 1407},
};

// The order is combobox, play button, loop box, whatever the size of the IDs: in the second row
// 1352 is the combobox and 1351 the button.
const cMusicRow kSys3Music[kSystemBgmCount] = {
    {1349, 1350, 1453}, {1352, 1351, 1454}, {1354, 1353, 1455}, {1404, 1403, 1456}};

// Relies on the two tables being parallel: STOCK_RULE(22) enables reset box 1479 while stock box
// 1408 is on.
#define STOCK_RULE(i) EnabledWhenOn(kSys3Reset[i], kSys3Stock[i])
const ENABLERULE kSys3Rules[28] = {
    // The transparent colour of 24-bit bitmaps only with that format.
    EnabledWhenOn(1410, 1409), EnabledWhenOn(1412, 1409), EnabledWhenOn(1414, 1409),
    // A reset after death only for what the stock keeps.
    STOCK_RULE(0), STOCK_RULE(1), STOCK_RULE(2), STOCK_RULE(3), STOCK_RULE(4), STOCK_RULE(5), STOCK_RULE(6),
    STOCK_RULE(7), STOCK_RULE(8), STOCK_RULE(9), STOCK_RULE(10), STOCK_RULE(11), STOCK_RULE(12), STOCK_RULE(13),
    STOCK_RULE(14), STOCK_RULE(15), STOCK_RULE(16), STOCK_RULE(17), STOCK_RULE(18), STOCK_RULE(19), STOCK_RULE(20),
    STOCK_RULE(21), STOCK_RULE(22), STOCK_RULE(23), STOCK_RULE(24),
};
#undef STOCK_RULE

// ---- Page 4

const cStatusRow kSys4Status[kStatusItemCount] = {
    {1358, 1359, 1002, 0, 1360, 1373, 9},     // world score
    {1361, 1362, 1003, 0, 1363, 1323, 9},     // score
    {1364, 1365, 1004, 1369, 0, 0, 0},        // HP
    {1367, 1368, 1005, 1391, 0, 0, 0},        // SP
    {1370, 1371, 1006, 0, 1372, 1326, 2},     // remaining lives
};

// The last number indexes m_StatusItems just as the row position in kSys4Status does, so the 2
// here and the HP row there mean the same item.
const cThresholdRow kSys4Thresholds[2] = {{1392, 1327, 1463, 2}, {1393, 1328, 1464, 3}};
// 0 an absolute value, 1 a percentage of the maximum.
const char* const ThresholdUnitNames[3] = {"  ", "％", ""};

// AddMenu pairs row i with menu entry i and takes its count from the menu, so each menu table
// needs a row for every entry. The IDs need not follow on: entry 6 is box 1383 with text 1016.
const cMenuRow kSys4TitleMenu[kTitleMenuCount] = {{1374, 1007}, {1375, 1008}, {1376, 1009}, {1377, 1010},
                                                  {1378, 1011}, {1379, 1012}, {1383, 1016}};
const cMenuRow kSys4MapMenu[kMapMenuCount] = {{1380, 1013}, {1381, 1014}, {1382, 1015}, {1390, 1023}};
const cMenuRow kSys4OptionMenu[kOptionMenuCount] = {{1384, 1017}, {1385, 1018}, {1386, 1019},
                                                    {1387, 1020}, {1388, 1021}, {1389, 1022}};

const cSysCheck kSys4TitleImage = {1366, &S::m_TitleImage};
const uint16_t kSys4RankKindNames[kRankKindCount] = {1024, 1025, 1026, 1027};

// A shown item offers its symbol; its text only while no symbol replaces it.
#define STATUS_RULES(show, symbol, text) \
  EnabledWhenOn(symbol, show), EnabledWhenOn(text, show), EnabledWhenOff(text, symbol)
// The 39 rules are 18 for the status items, 17 for the menu texts and 4 for the ranking kinds.
const ENABLERULE kSys4Rules[39] = {
    STATUS_RULES(1358, 1359, 1002), EnabledWhenOn(1360, 1358),
    STATUS_RULES(1361, 1362, 1003), EnabledWhenOn(1363, 1361),
    STATUS_RULES(1364, 1365, 1004),
    STATUS_RULES(1367, 1368, 1005),
    STATUS_RULES(1370, 1371, 1006), EnabledWhenOn(1372, 1370),
    // A menu entry's text, while the entry is on.
    EnabledWhenOn(1007, 1374), EnabledWhenOn(1008, 1375), EnabledWhenOn(1009, 1376), EnabledWhenOn(1010, 1377),
    EnabledWhenOn(1011, 1378), EnabledWhenOn(1012, 1379), EnabledWhenOn(1016, 1383),
    EnabledWhenOn(1013, 1380), EnabledWhenOn(1014, 1381), EnabledWhenOn(1015, 1382), EnabledWhenOn(1023, 1390),
    EnabledWhenOn(1017, 1384), EnabledWhenOn(1018, 1385), EnabledWhenOn(1019, 1386), EnabledWhenOn(1020, 1387),
    EnabledWhenOn(1021, 1388), EnabledWhenOn(1022, 1389),
    // The names of the ranking kinds, with the ranking entry of the options.
    EnabledWhenOn(1024, 1387), EnabledWhenOn(1025, 1387), EnabledWhenOn(1026, 1387), EnabledWhenOn(1027, 1387),
};
#undef STATUS_RULES

// ---- Page 5

const cTermRow kSys5Terms[kTermCount] = {
    {1375, 8},  {1376, 8},  {1377, 8},  {1378, 8},  {1379, 8},  {1380, 8},  {1381, 8},  {1382, 8},
    {1383, 8},  {1384, 8},  {1385, 12}, {1386, 12}, {1387, 12}, {1388, 12}, {1389, 12}, {1390, 12},
    {1391, 24}, {1392, 12}, {1393, 12}, {1394, 12}, {1395, 12}, {1396, 12}, {1397, 12}, {1398, 12},
    {1399, 12}, {1400, 16}, {1401, 16}, {1402, 16}, {1403, 16},
};

// ---- Page 6

const cIniKeyRow kSys6Keys[kIniKeyCount] = {
    {1418, 1423, 1424}, {1419, 1426, 1427}, {1420, 1428, 1429}, {1421, 1430, 1431}, {1422, 1425, 1434},
    {1432, 1433, 1437}, {1435, 1436, 1440}, {1438, 1439, 1443}, {1441, 1442, 0},    {1444, 1445, 1446},
};

const cComboBind<cSystemData> kSys6Depths[2] = {
    {1466, &S::m_D3DFullDepth, D3DDepthNames, 0},
    {1467, &S::m_DDFullDepth, DDDepthNames, 0},
};

// ---- Pages 7 and 8

const uint16_t kSys7Compat[kCompatPage7Count] = {1358, 1359, 1364, 1365, 1366, 1367, 1368, 1369, 1370,
                                                 1371, 1372, 1373, 1374, 1375, 1376, 1377, 1378};
// Continues CompatSwitches where page 7 stops: element 0 here is switch 17, so box 1485 belongs to
// it.
const uint16_t kSys8Compat[kCompatSwitchCount - kCompatPage7Count] = {1485, 1486};

// The result decides whether the sheet may close: on 0 the applying page keeps it open, with the
// stored values still in g_SystemData.
int SaveSystemData() {
  const char* path = ProjectPaths[kPathSystem].c_str();
  if (SaveRecordFileSafely(g_SystemData, path, RecordFileCheck<cSystemData>)) return 1;
  ErrorBox(SaveFailureText(path).c_str());
  return 0;
}
