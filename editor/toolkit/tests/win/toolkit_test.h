#ifndef TESSALY_TOOLKIT_TEST_H
#define TESSALY_TOOLKIT_TEST_H
/* Ids of the toolkit's test dialogs (resource script and tests). */
#define IDD_LISTS 300
#define IDD_CAPTION 301
#define IDD_ITEM 302
#define IDC_MULTI 1101
#define IDC_SINGLE 1102
#define IDC_MULTI2 1103
#define IDC_NAME 1104
#define IDC_MEMO 1105
#define IDC_BUTTON 1106
#define IDC_LABEL 1107
#define IDC_PICTURE 1108
#define IDC_CHECK 1109
#define IDC_COMBO 1110
#endif
