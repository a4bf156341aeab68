#include "tools/draft/text_tool.h"

#include <vector>

#include "dialogs/property_editors.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/text_utils.h"
#include "model/tool_settings.h"
#include "platform/cp932.h"
#include "platform/view_edit_box.h"
#include "tools/draft/annotation_prompts.h"
#include "tools/edit_support.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"
#include "view/tool_selection.h"
#include "view/view_picking.h"

namespace {

constexpr int kTextGroup = 5;
// The box is 300 pixels wide; its height is the font's, its two sunken
// edges of 2 pixels each and 2 pixels more.
constexpr int kBoxWidth = 300;
constexpr int kBoxEdge = 2;

[[maybe_unused]] CTextTool& g_textTool = CTextTool::Instance();

const char* StartPrompt(int row) { return ToolGuideText(row, kTextGroup); }

// Only a text of its own (no room's label, no dimension's value) is edited:
// owners build their children themselves.
bool IsFreeText(const Entity* e)
{
    return e != nullptr && e->type == kEntityText && e->parent == nullptr && e->ownerClass == kOwnerNone &&
           e->state != kStateMarked && e->values.size() >= 2;
}

}  // namespace

LeaderTextLayout LayOutLeaderText(int style, double height, const std::string& text, double x0, double, double x1,
                                  double y1)
{
    // The leader-text dialog places the text anew by the same rule, except
    // for the underline, which it puts a quarter of the height below the
    // text where a new leader text has half.
    if (style < 0 || style > 2)
        style = 0;
    const float h = static_cast<float>(height);
    const LeaderTextPlacement p = PlaceLeaderText(style, static_cast<float>(x0), static_cast<float>(x1),
                                                  static_cast<float>(y1), h, text);
    LeaderTextLayout l;
    l.textX = p.textX;
    l.textY = style == 2 ? static_cast<float>(y1) + h * 0.5f : p.textY;
    l.tailX = p.endX;
    l.tailY = p.endY;
    l.valueCount = style == 0 ? 9 : 11;
    return l;
}

CTextTool::CTextTool() : CDraftTool(kToolKindText) {}

CTextTool& CTextTool::Instance()
{
    static CTextTool tool;
    return tool;
}

// ---- input

void CTextTool::Click(CQuorvelView* view, unsigned, qv::Point point)
{
    if (ToolSubMode == kTextRowText)
        OpenTextBox(view, point);
    else if (ToolSubMode == kTextRowLeader)
        OnLeaderClick(view, point);
}

void CTextTool::Move(CQuorvelView* view, unsigned, qv::Point point)
{
    if (ToolSubMode != kTextRowLeader || ToolStep == 0)
        return;
    rubberEnd = point;
    line_.ShowLine(view, rubberColor, rubberStart, rubberEnd);
    ToolStepState::rubberShown = 1;
}

void CTextTool::RightButton(CQuorvelView* view)
{
    if (ToolSubMode == kTextRowLeader) {
        // A leader's right button takes back its first point; an open box
        // stays open.
        if (ToolStep == 0)
            return;
        SetGuideMessage(StartPrompt(1));
        EraseLeader(view);
        ToolStep = 0;
        return;
    }
    HideBox(view);
    editedText_ = nullptr;
    editsText_ = false;
    ToolStep = 0;
}

void CTextTool::KeepPixelsInStep(CQuorvelView* view)
{
    if (ToolSubMode == kTextRowLeader && ToolStep >= 1)
        rubberStart = PointPixel(view, 0);
}

bool CTextTool::LostHeldEntity() const { return ToolStep != 0 && editsText_ && editedText_ == nullptr; }

void CTextTool::CancelStep(CQuorvelView* view)
{
    EraseLeader(view);
    HideBox(view);
    editedText_ = nullptr;
    editsText_ = false;
    ToolStep = 0;
}

void CTextTool::EraseLeader(CQuorvelView* view)
{
    line_.Hide(view);
    cross_.Hide(view);
    ToolStepState::rubberShown = 0;
}

// ---- the text box

void CTextTool::ShowBoxAt(CQuorvelView* view, qv::Point pixel, const std::string* text)
{
    qv::ViewEditBox* box = view->TextBox();
    if (box == nullptr)
        return;
    if (text != nullptr)
        box->SetText(*text);
    const int h = box->TextExtent("gM").cy + 2 * kBoxEdge + 2;
    int px = pixel.x, py = pixel.y;
    view->ToDeviceXY(&px, &py);
    box->Move(px, py - h, kBoxWidth, h + 1);
    box->Enable(true);
    box->Show(true);
    box->SetFocus();
    view->PaintWindow();
    ToolStepState::editPending = 1;
}

void CTextTool::HideBox(CQuorvelView* view)
{
    // The box keeps its text for the next leader.
    if (view->TextBoxShown())
        view->HideTextBox();
    else
        ToolStepState::editPending = 0;
}

void CTextTool::OpenTextBox(CQuorvelView* view, qv::Point point)
{
    editedText_ = nullptr;
    editsText_ = false;
    DraftPoint p = TakePickedPoint(view, point, kPickAll);
    if (IsFreeText(p.entity)) {
        editedText_ = p.entity;
        editsText_ = true;
        p.x = p.entity->values[0];
        p.y = p.entity->values[1];
        p.pixel = ToPixel(view, p.x, p.y);
    }
    if (view->TextBox() == nullptr)
        return;
    const std::string empty;
    ShowBoxAt(view, p.pixel, editedText_ != nullptr ? &editedText_->text : &empty);
    pointX[0] = p.x;
    pointY[0] = p.y;
    ToolStep = 1;
}

void CTextTool::OnLeaderClick(CQuorvelView* view, qv::Point point)
{
    // A new leader puts away a box still open from the last one.
    if (ToolStep == 0)
        HideBox(view);
    ToolStepState::editPending = 0;
    editedText_ = nullptr;
    editsText_ = false;
    const DraftPoint p = TakeClickPoint(view, point, kPickAll);
    if (ToolStep == 0) {
        BeginFigure(view, p, cross_, kPromptLeaderEnd);
        return;
    }
    pointX[1] = p.x;
    pointY[1] = p.y;
    ToolStep = 0;
    EraseLeader(view);
    // The box opens with the text it held last: the last commit's, or what
    // was typed before it was hidden.
    if (p.pixel != rubberStart)
        ShowBoxAt(view, p.pixel, nullptr);
}

// ---- commit

void CTextTool::OnEnterKey(CQuorvelView* view)
{
    qv::ViewEditBox* box = view->TextBox();
    if (ToolStepState::editPending == 0 || box == nullptr || !box->IsShown())
        return;
    std::string text;
    if (!box->GetText(&text)) {
        // Nothing is made of a character the drawing cannot keep; the box
        // stays open with what was typed.
        Message(view, kMessageTextNotCp932);
        box->SetFocus();
        return;
    }
    view->HideTextBox();
    ToolStep = 0;
    text = qv::CutCp932(text, kTextMaxBytes);

    const float h = ToolSettings::textHeight;
    const float w = ToolSettings::textWidth;
    const float angle = ToolSettings::textAngle;
    int type = kEntityText;
    int subtype = ToolSettings::textCode;
    std::vector<std::int16_t> tags = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
    std::vector<float> values;
    if (ToolSubMode == kTextRowLeader) {
        SetGuideMessage(StartPrompt(1));
        // Only a damaged settings file holds another style.
        const int style =
            ToolSettings::leaderStyle >= 0 && ToolSettings::leaderStyle <= 2 ? ToolSettings::leaderStyle : 0;
        const LeaderTextLayout l = LayOutLeaderText(style, h, text, pointX[0], pointY[0], pointX[1], pointY[1]);
        type = kEntityLeaderText;
        subtype = ToolSettings::terminatorKind + 10 * style;
        values = {static_cast<float>(l.textX), static_cast<float>(l.textY), h, w, angle,
                  pointX[0], pointY[0], pointX[1], pointY[1]};
        if (l.valueCount == 11) {
            values.push_back(static_cast<float>(l.tailX));
            values.push_back(static_cast<float>(l.tailY));
        }
        const std::span<const std::int16_t> leaderTags = LeaderTextTags(style);
        tags.assign(leaderTags.begin(), leaderTags.end());
    } else {
        SetGuideMessage(StartPrompt(0));
        values = {pointX[0], pointY[0], h, w, angle};
    }
    const std::string& font = ToolSettings::textFontName;

    Entity* edited = editedText_;
    editedText_ = nullptr;
    editsText_ = false;
    CQuorvel2Doc* doc = Document(view);
    if (ToolSubMode == kTextRowText && doc != nullptr && InDrawing(view, edited) && IsFreeText(edited)) {
        // One edit: Undo brings the old text back and takes the new one out.
        if (doc->RefuseIfProtected())
            return;
        NewEntity n = MakeDraftEntity(view, type, subtype, tags, values);
        n.text = text;
        n.font = font;
        Entity* const olds[] = {edited};
        ReplaceEntities(*doc, view, olds, std::span<const NewEntity>(&n, 1));
        return;
    }
    CreateDraftRecord(view, DraftAttr(view, type, subtype, values.size()), tags, values, text.c_str(), font.c_str());
}
