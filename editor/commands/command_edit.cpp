#include "editor/commands/command_edit.h"

#include "datamodel/database.h"

// Buttons 1267 to 1298 for kinds 1 to 32, then 1300 to 1306 for kinds 33 to
// 39: the template has no control 1299. Kinds 7 and 8 share their dialog
// class and so its slot.
const CMDKINDBUTTON CommandKindButtons[kChooserEntryCount] = {
    {0, 0, -1, 0, 0},
    {1267, 207, 1, 0, 1},   // ウエイト
    {1268, 208, 2, 0, 1},   // 直線移動
    {1269, 259, 3, 0, 1},   // 地上折り返し移動
    {1270, 260, 4, 0, 1},   // 円移動
    {1271, 261, 5, 0, 1},   // 突撃移動
    {1272, 214, 6, 0, 1},   // 誘導移動
    {1273, 262, 7, 0, 1},   // 画面外回避移動
    {1274, 273, 7, 0, 1},   // 移動の無効化
    {1275, 263, 9, 0, 1},   // 向き変更
    {1276, 243, 10, 0, 1},  // ジャンプ
    {1277, 209, 11, 0, 1},  // ショット
    {1278, 224, 12, 0, 1},  // ソード
    {1279, 258, 13, 0, 1},  // ブロック召喚
    {1280, 256, 14, 0, 1},  // キャラ召喚
    {1281, 257, 15, 0, 1},  // アイテム召喚
    {1282, 225, 16, 0, 1},  // フローの操作
    {1283, 245, 17, 0, 1},  // ステージクリア
    {1284, 244, 18, 0, 1},  // ゲームウエイト
    {1285, 239, 19, 0, 1},  // メッセージ
    {1286, 264, 20, 0, 1},  // ワープ
    {1287, 265, 21, 0, 1},  // ターゲットの設定
    {1288, 215, 22, 0, 1},  // ステータスの操作
    {1289, 266, 23, 0, 1},  // ステータスの操作2
    {1290, 281, 24, 0, 1},  // 消滅
    {1291, 268, 25, 0, 1},  // アイテムの取得
    {1292, 232, 26, 0, 1},  // グラフィックの変更
    {1293, 230, 27, 0, 1},  // 基本アニメセットの変更
    {1294, 227, 28, 0, 1},  // アニメの実行
    {1295, 234, 29, 0, 1},  // エフェクトの実行
    {1296, 213, 30, 0, 1},  // キャラエフェクトの実行
    {1297, 231, 31, 0, 1},  // 画面エフェクトの実行
    {1298, 233, 32, 0, 1},  // ピクチャーの表示
    {1300, 238, 33, 0, 1},  // 画面の色を変更
    {1301, 240, 34, 0, 1},  // 背景の変更
    {1302, 228, 35, 0, 1},  // 効果音の再生
    {1303, 229, 36, 0, 1},  // BGMの再生
    {1304, 252, 37, 0, 1},  // コードの実行
    {1305, 279, 38, 0, 1},  // アレンジ
    {1306, 280, 39, 0, 1},  // ループ
    {1307, 0, -1, 0, 0},
    {1308, 0, -1, 0, 0},
    {1309, 0, -1, 0, 0},
    {1310, 0, -1, 0, 0},
    {1311, 0, -1, 0, 0},
    {1312, 0, -1, 0, 0},
};

// The same buttons in the same order, 1299 left out; a kind from 2 on has
// the dialog of flow kind k + 15, each kind a slot of its own.
const CMDKINDBUTTON ItemCommandKindButtons[kChooserEntryCount] = {
    {0, 0, -1, 0, 0},
    {1267, 217, 1, 0, 1},   // フローの変更
    {1268, 245, 2, 0, 1},   // ステージクリア
    {1269, 244, 3, 0, 1},   // ゲームウエイト
    {1270, 239, 4, 0, 1},   // メッセージ
    {1271, 264, 5, 0, 1},   // ワープ
    {1272, 265, 6, 0, 1},   // ターゲットの設定
    {1273, 215, 7, 0, 1},   // ステータスの操作
    {1274, 266, 8, 0, 1},   // ステータスの操作2
    {1275, 281, 9, 0, 1},   // 消滅
    {1276, 268, 10, 0, 1},  // アイテムの取得
    {1277, 232, 11, 0, 1},  // グラフィックの変更
    {1278, 230, 12, 0, 1},  // 基本アニメセットの変更
    {1279, 227, 13, 0, 1},  // アニメの実行
    {1280, 234, 14, 0, 1},  // エフェクトの実行
    {1281, 213, 15, 0, 1},  // キャラエフェクトの実行
    {1282, 231, 16, 0, 1},  // 画面エフェクトの実行
    {1283, 233, 17, 0, 1},  // ピクチャーの表示
    {1284, 238, 18, 0, 1},  // 画面の色を変更
    {1285, 240, 19, 0, 1},  // 背景の変更
    {1286, 228, 20, 0, 1},  // 効果音の再生
    {1287, 229, 21, 0, 1},  // BGMの再生
    {1288, 252, 22, 0, 1},  // コードの実行
    {1289, 279, 23, 0, 1},  // アレンジ
    {1290, 280, 24, 0, 1},  // ループ
    {1291, 0, -1, 0, 0},
    {1292, 0, -1, 0, 0},
    {1293, 0, -1, 0, 0},
    {1294, 0, -1, 0, 0},
    {1295, 0, -1, 0, 0},
    {1296, 0, -1, 0, 0},
    {1297, 0, -1, 0, 0},
    {1298, 0, -1, 0, 0},
    {1300, 0, -1, 0, 0},
    {1301, 0, -1, 0, 0},
    {1302, 0, -1, 0, 0},
    {1303, 0, -1, 0, 0},
    {1304, 0, -1, 0, 0},
    {1305, 0, -1, 0, 0},
    {1306, 0, -1, 0, 0},
    {1307, 0, -1, 0, 0},
    {1308, 0, -1, 0, 0},
    {1309, 0, -1, 0, 0},
    {1310, 0, -1, 0, 0},
    {1311, 0, -1, 0, 0},
    {1312, 0, -1, 0, 0},
};

int FindChooserEntry(const CMDKINDBUTTON* table, int count, int buttonId) {
  if (!table || buttonId == 0) return -1;
  for (int i = 0; i < count; ++i)
    if (table[i].wButtonID && table[i].wDialogID && table[i].wButtonID == buttonId) return i;
  return -1;
}

int ChooserButtonOfKind(const CMDKINDBUTTON* table, int count, int kind) {
  if (!table || kind < 0 || kind >= count) return 0;
  return table[kind].wButtonID;
}

void SizeCommandParams(cEdCommand& command) {
  command.m_Params.resize(static_cast<size_t>(command.KindDesc().nParamCount), 0);
}

const char* SoundPreviewFile(int value) {
  if (value <= 0 || value >= static_cast<int>(Database.m_Sound.size())) return nullptr;
  return Database.m_Sound.At(value).m_File.c_str();
}

ITEMFLOWOPENABLES ItemFlowOpEnables(int operation) {
  switch (operation) {
    case ITEM_FLOWOP_ADD: return {0, 1};
    case ITEM_FLOWOP_DELETE: return {1, 0};
    default: return {1, 1};
  }
}

cCheckedVector<cEdFlow>* g_pItemEffectFlows = nullptr;
int g_nFlowOpMode = 0;
int g_nFlowOpId = 0;

cCheckedVector<cEdFlow> FlowsForEditing(const cEdCommand& command) {
  cCheckedVector<cEdFlow> flows = command.m_Flows;
  if (flows.empty()) flows.emplace_back();
  return flows;
}
