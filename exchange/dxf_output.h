// The line form of the DXF writer: every line ends with CR LF, group codes
// are right-aligned in three columns, coordinates are written in whole
// millimetres after the origin is subtracted. Shared by the writer's files.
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
    // The value with this many decimals ("%.0f", "%.2f", ...).
    void Number(int code, double value, int decimals);
    void Whole(int code, double value) { Number(code, value, 0); }
    void Fixed2(int code, double value) { Number(code, value, 2); }
    void Fixed4(int code, double value) { Number(code, value, 4); }
    // A coordinate less the origin, in whole millimetres.
    void X(int code, double x) { Whole(code, x - state_.originX); }
    void Y(int code, double y) { Whole(code, y - state_.originY); }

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
