// The line form of the DXF writer: every line ends with CR LF, group codes
// are right-aligned in three columns, the numbers of the drawing (coordinates
// after the origin is subtracted, lengths, angles) are written with the
// decimals their float keeps. Shared by the writer's files.
#pragma once

#include <string>
#include <string_view>

#include "exchange/dxf_state.h"
#include "model/entity.h"

class DxfOutput {
public:
    explicit DxfOutput(const DxfFileState& state) : state_(state) {}

    void Line(std::string_view text);
    void Group(int code, std::string_view value);
    // A number of the drawing as the float it is: the shortest decimal text
    // (no exponent, C locale) that reads back to the same float, so that a
    // drawing read back is the drawing written.
    void Value(int code, double value);
    // The value with this many decimals ("%.2f", "%.4f", ...).
    void Fixed(int code, double value, int decimals);
    // A coordinate less the origin.
    void X(int code, double x) { Value(code, x - state_.originX); }
    void Y(int code, double y) { Value(code, y - state_.originY); }

    // "  8" and "PEN1" .. "PEN8" for pens 0 .. 7 (any other pen: "PEN1").
    void Layer(int pen);
    // "  6" and the line type's name (thick lines and unknown types are
    // "CONTINUOUS").
    void LineType(int lineType);
    // The groups of a TEXT from a text's or leader text's values: insertion
    // point, height, the width factor 1, the text (on one line), the angle
    // and the style.
    void TextBody(const Entity& e);
    // A LINE on the pen's layer, with the line type unless it is below 0.
    void LineEntity(int pen, int lineType, double x1, double y1, double x2, double y2);

    const DxfFileState& State() const { return state_; }
    std::string& Text() { return text_; }

private:
    // The group code, right-aligned in three columns.
    void Code(int code);

    const DxfFileState& state_;
    std::string text_;
};

// The pen and the line type of an entity's PenAttr.
inline int EntityPen(const Entity& e) { return PenNumber(e.word3); }
inline int EntityLineType(const Entity& e) { return PenLineType(e.word3); }

// Leader texts (TEXT, leader LINEs and the terminator at the leader's start),
// the terminators of dimensions, and the pattern LINEs of hatches.
void WriteDxfLeaderText(DxfOutput& out, const Entity& e);
void WriteDxfDimension(DxfOutput& out, const Entity& e);
void WriteDxfHatch(DxfOutput& out, const Entity& e);
