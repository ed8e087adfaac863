// The scene manager's frames on the null back end: scene objects, the fade
// steps, the frame-rate text and the colour animation.
#include <gtest/gtest.h>

#include "game/shell/game_globals.h"
#include "media/null/null_media.h"

namespace {

class SceneFrames : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount));
    CreateFonts(g_Fonts, g_FontInfo, kFontCount);
    g_SceneManager.m_nFrameRate = 60;
    // The fade tests count their frames from this value: at 10 degrees a frame, a 90-degree fade
    // takes nine steps.
    g_SceneManager.m_nFadeSpeed = 10;
    g_SceneManager.m_nScene = SCENE_TITLE;
    g_SystemIni.m_nShowFps = 0;
    ResetPaletteAnimation();
    // Drops the calls logged while the screen and fonts were set up, so a test counts its own.
    g_NullLog.Clear();
  }
  // Works backwards through the setup: scenes and fonts are released while the drawing layer they
  // were made on is still running.
  void TearDown() override {
    g_NullLog.m_bRecord = 0;
    g_SceneManager.DeleteScenes();
    for (cFont& f : g_Fonts) f.Release();
    DDEnd();
  }
};

// The first frame creates the scene and leaves it at step 0. Eight more frames keep it there, and
// the next one, the tenth in all, moves it to step 1, where further frames leave it.
TEST_F(SceneFrames, SceneEntersFadesInAndStays) {
  ASSERT_EQ(1, g_SceneManager.FrameStep());
  cScene* title = g_SceneManager.GetScene(SCENE_TITLE);
  ASSERT_NE(nullptr, title);
  EXPECT_EQ(0, title->m_nStep);
  // Ten degrees a frame: the picture is in after nine fade steps.
  for (int i = 0; i < 8; ++i) g_SceneManager.FrameStep();
  EXPECT_EQ(0, title->m_nStep);
  g_SceneManager.FrameStep();
  EXPECT_EQ(1, title->m_nStep);
  for (int i = 0; i < 5; ++i) g_SceneManager.FrameStep();
  EXPECT_EQ(title, g_SceneManager.GetScene(SCENE_TITLE));
  EXPECT_EQ(1, title->m_nStep);
}

TEST_F(SceneFrames, SwitchSceneBuildsFreshScenes) {
  cSceneManager& sm = g_SceneManager;
  sm.SwitchScene(SCENE_WORLDMAP);
  ASSERT_NE(nullptr, sm.GetScene(SCENE_WORLDMAP));
  // Marks this object. A scene that was kept and reused would still show 1 after the round trip,
  // while a newly built one shows -1.
  sm.GetScene(SCENE_WORLDMAP)->m_nStep = 1;
  sm.SwitchScene(SCENE_WORLDMENU);
  EXPECT_EQ(nullptr, sm.GetScene(SCENE_WORLDMAP));
  ASSERT_NE(nullptr, sm.GetScene(SCENE_WORLDMENU));
  sm.SwitchScene(SCENE_WORLDMAP);
  ASSERT_NE(nullptr, sm.GetScene(SCENE_WORLDMAP));
  EXPECT_EQ(-1, sm.GetScene(SCENE_WORLDMAP)->m_nStep);
  EXPECT_EQ(SCENE_WORLDMAP, sm.GetScene(SCENE_WORLDMAP)->GetId());
  EXPECT_EQ(nullptr, sm.GetScene(SCENE_WORLDMENU));
  // Without stage play installed, scene 4 is an empty screen and never taken
  // for the stage scene.
  sm.SwitchScene(SCENE_STAGE);
  ASSERT_NE(nullptr, sm.GetScene(SCENE_STAGE));
  EXPECT_EQ(nullptr, AsStageScene(sm.GetScene(SCENE_STAGE)));
  EXPECT_EQ(nullptr, g_lpStageScene);
  sm.SwitchScene(SCENE_TITLE);
}

// An id without a scene is not an error for the frame: FrameStep still answers 1, the title scene
// built before is gone from its slot and no fill is logged.
TEST_F(SceneFrames, SceneIdOutsideTheRangeShowsNothingButPresents) {
  g_SceneManager.FrameStep();
  g_SceneManager.m_nScene = 9;
  g_NullLog.Clear();
  EXPECT_EQ(1, g_SceneManager.FrameStep());
  for (int id = 0; id < kSceneCount; ++id) EXPECT_EQ(nullptr, g_SceneManager.GetScene(id)) << id;
  EXPECT_EQ(0, g_NullLog.Count(NULLCALL_FILL));
}

TEST_F(SceneFrames, EmptySceneExitsToTheNextScene) {
  // The stage scene's place is held by an empty scene.
  g_SceneManager.m_nScene = SCENE_STAGE;
  g_SceneManager.FrameStep();
  cScene* empty = g_SceneManager.GetScene(SCENE_STAGE);
  ASSERT_NE(nullptr, empty);
  g_SceneManager.m_nNextScene = SCENE_OPTION;
  empty->m_nStep = 2;  // its exit step
  // Stops as soon as the manager takes the next scene. Twelve frames leave room for the nine steps
  // of a fade at 10 degrees each, and bound the loop should the change not come.
  for (int i = 0; i < 12 && g_SceneManager.m_nScene == SCENE_STAGE; ++i) g_SceneManager.FrameStep();
  EXPECT_EQ(SCENE_OPTION, g_SceneManager.m_nScene);
  EXPECT_EQ(SCENE_STAGE, g_SceneManager.m_nPrevScene);
  // The number has already changed by now; this further frame is run before checking that the
  // scene objects were exchanged too.
  g_SceneManager.FrameStep();
  EXPECT_EQ(nullptr, g_SceneManager.GetScene(SCENE_STAGE));
  EXPECT_NE(nullptr, g_SceneManager.GetScene(SCENE_OPTION));
}

TEST_F(SceneFrames, FrameRateTextByShowFps) {
  // A font of -1 means that no text is expected. The value 5 lies outside the listed choices and
  // gives the same font and place as 1.
  struct Case {
    int showFps, font, x, y;
  } cases[] = {{0, -1, 0, 0}, {1, 1, 495, 463}, {2, 0, 549, 469}, {5, 1, 495, 463}};
  for (const Case& c : cases) {
    g_SystemIni.m_nShowFps = c.showFps;
    // Each case starts from an empty sample buffer, which is why exactly one sample is expected
    // after its single frame.
    ResetFpsSamples();
    g_NullLog.Clear();
    // Recording is on for this one frame only, so the list below holds no text drawn for another
    // case.
    g_NullLog.m_bRecord = 1;
    g_SceneManager.FrameStep();
    g_NullLog.m_bRecord = 0;
    const std::vector<NULLCALL> texts = g_NullLog.Calls("cFont::Draw");
    if (c.font < 0) {
      EXPECT_TRUE(texts.empty());
      EXPECT_EQ(0, g_nFpsSampleIndex);  // no samples kept
      continue;
    }
    ASSERT_EQ(1u, texts.size()) << c.showFps;
    EXPECT_EQ(&BackBuffer, texts[0].lpDst);
    EXPECT_EQ(static_cast<uint32_t>(g_Fonts[c.font].m_nId), texts[0].dwValue) << c.showFps;
    EXPECT_EQ(c.x, texts[0].x) << c.showFps;
    EXPECT_EQ(c.y, texts[0].y) << c.showFps;
    // A find result of 0 means the text begins with FPS; a match further on would fail as well as
    // no match.
    EXPECT_EQ(0u, texts[0].strText.find("FPS")) << texts[0].strText;
    EXPECT_EQ(1, g_nFpsSampleIndex);
  }
}

// One frame is enough to carry a key press into player one's input record, and one frame after the
// release clears the direction again. The left key becomes a direction value, the first built-in
// button key becomes bit 0 of the button word.
TEST_F(SceneFrames, EachFrameReadsPlayerOne) {
  cScriptedInput keys;
  SetInputSource(&keys);
  SetDefaultKeyConfig(g_KeyConfig);
  keys.SetKey(VKEY_LEFT, 1);
  keys.SetKey(BuiltInButtonKeys[0], 1);
  g_SceneManager.FrameStep();
  EXPECT_EQ(INPUT_LEFT, g_Inputs.At(0).m_wDir);
  EXPECT_EQ(1, g_Inputs.At(0).m_wButton & 1);
  keys.ReleaseAll();
  g_SceneManager.FrameStep();
  EXPECT_EQ(0, g_Inputs.At(0).m_wDir);
  // The scripted source is a local object, so the global pointer to it has to be cleared before
  // the test returns.
  SetInputSource(nullptr);
}

TEST_F(SceneFrames, FlashingColoursStepOnDirect3D) {
  g_SystemData.m_InvincibleSpeed = 32;
  AnimatePalette();
  AnimatePalette();
  // 0x20 is 32, so after two calls each colour channel stands one step of the speed above zero,
  // not two.
  EXPECT_EQ(0xFF202020u, g_FlashColors[1].dwVertexColor);
  EXPECT_EQ(1, SetPaletteVariant(30));  // only 256-colour DirectDraw screens have variants
}

// On an 8-bit screen without Direct3D the variant is really looked for, so a missing file gives 0,
// unlike the 1 that the Direct3D screen answers above.
TEST(PaletteVariantScreen, VariantOnAnEightBitScreen) {
  ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 8, 0, 0, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount));
  // No variant file in this folder: the player is told, the palette stays.
  EXPECT_EQ(0, SetPaletteVariant(3));
  DDEnd();
}

TEST(PaletteVariantScreen, RestoreTakesTheLoadedPaletteBackExceptTheSystemEntry) {
  ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 8, 0, 0, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount));
  g_LoadedPalette[7] = {10, 20, 30, 0};
  // The two palettes must differ at this entry, or the checks below would pass even if nothing
  // were copied.
  g_ScreenPalette[7] = {200, 0, 0, 0};  // a stage's red tint
  g_NullLog.Clear();
  g_NullLog.m_bRecord = 1;
  RestoreScreenPalette();
  g_NullLog.m_bRecord = 0;
  EXPECT_EQ(10, g_ScreenPalette[7].peRed);
  EXPECT_EQ(30, g_ScreenPalette[7].peBlue);
  const std::vector<NULLCALL> set = g_NullLog.Calls("DDSetPaletteEntries");
  // The restore goes out as one call, with x as the first entry and w as the count: 255 entries
  // from 0 leave entry 255 alone.
  ASSERT_EQ(1u, set.size());
  EXPECT_EQ(0, set[0].x);
  EXPECT_EQ(255, set[0].w);  // entries 0-254
  DDEnd();
}

}  // namespace
