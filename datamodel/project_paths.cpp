/*
 * Holds the constant tables of relative paths, file extensions, folders and colour names that
 * other code reads by index or walks to an end mark.
 */
#include "datamodel/project_paths.h"

// Position is meaning here: eProjectPath indexes this table, so an entry added or dropped in the
// middle shifts each later path with no compile error. Database tables come in pairs, data then
// template: table 9 is at 15 + 2*9 = 33 (Bgm.dat), its template at 34, and System.dat follows at
// 35.
const cString ProjectPaths[kProjectPathCount] = {
    "data\\",
    "default\\",
    "data\\mapq\\old_ver\\",
    "data\\work\\",
    "e_data\\EditConfig.dat",
    "data\\PrjOption.dat",
    "default\\PrjOption.dat",
    "data\\CommonPalette.csetq",
    "default\\CommonPalette.csetq",
    "data\\GValInfo.dat",
    "default\\GValInfo.dat",
    kFirstStagePattern,
    "default\\mapq\\Default.mapq_***",
    "data\\WorldMap.dat",
    "default\\WorldMap.dat",
    "data\\database\\AnimeSet.dat",
    "default\\database\\AnimeSet.dat",
    "data\\database\\Anime.dat",
    "default\\database\\Anime.dat",
    "data\\database\\Bmp_CharaExc.dat",
    "default\\database\\Bmp_CharaExc.dat",
    "data\\database\\SwordType.dat",
    "default\\database\\SwordType.dat",
    "data\\database\\Effect.dat",
    "default\\database\\Effect.dat",
    "data\\database\\CharaEffect.dat",
    "default\\database\\CharaEffect.dat",
    "data\\database\\ScrEffect.dat",
    "default\\database\\ScrEffect.dat",
    "data\\database\\Picture.dat",
    "default\\database\\Picture.dat",
    "data\\database\\Sound.dat",
    "default\\database\\Sound.dat",
    "data\\database\\Bgm.dat",
    "default\\database\\Bgm.dat",
    "data\\System.dat",
    "default\\System.dat",
    "data\\mapq\\c",
    "user_data\\story\\",
    "user_data\\challenge\\",
    "user_data\\free\\",
    "user_data\\story\\Story",
    "user_data\\challenge\\Challenge.dat",
    "user_data\\Option.dat",
    "user_data\\",
    "user_data\\KeyConfig.dat",
    "user_data\\Boot.dat",
    "user_data\\Window.dat",
};

// In the order of eFileExtension, and without the dot.
const cString FileExtensions[4] = {"csetq", "mapq", "setq", "rkg"};

const char* const EditorFolders[3] = {"e_data", "e_bmp", nullptr};

// A parent must stand before its children, as data\mapq does before data\mapq\old_ver. The size
// counts the closing null: 22 folders and 1.
const char* const ProjectFolders[23] = {
    "user_data",     "user_data\\story",  "user_data\\challenge", "user_data\\free",  "user_data\\recq",
    "data",          "data\\database",    "data\\mapq",           "data\\mapq\\old_ver", "data\\work",
    "data\\setq",    "bmp",               "bmp\\back",            "bmp\\chara_sp",    "bmp\\effect",
    "bmp\\picture",  "bmp\\sword",        "bmp\\convert",         "bmp\\plt",         "bmp\\hbt",
    "wave",          "bgm",               nullptr};

// Indices 0 to 9 are colours; a new one goes before the empty text at 10.
const cString ColorNames[11] = {"なし", "白", "黒", "赤", "緑", "青", "黄", "赤紫", "青紫", "4色", ""};
