/*
 * Hands the measuring of any text to the font itself.
 */
#include "game/stage/msg_measure.h"

#include "media/font_base.h"

void MeasureMsgText(cFont& font, const char* text, int* w, int* h) { font.Measure(text, w, h); }
