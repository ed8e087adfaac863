#ifndef TESSALY_EDITOR_IDS_H
#define TESSALY_EDITOR_IDS_H
/* Ids of Editor.exe's resources that the window code uses by name: the ids
   our own layouts add (up-down buddies the windows never name, labels that
   code sets), menus, bitmaps and icons. Read by C++ and by the resource
   compiler. The fixed control ids of the windows are used as numbers where
   the windows bind them. */

/* ---- Icon, bitmaps, menus ---------------------------------------------- */

/* The editor's icon (frame window class, main window) and the emblem that
   picture 1075 shows in the corner of the input dialogs and of the system
   settings pages. */
#define IDI_EDITOR 103
#define IDB_DIALOG_EMBLEM 130

/* Menus: the main window's menu bar, the palette windows' menu bar and the
   palette windows' right-click menu (its first popup). */
#define IDM_MAIN 128
#define IDM_PALETTE 168
#define IDM_PALETTE_POPUP 179

/* Commands of menu 128; the main window's toolbar sends the same ids for
   new, open, save, undo and redo. */
#define ID_NEW_STAGE 40079
#define ID_OPEN_STAGE 40074
#define ID_CLOSE_STAGE 40130
#define ID_SAVE_STAGE 40077
#define ID_SAVE_STAGE_AS 40076
#define ID_SAVE_COMMON_PALETTE 40129
#define ID_UNDO 40052
#define ID_REDO 40053
#define ID_LAYER_BLOCK 40054
#define ID_LAYER_CHARA 40055
#define ID_LAYER_ITEM 40056
#define ID_CLEAR_ALL 40161
#define ID_CLEAR_BLOCKS 40057
#define ID_CLEAR_CHARAS 40058
#define ID_CLEAR_ITEMS 40059
#define ID_SHOW_COMMON_PALETTE 40148
#define ID_SHOW_STAGE_PALETTE 40149
#define ID_SHOW_GROUP_INFO 40150
/* The same number as the second list family's append key: the main
   window's own key table, 105, never sends that key, so the menu keeps the
   number. */
#include "editor/toolkit/command_ids.h"
#define ID_STAGE_SETTINGS ID_LIST2_APPEND
#define ID_LOAD_STAGE_PALETTE 40083
#define ID_SAVE_STAGE_PALETTE 40084
#define ID_STAGE_OPTIONS 40085
#define ID_DATABASE 40063
#define ID_WORLD_MAP 40064
#define ID_SYSTEM 40122
#define ID_PROJECT_OPTIONS 40062
#define ID_TEST_PLAY 40060
#define ID_TEST_PLAY_GAME 40131
#define ID_BITMAP_TOOL 40061

/* Buttons of the main window's toolbar that the menu does not share: the
   three layers (images of e_bmp\ToolBar_Palette.bmp) and the two test plays
   (e_bmp\ToolBar_TestPlay.bmp). */
#define ID_TB_LAYER_BLOCK 40048
#define ID_TB_LAYER_CHARA 40049
#define ID_TB_LAYER_ITEM 40050
#define ID_TB_TEST_PLAY 40081
#define ID_TB_TEST_PLAY_GAME 40134

/* The palette windows: menu 168, the pen buttons (e_bmp\ToolBar_Pen.bmp),
   the right-click mode buttons (e_bmp\ToolBar_PltEdit.bmp) and the
   right-click menu 179. */
#define ID_PALETTE_COUNT 40088
#define ID_PALETTE_MOVE 40089
#define ID_PEN_NORMAL 40044
#define ID_PEN_LINE 40045
#define ID_PEN_RECT 40046
#define ID_PEN_FILL 40047
#define ID_PEN_PARAMETERS 40087
#define ID_RCLICK_EDITS 40139
#define ID_RCLICK_MENU 40140
#define ID_ENTRY_EDIT 40141
#define ID_ENTRY_CUT 40142
#define ID_ENTRY_COPY 40143
#define ID_ENTRY_PASTE 40144
#define ID_ENTRY_DELETE 40145
#define ID_ENTRY_INSERT 40146
#define ID_ENTRY_INSERT_COPY 40147
#define ID_ENTRY_APPEND_COPY 40151
#define ID_ENTRY_APPEND 40152

/* ---- Main window and stage editing ------------------------------------- */

/* Stage settings, page 242: the up-downs of the hit-range edits, in the
   page's row order, width (W) then height (H). */
#define IDC_HIT_UD_HERO_WALK_BLOCK_W 13001
#define IDC_HIT_UD_HERO_WALK_BLOCK_H 13002
#define IDC_HIT_UD_HERO_FLY_BLOCK_W 13003
#define IDC_HIT_UD_HERO_FLY_BLOCK_H 13004
#define IDC_HIT_UD_HERO_WALK_CHARA_W 13005
#define IDC_HIT_UD_HERO_WALK_CHARA_H 13006
#define IDC_HIT_UD_HERO_FLY_CHARA_W 13007
#define IDC_HIT_UD_HERO_FLY_CHARA_H 13008
#define IDC_HIT_UD_HERO_ITEM_W 13009
#define IDC_HIT_UD_HERO_ITEM_H 13010
#define IDC_HIT_UD_HERO_SHOT_W 13011
#define IDC_HIT_UD_HERO_SHOT_H 13012
#define IDC_HIT_UD_ENEMY_WALK_BLOCK_W 13013
#define IDC_HIT_UD_ENEMY_WALK_BLOCK_H 13014
#define IDC_HIT_UD_ENEMY_FLY_BLOCK_W 13015
#define IDC_HIT_UD_ENEMY_FLY_BLOCK_H 13016
#define IDC_HIT_UD_ENEMY_WALK_CHARA_W 13017
#define IDC_HIT_UD_ENEMY_WALK_CHARA_H 13018
#define IDC_HIT_UD_ENEMY_FLY_CHARA_W 13019
#define IDC_HIT_UD_ENEMY_FLY_CHARA_H 13020
#define IDC_HIT_UD_ENEMY_SHOT_W 13021
#define IDC_HIT_UD_ENEMY_SHOT_H 13022
#define IDC_HIT_UD_ITEM_CHARA_W 13023
#define IDC_HIT_UD_ITEM_CHARA_H 13024
#define IDC_HIT_UD_HERO_SHOT_CHARA_W 13025
#define IDC_HIT_UD_HERO_SHOT_CHARA_H 13026
#define IDC_HIT_UD_HERO_SHOT_SHOT_W 13027
#define IDC_HIT_UD_HERO_SHOT_SHOT_H 13028
#define IDC_HIT_UD_ENEMY_SHOT_CHARA_W 13029
#define IDC_HIT_UD_ENEMY_SHOT_CHARA_H 13030
#define IDC_HIT_UD_ENEMY_SHOT_SHOT_W 13031
#define IDC_HIT_UD_ENEMY_SHOT_SHOT_H 13032

/* ---- Object data editors ----------------------------------------------- */


/* ---- Command editors ---------------------------------------------------- */


/* ---- Database, world map and project settings -------------------------- */

/* The world map window's menu bar and its right-click menu (the first
   popup of 163, in event mode). */
#define IDM_WORLD_MAP 155
#define IDM_WORLD_POPUP 163

/* The world map's keys in its palettes: Ctrl+S, Ctrl+Z and Ctrl+Y alone,
   with the numbers that table 105 gives them in the window, to which the
   palettes hand them on. Space, Delete and the list keys of table 105 stay
   the palettes' controls'. */
#define IDA_WORLD_PALETTE 113

/* Commands of menu 155. Undo and redo are the main window's numbers
   (ID_UNDO, ID_REDO), as the standard toolbar images send them; the other
   numbers are the world map window's own, and the main window's menu uses
   40050, 40055 and 40056 for other commands of its own. Save has the
   number of the second list family's Ctrl+O, which table 105 of this
   window never sends. */
#define ID_WORLD_SAVE ID_KEY2_CTRL_O
#define ID_WORLD_EXIT 40055
#define ID_WORLD_CLEAR_CHIPS 40066
#define ID_WORLD_CLEAR_EVENTS 40068
#define ID_WORLD_SETTINGS 40056
#define ID_WORLD_CHIPS 40073
#define ID_WORLD_EVENTS 40050
/* The toolbar's two palette buttons (e_bmp\ToolBar_WorldPalette.bmp). */
#define ID_WORLD_TB_CHIPS 40071
#define ID_WORLD_TB_EVENTS 40072

/* Menu 163: cut, copy, paste and delete are the list popups' numbers
   (ID_POPUP1_*); new has the number of the third list family's clear key,
   which the map's key table never sends. */
#define ID_WORLD_EVENT_EDIT 50059
#define ID_WORLD_EVENT_NEW ID_LIST3_CLEAR


#endif
