// The state that the JWW reader, the JWW writer and the JWC reader keep while
// they work, created by their caller.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/passed_over.h"
#include "model/colour.h"

// A text object as a JWW file holds it, in paper millimetres: the start and
// end of its base line, the size of a double-byte character, the spacing
// between characters, the angle in degrees and the text (CP932).
struct JwwTextRecord {
    double startX = 0, startY = 0, endX = 0, endY = 0;
    double width = 0, height = 0, spacing = 0, angle = 0;
    std::string text;
};

struct JwwReadContext {
    // Drawing scale: the reader takes it from the file's first layer group;
    // the writer from the drawing information (below 1 it writes 100).
    double scale = 1.0;
    // The file's sheet in model millimetres (scale x paper size), and half of
    // it, which the reader adds to every coordinate.
    double sheetWidth = 0.0;
    double sheetHeight = 0.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    std::uint32_t version = 0;
    // Reader: the colours that JWW colours 0..9 take in the drawing, from the
    // header's screen colours, or its printer colours when the file's screen
    // background (colour 0) is dark and no object is drawn in colour 0;
    // never the view's background (kViewBackground).
    // Writer: the drawing's colours, most used first; entries 0..9 become the
    // file's colours 0..9.
    std::array<COLORREF, 32> penColors{};
    // Reader: the header's printer colours (as penColors takes them) and
    // whether its colour 0 is dark; the objects decide between the two.
    std::array<COLORREF, 10> printerColors{};
    bool darkScreen = false;
    std::array<std::uint32_t, 10> penWidths{};  // read, not used
    // Writer: only entities selected by the select tool, and only those of
    // this floor (-1, kAllFloors: every floor).
    bool selectedOnly = false;
    int floor = -1;
    // UTF-16 characters of the file that CP932 cannot hold (each read as '?').
    int replacedCharacters = 0;
    // Reader: the objects of the drawing list it does not read (solids,
    // block insertions), by kind.
    PassedOver passedOver;
    // Reader: when set, receives every text object of the drawing list as
    // the file holds it (what the drawing keeps of a text has no end point).
    std::vector<JwwTextRecord>* textRecords = nullptr;
    // JWC: the factor of every coordinate and length, and the heights of
    // text kinds 0..10 in file units.
    double jwcScale = 0.0;
    std::array<double, 11> jwcTextHeights{};
};
