// GLUT's bitmap fonts. glutInit must run once per process before any glyph
// is drawn; it opens the X display, so it needs one.
#pragma once

// Runs glutInit once; false when no X display can be opened (then no text
// can be drawn, and nothing else is affected).
bool GLInitFonts();

// The GLUT bitmap font of a font number the drawers use:
// 4 Times Roman 10, 5 Times Roman 24, 7 Helvetica 12, 8 Helvetica 18.
// Null for any other number.
void* GLBitmapFont(int nFont);

// Draws each character of a text at the current raster position; nothing
// when fonts are unavailable or the font number is unknown.
void GLDrawBitmapText(const char* pszText, int nFont);
