#ifndef TESSALY_EDITOR_IDS_H
#define TESSALY_EDITOR_IDS_H
/* Ids of Editor.exe's resources that the window code uses by name: the ids
   our own layouts add (up-down buddies the windows never name, labels that
   code sets), menus, bitmaps and icons. Read by C++ and by the resource
   compiler. The fixed control ids of the windows are used as numbers where
   the windows bind them. */

/* ---- Icon, bitmaps, menus ---------------------------------------------- */


/* ---- Main window and stage editing ------------------------------------- */


/* ---- Object data editors ----------------------------------------------- */


/* ---- Command editors ---------------------------------------------------- */


/* ---- Database, world map and project settings -------------------------- */


#endif
