// The text tool (kToolKindText), two rows in the general palette: 0 任意文字 (a
// text at a click, typed in the view's in-place text box; a click on a free
// text edits it) and 1 指示線付き (a leader from a first click to a second,
// the text at its end).
//
// A text is type 40: subtype ToolSettings::textCode, PenAttr in word3, five
// values tagged 10, 20, 30, 40, 50 (the lower left corner, the height, the
// width value, the angle), the typed string (at most 126 bytes of CP932) and
// ToolSettings::textFontName. A leader text is type 41: subtype
// terminatorKind + 10 x leaderStyle, the same five values for its text, then
// the leader's start (60, 61), its end (70, 71) and for styles 1 and 2 the
// tail's end (80, 81).
//
// Enter (in the box or on the view) commits the box; the right button hides
// it. A row change, a tool switch, Undo and the palette's clear-marks for
// another tool hide it too.
#pragma once

#include <string>

#include "model/held_entity.h"
#include "tools/draft/drafting_frame.h"

// The most bytes a text keeps.
inline constexpr std::size_t kTextMaxBytes = 126;

// Where a leader text stands: its text's lower left corner, the tail's end
// (styles 1 and 2) and the number of values the entity holds (9 or 11).
struct LeaderTextLayout {
    double textX = 0.0;
    double textY = 0.0;
    double tailX = 0.0;
    double tailY = 0.0;
    int valueCount = 9;
};

// The layout of a leader from (x0, y0) to (x1, y1) for a CP932 text of
// height `height` in leader style 0 (the text beside the leader's end), 1 (a
// tail one height long, the text after it) or 2 (a tail under the whole
// text, the text on it). The text goes to the left when x1 < x0, else to the
// right. Any other style is taken as 0.
LeaderTextLayout LayOutLeaderText(int style, double height, const std::string& text, double x0, double y0,
                                  double x1, double y1);

class CTextTool : public CDraftTool {
public:
    CTextTool();
    static CTextTool& Instance();

    // Commits the open text box.
    void OnEnterKey(CQuorvelView* view) override;

protected:
    void Click(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void Move(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void RightButton(CQuorvelView* view) override;
    void CancelStep(CQuorvelView* view) override;
    // A box open on a text that has left the drawing.
    bool LostHeldEntity() const override;
    void ForgetHeldEntities() override
    {
        editedText_ = nullptr;
        editsText_ = false;
    }
    bool HasOperationBox(int row) const override { return row == 0 || row == 1; }
    // Both boxes set the height and the width with their one size field.
    const char* TypedField() const override { return "文字サイズ"; }
    // The leader's rubber band from point 0.
    void KeepPixelsInStep(CQuorvelView* view) override;

private:
    void OpenTextBox(CQuorvelView* view, qv::Point point);
    void OnLeaderClick(CQuorvelView* view, qv::Point point);
    // The view's box moved over the view point (its lower edge one pixel
    // below it), enabled and focused; with `text` its content replaced.
    void ShowBoxAt(CQuorvelView* view, qv::Point pixel, const std::string* text);
    void HideBox(CQuorvelView* view);
    void EraseLeader(CQuorvelView* view);

    RubberFigure cross_;
    RubberFigure line_;
    // The free text that the open box edits (row 0), or null; whether the
    // box was opened on one.
    HeldEntity editedText_;
    bool editsText_ = false;
};
