/*
 * Answers two questions about the global Database: how many rows a table has, and how long a sword
 * type's swing lasts. The duration checks its index through DbIndexValid, and so through DbCount,
 * before it touches a row.
 */
#include "datamodel/db_refs.h"

#include <cstdint>

#include "datamodel/database.h"

int DbCount(eDbTable table) {
  switch (table) {
    case DB_ANIMESET: return static_cast<int>(Database.m_AnimeSet.size());
    case DB_ANIME: return static_cast<int>(Database.m_Anime.size());
    case DB_BMPCHARAEXC: return static_cast<int>(Database.m_BmpCharaExc.size());
    case DB_SWORDTYPE: return static_cast<int>(Database.m_SwordType.size());
    case DB_EFFECT: return static_cast<int>(Database.m_Effect.size());
    case DB_CHARAEFFECT: return static_cast<int>(Database.m_CharaEffect.size());
    case DB_SCREFFECT: return static_cast<int>(Database.m_ScrEffect.size());
    case DB_PICTURE: return static_cast<int>(Database.m_Picture.size());
    case DB_SOUND: return static_cast<int>(Database.m_Sound.size());
    case DB_BGM: return static_cast<int>(Database.m_Bgm.size());
  }
  return 0;
}

int16_t GetSwordDuration(int16_t swordType) {
  if (!DbIndexValid(swordType, DB_SWORDTYPE)) return 0;
  const auto& positions = Database.m_SwordType.At(swordType).m_Positions;
  int32_t sum = 0;
  for (const auto& p : positions) {
    sum += static_cast<int16_t>(p.m_Time);
    // The limit is applied after each addition, not once at the end, so order counts: 9000, 2000,
    // -100 runs 9000, 9999, 9899, while a single final clamp would give 9999.
    if (sum >= 9999) sum = 9999;
    // Negative times are no swing at all; the sum must stay a 16-bit number.
    if (sum < INT16_MIN) sum = INT16_MIN;
  }
  return static_cast<int16_t>(sum);
}
