/*
 * Shows the parts palette and turns what is chosen in it into the state that a placement click
 * reads. A file chosen in the tree is loaded into the shared preview list, laid out for the
 * picture, and its extents then yield the reference point. The typed fields pass through data
 * exchange into members first and reach ToolSettings only after their range check. The layout
 * describes the list's current contents, so a change of the list has to be followed by a new
 * layout before the size text or reference point is taken from it.
 */
#include "tools/parts/pop_inport_dlg.h"

#include <memory>

#include "exchange/parts/parts_preview_list.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "platform/file.h"
#include "platform/message_box.h"
#include "platform/region.h"
#include "view/popup_kind.h"
#include "view/view_frame.h"

namespace {

// Both limits are themselves accepted: 0.001 and 1000 pass, 0 and negative scales do not.
constexpr float kMinScale = 0.001f;
constexpr float kMaxScale = 1000.0f;
constexpr float kMaxAngle = 360.0f;
// The preview's background and the size text's colour.
constexpr COLORREF kPreviewBackground = 0xFFFFFF;

// The labels and the frame, which nothing refers to.
enum LabelId : int { kFrame = 2001, kBaseLabel, kScaleLabel, kScaleUnit, kAngleLabel, kAngleUnit };

// The order is the meaning of partBaseChoice: 0 centre, 1 upper left, 2 lower left. The entry's
// index goes straight to GetPartReferencePoint.
constexpr const char* kBaseNames[] = {" 中心配置", " 左上配置", " 左下配置"};

// The initializer runs for its side effect, registering the factory at start-up; the palette
// itself is built only when the factory is called.
[[maybe_unused]] const bool g_registered = [] {
    ViewFrame::RegisterPalette(kPopupParts, [] { return std::make_unique<CPopInportDlg>(); });
    return true;
}();

}  // namespace

CPopInportDlg::CPopInportDlg() : CToolPalette(kPopupParts, 140, 292, "部品データ"_cp932, false)
{
    AddPicture(kPreview, qv::DialogRect{6, 6, 128, 84},
               [this](qv::Dc& dc, const qv::Rect& client) { PaintPreview(dc, client); });
    AddStatic(kSizeText, qv::DialogRect{6, 93, 128, 10}, "");
    AddTreeControl(kTree, qv::DialogRect{6, 105, 128, 120});
    AddGroupBox(kFrame, qv::DialogRect{4, 228, 132, 60}, "");
    AddStatic(kBaseLabel, qv::DialogRect{10, 241, 40, 10}, "基準点位置"_cp932);
    AddComboBox(kBaseCombo, qv::DialogRect{54, 239, 76, 60});
    AddStatic(kScaleLabel, qv::DialogRect{10, 257, 40, 10}, "倍率"_cp932);
    AddEdit(kScaleEdit, qv::DialogRect{54, 255, 44, 12});
    AddStatic(kScaleUnit, qv::DialogRect{101, 257, 14, 10}, "倍"_cp932);
    AddStatic(kAngleLabel, qv::DialogRect{10, 273, 40, 10}, "角度"_cp932);
    AddEdit(kAngleEdit, qv::DialogRect{54, 271, 44, 12});
    AddStatic(kAngleUnit, qv::DialogRect{101, 273, 14, 10}, "度"_cp932);
}

void CPopInportDlg::OnInitPalette()
{
    scaleField = ToolSettings::partScale;
    angleField = ToolSettings::partRotation;
    // A stored choice outside 0 to 2, say 7, becomes 0 and is written back, so the list and the
    // setting agree.
    baseIndex = ToolSettings::partBaseChoice >= 0 && ToolSettings::partBaseChoice <= 2 ? ToolSettings::partBaseChoice : 0;
    ToolSettings::partBaseChoice = static_cast<std::int16_t>(baseIndex);
    ResetContent(kBaseCombo);
    for (const char* name : kBaseNames)
        AddString(kBaseCombo, qv::Utf8ToCp932(name));
    // Comes after the list is filled, since the base index needs an entry to select.
    UpdateData(false);
    tree_.Fill(*this, kTree, PartsFolder, true);
    ToolSettings::partOriginX = 0.0f;
    ToolSettings::partOriginY = 0.0f;
    FreePartsPreview();
    LayOut();
}

// No range is checked here. Reading takes all three controls at once, so each focus handler checks
// its own value before storing it.
void CPopInportDlg::DoDataExchange(qv::DataExchange& dx)
{
    dx.ComboIndex(kBaseCombo, baseIndex);
    dx.Float(kScaleEdit, scaleField);
    dx.Float(kAngleEdit, angleField);
}

void CPopInportDlg::OnNotify(int id, qv::Notify what)
{
    switch (id) {
    case kTree:
        if (what == qv::Notify::selectionChanged)
            OnSelchangedTree();
        else if (what == qv::Notify::itemExpanded || what == qv::Notify::itemCollapsed)
            tree_.OnExpansionChanged(*this, what == qv::Notify::itemExpanded);
        break;
    case kScaleEdit:
        if (what == qv::Notify::killFocus)
            OnKillfocusScale();
        else if (what == qv::Notify::changed)
            OnChangeScale();
        break;
    case kAngleEdit:
        if (what == qv::Notify::killFocus)
            OnKillfocusAngle();
        break;
    case kBaseCombo:
        if (what == qv::Notify::selectionChanged)
            OnSelchangeBasePoint();
        break;
    default: break;
    }
}

// The list is shared with the placement tool, which places whatever it holds; emptying it makes
// later clicks place nothing.
void CPopInportDlg::OnClose()
{
    FreePartsPreview();
    CToolPalette::OnClose();
}

void CPopInportDlg::OnDestroy()
{
    FreePartsPreview();
}

void CPopInportDlg::OnSelchangedTree()
{
    const PartsFolderTree::Node* node = tree_.NodeOf(*this, TreeGetSelection(kTree));
    qv::FileStatus status;
    // A folder keeps the part chosen before; so does a file that has gone.
    if (node == nullptr || node->isFolder || !qv::GetFileStatus(node->path, &status) || !status.isRegular) {
        RedrawItem(kPreview);
        return;
    }
    bool nothingRead = false;
    // A failed read that did not set nothingRead still goes through the reset and layout below,
    // and its message comes last.
    const ExchangeResult result = LoadPartFile(node->path, node->format, &nothingRead);
    // A file of nothing the program reads keeps the part chosen before.
    if (nothingRead) {
        RedrawItem(kPreview);
        qv::MessageBox(PassedOverMessage(node->path, result.passedOver, true), std::string(),
                       qv::kMbOk | qv::kMbIconExclamation);
        return;
    }
    // A new part starts at its own size and direction. The tool has no
    // started figure (one click places), and its prompt stays the
    // placement's.
    scaleField = 1.0f;
    angleField = 0.0f;
    ToolSettings::partScale = 1.0f;
    ToolSettings::partRotation = 0.0f;
    UpdateData(false);
    // Zero stands when the new layout shows nothing; otherwise the previous part's reference point
    // would remain.
    ToolSettings::partOriginX = 0.0f;
    ToolSettings::partOriginY = 0.0f;
    LayOut();
    if (layout_.shown)
        GetPartReferencePoint(layout_.extents, ToolSettings::partBaseChoice, &ToolSettings::partOriginX,
                              &ToolSettings::partOriginY);
    RedrawItem(kPreview);
    if (!result.ok && !result.message.empty())
        qv::MessageBox(result.message, std::string(), qv::kMbOk | qv::kMbIconExclamation);
    // Once the part is shown: what of the file it lacks.
    if (result.ok && !result.passedOver.Empty())
        qv::MessageBox(PassedOverMessage(node->path, result.passedOver, false), std::string(),
                       qv::kMbOk | qv::kMbIconInformation);
}

void CPopInportDlg::OnKillfocusScale()
{
    if (!UpdateData(true))
        return;
    // Typing 5000 with 2 in use puts 2 back in the field and leaves the setting alone.
    if (scaleField < kMinScale || scaleField > kMaxScale) {
        scaleField = ToolSettings::partScale;
        UpdateData(false);
    } else {
        ToolSettings::partScale = scaleField;
    }
    // Needed after a refusal too: OnChangeScale may have shown the size for the refused scale.
    ShowPartSize(ToolSettings::partScale);
}

void CPopInportDlg::OnKillfocusAngle()
{
    if (!UpdateData(true))
        return;
    if (angleField < -kMaxAngle || angleField > kMaxAngle) {
        angleField = ToolSettings::partRotation;
        UpdateData(false);
    } else {
        ToolSettings::partRotation = angleField;
    }
}

void CPopInportDlg::OnChangeScale()
{
    // Quietly while typing: a text that is no number yet says nothing.
    float scale = 0.0f;
    if (qv::ParseExchangeFloat(GetItemText(kScaleEdit), &scale))
        ShowPartSize(scale);
}

void CPopInportDlg::OnSelchangeBasePoint()
{
    const int index = GetCurSel(kBaseCombo);
    if (index < 0 || index > 2 || index == ToolSettings::partBaseChoice)
        return;
    // Kept in step with the list, or the next UpdateData(false) would select the old entry again.
    baseIndex = index;
    ToolSettings::partBaseChoice = static_cast<std::int16_t>(index);
    if (layout_.shown)
        GetPartReferencePoint(layout_.extents, index, &ToolSettings::partOriginX, &ToolSettings::partOriginY);
}

void CPopInportDlg::LayOut()
{
    const qv::DialogRect client = ItemClientRect(kPreview);
    // One pixel is left free on each side, matching the inset in PaintPreview: a client 200 wide
    // gives a layout 198 wide.
    layout_ = LayOutPartPreview(PartsPreviewList.head, client.width - 2, client.height - 2);
    ShowPartSize(ToolSettings::partScale);
}

void CPopInportDlg::PaintPreview(qv::Dc& dc, const qv::Rect& client)
{
    const qv::Rect inside{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    dc.FillRect(inside, qv::Brush::Solid(kPreviewBackground));
    if (PartsPreviewList.head == nullptr || !layout_.shown)
        return;
    const qv::Region clip = qv::Region::FromRect(inside);
    dc.SelectClipRgn(&clip);
    DrawPartPreview(dc, inside.left, inside.top, layout_, PartsPreviewList.head);
    // Lifts the clip so that later drawing on the caller's dc is not cut to the preview.
    dc.SelectClipRgn(nullptr);
}

// The scale is a parameter because the one being typed may not be in ToolSettings yet. With no
// part the text is cleared.
void CPopInportDlg::ShowPartSize(float scale)
{
    SetItemText(kSizeText, PartsPreviewList.head ? PartSizeText(layout_, scale) : std::string());
}
