#pragma once
// The Windows side of stage loading for play: the message pump the calling
// thread runs while the loader thread reads, and paths made relative to the
// project folder.
void InstallStagePlayPlatform();
