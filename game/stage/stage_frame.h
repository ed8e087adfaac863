#pragma once
// The scene's own layers of a stage frame (members of cStageScene in
// stage_scene.h) and what they share with the tests and the passes.
#include "media/draw_base.h"

class cStageScene;
struct cStagePasses;
class cStatusItem;

// Background layers that have a picture (rows 55-62 of the system table).
constexpr int kBackLayers = 8;

// The source offset of a background layer before wrapping: with auto-scroll
// the layer's own drift plus the camera, else the camera scaled by the
// layer's factor (1.00 moves with the camera). Camera in world pixels; the
// x axis rounds it to the nearest pixel, the y axis truncates it.
int BackgroundSourceOffset(double camera, double autoOffset, int autoScroll, double factor, int rounded);

// Width of a shown status entry (symbol or label, then gauge or digits).
int StatusEntryWidth(const cStatusItem& item, int index);
// The space before, between and after the shown entries; 0 with none shown.
int StatusGap(const cCheckedVector<cStatusItem>& items);

// The darkness over everything outside the hero's sight and the work
// surface of its circle (BuildSightMask).
extern DDSURFACEDATA g_SightMaskSD;
extern DDSURFACEDATA g_SightCircleSD;
void BuildSightMask(DDSURFACEDATA* mask, DDSURFACEDATA* circle);

// Loads the stage's surfaces on entry (again: the backgrounds only); 0 when
// a bitmap the stage needs cannot be made.
int EnterStageSurfaces(cStageScene& scene, int again);
// The padded shot sheets were re-created after a loss.
int ShotSheetsLost();
// The frame pieces, the stage's surfaces and the display clearing.
void InstallFramePasses(cStagePasses& passes);
