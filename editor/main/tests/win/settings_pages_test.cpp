// Every control of the system and stage settings pages against the field it
// edits: each field filled, shown by its own control and kept as it was
// through Apply; then each control set to a value of its own and stored,
// the whole record compared.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "datamodel/system_data.h"
#include "editor/main/main_commands.h"
#include "editor/main/stage_settings_sheet.h"
#include "editor/main/system_settings_sheet.h"
#include "editor/main/tests/win/page_fields.h"
#include "editor/main/tests/win/settings_fixture.h"
#include "tools/testing/file_bytes.h"

using namespace editor_win_test;
using namespace settings_test;
using namespace page_test;

namespace {


// Yields an accessor, not an address: the same list entry can then read or write the global
// record, the expected copy or any other record handed to it. The lambda captures nothing, so expr
// may use constants but no local such as a loop index.
#define SYS(expr) [](cSystemData& d) -> cFieldRef { return &(d.expr); }
#define STG(expr) [](cStage& s) -> cFieldRef { return &(s.expr); }

// Read when a page's list is built, so the combo's row count follows the music table as it stands
// at that moment.
int BgmRows() { return static_cast<int>(Database.m_Bgm.size()); }

// ---- the system settings, page by page

cPageFields<cSystemData> SystemPage(int page) {
  // The helpers below append to f by reference and so work only inside this call. The accessors
  // stored in f outlive it, and therefore capture what they need by value.
  cPageFields<cSystemData> f;
  auto check = [&](int id, std::function<cFieldRef(cSystemData&)> field) { f.push_back({id, PF_CHECK, field}); };
  // The last two values of an entry depend on its kind: lowest and highest value for a number, 0
  // and the longest length for a name or path, first value and row count for a combo.
  auto number = [&](int id, std::function<cFieldRef(cSystemData&)> field, int lo, int hi) {
    f.push_back({id, PF_NUMBER, field, lo, hi});
  };
  // The limit counts characters, not bytes: an edit limited to 8 keeps eight double-byte
  // characters.
  auto name = [&](int id, std::function<cFieldRef(cSystemData&)> field, int limit) {
    f.push_back({id, PF_NAME, field, 0, limit});
  };
  auto combo = [&](int id, std::function<cFieldRef(cSystemData&)> field, int rows) {
    f.push_back({id, PF_COMBO, field, 0, rows});
  };
  // One rule's ranking controls: its switch, then one box for each of its five items. kinds must
  // hold at least five ids, in the order of m_Items, because the loop indexes it unchecked.
  auto ranking = [&](int rule, int on, std::vector<int> kinds) {
    f.push_back({on, PF_CHECK, [rule](cSystemData& d) -> cFieldRef { return &d.m_Rankings.At(rule).m_Enabled; }});
    for (int k = 0; k < 5; ++k)
      f.push_back({kinds[k], PF_CHECK,
                   [rule, k](cSystemData& d) -> cFieldRef { return &d.m_Rankings.At(rule).m_Items.At(k); }});
  };
  // checks and texts run in parallel with the menu's items: position i in both belongs to item i,
  // so texts must be at least as long as checks. The pointer to member leaves the choice of record
  // to whoever calls the accessor.
  auto menu = [&](cCheckedVector<cCmd> cSystemData::*list, std::vector<int> checks, std::vector<int> texts) {
    for (size_t i = 0; i < checks.size(); ++i) {
      // i is copied into the accessor; a reference would outlive the loop variable.
      f.push_back({checks[i], PF_CHECK, [list, i](cSystemData& d) -> cFieldRef { return &(d.*list).At(i).m_Enabled; }});
      f.push_back(
          {texts[i], PF_NAME, [list, i](cSystemData& d) -> cFieldRef { return &(d.*list).At(i).m_Text; }, 0, 8});
    }
  };
  // Pages count from 1 here and from 0 in the sheet. Control ids repeat between pages (1327 is a
  // score on page 1, a switch on page 2 and a stock box on page 3), so an id means something only
  // together with its page. A number without a case gives an empty list, which would check
  // nothing.
  switch (page) {
    case 1:
      name(1317, SYS(m_GameTitle), 30);
      check(1318, SYS(m_HidePlacedOnPause));
      check(1319, SYS(m_UseSymbols));
      combo(1454, SYS(m_Font), kFontNameCount);
      check(1349, SYS(m_EvenPitch));
      check(1360, SYS(m_DeathEffectByCommand));
      check(1357, SYS(m_ClearBonusLife));
      number(1327, SYS(m_ScorePerLife), 1, 999999);
      check(1344, SYS(m_TestFlowsAlways));
      check(1356, SYS(m_AllowReplaySave));
      check(1361, SYS(m_InvincibleEffect));
      // The range has to match what the page can show: a record holding 40 is displayed as 32, so
      // a wider range here would make the shown value differ from the field.
      number(1329, SYS(m_InvincibleSpeed), 1, 32);
      check(1362, SYS(m_ColorAnim8Bit));
      break;
    case 2:
      number(1321, SYS(m_InitialLives.At(0)), 1, 99);
      check(1327, SYS(m_InfiniteLives.At(0)));
      // Kept ahead of 1356 and 1358: unticking this box clears both of them, so setting it after
      // them could wipe the values they had just been given.
      check(1320, SYS(m_StoryShareLives));
      check(1356, SYS(m_StoryMapOnDeath));
      check(1358, SYS(m_StoryLivesOnMap));
      check(1345, SYS(m_StoryShowHigh));
      check(1346, SYS(m_StoryShowTotal));
      check(1349, SYS(m_StoryResetVars));
      check(1361, SYS(m_StoryRetry));
      check(1363, SYS(m_StoryMapReturn));
      // Index 0 here is the same index as in m_InitialLives and m_InfiniteLives above; the blocks
      // for 1 and 2 follow the same pattern.
      ranking(0, 1325, {1326, 1323, 1324, 1350, 1351});
      number(1330, SYS(m_InitialLives.At(1)), 1, 99);
      check(1328, SYS(m_InfiniteLives.At(1)));
      number(1336, SYS(m_ChallengeWorlds), 1, 99);
      check(1329, SYS(m_ChallengeAllWorlds));
      check(1347, SYS(m_ChallengeShowHigh));
      check(1348, SYS(m_ChallengeShowTotal));
      check(1357, SYS(m_ChallengeResetVars));
      check(1362, SYS(m_ChallengeRetry));
      ranking(1, 1335, {1332, 1333, 1334, 1352, 1353});
      number(1337, SYS(m_InitialLives.At(2)), 1, 99);
      check(1344, SYS(m_InfiniteLives.At(2)));
      check(1359, SYS(m_FreeResetVars));
      ranking(2, 1342, {1339, 1340, 1341, 1354, 1355});
      check(1360, SYS(m_TestResetVars));
      break;
    case 3: {
      // The stock boxes' ids are not one run, hence the table: 1327 to 1348, then 1408, 1416 and
      // 1417. The position in the table is the index into m_StockItems. If the count grew without
      // new ids, the extra entries would silently be 0.
      const int stock[kStockItemCount] = {1327, 1328, 1329, 1330, 1331, 1332, 1333, 1334, 1335,
                                          1336, 1337, 1338, 1339, 1340, 1341, 1342, 1343, 1344,
                                          1345, 1346, 1347, 1348, 1408, 1416, 1417};
      for (int i = 0; i < kStockItemCount; ++i) {
        check(stock[i], [i](cSystemData& d) -> cFieldRef { return &d.m_StockItems.At(i); });
        // The reset boxes are one run in the same order, so index 2 pairs stock box 1329 with
        // reset box 1459. The page enables a reset box only while its stock box is ticked.
        check(1457 + i, [i](cSystemData& d) -> cFieldRef { return &d.m_StockReset.At(i); });
      }
      combo(1409, SYS(m_BitmapFormat), 2);
      number(1410, SYS(m_TransR), 0, 255);
      number(1412, SYS(m_TransG), 0, 255);
      number(1414, SYS(m_TransB), 0, 255);
      // Position is the index into m_SystemSounds. The gaps between the ids mean they cannot be
      // computed from the index.
      const int sounds[kSystemSoundCount] = {1355, 1358, 1361, 1364, 1367, 1370, 1373, 1376, 1379,
                                             1382, 1385, 1388, 1391, 1394, 1397, 1400, 1405};
      for (int i = 0; i < kSystemSoundCount; ++i)
        f.push_back({sounds[i], PF_PATH, [i](cSystemData& d) -> cFieldRef { return &d.m_SystemSounds.At(i); }, 0, 260});
      const int music[kSystemBgmCount] = {1349, 1352, 1354, 1404};
      for (int i = 0; i < kSystemBgmCount; ++i) {
        combo(music[i], [i](cSystemData& d) -> cFieldRef { return &d.m_SystemBgm.At(i); }, BgmRows());
        // The four music slots use 1453 to 1456. The next id, 1457, already belongs to the first
        // reset box, so a fifth slot could not simply continue the run.
        check(1453 + i, [i](cSystemData& d) -> cFieldRef { return &d.m_BgmLoop.At(i); });
      }
      break;
    }
    case 4: {
      // Shown, symbol, text, then the digits (0: none) and the number box.
      const int status[kStatusItemCount][6] = {{1358, 1359, 1002, 1360, 9, 0},
                                               {1361, 1362, 1003, 1363, 9, 0},
                                               {1364, 1365, 1004, 0, 0, 1369},
                                               {1367, 1368, 1005, 0, 0, 1391},
                                               {1370, 1371, 1006, 1372, 2, 0}};
      // A 0 in the table means the item has no such control, and no entry is made for it. Row 2,
      // for example, gives show box 1364, symbol box 1365, label 1004 and number box 1369, but no
      // digits edit.
      for (int i = 0; i < kStatusItemCount; ++i) {
        const int* r = status[i];
        check(r[0], [i](cSystemData& d) -> cFieldRef { return &d.m_StatusItems.At(i).m_Show; });
        check(r[1], [i](cSystemData& d) -> cFieldRef { return &d.m_StatusItems.At(i).m_ShowSymbol; });
        name(r[2], [i](cSystemData& d) -> cFieldRef { return &d.m_StatusItems.At(i).m_Label; }, 5);
        // r[4] is the highest digit count the edit takes: 9 for the first two items, 2 for the
        // last.
        if (r[3]) number(r[3], [i](cSystemData& d) -> cFieldRef { return &d.m_StatusItems.At(i).m_Digits; }, 1, r[4]);
        if (r[5]) check(r[5], [i](cSystemData& d) -> cFieldRef { return &d.m_StatusItems.At(i).m_ShowNumber; });
      }
      // Only items 2 and 3 have a bar limit and unit; they are also the two rows without a digits
      // edit.
      number(1392, SYS(m_StatusItems.At(2).m_BarLimit), 0, 999999);
      combo(1463, SYS(m_StatusItems.At(2).m_BarUnit), 2);
      number(1393, SYS(m_StatusItems.At(3).m_BarLimit), 0, 999999);
      combo(1464, SYS(m_StatusItems.At(3).m_BarUnit), 2);
      // The seventh title entry jumps to 1383 and 1016 because the ids directly after the sixth,
      // 1380 and 1013, start the map menu. Keep both lists in item order.
      menu(&cSystemData::m_TitleMenu, {1374, 1375, 1376, 1377, 1378, 1379, 1383},
           {1007, 1008, 1009, 1010, 1011, 1012, 1016});
      menu(&cSystemData::m_MapMenu, {1380, 1381, 1382, 1390}, {1013, 1014, 1015, 1023});
      menu(&cSystemData::m_OptionMenu, {1384, 1385, 1386, 1387, 1388, 1389}, {1017, 1018, 1019, 1020, 1021, 1022});
      check(1366, SYS(m_TitleImage));
      for (int i = 0; i < kRankKindCount; ++i)
        name(1024 + i, [i](cSystemData& d) -> cFieldRef { return &d.m_RankKindNames.At(i); }, 16);
      break;
    }
    case 5: {
      // Limits by term index, while the ids are a plain run from 1375: index 16 is control 1391,
      // the only one that takes 24 characters.
      const int limits[kTermCount] = {8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  12, 12, 12, 12, 12,
                                      12, 24, 12, 12, 12, 12, 12, 12, 12, 12, 16, 16, 16, 16};
      for (int i = 0; i < kTermCount; ++i)
        name(1375 + i, [i](cSystemData& d) -> cFieldRef { return &d.m_Terms.At(i); }, limits[i]);
      break;
    }
    case 6: {
      // The two tables run in parallel by key index: names[i] edits the key's name and defaults[i]
      // its default value.
      const int names[kIniKeyCount] = {1418, 1419, 1420, 1421, 1422, 1432, 1435, 1438, 1441, 1444};
      const int defaults[kIniKeyCount] = {1423, 1426, 1428, 1430, 1425, 1433, 1436, 1439, 1442, 1445};
      for (int i = 0; i < kIniKeyCount; ++i) {
        name(names[i], [i](cSystemData& d) -> cFieldRef { return &d.m_IniKeys.At(i).m_Key; }, 64);
        // This key's default is a path held in m_TextDefault, while the others keep a number from
        // 0 to 99 in m_IntDefault. Giving it a number entry would compare the wrong field.
        if (i == kIniFreeStage)
          f.push_back({defaults[i], PF_PATH, SYS(m_IniKeys.At(kIniFreeStage).m_TextDefault), 0, 260});
        else
          number(defaults[i], [i](cSystemData& d) -> cFieldRef { return &d.m_IniKeys.At(i).m_IntDefault; }, 0, 99);
      }
      combo(1466, SYS(m_D3DFullDepth), 2);
      combo(1467, SYS(m_DDFullDepth), 3);
      break;
    }
    case 7:
      check(1358, SYS(m_CompatAutoScroll));
      check(1359, SYS(m_CompatGiantFlyer));
      check(1364, SYS(m_CompatFlowCheck));
      check(1365, SYS(m_CompatThunderShot));
      check(1366, SYS(m_CompatBlockSummon));
      check(1367, SYS(m_CompatKeyCond));
      check(1368, SYS(m_CompatBlockRide));
      check(1369, SYS(m_CompatNegativeSpeed));
      check(1370, SYS(m_CompatPreStartFlows));
      check(1371, SYS(m_CompatInputWarp));
      check(1372, SYS(m_CompatChargeAngle));
      check(1373, SYS(m_CompatDistanceCond));
      check(1374, SYS(m_CompatFlowRepeat));
      check(1375, SYS(m_CompatComputerJump));
      check(1376, SYS(m_CompatCodeOperator));
      check(1377, SYS(m_CompatDamageTiming));
      check(1378, SYS(m_CompatNoEffectShot));
      break;
    case 8:
      check(1485, SYS(m_CompatRelativeMove));
      check(1486, SYS(m_CompatMoveLock));
      break;
  }
  // The entries keep the order in which they were added, and that is the order in which the
  // controls are later set.
  return f;
}

// ---- the stage settings, page by page

cPageFields<cStage> StagePage(int page) {
  cPageFields<cStage> f;
  auto check = [&](int id, std::function<cFieldRef(cStage&)> field) { f.push_back({id, PF_CHECK, field}); };
  auto number = [&](int id, std::function<cFieldRef(cStage&)> field, int lo, int hi) {
    f.push_back({id, PF_NUMBER, field, lo, hi});
  };
  // first is the value that row 0 stands for, so a combo's field holds first plus the selected
  // row.
  auto combo = [&](int id, std::function<cFieldRef(cStage&)> field, int rows, int first = 0) {
    f.push_back({id, PF_COMBO, field, first, rows});
  };
  // Width, height and, where there is one, position of a collision range. A pos of 0 means no
  // position combo; at is then null, and it is never dereferenced because no accessor is made for
  // it.
  auto range = [&](int w, int h, int pos, int32_t cStage::*width, int32_t cStage::*height, int32_t cStage::*at,
                   int max) {
    number(w, [width](cStage& s) -> cFieldRef { return &(s.*width); }, 1, max);
    number(h, [height](cStage& s) -> cFieldRef { return &(s.*height); }, 1, max);
    if (pos) combo(pos, [at](cStage& s) -> cFieldRef { return &(s.*at); }, 2);
  };
  switch (page) {
    case 1:
      f.push_back({1002, PF_NAME, STG(m_Name), 0, 30});
      check(1265, STG(m_UseScrollMinX));
      // The scroll limits leave room for 20 columns and 15 rows in a map of 512 by 512: a left
      // limit of 492 reaches column 511 and a right limit of 19 reaches back to column 0. The rows
      // do the same with 497 and 14.
      number(11214, STG(m_ScrollMinX), 0, 492);
      check(1266, STG(m_UseScrollMaxX));
      number(11216, STG(m_ScrollMaxX), 19, 511);
      check(1267, STG(m_UseScrollMinY));
      number(11218, STG(m_ScrollMinY), 0, 497);
      check(1268, STG(m_UseScrollMaxY));
      number(11220, STG(m_ScrollMaxY), 14, 511);
      combo(1263, STG(m_ScrollTypeX), 2);
      number(1256, STG(m_AutoSpeedX), -480, 480);
      combo(1264, STG(m_ScrollTypeY), 2);
      number(1259, STG(m_AutoSpeedY), -480, 480);
      check(1269, STG(m_UseTimeLimit));
      number(1258, STG(m_TimeLimit), 1, 999);
      number(1262, STG(m_WarnTime), 0, 999);
      // The only field here compared as a real number, within 1 to 10.
      f.push_back({11223, PF_REAL, STG(m_Gravity), 1, 10});
      number(1273, STG(m_HeroInvTime), 0, 9999);
      number(1275, STG(m_HeroSameInvTime), 1, 9999);
      number(1277, STG(m_EnemyInvTime), 0, 9999);
      number(1279, STG(m_EnemySameInvTime), 1, 9999);
      check(1284, STG(m_ShowStatus));
      combo(11222, STG(m_Bgm), BgmRows());
      check(1448, STG(m_BgmLoop));
      check(1449, STG(m_BgmKeep));
      // Ticking this disables the ranking boxes listed at the end of the page, but they keep their
      // ticks, so their fields still have to match.
      check(1285, STG(m_NoClearWait));
      check(1271, STG(m_StockIn));
      check(1272, STG(m_StockOut));
      check(1281, STG(m_ShowStageBanner));
      check(1288, STG(m_ShowReady));
      check(1282, STG(m_ShowClear));
      check(1283, STG(m_ShowGameOver));
      // Id 1316 plus the index: 1317 is m_RankItems.At(1).
      for (int i = 0; i < kRankItemCount; ++i)
        check(1316 + i, [i](cStage& s) -> cFieldRef { return &s.m_RankItems.At(i); });
      break;
    case 2: {
      number(11222, STG(m_FrameRate), 30, 120);
      // Levels count from 1, rows from 0: nineteen rows stand for 1 to 19, so row 10 stores level
      // 11.
      combo(1271, STG(m_HitLevel), 19, 1);
      combo(1279, STG(m_ShotPrecision), 6);
      check(1272, STG(m_UseZ));
      check(1273, STG(m_NoDamageOffScreen));
      // Left, right, top, bottom. The margins below must keep this order, since one index e picks
      // both the switch and its margin.
      int32_t cAutoVanish::*const edges[4] = {&cAutoVanish::m_VanishLeft, &cAutoVanish::m_VanishRight,
                                              &cAutoVanish::m_VanishTop, &cAutoVanish::m_VanishBottom};
      int32_t cAutoVanish::*const margins[4] = {&cAutoVanish::m_MarginLeft, &cAutoVanish::m_MarginRight,
                                                &cAutoVanish::m_MarginTop, &cAutoVanish::m_MarginBottom};
      // Five groups of four edges, with both id runs laid out group by group. Group 4, edge 0
      // gives switch 1434 + 16 = 1450 and margin 11223 + 16 = 11239, the left edge for enemy
      // shots.
      for (int g = 0; g < 5; ++g)
        for (int e = 0; e < 4; ++e) {
          // Copied to locals so that the accessors can capture them by value; the arrays are gone
          // once the page's list is returned.
          int32_t cAutoVanish::*edge = edges[e], cAutoVanish::*margin = margins[e];
          check(1434 + 4 * g + e, [g, edge](cStage& s) -> cFieldRef { return &(s.m_AutoVanish.At(g).*edge); });
          number(11223 + 4 * g + e, [g, margin](cStage& s) -> cFieldRef { return &(s.m_AutoVanish.At(g).*margin); },
                 0, 99);
        }
      break;
    }
    case 3:
      // Arguments are the width, height and position controls, then their fields in the same
      // order, then the largest size. Swapping two ids would still compile and shows up only as a
      // mismatch in the tests.
      range(1312, 11232, 1314, &cStage::m_HeroWalkBlockW, &cStage::m_HeroWalkBlockH, &cStage::m_HeroWalkBlockPos, 32);
      range(1315, 11237, 1317, &cStage::m_HeroFlyBlockW, &cStage::m_HeroFlyBlockH, &cStage::m_HeroFlyBlockPos, 32);
      range(1270, 11224, 1286, &cStage::m_HeroWalkCharaW, &cStage::m_HeroWalkCharaH, &cStage::m_HeroWalkCharaPos, 32);
      range(1304, 11230, 1306, &cStage::m_HeroFlyCharaW, &cStage::m_HeroFlyCharaH, &cStage::m_HeroFlyCharaPos, 32);
      range(1272, 11225, 0, &cStage::m_HeroItemW, &cStage::m_HeroItemH, nullptr, 32);
      range(1276, 11226, 0, &cStage::m_HeroShotW, &cStage::m_HeroShotH, nullptr, 32);
      range(1320, 11238, 1322, &cStage::m_EnemyWalkBlockW, &cStage::m_EnemyWalkBlockH, &cStage::m_EnemyWalkBlockPos,
            32);
      range(1323, 11239, 1325, &cStage::m_EnemyFlyBlockW, &cStage::m_EnemyFlyBlockH, &cStage::m_EnemyFlyBlockPos, 32);
      range(1280, 11227, 1310, &cStage::m_EnemyWalkCharaW, &cStage::m_EnemyWalkCharaH, &cStage::m_EnemyWalkCharaPos,
            32);
      range(1307, 11231, 1311, &cStage::m_EnemyFlyCharaW, &cStage::m_EnemyFlyCharaH, &cStage::m_EnemyFlyCharaPos, 32);
      range(1288, 11229, 0, &cStage::m_EnemyShotW, &cStage::m_EnemyShotH, nullptr, 32);
      range(1282, 11228, 0, &cStage::m_ItemCharaW, &cStage::m_ItemCharaH, nullptr, 32);
      // From here on the largest size is 16 instead of 32.
      range(1284, 11233, 0, &cStage::m_HeroShotCharaW, &cStage::m_HeroShotCharaH, nullptr, 16);
      range(1294, 11234, 0, &cStage::m_HeroShotShotW, &cStage::m_HeroShotShotH, nullptr, 16);
      range(1296, 11235, 0, &cStage::m_EnemyShotCharaW, &cStage::m_EnemyShotCharaH, nullptr, 16);
      range(1298, 11236, 0, &cStage::m_EnemyShotShotW, &cStage::m_EnemyShotShotH, nullptr, 16);
      // Each range that can be drawn has a display combo and a colour combo. Row 0 of the display
      // combo hides the range and disables its colour.
      combo(1318, STG(m_HeroBlockBoxShow), 3);
      combo(1319, STG(m_HeroBlockBoxColor), 8);
      combo(1268, STG(m_HeroCharaBoxShow), 3);
      combo(1269, STG(m_HeroCharaBoxColor), 8);
      combo(1274, STG(m_HeroItemBoxShow), 3);
      combo(1275, STG(m_HeroItemBoxColor), 8);
      combo(1278, STG(m_HeroShotBoxShow), 3);
      combo(1279, STG(m_HeroShotBoxColor), 8);
      break;
  }
  return f;
}

#undef SYS
#undef STG

// Every page's controls set to values of their own, written into
// `expected` too; each page then shows what was set.
template <class R>
void SetEveryControl(cPropSheet* sheet, int pages, cPageFields<R> (*fields)(int), R& expected) {
  // Runs on across the pages instead of restarting, so every control gets a number of its own and
  // a value stored in a neighbour's field can be noticed.
  int k = 0;
  for (int p = 1; p <= pages; ++p) {
    // Selecting the page also brings its window into being, as a property sheet creates a page
    // when it is first shown. A failed assert leaves only this function; the calling test goes on.
    HWND page = SettingsTest::Page(sheet, p - 1);
    ASSERT_NE(page, nullptr) << "page " << p;
    const cPageFields<R> list = fields(p);
    for (const cPageField<R>& f : list) {
      // The value is worked out once and goes two separate ways, into the control and into
      // expected, so that what the sheet stores can later be held against something it never
      // touched.
      const cValue v = DistinctValue(expected, f, k++);
      SetPageCtrl(page, f, v);
      FieldPut(expected, f, v);
    }
    Pump();
    // A second pass, after all controls are set and the messages are handled: it also catches a
    // control that was changed by one set after it.
    for (const cPageField<R>& f : list)
      EXPECT_EQ(DescribeValue(PageCtrlShows(page, f)), DescribeValue(FieldHeld(expected, f)))
          << "page " << p << ", control " << f.nID;
  }
}

// Every page shown; each control holds its field's value.
template <class R>
void ExpectEveryControlShows(cPropSheet* sheet, int pages, cPageFields<R> (*fields)(int), R& record) {
  // Reads only. Having shown every page also matters to the caller, since a sheet stores just the
  // pages that have been shown.
  for (int p = 1; p <= pages; ++p) {
    HWND page = SettingsTest::Page(sheet, p - 1);
    ASSERT_NE(page, nullptr) << "page " << p;
    for (const cPageField<R>& f : fields(p))
      EXPECT_EQ(DescribeValue(PageCtrlShows(page, f)), DescribeValue(FieldHeld(record, f)))
          << "page " << p << ", control " << f.nID;
  }
}

// Each field a value of its own that the pages can show (texts at their
// full length), other than the ones SetEveryControl sets.
template <class R>
void FillEveryField(int pages, cPageFields<R> (*fields)(int), R& record) {
  // Starts at 500 where SetEveryControl starts at 0, so the first field is filled with number 500
  // and later set with number 0. The two ranges stay apart as long as the pages have no more than
  // 500 entries together.
  int k = 0;
  for (int p = 1; p <= pages; ++p)
    for (const cPageField<R>& f : fields(p)) FieldPut(record, f, DistinctValue(record, f, 500 + k++));
}

// Compares field by field so that a failure names the page and control. It cannot see fields that
// are missing from the lists; the whole-record comparison after it covers those.
template <class R>
void ExpectFieldsAsExpected(int pages, cPageFields<R> (*fields)(int), R& record, R& expected) {
  for (int p = 1; p <= pages; ++p)
    for (const cPageField<R>& f : fields(p))
      EXPECT_EQ(DescribeValue(FieldHeld(record, f)), DescribeValue(FieldHeld(expected, f)))
          << "page " << p << ", control " << f.nID;
}

// Gives the stage in its saved form, so two stages compare equal when their files would be the
// same. Each call overwrites the one file, but the bytes returned are a copy of their own.
testing_util::Bytes StageBytes(cStage& stage) {
  stage.SaveFile("settings_pages_stage.bin");
  return testing_util::ReadAll("settings_pages_stage.bin");
}

// Adds to the fixture the clean-up of the system record and typed access to the two sheets.
class SettingsPagesTest : public SettingsTest {
 protected:
  // Both the global record and its file outlive the test, so the defaults are put back in both.
  // This comes before the base class rebuilds the editor, which then starts from the restored
  // record.
  void TearDown() override {
    g_SystemData.SetDefault();
    g_SystemData.SaveFile(ProjectPaths[kPathSystem].c_str());
    SettingsTest::TearDown();
  }
  // The command is sent, not posted, so the main window has handled it by the time the slot is
  // read. The slot holds the base sheet type, hence the cast; a sheet that did not open comes back
  // null, which the tests assert on.
  cSystemSettingsSheet* OpenSystem() {
    Command(CMD_SYSTEM);
    return static_cast<cSystemSettingsSheet*>(g_pMainEditWindow->m_pSystemSheet);
  }
  cStageSettingsSheet* OpenStageSettings() {
    Command(CMD_STAGE_SETTINGS);
    return static_cast<cStageSettingsSheet*>(g_pMainEditWindow->m_pStageSettingsSheet);
  }
};

// Each field filled is shown by its own control and comes back unchanged
// through Apply; then each control set stores into its own field alone.
TEST_F(SettingsPagesTest, EverySystemControlShowsAndStoresItsOwnField) {
  g_SystemData.SetDefault();
  FillEveryField(kSystemPageCount, SystemPage, g_SystemData);
  // Copied before the sheet opens, so it holds the filled values whatever showing the pages does
  // to the global record.
  cSystemData expected = g_SystemData;
  cSystemSettingsSheet* sheet = OpenSystem();
  ASSERT_NE(sheet, nullptr);
  ExpectEveryControlShows(sheet, kSystemPageCount, SystemPage, g_SystemData);
  // Nothing has been edited at this point: a control that cut or rounded its field's value would
  // show up here as a changed record.
  Apply(sheet->GetHwnd());
  EXPECT_TRUE(g_SystemData == expected) << "showing and applying changed the record";

  SetEveryControl(sheet, kSystemPageCount, SystemPage, expected);
  CloseWithOk(sheet->GetHwnd(), g_pMainEditWindow->m_pSystemSheet);
  // The field comparison runs first because it names the control at fault; the comparison of the
  // whole record then reveals a change outside the listed fields.
  ExpectFieldsAsExpected(kSystemPageCount, SystemPage, g_SystemData, expected);
  EXPECT_TRUE(g_SystemData == expected) << "a field no control names changed";
  // Read back from disk into a fresh record: OK has to write the file as well as update the record
  // in memory.
  cSystemData saved;
  ASSERT_EQ(saved.LoadFile(ProjectPaths[kPathSystem].c_str()), 1);
  EXPECT_TRUE(saved == expected);
  EXPECT_TRUE(Boxes().shown.empty());
}

TEST_F(SettingsPagesTest, EveryStageControlShowsAndStoresItsOwnField) {
  // Opened before the fields are filled, because opening clears the stage. No list entry names the
  // stage's size, so it stays 100 by 60 throughout.
  OpenStage(100, 60);
  FillEveryField(3, StagePage, Stage);
  cStage expected = Stage;
  cStageSettingsSheet* sheet = OpenStageSettings();
  ASSERT_NE(sheet, nullptr);
  ExpectEveryControlShows(sheet, 3, StagePage, Stage);
  Apply(sheet->GetHwnd());
  // Stages are compared through their saved bytes, system records with ==.
  EXPECT_EQ(StageBytes(Stage), StageBytes(expected)) << "showing and applying changed the stage";

  SetEveryControl(sheet, 3, StagePage, expected);
  // Apply stores the pages while the sheet stays open, so the comparisons below see the result of
  // storing alone, before OK closes anything.
  Apply(sheet->GetHwnd());
  ExpectFieldsAsExpected(3, StagePage, Stage, expected);
  EXPECT_EQ(StageBytes(Stage), StageBytes(expected)) << "a field no control names changed";
  // Ends the sheet and waits until its slot is null, so that none is open when TearDown clears the
  // stage and rebuilds the editor.
  CloseWithOk(sheet->GetHwnd(), g_pMainEditWindow->m_pStageSettingsSheet);
}

}  // namespace
