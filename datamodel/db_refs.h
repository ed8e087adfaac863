#pragma once
// What the object records need to know of the database: how many entries a
// table holds (to bring stored indexes into range) and the length of a sword's
// swing. Kept narrow so that the records do not depend on the table classes.
#include <cstdint>

enum eDbTable {
  DB_ANIMESET = 0,
  DB_ANIME,
  DB_BMPCHARAEXC,
  DB_SWORDTYPE,
  DB_EFFECT,
  DB_CHARAEFFECT,
  DB_SCREFFECT,
  DB_PICTURE,
  DB_SOUND,
  DB_BGM,
};

int DbCount(eDbTable table);

// True when a stored index names an entry of the table. Negative indexes are
// out of range: they are compared as unsigned numbers.
inline bool DbIndexValid(int32_t index, eDbTable table) {
  return static_cast<uint32_t>(index) < static_cast<uint32_t>(DbCount(table));
}

// Sum of the display times of a sword type's positions, each taken as a 16-bit
// value, held at 9999 once it gets there. 0 for a type that does not exist.
int16_t GetSwordDuration(int16_t swordType);
