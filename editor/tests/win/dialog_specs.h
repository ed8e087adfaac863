#ifndef TESSALY_EDITOR_DIALOG_SPECS_H
#define TESSALY_EDITOR_DIALOG_SPECS_H
/* What every dialog template of Editor.exe must hold: one table per group of
   windows (main window and stage editing, object data editors, command
   editors, database / world map / project settings). The resource test
   creates each template and checks it against these rows. */

/* Kinds of control as the checks see them: window class plus the styles
   that matter. */
enum eCtrlKind {
  CK_STATIC,          /* "Static", text */
  CK_PICTURE,         /* "Static" frame drawn by code; nWidth x nHeight pixels when given */
  CK_GROUP,           /* "Button" BS_GROUPBOX */
  CK_BUTTON,          /* "Button" push button */
  CK_CHECK,           /* "Button" BS_AUTOCHECKBOX */
  CK_CHECK_PUSHLIKE,  /* "Button" BS_AUTOCHECKBOX | BS_PUSHLIKE */
  CK_RADIO,           /* "Button" BS_AUTORADIOBUTTON */
  CK_EDIT,            /* "Edit", one line */
  CK_EDIT_MULTI,      /* "Edit" ES_MULTILINE */
  CK_UPDOWN,          /* "msctls_updown32" attached to its buddy edit nBuddy */
  CK_COMBO,           /* "ComboBox" CBS_DROPDOWNLIST */
  CK_LIST,            /* "ListBox", single selection */
  CK_LIST_EXTENDED,   /* "ListBox" LBS_EXTENDEDSEL */
  CK_TRACKBAR,        /* "msctls_trackbar32" */
  CK_TAB,             /* "SysTabControl32" */
  CK_SCROLLBAR        /* "ScrollBar" */
};

struct sCtrlSpec {
  int nId;
  eCtrlKind eKind;
  const char *lpszCaption;  /* fixed caption (UTF-8 source, Shift-JIS bytes); nullptr: set by code or not checked */
  int nBuddy;               /* CK_UPDOWN: id of the buddy edit; else 0 */
  int nWidth, nHeight;      /* CK_PICTURE: pixel size the code draws; else 0 */
};

struct sDialogSpec {
  int nDialog;              /* template id */
  const char *lpszCaption;  /* window caption, or the tab label of a property page */
  bool bPage;               /* created inside a property sheet */
  const sCtrlSpec *pCtrls;
  int nCtrls;
};

struct sDialogSpecTable {
  const sDialogSpec *pDialogs;
  int nDialogs;
};

/* One table per group; each lives in its own source file. */
extern const sDialogSpecTable g_MainDialogSpecs;     /* stage editing and settings */
extern const sDialogSpecTable g_ObjectDialogSpecs;   /* block, character, item sheets, conditions */
extern const sDialogSpecTable g_CommandDialogSpecs;  /* command chooser and kind dialogs */
extern const sDialogSpecTable g_ProjectDialogSpecs;  /* database, world map, project options */

#endif
