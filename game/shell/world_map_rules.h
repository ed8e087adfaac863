#pragma once
// The rules of the world map that do not depend on the scene: which page of
// an event is active, whether its world is cleared or passable, and where a
// map cell lies in the chip grid.
#include <cstdint>

#include "datamodel/world_map.h"

// World event page types.
enum eWorldPageType { PAGE_WORLD = 0, PAGE_ROAD = 1, PAGE_WALL = 2 };

// The first page whose conditions hold with the progress record; null for a
// null event or when no page holds.
cWorldEventEntry* FindActivePage(cWorldEvent* event);
int IsWorldCleared(const cWorldEventEntry* page);
int IsPagePassable(const cWorldEventEntry* page);
// Index of cell (x, y) in the chip grid of g_WorldMap, clamped into the map.
int GetMapCellIndex(int x, int y);
// The comparison codes of a page's variable condition (0 =, 1 !=, 2 >=, 3 <=,
// 4 >, 5 <, 6 multiple of, 7 not a multiple of); any other code fails.
int CompareCondition(int32_t f, int32_t e, int32_t code);
