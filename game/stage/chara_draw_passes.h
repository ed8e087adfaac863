#pragma once
// The characters in the frame drawing: the hero, its death display, and the
// stage's characters with their death displays, through the character
// drawing (game/objects/chara_draw.cpp).
struct cStagePasses;

// Fills the hero and character entries of the frame drawing.
void InstallCharaDrawPasses(cStagePasses& passes);

// The HP and SP change gauges of player 1's hero and of every appeared
// character, drawn after the characters.
void DrawCharaGauges();
