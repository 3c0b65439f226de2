#pragma once
// The glyphs of the main window's tool buttons, drawn by the program.
#include <QIcon>

namespace horalis {

constexpr int kToolGlyphSize = 32;

// The glyph of the tool button at the index of ToolButtons() (an empty icon outside).
QIcon ToolGlyph(int index);

} // namespace horalis
