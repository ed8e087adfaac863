#include "game/shell/option_data.h"

#include <algorithm>

#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/safe_save.h"
#include "foundation/saved_file.h"
#include "foundation/str.h"
#include "foundation/text.h"
#include "foundation/unread_files.h"

const char* const kOptionDataPath = "user_data\\Option.dat";

cOptionData::cOptionData() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cOptionData::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_nMenuColor);
  AddField(&m_bBgm);
  AddField(&m_nSeLevel);
  AddField(&m_nRankingEntryKind);
  AddStringField(&m_strRankingName);
}

void cOptionData::SetDefault() {
  Clear();
  m_bBgm = 1;
  m_nSeLevel = 7;
  m_strRankingName = "aaa";
}

void cOptionData::Normalize() {
  // The file is the player's: any number may stand in it, and the options
  // scene, the palette variants and the volume table index with these.
  m_nMenuColor = std::clamp(m_nMenuColor, 0, kMenuColorCount - 1);
  m_bBgm = m_bBgm ? 1 : 0;
  m_nSeLevel = std::clamp(m_nSeLevel, 0, kSeLevelCount - 1);
  m_nRankingEntryKind = std::clamp(m_nRankingEntryKind, 0, 3);
  m_strRankingName = CutToChars(m_strRankingName.c_str(), kRankingNameChars);
}

int LoadOptionData(cOptionData& data, const char* path) {
  const int read = LoadSavedRecord(data, path);
  if (read == LOAD_FAILED) {
    const std::string text = FormatString(
        "オプション %s の読み込みに失敗しました！\n標準の設定で起動します。オプション画面で設定を変更するまで、このファイルは変更しません。",
        path);
    WriteReportLogAndBox("%s", (text + FailedLoadLine(read)).c_str());
  }
  if (read != LOAD_WHOLE && read != LOAD_DAMAGED) return 0;
  data.Normalize();
  return 1;
}

void cOptionSceneSaves::Enter(const cOptionData& options) {
  m_Entered = options;
  m_bRefused = false;
}

int cOptionSceneSaves::Save(cOptionData& data, const char* path) {
  // The options the game runs on in place of a file it could not read are
  // not the player's: only a change the player made is worth that file.
  if (IsUnreadFile(path) && cSerialRecord::IsEqual(data, m_Entered)) return 1;
  // Tried again (the file may be writable now), but the player who was told
  // of these options is not told again.
  const bool told = m_bRefused && cSerialRecord::IsEqual(data, m_Refused);
  m_bRefused = !SaveRecordFileSafely(data, path, RecordFileCheck<cOptionData>);
  if (!m_bRefused) return 1;
  WriteReportAndLog("%s : not written", path);
  if (!told) ErrorBox(SaveFailureText(path).c_str());
  m_Refused = data;
  return 0;
}

cString CutToChars(const char* text, int chars) {
  cString out;
  if (!text) return out;
  const char* p = text;
  for (int n = 0; n < chars && *p && *p != '\r' && *p != '\n'; ++n) {
    const int bytes = IsDoubleByteAt(p) ? 2 : 1;
    out.append(p, static_cast<size_t>(bytes));
    p += bytes;
  }
  return out;
}
