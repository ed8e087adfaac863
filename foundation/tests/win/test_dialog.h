#pragma once
// Ids of the test dialogs (shared by the resource script and the tests).
#define IDD_TEST 100
#define IDD_SCROLL 101
#define IDC_NAME 1001
#define IDC_COMBO 1002
#define IDC_LIST 1003
#define IDC_EDIT 1004
#define IDC_HSCROLL 1008
#define IDC_VSCROLL 1009
