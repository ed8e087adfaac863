/*
 * Clears all sixty marks, then walks the whole stage grid, so marks from an earlier call never
 * linger.
 */
#include "editor/objects/group_info.h"

#include "datamodel/stage.h"

const uint16_t GroupCheckIds[kCharaGroupNumberCount] = {
    1453, 1413, 1414, 1415, 1416, 1417, 1418, 1419, 1420, 1421, 1422, 1423, 1424, 1425, 1426,
    1427, 1428, 1429, 1430, 1431, 1432, 1433, 1434, 1435, 1436, 1437, 1438, 1439, 1440, 1441,
    1442, 1443, 1444, 1445, 1446, 1447, 1448, 1449, 1450, 1451, 1452, 1454, 1455, 1456, 1457,
    1458, 1459, 1460, 1461, 1462, 1463, 1464, 1465, 1466, 1467, 1468, 1469, 1470, 1471, 1472,
};

void MarkUsedGroups(const cStage& stage, int used[kCharaGroupNumberCount]) {
  for (int g = 0; g < kCharaGroupNumberCount; ++g) used[g] = 0;
  for (size_t i = 0; i < stage.m_CharaGrid.size(); ++i) {
    const cEdChara& c = stage.m_CharaGrid.Shared(i);
    // A stored number counts only with m_HasGroup set; without that test, characters that have no
    // group would still mark whichever number they carry.
    if (!c.IsUsed() || !c.m_HasGroup) continue;
    if (c.m_GroupNo >= 0 && c.m_GroupNo < kCharaGroupNumberCount) used[c.m_GroupNo] = 1;
  }
}
