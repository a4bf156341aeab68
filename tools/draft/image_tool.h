// The image tool (kToolKindImage), the one row 画像貼り付け of the general
// palette: two clicks give one side of a rectangle, horizontal or vertical
// as the rubber line between them shows, a file dialog gives an image file,
// and an image entity (type 80) is placed whose other side follows the
// image's proportions.
//
// The entity keeps two opposite corners (tags 10, 20, 11, 22), the side
// drawn as its subtype (1 horizontal, 0 vertical), PenAttr in word3 and the
// file's path (CP932, at most 255 bytes) as its text; the view draws the
// file into the rectangle. The folder of the chosen file is written to the
// profile (dialogs/image_file_support.h) and read by nothing.
#pragma once

#include "tools/draft/drafting_frame.h"

class CImageTool : public CDraftTool {
public:
    CImageTool();
    static CImageTool& Instance();

    // The right-button menu's "キャンセル": as the right button.
    void OnMenuCancel(CQuorvelView* view) override;

protected:
    void Click(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void Move(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void RightButton(CQuorvelView* view) override;
    void CancelStep(CQuorvelView* view) override;
    // The rubber band and the first corner at point 0.
    void KeepPixelsInStep(CQuorvelView* view) override;

private:
    void PlaceImage(CQuorvelView* view, qv::Point point);
    // The rubber line's end for the cursor: the first point's y kept
    // (horizontal) unless the cursor lies farther up or down than across.
    qv::Point ConstrainedEnd(qv::Point cursor);

    RubberFigure cross_;
    RubberFigure line_;
    // The side's axis the rubber line chose: 1 horizontal, 0 vertical.
    int chosenAxis_ = 0;
    // The two clicks' view pixels.
    qv::Point firstPixel_{};
    qv::Point secondPixel_{};
};
