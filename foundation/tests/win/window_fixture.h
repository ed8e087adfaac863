#pragma once
// The fixture of tests with real windows: the program's main window exists,
// and message boxes are collected instead of shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/msgbox.h"
#include "foundation/tests/win/test_windows.h"

class cWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_hMain = m_Main.Create("main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
    SetMainWindow(m_hMain);
    Boxes().clear();
    SetMessageBoxHandler([](const char* text, const char*, unsigned) {
      Boxes().push_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    SetMessageBoxHandler(nullptr);
    if (IsWindow(m_hMain)) DestroyWindow(m_hMain);
    SetMainWindow(nullptr);
    PumpMessages();
  }
  static std::vector<std::string>& Boxes() {
    static std::vector<std::string> s_Boxes;
    return s_Boxes;
  }
  cTestWindow m_Main;
  HWND m_hMain = nullptr;
};
