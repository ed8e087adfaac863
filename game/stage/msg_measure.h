#pragma once
// The text extent of a message window's text in the font that draws it: the
// widest non-empty line by the number of lines times the line height. The
// Windows build asks GDI for a font that draws through GDI; every other
// font (fixed-cell fonts, the null back end) measures itself.
class cFont;

void MeasureMsgText(cFont& font, const char* text, int* w, int* h);
