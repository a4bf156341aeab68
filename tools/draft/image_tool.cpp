/*
 * Places an image by two clicks that fix one side of its rectangle, and takes the other side from
 * the proportions of the chosen file. The first click starts the figure, moves draw a rubber line
 * locked to one axis, and the second click ends the step before the file dialog opens. What
 * follows works from the points, pixels and axis kept in members, so CancelStep must leave those
 * alone. A cancelled dialog, a refused path or an unreadable image returns without creating an
 * entity.
 */
#include "tools/draft/image_tool.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "dialogs/image_file_support.h"
#include "model/tool_settings.h"
#include "platform/file_dialog.h"
#include "platform/paths.h"
#include "tools/draft/annotation_prompts.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"
#include "view/tool_selection.h"
#include "view/view_picking.h"

namespace {

[[maybe_unused]] CImageTool& g_imageTool = CImageTool::Instance();

const char* StartPrompt() { return ToolGuideText(kImageRowImage, GeneralToolIndexOfKind(kToolKindImage)); }

qv::FileDialogRequest ImageFileRequest()
{
    qv::FileDialogRequest request;
    request.save = false;
    request.title = kImageDialogTitle;
    request.filters = {{kImageFilterAll, "*.*"},
                       {kImageFilterJpg, "*.jpg"},
                       {kImageFilterGif, "*.gif"},
                       {kImageFilterPng, "*.png"},
                       {kImageFilterTif, "*.tif"}};
    request.lastFolder = kImageFolder;
    return request;
}

}  // namespace

CImageTool::CImageTool() : CDraftTool(kToolKindImage) {}

CImageTool& CImageTool::Instance()
{
    static CImageTool tool;
    return tool;
}

qv::Point CImageTool::ConstrainedEnd(qv::Point cursor)
{
    const int dx = cursor.x - rubberStart.x, dy = cursor.y - rubberStart.y;
    // A tie goes to the horizontal: offsets 40 and 40 give 1, while 30 and -40 give 0 and keep the
    // start's x.
    chosenAxis_ = std::abs(dx) < std::abs(dy) ? 0 : 1;
    return chosenAxis_ == 1 ? qv::Point{cursor.x, rubberStart.y} : qv::Point{rubberStart.x, cursor.y};
}

void CImageTool::Move(CQuorvelView* view, unsigned, qv::Point point)
{
    if (ToolStep == 0)
        return;
    rubberEnd = ConstrainedEnd(point);
    line_.ShowLine(view, rubberColor, rubberStart, rubberEnd);
    ToolStepState::rubberShown = 1;
}

void CImageTool::RightButton(CQuorvelView* view)
{
    if (ToolStep == 0)
        return;
    SetGuideMessage(StartPrompt());
    CancelStep(view);
}

void CImageTool::OnMenuCancel(CQuorvelView* view) { RightButton(view); }

void CImageTool::KeepPixelsInStep(CQuorvelView* view)
{
    // Both pixels are worked out again from model point 0. The first click's pixel has to follow
    // the view too, because the second click is compared with it and a vertical side is measured
    // from it.
    if (ToolStep >= 1)
        rubberStart = firstPixel_ = PointPixel(view, 0);
}

void CImageTool::CancelStep(CQuorvelView* view)
{
    line_.Hide(view);
    cross_.Hide(view);
    ToolStepState::rubberShown = 0;
    ToolStep = 0;
}

void CImageTool::Click(CQuorvelView* view, unsigned, qv::Point point) { PlaceImage(view, point); }

void CImageTool::PlaceImage(CQuorvelView* view, qv::Point point)
{
    if (ToolStep == 0) {
        chosenAxis_ = 0;
        ToolStepState::numericPending = 0;
        const DraftPoint p = TakeClickPoint(view, point, kPickAll);
        firstPixel_ = p.pixel;
        BeginFigure(view, p, cross_, kPromptImageEnd);
        return;
    }
    const DraftPoint p = TakeClickPoint(view, point, kPickAll);
    // The first click's point is in index 0; both are kept in model units, next to their view
    // pixels.
    pointX[1] = p.x;
    pointY[1] = p.y;
    secondPixel_ = p.pixel;
    // The side the rubber line shows for the click.
    ConstrainedEnd(point);
    // The step is closed before the dialog, so after a cancel the next click is a first click
    // again.
    ToolStep = 0;
    SetGuideMessage(StartPrompt());
    CancelStep(view);
    // Two clicks on one pixel give a side of no length.
    if (secondPixel_ == firstPixel_)
        return;

    std::string chosen;
    if (!qv::RunFileDialog(ImageFileRequest(), chosen))
        return;
    // The entity keeps the path in CP932, whole: a path it could not keep
    // is refused before the file is read.
    const ChosenImagePath taken = TakeChosenImagePath(chosen);
    if (!taken.refusal.empty()) {
        Message(view, taken.refusal.c_str());
        return;
    }
    const std::string& path = taken.path;
    const qv::ImageFileInfo info = ReadImageInfo(path);
    // Also keeps zero out of the divisions by width and height below.
    if (info.width <= 0 || info.height <= 0) {
        Message(view, kMessageImageUnreadable);
        return;
    }
    const double w = info.width, h = info.height;
    float values[4];
    if (chosenAxis_ == 1) {
        // On the first point's height, rising by the image's proportion.
        const float xa = std::min(pointX[0], pointX[1]), xb = std::max(pointX[0], pointX[1]);
        values[0] = xa;
        values[1] = pointY[0];
        values[2] = xb;
        // Only the x of the second click counts. With x from 10 to 50, a first y of 5 and an image
        // of 400 by 300, the height is 40 / 400 * 300 = 30 and the top lies at 35.
        values[3] = static_cast<float>(pointY[0] + (xb - xa) / w * h);
    } else {
        // From the first point's x to the right, by the image's proportion
        // of the side in view pixels.
        const double side = std::abs(secondPixel_.y - firstPixel_.y);
        // A side of 90 pixels and an image of 400 by 300 give a width of 120 pixels.
        const double width = side / h * w;
        values[0] = pointX[0];
        values[1] = std::min(pointY[0], pointY[1]);
        // The right edge is found in view pixels and then taken to model units: the pan is added,
        // the zoom divided out and the scale applied.
        values[2] = static_cast<float>((view->panX + firstPixel_.x + width) / view->zoom * view->scale);
        // With the minimum above, this puts the lower corner first whichever way the side was
        // drawn.
        values[3] = std::max(pointY[0], pointY[1]);
    }
    static const std::int16_t tags[4] = {kTagX, kTagY, kTagX2, kTagY2};
    // The axis is stored as the subtype, so the entity remembers which side was drawn.
    CreateDraftRecord(view, DraftAttr(view, kEntityImage, chosenAxis_, 4), tags, values, path.c_str());
}
