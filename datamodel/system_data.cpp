/*
 * Keeps the project-wide settings of a game as serial records, supplies their defaults and
 * converts files of older versions. Single values go through the field list that RegisterFields
 * builds for a file version, while the lists follow them in the file in an order that Load and
 * Save must share. Loading reads both, lets Upgrade convert what an older file lacks, then
 * FixListLengths and FixBgm bring lengths and music numbers into range. The default tables share
 * their index order with the lists, so Upgrade's insert positions, the tables and the length
 * constants have to change together.
 */
#include "datamodel/system_data.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "datamodel/database.h"
#include "foundation/msgbox.h"

// ---- menu entries, status items, rankings, settings-file keys

cCmd::cCmd() {
  RegisterFields(kDataVersion);
  SetDefault();
}

// Delegates first, so the fields are registered and the defaults set before the two arguments are
// stored; the other way round SetDefault would overwrite them.
cCmd::cCmd(int32_t enabled, const char* text) : cCmd() {
  m_Enabled = enabled;
  m_Text = text;
}

void cCmd::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_Enabled);
  AddStringField(&m_Text);
}

void cCmd::SetDefault() {
  Clear();
  m_Enabled = 1;
}

int cCmd::CountEnabled(const cCheckedVector<cCmd>& list) {
  int n = 0;
  for (const cCmd& c : list)
    if (c.m_Enabled) ++n;
  return n;
}

// Counts only enabled entries but returns the index in the full list. With enabled flags 1, 0, 1,
// row 1 gives index 2, because the disabled entry is passed over without advancing row. A negative
// n matches nothing and ends in the debug box too.
int cCmd::GetCmdNum(int n, const cCheckedVector<cCmd>& list) {
  int row = 0;
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    if (!list[static_cast<size_t>(i)].m_Enabled) continue;
    if (row == n) return i;
    ++row;
  }
  DebugErrorBoxF("cCmd::GetCmdNum 番号が不正です！");
  return 0;
}

cStatusItem::cStatusItem() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cStatusItem::RegisterFields(uint32_t version) {
  ClearFields();
  AddField(&m_Show);
  AddField(&m_ShowSymbol);
  AddStringField(&m_Label);
  AddField(&m_Digits);
  // The registration bounds must agree with the version tests in Load: a field left out here for
  // an old file gets its value there instead.
  if (version >= 204) AddField(&m_ShowNumber);
  if (version >= 587) {
    AddField(&m_BarLimit);
    AddField(&m_BarUnit);
  }
}

void cStatusItem::SetDefault() { Clear(); }

// Compares in points or in percent, depending on the unit. The percent share is computed in double
// so that its fraction counts: with limit 33, a value of 1 out of 3 is 33.33 and gives 0, where
// integer division would give 33 and therefore 1. A value exactly on the limit gives 1.
int cStatusItem::AtOrBelowLimit(int value, int maximum) const {
  if (!m_BarUnit) return m_BarLimit >= value ? 1 : 0;
  // An empty maximum makes the share infinite: only a negative value is below it.
  if (maximum == 0) return value < 0 ? 1 : 0;
  return static_cast<double>(m_BarLimit) >= static_cast<double>(value) * 100.0 / maximum ? 1 : 0;
}

void cStatusItem::Load(FILE* fp) {
  const uint32_t version = g_dwFileVersion;
  cSerialRecord::Load(fp);
  // Files before 204 have no such field, and the member's own default of 0 would hide the number
  // that they are meant to show.
  if (version < 204) m_ShowNumber = 1;
}

cRankSetting::cRankSetting() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cRankSetting::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_Enabled);
}

void cRankSetting::SetDefault() {
  Clear();
  // m_Items is not a registered field, so it needs its own default here and its own reading,
  // writing and comparing elsewhere.
  m_Items.assign(kRankItems, 0);
}

namespace {
// A list of bytes: u32 n, n bytes. Never more than the file holds.
void ReadByteList(FILE* fp, cCheckedVector<uint8_t>& v) {
  uint32_t n = ReadCount(fp);
  const int64_t left = BytesLeft(fp);
  // The count comes from the file, so it is limited before memory is taken for it. A count of 1000
  // with 10 bytes left is noted as a load fault and becomes 10; a negative remainder becomes 0.
  if (static_cast<int64_t>(n) > left) {
    NoteLoadFault();
    n = static_cast<uint32_t>(left < 0 ? 0 : left);
  }
  v.assign(n, 0);
  // The list shrinks to what was really read, so a short read leaves no zero entries that look
  // like data.
  if (n > 0) v.resize(ReadBytes(fp, v.data(), n));
}

void WriteByteList(FILE* fp, const cCheckedVector<uint8_t>& v) {
  WriteValue(fp, static_cast<uint32_t>(v.size()));
  if (!v.empty()) WriteBytes(fp, v.data(), v.size());
}

void ReadIntList(FILE* fp, cCheckedVector<int32_t>& v) {
  uint32_t n = ReadCount(fp);
  const int64_t most = BytesLeft(fp) / 4;
  // Same limit as for bytes, but in whole integers: with 10 bytes left at most 2 entries are
  // accepted, whatever the count says.
  if (static_cast<int64_t>(n) > most) {
    NoteLoadFault();
    n = static_cast<uint32_t>(most < 0 ? 0 : most);
  }
  v.assign(n, 0);
  // ReadBytes is used here as a byte count, so dividing by 4 turns it into entries and drops an
  // integer that was only partly read.
  if (n > 0) v.resize(ReadBytes(fp, v.data(), n * 4u) / 4);
}

void WriteIntList(FILE* fp, const cCheckedVector<int32_t>& v) {
  WriteValue(fp, static_cast<uint32_t>(v.size()));
  if (!v.empty()) WriteBytes(fp, v.data(), v.size() * 4);
}

// Texts of the trailing lists keep their carriage returns in both programs.
void ReadTextList(FILE* fp, cCheckedVector<cString>& v) {
  uint32_t n = ReadCount(fp);
  const int64_t most = BytesLeft(fp) / 4;  // an empty text takes 4 bytes
  // The bound uses the smallest size a text can have, so it only stops impossible counts; longer
  // texts can still run out of data inside ReadStoredString.
  if (static_cast<int64_t>(n) > most) {
    NoteLoadFault();
    n = static_cast<uint32_t>(most < 0 ? 0 : most);
  }
  // Clearing before the resize makes each string start empty instead of keeping an old text at the
  // same index.
  v.clear();
  v.resize(n);
  for (cString& s : v) ReadStoredString(fp, s);
}

void WriteTextList(FILE* fp, cCheckedVector<cString>& v) {
  WriteValue(fp, static_cast<uint32_t>(v.size()));
  for (cString& s : v) WriteStoredString(fp, s);
}

// Equal sizes are checked first, which is what allows indexing b with a's range. Only what IsEqual
// covers is compared; a list held inside a record, such as m_Items of a ranking, needs a separate
// comparison, as operator== does.
template <class Vec>
bool RecordsEqual(const Vec& a, const Vec& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!cSerialRecord::IsEqual(a[i], b[i])) return false;
  return true;
}

// Make the list `length` long, move the entries from `at` on one place towards
// the end (the last falls off) and put `value` at `at`.
template <class T>
void InsertAt(cCheckedVector<T>& v, size_t length, size_t at, const T& value) {
  // A list from an older file may be shorter than the current length. Resizing first adds blank
  // entries at the end, and these are what falls off, not stored ones. A later FixLength finds the
  // list complete and does not replace blanks that remain.
  v.resize(length);
  if (at >= length) return;
  // The value is written over the last entry and then rotated into place. For a, b, c, d with x at
  // 1, the list becomes a, b, c, x and then a, x, b, c.
  v.back() = value;
  std::rotate(v.begin() + static_cast<std::ptrdiff_t>(at), v.end() - 1, v.end());
}

// Pads a list with the defaults of the missing indices and cuts a longer one.
template <class T, class Fn>
void FixLength(cCheckedVector<T>& v, size_t length, Fn defaultAt) {
  // Existing entries are kept as they are; only indices from the old size onwards ask defaultAt
  // for a value. A list has to be emptied first if all its defaults are wanted, which SetDefault
  // does.
  if (v.size() > length) v.resize(length);
  for (size_t i = v.size(); i < length; ++i) v.push_back(defaultAt(static_cast<int>(i)));
}
}  // namespace

// The item list follows the registered fields, in the same order as in Save. Its length is
// whatever the file holds; cSystemData::FixListLengths later brings it to kRankItems.
void cRankSetting::Load(FILE* fp) {
  cSerialRecord::Load(fp);
  ReadByteList(fp, m_Items);
}

void cRankSetting::Save(FILE* fp) {
  cSerialRecord::Save(fp);
  WriteByteList(fp, m_Items);
}

cSysIniKey::cSysIniKey() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cSysIniKey::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_Kind);
  AddStringField(&m_Key);
  AddField(&m_IntDefault);
  AddStringField(&m_TextDefault);
}

void cSysIniKey::SetDefault() { Clear(); }

// Sets the kind together with the number, so the two agree. The text default is left as it was,
// and SetText likewise leaves the number.
void cSysIniKey::SetNumber(const char* key, int32_t value) {
  m_Key = key;
  m_Kind = 0;
  m_IntDefault = value;
}

void cSysIniKey::SetText(const char* key, const char* value) {
  m_Key = key;
  m_Kind = 1;
  m_TextDefault = value;
}

// ---- default content

const char* const DefaultTerms[kTermCount + 1] = {
    "ワールド", "ステージ", "スコア", "ハイスコア", "トータルスコア",
    "スコア", "残り時間", "クリア時間", "残りHP", "残りSP",
    "ステージに挑む", "やっぱりやめる", "セーブする", "やっぱりやめる", "オートセーブＯＮ",
    "オートセーブＯＦＦ", "保存先が不明です！一度は「セーブ」して下さい！", "タイトルへ戻る", "やっぱりやめる",
    "しゅうりょう", "つづける", "リトライ", "マップへ戻る", "リトライ",
    "マップへ戻る", "Vキーでジャンルの切り替え", "スペースキーでタイトルへ戻る", "スペースキーで終了",
    "F3キーでランキングへ登録", ""};

// Gives the group heading for the term at the same index of DefaultTerms, so both tables must be
// changed together. For example, terms 19 to 22 belong to the pause menu, and 23 and 24 to the
// menu after death.
const char* const TermGroupNames[kTermCount + 1] = {
    "全般", "全般", "全般", "全般", "全般",
    "ランキング", "ランキング", "ランキング", "ランキング", "ランキング",
    "ワールドマップのプレイ確認メニュー", "ワールドマップのプレイ確認メニュー",
    "ワールドマップメニューの「セーブ」確認メニュー", "ワールドマップメニューの「セーブ」確認メニュー",
    "ワールドマップメニューの「オートセーブ」メニュー", "ワールドマップメニューの「オートセーブ」メニュー",
    "ワールドマップメニューの「オートセーブ」メニュー",
    "ワールドマップメニューの「タイトルへ」メニュー", "ワールドマップメニューの「タイトルへ」メニュー",
    "ポーズメニュー", "ポーズメニュー", "ポーズメニュー", "ポーズメニュー",
    "死亡後メニュー", "死亡後メニュー",
    "操作説明", "操作説明", "操作説明", "操作説明", ""};

// The order is that of the two stock default tables below. Inserting an item shifts the meaning of
// stored lists, so it also needs an InsertAt step in Upgrade.
const char* const StockItemNames[kStockItemCount + 1] = {
    "グラフィック", "基本アニメセット", "Z座標", "透明", "キャラエフェクト", "向き固定", "飛行", "無敵", "巨大化",
    "オートスクロールとシンクロ", "視界", "残りHP", "残りSP", "最大HP", "最大SP", "体当たりの当たり判定範囲",
    "体当たりの威力", "体当たりの衝撃", "防御力", "衝撃耐性", "慣性移動時の止まりやすさ", "行動", "残り時間", "人数",
    "BGM", ""};

const char* const SystemSoundNames[kSystemSoundCount + 1] = {
    "カーソル移動", "決定", "キャンセル", "エラー", "メニュー呼出し", "セーブ", "ページ切り替え", "ダメージ",
    "主人公死亡", "敵死亡", "ブロックジャンプ", "メッセージ通知", "メッセージ進行", "警告カウント", "ステージクリア",
    "クリア後の1UP", "ランキング登録", ""};

// Unlike the other name tables this one has no extra slot: the closing empty string sits at the
// index of the fourth mode, so a loop that stops at the empty string sees three modes.
const char* const GamePlayModeNames[kPlayModeCount] = {
    "ストーリーモード（「はじめから」、「つづきから」）", "チャレンジモード", "フリーモード", ""};

const char* const SystemBgmSceneNames[kSystemBgmCount + 1] = {"タイトル", "ストーリー", "チャレンジ", "オプション", ""};

const char* const DefaultRankKindNames[kRankKindCount + 1] = {
    "手動登録（登録名入力）", "手動登録（登録名固定）", "自動登録（登録名入力）", "自動登録（登録名固定）", ""};

// Labels in the order of eIniKey, the same as kIniKeys, so one index serves the label, the default
// and the stored key.
const char* const IniKeyLabels[kIniKeyCount + 1] = {
    "Direct3Dの使用", "ウインドウモード", "画面の色数", "垂直同期", "D3D_FontCache", "DD_FontCache",
    "DD_VideoStretch", "FPSの表示", "遊ぶステージ", "英語化", ""};

const char* const BitmapFormatNames[3] = {"256色(8bit) カラーパレットあり", "1677万色(24bit) カラーパレットなし", ""};
const char* const DDDepthNames[4] = {"32bit(1677万色)", "16bit(32768色)", "8bit(256色)", ""};
const char* const D3DDepthNames[3] = {"32bit(1677万色)", "16bit(32768色)", ""};

namespace {
// The position of an entry is the command number that cCmd::GetCmdNum returns, even when entries
// before it are disabled. Reordering a menu table therefore changes what stored menus and their
// users mean by a number.
const char* const kTitleMenu[kTitleMenuCount] = {"はじめから", "つづきから", "チャレンジ", "フリー",
                                                 "リプレイ",   "オプション", "しゅうりょう"};
const char* const kMapMenu[kMapMenuCount] = {"セーブ", "オートセーブ", "もどる", "タイトルへ"};
const char* const kOptionMenu[kOptionMenuCount] = {"カラー", "BGM", "SE", "ランキング登録", "ランキング登録名", "もどる"};

struct IniKeyDefault {
  int32_t kind;
  const char* key;
  int32_t number;
  const char* text;
};
// Must stay in the order of eIniKey, because DefaultIniKey picks by index and Upgrade inserts keys
// at those positions. FreeStage is the one text key; for it the text column is used and the number
// ignored.
const IniKeyDefault kIniKeys[kIniKeyCount] = {
    {0, "Direct3D", 2, ""},        {0, "WindowMode", 0, ""},    {0, "Bpp", 0, ""},
    {0, "VSync", 2, ""},           {0, "D3D_FontCache", 0, ""}, {0, "DD_FontCache", 1, ""},
    {0, "DD_VideoStretch", 0, ""}, {0, "ShowFps", 1, ""},       {1, "FreeStage", 0, ""},
    {0, "English", 0, ""},
};

const uint8_t kStockItemsDefault[kStockItemCount] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                     1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0};
// Entries 11 and 12, the remaining HP and SP in StockItemNames, are the only ones set. Upgrade
// uses all zeros instead for files that lack this list.
const uint8_t kStockResetDefault[kStockItemCount] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1,
                                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const char* const kStatusLabels[kStatusItemCount] = {"スコア", "スコア", "HP", "SP", "人"};
const int32_t kStatusDigits[kStatusItemCount] = {4, 3, 0, 0, 2};
const int32_t kInitialLives[kPlayModeCount] = {5, 5, 5, 99};

// Show number, bar limit and bar unit stay at the constructor's defaults; the 33 percent limits
// are given only by Upgrade, to items of old files.
cStatusItem DefaultStatusItem(int i) {
  cStatusItem s;
  s.m_Show = 1;
  s.m_ShowSymbol = 1;
  s.m_Label = kStatusLabels[i];
  s.m_Digits = kStatusDigits[i];
  return s;
}

cRankSetting DefaultRanking(int i) {
  cRankSetting r;
  // One flag serves both the ranking and its items: modes 0 to 2 start with everything on, mode 3
  // with everything off.
  const uint8_t on = i < 3 ? 1 : 0;
  r.m_Enabled = on;
  r.m_Items.assign(kRankItems, on);
  return r;
}

cSysIniKey DefaultIniKey(int i) {
  cSysIniKey k;
  const IniKeyDefault& d = kIniKeys[i];
  if (d.kind == 0)
    k.SetNumber(d.key, d.number);
  else
    k.SetText(d.key, d.text);
  return k;
}

cSysIniKey NumberKey(const char* key, int32_t value) {
  cSysIniKey k;
  k.SetNumber(key, value);
  return k;
}

// The array is taken by reference so that N is deduced and the menu gets exactly as many entries
// as its table; all of them start enabled.
template <size_t N>
void FillMenu(cCheckedVector<cCmd>& menu, const char* const (&texts)[N]) {
  menu.clear();
  for (const char* t : texts) menu.emplace_back(1, t);
}
}  // namespace

// ---- the record

const char* const FontNames[kFontNameCount + 1] = {
    "System", "Terminal", "FixedSys", "Roman", "Script", "Modern", "Small Fonts", "MS Serif", "WST_Czec",
    "WST_Engl", "WST_Fren", "WST_Germ", "WST_Ital", "WST_Span", "WST_Swed", "Courier", "MS Sans Serif",
    "Marlett", "Arial", "Arial CE", "Arial CYR", "Arial Greek", "Arial TUR", "Arial Baltic", "Courier New",
    "Courier New CE", "Courier New CYR", "Courier New Greek", "Courier New TUR", "Courier New Baltic",
    "Lucida Console", "Lucida Sans Unicode", "Times New Roman", "Times New Roman CE", "Times New Roman CYR",
    "Times New Roman Greek", "Times New Roman TUR", "Times New Roman Baltic", "Wingdings", "Symbol",
    "Verdana", "Arial Black", "Comic Sans MS", "Impact", "Georgia", "Franklin Gothic Medium",
    "Palatino Linotype", "Tahoma", "Trebuchet MS", "Webdings", "Estrangelo Edessa", "Gautami", "Latha",
    "Mangal", "MV Boli", "Raavi", "Shruti", "Tunga", "Sylfaen", "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "MS UI Gothic",
    "ＭＳ 明朝", "ＭＳ Ｐ明朝", "Microsoft Sans Serif", "Gulim", "GulimChe", "Dotum", "DotumChe", "Batang",
    "BatangChe", "Gungsuh", "GungsuhChe", "SimSun", "NSimSun", "SimSun-PUA", "SimHei", "MingLiU", "PMingLiU",
    "Arial Narrow", "Book Antiqua", "Bookman Old Style", "Century", "Century Gothic", "Garamond",
    "MS Outlook", "HGｺﾞｼｯｸE", "HGPｺﾞｼｯｸE", "HGSｺﾞｼｯｸE", "HG丸ｺﾞｼｯｸM-PRO", "HG創英角ｺﾞｼｯｸUB", "HGP創英角ｺﾞｼｯｸUB",
    "HGS創英角ｺﾞｼｯｸUB", "HG創英角ﾎﾟｯﾌﾟ体", "HGP創英角ﾎﾟｯﾌﾟ体", "HGS創英角ﾎﾟｯﾌﾟ体", "HG正楷書体-PRO", "InMusicSym", "Kartika",
    "Vrinda", "メイリオ", "MT Extra", "HGｺﾞｼｯｸM", "HGPｺﾞｼｯｸM", "HGSｺﾞｼｯｸM", "HG行書体", "HGP行書体", "HGS行書体", "HG教科書体",
    "HGP教科書体", "HGS教科書体", "HG明朝B", "HGP明朝B", "HGS明朝B", "HG明朝E", "HGP明朝E", "HGS明朝E", "HG創英ﾌﾟﾚｾﾞﾝｽEB",
    "HGP創英ﾌﾟﾚｾﾞﾝｽEB", "HGS創英ﾌﾟﾚｾﾞﾝｽEB", "OCRB", "Sydnie", ""};
// Pairs each label with a pointer to member, so code can read or set a switch on any cSystemData
// object in a loop. By the labels, 1 applies the old behaviour. A new switch also needs a larger
// kCompatSwitchCount, a versioned AddField, and a step in Upgrade that sets it for older files.
const cCompatSwitch CompatSwitches[kCompatSwitchCount] = {
    {&cSystemData::m_CompatAutoScroll,
     "オートスクロール中におけるキャラの「突撃移動」や「誘導移動」コマンド、及び移動タイプが「～を狙う」や「～へ誘導」のショットは、バージョン2.12以前の動作を適用する（キャラやショットの速度がオートスクロール速度分落ちる）"},
    {&cSystemData::m_CompatGiantFlyer,
     "飛行キャラを巨大化させたときの初期位置の変化は、バージョン2.60以前の動作を適用する(大きくするほど初期位置が下にずれる)"},
    {&cSystemData::m_CompatFlowCheck,
     "フローの実行条件判定は、バージョン5.23以前の動作を適用する（特定の条件下で1フレームに複数回条件判定が行われる）"},
    {&cSystemData::m_CompatThunderShot,
     "フォーメーションが「落雷」のショットは、バージョン5.54以前の動作を適用する（「間隔」が反映されない）"},
    {&cSystemData::m_CompatBlockSummon,
     "ブロック召喚は、バージョン6.16以前の動作を適用する（「ブロック召喚を無効化」するブロックの出現条件が満たされていない場合、そのマスへのブロック召喚が失敗する）"},
    {&cSystemData::m_CompatKeyCond,
     "キー条件の判定は、バージョン6.68以前の動作を適用する（同一のキーが連続する条件の場合、それよりも少ないキー押下回数で条件が成立してしまったり、そうでなくても本来の仕様よりも成立しやすい）"},
    {&cSystemData::m_CompatBlockRide,
     "ブロックの乗り判定は、バージョン6.76以前の動作を適用する（キャラが右からブロックに飛び乗るとき、ブロックの左側を押しながらジャンプするとジャンプの軌道が途中でキャンセルされてブロックに乗ることがある。特に巨大キャラで起こりやすい）"},
    {&cSystemData::m_CompatNegativeSpeed,
     "円移動以外の移動系コマンドにおいて「速度と距離を指定」かつ「速度」が負の値のときの動作は、バージョン6.94以前の動作を適用する（「速度」が正常に反映されない）"},
    {&cSystemData::m_CompatPreStartFlows,
     "タイミングが「ステージ開始前」のフローの実行は、バージョン6.96以前の動作を適用する（キャラの出現条件が満たされていなくても「ステージ開始前」のフローを実行する）"},
    {&cSystemData::m_CompatInputWarp,
     "歩行キャラに対する「入力方向」へのワープは、バージョン7.20以前の動作を適用する（斜め方向が左右に変換される）"},
    {&cSystemData::m_CompatChargeAngle,
     "「角度」が0以外の突撃移動コマンドの動作は、バージョン7.22以前の動作を適用する（角度の付き方が異常）"},
    {&cSystemData::m_CompatDistanceCond,
     "距離条件の「縦」「前Y」「後Y」の動作は、バージョン7.32以前の動作を適用する（対象キャラが歩行キャラ（当たり判定の「位置」が「キャラの下」）の場合、上方向のみ条件が成立しにくい）"},
    {&cSystemData::m_CompatFlowRepeat,
     "フローの連続実行における仕様は、バージョン7.34以前の動作を適用する（特定の条件下において「常時」のタイミングなどでフローを連続実行させると再実行が少し遅れることがある。特にコマンドリストの最後に「速度と距離で指定」した移動コマンドがある場合）"},
    {&cSystemData::m_CompatComputerJump,
     "操作が「コンピューター」のキャラのジャンプは、バージョン7.47以前の動作を適用する（ブロックに頭をぶつけてすぐに着地した場合などジャンプ1回の実行で複数回ジャンプが行われる。ジャンプコマンド開始時に空中にいるときは着地後にジャンプが遅れて実行される）"},
    {&cSystemData::m_CompatCodeOperator,
     "「コードの実行」コマンドの動作は、バージョン7.51以前の動作を適用する（「=」を除いて演算子が2つ以上ある式で、「=」を除いて最も左にある演算子の計算結果が式全体の結果になってしまう）"},
    {&cSystemData::m_CompatDamageTiming,
     "タイミング「ダメージを受けた時」「衝撃を受けた時」の動作は、バージョン7.59以前の動作を適用する（体当たりによるダメージが設定されたキャラ同士（キャラA、キャラBとする）が当たった時、7.59では、キャラAのダメージ→キャラAのタイミング「ダメージを受けた時」が発生→キャラBのダメージ→キャラBのタイミング「ダメージを受けた時」が発生、最新版では、キャラAのダメージ→キャラBのダメージ→キャラAのタイミング「ダメージを受けた時」が発生→キャラBのタイミング「ダメージを受けた時」が発生。（衝撃も同様））"},
    {&cSystemData::m_CompatNoEffectShot,
     "当たっても全く効果がない（ダメージ・衝撃・取得アイテムがない）ショットに当たったときの動作は、バージョン7.59以前の動作を適用する（全く効果がないショットは当たらずにすり抜ける）"},
    {&cSystemData::m_CompatRelativeMove,
     "直線移動コマンドの移動目標を「配置位置からの相対座標」で指定した場合の動作は、バージョン7.59以前の動作を適用する（キャラの「初期位置のズレ」を無視した位置からの相対座標になる）"},
    {&cSystemData::m_CompatMoveLock,
     "直線移動コマンドの「横（縦）方向の移動を無効化」を有効にした場合の動作は、バージョン7.72以前の動作を適用する（全く反映されない）"},
};

// Constructed during static initialization. Its constructor fills the lists from constant tables
// in this source and does not call FixBgm, so it does not depend on Database having been
// constructed yet.
cSystemData g_SystemData;

cSystemData::cSystemData() {
  RegisterFields(kDataVersion);
  SetDefault();
}

// The order of the AddField calls is the order of the fields in the file, not the order of their
// versions: m_StoryMapReturn from 757 stands before fields from 525. Moving a line or altering a
// bound makes the fields after it read from the wrong place. A new field needs its own bound and,
// if its default does not suit old files, a step in Upgrade.
void cSystemData::RegisterFields(uint32_t v) {
  ClearFields();
  if (v >= 185) AddField(&m_ClearBonusLife);
  AddField(&m_ScorePerLife);
  AddField(&m_HidePlacedOnPause);
  AddField(&m_UseSymbols);
  if (v >= 205) AddField(&m_Font);
  if (v >= 170) AddField(&m_EvenPitch);
  if (v >= 113) AddField(&m_TestFlowsAlways);
  if (v >= 184) AddField(&m_AllowReplaySave);
  if (v >= 157) AddField(&m_TitleImage);
  AddField(&m_StoryShareLives);
  if (v >= 191) {
    AddField(&m_StoryMapOnDeath);
    AddField(&m_StoryLivesOnMap);
  }
  AddField(&m_ChallengeWorlds);
  AddField(&m_ChallengeAllWorlds);
  if (v >= 167) {
    AddField(&m_StoryShowHigh);
    AddField(&m_StoryShowTotal);
  }
  if (v >= 188) AddField(&m_StoryResetVars);
  if (v >= 224) AddField(&m_StoryRetry);
  if (v >= 167) {
    AddField(&m_ChallengeShowHigh);
    AddField(&m_ChallengeShowTotal);
  }
  if (v >= 188) AddField(&m_ChallengeResetVars);
  if (v >= 224) AddField(&m_ChallengeRetry);
  if (v >= 188) AddField(&m_FreeResetVars);
  if (v >= 192) AddField(&m_TestResetVars);
  if (v >= 187) {
    AddField(&m_BitmapFormat);
    AddField(&m_TransR);
    AddField(&m_TransG);
    AddField(&m_TransB);
  }
  if (v >= 214) AddField(&m_CompatAutoScroll);
  // Kept only so that files of versions 221 to 259 are read in step; without it the fields that
  // follow would be shifted in those files.
  if (v >= 221 && v < 260) AddField(&m_nRetired221);
  if (v >= 261) AddField(&m_CompatGiantFlyer);
  if (v >= 272) AddField(&m_DeathEffectByCommand);
  if (v >= 287) AddField(&m_InvincibleEffect);
  if (v >= 515) AddField(&m_InvincibleSpeed);
  if (v >= 289) AddField(&m_ColorAnim8Bit);
  if (v >= 757) AddField(&m_StoryMapReturn);
  if (v >= 525) AddField(&m_CompatFlowCheck);
  if (v >= 555) AddField(&m_CompatThunderShot);
  if (v >= 637) AddField(&m_CompatBlockSummon);
  if (v >= 669) AddField(&m_CompatKeyCond);
  if (v >= 677) AddField(&m_CompatBlockRide);
  if (v >= 695) AddField(&m_CompatNegativeSpeed);
  if (v >= 696) AddField(&m_Reserved696);
  if (v >= 697) AddField(&m_CompatPreStartFlows);
  if (v >= 721) AddField(&m_CompatInputWarp);
  if (v >= 728) AddField(&m_CompatChargeAngle);
  if (v >= 733) AddField(&m_CompatDistanceCond);
  if (v >= 744) AddField(&m_CompatFlowRepeat);
  if (v >= 749) AddField(&m_CompatComputerJump);
  if (v >= 752) AddField(&m_CompatCodeOperator);
  if (v >= 763) {
    AddField(&m_CompatDamageTiming);
    AddField(&m_CompatNoEffectShot);
  }
  if (v >= 768) AddField(&m_CompatRelativeMove);
  if (v >= 773) AddField(&m_CompatMoveLock);
  if (v >= 670) {
    AddField(&m_D3DFullDepth);
    AddField(&m_DDFullDepth);
  }
  AddStringField(&m_GameTitle);
}

// These are the values for a new project. They often differ from what Upgrade gives old files:
// m_StoryMapReturn is 1 here but 0 for a file before 757, which had no such setting.
void cSystemData::SetDefault() {
  Clear();
  m_ClearBonusLife = 0;
  m_ScorePerLife = 100;
  m_HidePlacedOnPause = 1;
  m_Font = 60;
  m_AllowReplaySave = 1;
  m_TitleImage = 1;
  m_StoryShareLives = 1;
  m_StoryMapOnDeath = 1;
  m_StoryLivesOnMap = 1;
  m_ChallengeWorlds = 40;
  m_ChallengeAllWorlds = 1;
  m_StoryShowHigh = m_StoryShowTotal = m_StoryResetVars = m_StoryRetry = 1;
  m_ChallengeShowHigh = m_ChallengeShowTotal = m_ChallengeResetVars = m_ChallengeRetry = 1;
  m_FreeResetVars = 1;
  m_InvincibleSpeed = 16;
  m_StoryMapReturn = 1;
  m_DDFullDepth = 2;

  m_StockItems.assign(std::begin(kStockItemsDefault), std::end(kStockItemsDefault));
  m_StockReset.assign(std::begin(kStockResetDefault), std::end(kStockResetDefault));
  // The lists are emptied because FixListLengths only fills missing indices; entries left from an
  // earlier load would otherwise survive as defaults.
  m_StatusItems.clear();
  m_InitialLives.clear();
  m_InfiniteLives.clear();
  m_Rankings.clear();
  m_Terms.clear();
  m_SystemSounds.clear();
  m_SystemBgm.clear();
  m_BgmLoop.clear();
  m_RankKindNames.clear();
  m_IniKeys.clear();
  FillMenu(m_TitleMenu, kTitleMenu);
  FillMenu(m_MapMenu, kMapMenu);
  FillMenu(m_OptionMenu, kOptionMenu);
  // The other lists get their defaults index by index.
  FixListLengths();
}

// Extra entries are cut and missing ones take the default of their own index: a list of initial
// lives that holds only 3 entries gets 99 as its fourth. Entries already present are not checked
// or changed.
void cSystemData::FixListLengths() {
  FixLength(m_StockItems, kStockItemCount, [](int i) { return kStockItemsDefault[i]; });
  FixLength(m_StockReset, kStockItemCount, [](int i) { return kStockResetDefault[i]; });
  FixLength(m_StatusItems, kStatusItemCount, DefaultStatusItem);
  FixLength(m_InitialLives, kPlayModeCount, [](int i) { return kInitialLives[i]; });
  FixLength(m_InfiniteLives, kPlayModeCount, [](int) { return int32_t{1}; });
  FixLength(m_Rankings, kPlayModeCount, DefaultRanking);
  // Runs after the rankings themselves have their length, so both loaded and newly added rankings
  // end with kRankItems entries. Items missing from a loaded ranking count as off.
  for (cRankSetting& r : m_Rankings) FixLength(r.m_Items, kRankItems, [](int) { return uint8_t{0}; });
  FixLength(m_Terms, kTermCount, [](int i) { return cString(DefaultTerms[i]); });
  FixLength(m_SystemSounds, kSystemSoundCount, [](int) { return cString(); });
  FixLength(m_SystemBgm, kSystemBgmCount, [](int) { return int32_t{0}; });
  FixLength(m_BgmLoop, kSystemBgmCount, [](int) { return uint8_t{1}; });
  FixLength(m_TitleMenu, kTitleMenuCount, [](int i) { return cCmd(1, kTitleMenu[i]); });
  FixLength(m_MapMenu, kMapMenuCount, [](int i) { return cCmd(1, kMapMenu[i]); });
  FixLength(m_OptionMenu, kOptionMenuCount, [](int i) { return cCmd(1, kOptionMenu[i]); });
  FixLength(m_RankKindNames, kRankKindCount, [](int i) { return cString(DefaultRankKindNames[i]); });
  FixLength(m_IniKeys, kIniKeyCount, DefaultIniKey);
}

// Reads the registered fields and then the lists in the order Save writes them. Each version test
// must match the version that introduced the list, since one list read too many or too few shifts
// all later ones. Database's music table must already be loaded, because FixBgm at the end checks
// against it.
void cSystemData::Load(FILE* fp) {
  const uint32_t v = g_dwFileVersion;
  cSerialRecord::Load(fp);
  ReadByteList(fp, m_StockItems);
  // A list the file does not have is left untouched here. Upgrade then assigns the stock reset,
  // infinite lives and loop lists, whereas rankings before 186 and rank kind names before 674 keep
  // the object's values, apart from the item changes for files before 181.
  if (v >= 501) ReadByteList(fp, m_StockReset);
  LoadRecordVector(fp, m_StatusItems);
  ReadIntList(fp, m_InitialLives);
  if (v >= 191) ReadIntList(fp, m_InfiniteLives);
  if (v >= 186) LoadRecordVector(fp, m_Rankings);
  ReadTextList(fp, m_Terms);
  ReadTextList(fp, m_SystemSounds);
  ReadIntList(fp, m_SystemBgm);
  if (v >= 202) ReadByteList(fp, m_BgmLoop);
  LoadRecordVector(fp, m_TitleMenu);
  LoadRecordVector(fp, m_MapMenu);
  LoadRecordVector(fp, m_OptionMenu);
  if (v >= 674) ReadTextList(fp, m_RankKindNames);
  LoadRecordVector(fp, m_IniKeys);
  if (v < kDataVersion) Upgrade(v);
  // Later code indexes every list up to its fixed length.
  FixListLengths();
  FixBgm();
}

// Brings loaded data up to the current layout. A file runs through each step whose bound lies
// above its version, from oldest to newest, so insert positions refer to the layout at that
// moment, not the final one. Values are chosen to keep the old behaviour: compatibility switches
// mostly become 1 and later features become 0. A new step belongs at the end.
void cSystemData::Upgrade(uint32_t v) {
  // 1
  if (v < 113) m_TestFlowsAlways = 0;
  if (v < 157) m_TitleImage = 0;
  if (v < 167) m_StoryShowHigh = m_StoryShowTotal = m_ChallengeShowHigh = m_ChallengeShowTotal = 1;
  // 2
  if (v < 168) InsertAt<uint8_t>(m_StockItems, kStockItemCount, 16, 1);
  // 3
  if (v < 169) {
    InsertAt(m_MapMenu, kMapMenuCount, 1, cCmd(1, "オートセーブ"));
    // All three go in at 12, last text first, so that they end up in reading order at 12, 13 and
    // 14. The two terms inserted at 8 and 9 for versions before 181 then move them to 14, 15 and
    // 16, their places in DefaultTerms.
    InsertAt<cString>(m_Terms, kTermCount, 12, "保存先が不明です！一度は「セーブ」して下さい！");
    InsertAt<cString>(m_Terms, kTermCount, 12, "オートセーブＯＦＦ");
    InsertAt<cString>(m_Terms, kTermCount, 12, "オートセーブＯＮ");
  }
  // 4
  if (v < 170) m_EvenPitch = 0;
  // 5
  if (v < 181) {
    for (cRankSetting& r : m_Rankings) {
      // Rankings are stored only from 186, so this changes the ones the object already held. The
      // resize makes sure that entries 3 and 4, HP and SP left, exist before they are switched
      // off.
      r.m_Items.resize(kRankItems);
      r.m_Items.At(3) = 0;
      r.m_Items.At(4) = 0;
    }
    InsertAt<cString>(m_Terms, kTermCount, 8, "残りHP");
    InsertAt<cString>(m_Terms, kTermCount, 9, "残りSP");
  }
  // 6
  if (v < 184) m_AllowReplaySave = 1;
  if (v < 185) m_ClearBonusLife = 1;
  if (v < 187) {
    m_BitmapFormat = 0;
    m_TransR = 0;
    m_TransG = 177;
    m_TransB = 0;
  }
  if (v < 188) m_StoryResetVars = m_ChallengeResetVars = m_FreeResetVars = 1;
  // 7
  if (v < 191) {
    m_InfiniteLives.assign({0, 0, 0, 1});
    m_StoryMapOnDeath = 0;
    m_StoryLivesOnMap = 0;
  }
  if (v < 192) m_TestResetVars = 1;
  // 8
  if (v < 193) {
    // These two become the menu after death. The later insertion at 22 for versions before 756
    // pushes them to 23 and 24, where DefaultTerms has them.
    InsertAt<cString>(m_Terms, kTermCount, 22, "リトライ");
    InsertAt<cString>(m_Terms, kTermCount, 23, "マップへ戻る");
  }
  // 9
  if (v < 201) InsertAt<uint8_t>(m_StockItems, kStockItemCount, 14, 0);
  if (v < 202) m_BgmLoop.assign(kSystemBgmCount, 1);
  if (v < 205) m_Font = 60;
  if (v < 210) InsertAt<uint8_t>(m_StockItems, kStockItemCount, 9, 0);
  // 10
  if (v < 214) m_CompatAutoScroll = 1;
  if (v < 224) m_StoryRetry = m_ChallengeRetry = 0;
  if (v < 261) m_CompatGiantFlyer = 1;
  if (v < 272) m_DeathEffectByCommand = 0;
  // 11
  if (v < 286) {
    InsertAt(m_IniKeys, kIniKeyCount, 0, NumberKey("Direct3D", 1));
    // VSync is at 3 only because Direct3D has just been inserted at 0; this line has to stay after
    // the insertion. A stored default of 3 or more becomes 2.
    if (m_IniKeys.At(3).m_IntDefault >= 3) m_IniKeys.At(3).m_IntDefault = 2;
  }
  // 12
  if (v < 287) m_InvincibleEffect = 0;
  // Depends on m_BitmapFormat, which the step for versions before 187 may have just set, so it
  // must come later. Format 0, the 256-colour one, gives 1.
  if (v < 289) m_ColorAnim8Bit = m_BitmapFormat == 0 ? 1 : 0;
  // 13
  if (v < 501) m_StockReset.assign(kStockItemCount, 0);
  if (v < 515) m_InvincibleSpeed = 16;
  if (v < 525) m_CompatFlowCheck = 1;
  if (v < 555) m_CompatThunderShot = 1;
  // 14
  if (v < 567) InsertAt(m_IniKeys, kIniKeyCount, 4, NumberKey("DD_VideoStretch", 0));
  if (v < 568) {
    // The two font cache keys go in before DD_VideoStretch, which moves from 4 to 6. That gives
    // the positions in eIniKey, whether the stretch key was in the file or inserted by the step
    // above.
    InsertAt(m_IniKeys, kIniKeyCount, 4, NumberKey("D3D_FontCache", 0));
    InsertAt(m_IniKeys, kIniKeyCount, 5, NumberKey("DD_FontCache", 1));
  }
  // 15
  if (v < 587) {
    // Makes items 2 and 3 exist before At reaches them; these are the HP and SP items in
    // kStatusLabels.
    m_StatusItems.resize(kStatusItemCount);
    for (int i : {2, 3}) {
      m_StatusItems.At(i).m_BarLimit = 33;
      m_StatusItems.At(i).m_BarUnit = 1;
    }
  }
  // 16
  if (v < 637) m_CompatBlockSummon = v <= 616 ? 1 : 0;
  if (v < 669) m_CompatKeyCond = 1;
  if (v < 670) {
    m_D3DFullDepth = 0;
    m_DDFullDepth = 2;
  }
  // 17
  if (v < 672) {
    m_IniKeys.resize(kIniKeyCount);
    // Written directly to its index instead of left to FixListLengths: the resize has already made
    // the list full length, so a blank key in this slot would not be seen as missing.
    m_IniKeys.At(kIniEnglish) = NumberKey("English", 0);
  }
  // 18
  if (v < 677) m_CompatBlockRide = 1;
  if (v < 695) m_CompatNegativeSpeed = 1;
  if (v < 696) m_Reserved696 = 1;
  if (v < 697) m_CompatPreStartFlows = 1;
  if (v < 721) m_CompatInputWarp = 1;
  if (v < 728) m_CompatChargeAngle = 1;
  if (v < 733) m_CompatDistanceCond = 1;
  if (v < 744) m_CompatFlowRepeat = 1;
  if (v < 749) m_CompatComputerJump = 1;
  if (v < 752) m_CompatCodeOperator = 1;
  // 19
  if (v < 756) InsertAt<cString>(m_Terms, kTermCount, 22, "マップへ戻る");
  if (v < 757) m_StoryMapReturn = 0;
  if (v < 763) m_CompatDamageTiming = m_CompatNoEffectShot = 1;
  if (v < 768) m_CompatRelativeMove = 1;
  if (v < 773) m_CompatMoveLock = 1;
}

// Writes all lists without version tests, as the current layout has them all. The order must match
// Load. FixBgm runs first, so a music number whose record has since been removed is stored as 0;
// the object itself is changed by this.
void cSystemData::Save(FILE* fp) {
  FixBgm();
  cSerialRecord::Save(fp);
  WriteByteList(fp, m_StockItems);
  WriteByteList(fp, m_StockReset);
  SaveRecordVector(fp, m_StatusItems);
  WriteIntList(fp, m_InitialLives);
  WriteIntList(fp, m_InfiniteLives);
  SaveRecordVector(fp, m_Rankings);
  WriteTextList(fp, m_Terms);
  WriteTextList(fp, m_SystemSounds);
  WriteIntList(fp, m_SystemBgm);
  WriteByteList(fp, m_BgmLoop);
  SaveRecordVector(fp, m_TitleMenu);
  SaveRecordVector(fp, m_MapMenu);
  SaveRecordVector(fp, m_OptionMenu);
  WriteTextList(fp, m_RankKindNames);
  SaveRecordVector(fp, m_IniKeys);
}

// The cast to unsigned lets one comparison catch both ends: -1 becomes 4294967295 and is reset
// like a number that is too large. With an empty music table all entries become 0.
void cSystemData::FixBgm() {
  const uint32_t count = static_cast<uint32_t>(Database.m_Bgm.size());
  for (int32_t& bgm : m_SystemBgm)
    if (static_cast<uint32_t>(bgm) >= count) bgm = 0;
}

// The registered fields are compared first, then each list. A new list has to be added here as
// well as in Load, Save and FixListLengths, or a difference in it goes unnoticed.
bool cSystemData::operator==(const cSystemData& o) const {
  if (!IsEqual(*this, o)) return false;
  if (m_StockItems != o.m_StockItems || m_StockReset != o.m_StockReset) return false;
  if (!RecordsEqual(m_StatusItems, o.m_StatusItems)) return false;
  if (m_InitialLives != o.m_InitialLives || m_InfiniteLives != o.m_InfiniteLives) return false;
  if (!RecordsEqual(m_Rankings, o.m_Rankings)) return false;
  // RecordsEqual has already established that both sides have equally many rankings, so the same
  // index is valid in o; this loop adds the item lists that it does not look at.
  for (size_t i = 0; i < m_Rankings.size(); ++i)
    if (m_Rankings[i].m_Items != o.m_Rankings[i].m_Items) return false;
  if (m_Terms != o.m_Terms || m_SystemSounds != o.m_SystemSounds) return false;
  if (m_SystemBgm != o.m_SystemBgm || m_BgmLoop != o.m_BgmLoop) return false;
  if (!RecordsEqual(m_TitleMenu, o.m_TitleMenu) || !RecordsEqual(m_MapMenu, o.m_MapMenu) ||
      !RecordsEqual(m_OptionMenu, o.m_OptionMenu))
    return false;
  if (m_RankKindNames != o.m_RankKindNames) return false;
  return RecordsEqual(m_IniKeys, o.m_IniKeys);
}
