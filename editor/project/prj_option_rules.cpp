/*
 * Maps the inheritance check boxes and source comboboxes to the fields of the options record, and
 * saves that record with a way back. InheritBoxPlace turns a position in the flat id table into
 * kind, place and group, while cInheritSourceRows translates stored sources to rows and back.
 * cPrjOptionEdit keeps a second copy of the record that moves forward only after a successful
 * save.
 */
#include "editor/project/prj_option_rules.h"

#include <utility>

#include "datamodel/inherit.h"
#include "datamodel/option_lists.h"
#include "foundation/safe_save.h"

// Block: 11 groups per column, character 37, item 13.
const int InheritDefaultIds[kInheritBoxCount + 1] = {
    // block "ステージ", "コモン→配置", "ステージ→配置"
    1257, 1258, 1259, 1260, 1261, 1262, 1263, 1264, 1265, 11301, 1366,
    1307, 1308, 1309, 1310, 1311, 1312, 1313, 1314, 1315, 1328, 1367,
    1188, 1189, 1190, 1191, 1192, 1193, 1194, 1195, 1196, 11300, 1365,
    // character
    1268, 1269, 1270, 1271, 1272, 1273, 1274, 1275, 1276, 1277, 1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285, 1286,
    1287, 1288, 1289, 1290, 1291, 1292, 1293, 1294, 1295, 1296, 1297, 1298, 1299, 1301, 1303, 1369, 1371, 1375,
    1330, 1331, 1332, 1333, 1334, 1335, 1336, 1337, 1338, 1339, 1340, 1341, 1342, 1343, 1344, 1345, 1346, 1347, 1348,
    1349, 1316, 1317, 1318, 1319, 1320, 1321, 1322, 1323, 1324, 1325, 1326, 1327, 1329, 1370, 1373, 1374, 1376,
    1197, 1198, 1199, 1200, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211, 1212, 1213, 1214, 1215,
    1216, 1217, 1218, 1219, 1220, 1221, 1222, 1223, 1224, 1225, 1226, 1227, 1228, 1300, 1302, 1368, 1372, 1377,
    // item
    1229, 1243, 1244, 1245, 1246, 1247, 1248, 1249, 1250, 1251, 1252, 1253, 1363,
    1350, 1351, 1352, 1353, 1354, 1355, 1356, 1357, 1358, 1359, 1360, 1361, 1364,
    1242, 1231, 1232, 1233, 1234, 1235, 1236, 1237, 1238, 1239, 1240, 1241, 1362,
    -1,
};

// Takes off three columns per kind until n falls inside one. For n = 75 the 33 block boxes leave
// 42; with 37 character groups that is place 42 / 37 = 1 and group 5, the box with id 1335. From
// 183 on no kind is left and all three fields are -1.
INHERITBOXPLACE InheritBoxPlace(int n) {
  INHERITBOXPLACE at = {0, 0, n};
  for (int kind = 0; kind < kKindCount; ++kind) {
    const int groups = InheritGroupCount(kind);
    if (at.nGroup < kPlaceCount * groups) {
      at.nKind = kind;
      at.nPlace = at.nGroup / groups;
      at.nGroup %= groups;
      return at;
    }
    at.nGroup -= kPlaceCount * groups;
  }
  return {-1, -1, -1};
}

// The first -1 decides: it must stand at index 183, so a capacity below 184 cannot pass.
int CheckInheritIdTable(const int* table, int capacity) {
  if (!table) return 0;
  for (int n = 0; n < capacity; ++n)
    if (table[n] == -1) return n == kInheritBoxCount ? 1 : 0;
  return 0;
}

const uint16_t InheritSourceIds[kKindCount][kPlaceCount] = {
    {1255, 1304, 1256},  // block
    {1266, 1305, 1267},  // character
    {1230, 1306, 1254},  // item
};

const char* const* InheritSourceRows(int place) { return place == 2 ? InheritNamesStage : InheritNamesCommon; }

// Any row but 1 stores no source, a combobox without a selection (-1) included.
int32_t InheritSourceOfRow(int place, int row) {
  if (row != 1) return INHERIT_NONE;
  return place == 2 ? INHERIT_STAGE : INHERIT_COMMON;
}

// A source the place does not offer shows row 0, just as none does: the stage source gives row 1
// for place 2 but row 0 for place 0.
int InheritSourceRow(int place, int32_t source) { return source != INHERIT_NONE && source == InheritSourceOfRow(place, 1) ? 1 : 0; }

void cInheritSourceRows::Load(const cPrjOption& record) {
  for (int kind = 0; kind < kKindCount; ++kind)
    for (int place = 0; place < kPlaceCount; ++place)
      m_anRows[kind][place] = m_anRecordRows[kind][place] =
          InheritSourceRow(place, record.m_DefInheritKind[place][kind]);
}

void cInheritSourceRows::Store(cPrjOption& record) {
  for (int kind = 0; kind < kKindCount; ++kind)
    for (int place = 0; place < kPlaceCount; ++place) {
      // If place 0 holds the stage source, both rows are 0 and it survives a store. Choosing row 1
      // writes the common source and makes 1 the new baseline, so going back to row 0 then writes
      // none.
      if (m_anRows[kind][place] == m_anRecordRows[kind][place]) continue;
      record.m_DefInheritKind[place][kind] = InheritSourceOfRow(place, m_anRows[kind][place]);
      m_anRecordRows[kind][place] = m_anRows[kind][place];
    }
}

int SavePrjOptionFile(cPrjOption& record, const char* path, std::string* error) {
  if (SaveRecordFileSafely(record, path, RecordFileCheck<cPrjOption>)) return 1;
  if (error) *error = SaveFailureText(path);
  return 0;
}

cPrjOptionEdit::cPrjOptionEdit(cPrjOption& record, std::string path)
    : m_Record(record), m_strPath(std::move(path)), m_Held(record) {}

int cPrjOptionEdit::Apply(const std::function<void()>& store, std::string* error) {
  if (store) store();
  if (!SavePrjOptionFile(m_Record, m_strPath.c_str(), error)) return 0;
  // Reached only once the file is written, so after a failed save GiveBack still returns to the
  // last written state.
  m_Held = m_Record;
  return 1;
}
