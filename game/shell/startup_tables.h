#pragma once
// Runtime tables built once from the database at start-up and never changed
// while the program runs: one animation pattern per Anime entry and per
// Effect entry, shared by every command animation and effect instance.
#include "datamodel/database.h"
#include "foundation/anim.h"

typedef cCheckedVector<AnimPatternSteps> cAnimPatternTable;

extern cAnimPatternTable g_AnimePatterns;
extern cAnimPatternTable g_EffectPatterns;

// Entry 0 of each table is a locked loop that advances every tick; every other
// entry plays each frame for its display time (tenths of a second, 6 ticks
// each) and ends on its last frame. An Anime pattern locks from its first
// frame that runs commands to its end.
void BuildAnimPatterns(const cCheckedVector<cDbAnime>& table, cAnimPatternTable& patterns);
void BuildAnimPatterns(const cCheckedVector<cDbEffect>& table, cAnimPatternTable& patterns);

// Both pattern tables from the database and the character effects' states
// from the program's database, in start-up order.
void BuildStartupTables(const cDatabase& db);
