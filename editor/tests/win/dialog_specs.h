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
  CK_EDIT_MULTI,      /* "Edit" ES_MULTILINE; shows nWidth full-width characters x nHeight lines when given */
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
  int nWidth, nHeight;      /* CK_PICTURE: pixel size the code draws; CK_EDIT_MULTI: characters x lines; else 0 */
};

struct sDialogSpec {
  int nDialog;              /* template id */
  const char *lpszCaption;  /* window caption, or the tab label of a property page */
  bool bPage;               /* created inside a property sheet */
  const sCtrlSpec *pCtrls;
  int nCtrls;
  int nSheet;               /* pages: the template id of the sheet's first page; the rows of one sheet are
                               its pages in tab order and are created together. 0: the page alone */
  bool bScreenshot;         /* the test keeps a picture of the dialog (or of its sheet showing it) */
  int nMaxWidth, nMaxHeight; /* pixels the window (or its sheet) may take where its controls cannot fit into
                                640 x 480 at a legible size; 0: 640, 480 */
};

/* A command that a menu holds. */
struct sMenuItemSpec {
  int nId;
  const char *lpszText;     /* the item's text; nullptr: not checked */
  const char *lpszPopup;    /* the text of the top-level menu that holds it; nullptr: not checked */
};

struct sMenuSpec {
  int nMenu;                /* menu resource id */
  int nSubmenu;             /* -1: the whole menu; n: only the n-th top-level popup */
  const char *lpszSubmenu;  /* that popup's text; nullptr: not checked */
  bool bExact;              /* the checked part holds these commands and no other */
  const sMenuItemSpec *pItems;
  int nItems;
};

struct sDialogSpecTable {
  const sDialogSpec *pDialogs;
  int nDialogs;
  const int *pTemplateIds;  /* every template the group's windows use: each needs a row and a template */
  int nTemplateIds;
  const sMenuSpec *pMenus;
  int nMenus;
};

/* Shorthands for the rows of the tables. */
constexpr sCtrlSpec Ctrl(int id, eCtrlKind kind, const char *caption = nullptr) { return {id, kind, caption, 0, 0, 0}; }
constexpr sCtrlSpec UpDown(int id, int buddy) { return {id, CK_UPDOWN, nullptr, buddy, 0, 0}; }
constexpr sCtrlSpec Picture(int id, int width, int height) { return {id, CK_PICTURE, nullptr, 0, width, height}; }
/* A numeric edit with its up-down. */
#define EDIT_UPDOWN(edit, updown) Ctrl(edit, CK_EDIT), UpDown(updown, edit)
/* A table's rows and their count. */
#define SPEC_ROWS(a) a, int(sizeof(a) / sizeof(a[0]))

/* One table per group; each lives in its own source file. */
extern const sDialogSpecTable g_MainDialogSpecs;     /* stage editing and settings */
extern const sDialogSpecTable g_ObjectDialogSpecs;   /* block, character, item sheets, conditions */
extern const sDialogSpecTable g_CommandDialogSpecs;  /* command chooser and kind dialogs */
extern const sDialogSpecTable g_ProjectDialogSpecs;  /* database, world map, project options */

#endif
