#pragma once
// The command dialogs of kinds 22 to 39 on tables of known names: each test
// gets three entries in every database table they list and four items in
// each palette, and the editor's own tables back afterwards.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/globals.h"
#include "datamodel/stage.h"
#include "editor/commands/command_summary.h"
#include "editor/commands/tests/win/command_window_test.h"

namespace command_test {

template <class T>
cCheckedVector<T> Named(std::vector<const char*> names) {
  cCheckedVector<T> table;
  for (const char* name : names) {
    T record;
    record.m_Name = name;
    table.push_back(record);
  }
  return table;
}

class cParamCmdDialogTest : public cCommandWindowTest {
 protected:
  void SetUp() override {
    cCommandWindowTest::SetUp();
    m_Database = Database;
    m_CommonItems = CommonPalette.m_Items;
    m_StageItems = Stage.m_PalItems;
    Database.m_AnimeSet = Named<cDbAnimeSet>({"基本", "飛行", "泳ぎ"});
    Database.m_Anime = Named<cDbAnime>({"", "歩き", "走り"});
    Database.m_Effect = Named<cDbEffect>({"", "爆発", "煙"});
    Database.m_CharaEffect = Named<cDbCharaEffect>({"", "点滅", "揺れ"});
    Database.m_ScrEffect = Named<cDbScrEffect>({"", "揺れ", "暗転"});
    Database.m_Picture = Named<cDbPicture>({"", "空", "海"});
    Database.m_Sound = Named<cDbSound>({"", "ジャンプ", "着地"});
    Database.m_Bgm = Named<cDbBgm>({"", "森", "城"});
    CommonPalette.m_Items = Named<cEdItem>({"固定", "コイン", "鍵", "薬"});
    Stage.m_PalItems = Named<cEdItem>({"固定", "剣", "盾", "靴"});
  }
  void TearDown() override {
    Database = m_Database;
    CommonPalette.m_Items = m_CommonItems;
    Stage.m_PalItems = m_StageItems;
    cCommandWindowTest::TearDown();
  }

  // A flow command of a kind with these parameters, as a page holds it.
  static cEdCommand Cmd(int kind, std::vector<int32_t> params) {
    cEdCommand c;
    c.m_Kind = static_cast<int8_t>(kind);
    for (int32_t p : params) c.m_Params.push_back(p);
    return c;
  }
  static std::string Summary(const cEdCommand& c) {
    cString line;
    CommandSummary(line, c);
    return line.c_str();
  }
  static std::string Shown(HWND dialog, int id) {
    HWND combo = GetDlgItem(dialog, id);
    const int sel = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    const std::vector<std::string> rows = Rows(dialog, id);
    return sel >= 0 && sel < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(sel)] : std::string();
  }

 protected:
  // The editor's own tables, back at the end of the test.
  cDatabase m_Database;
  cCheckedVector<cEdItem> m_CommonItems, m_StageItems;
};

}  // namespace command_test
