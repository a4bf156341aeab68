/*
 * Answers Windows system colour indexes from the application's Qt palette. The Active colours are
 * used whether or not a window has the focus, and an index without a case gives 0, the same value
 * as black.
 */
#include "platform/sys_color.h"

#include <QApplication>
#include <QPalette>

namespace qv {

ColorRef GetSysColor(int index)
{
    const QPalette palette = QApplication::palette();
    QColor colour;
    switch (index) {
    case COLOR_WINDOW: colour = palette.color(QPalette::Active, QPalette::Base); break;
    case COLOR_MENUTEXT:
    case COLOR_WINDOWTEXT: colour = palette.color(QPalette::Active, QPalette::Text); break;
    case COLOR_HIGHLIGHT: colour = palette.color(QPalette::Active, QPalette::Highlight); break;
    case COLOR_HIGHLIGHTTEXT: colour = palette.color(QPalette::Active, QPalette::HighlightedText); break;
    case COLOR_BTNFACE: colour = palette.color(QPalette::Active, QPalette::Button); break;
    default: return 0;
    }
    // Red takes the lowest byte: 255, 128, 0 gives 0x000080FF.
    return static_cast<ColorRef>(colour.red()) | static_cast<ColorRef>(colour.green()) << 8 |
           static_cast<ColorRef>(colour.blue()) << 16;
}

}  // namespace qv
