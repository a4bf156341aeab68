/*
 * Shows the current prompt in one static control. A writer sets text and alertFlag and then calls
 * OnPaint, which builds the control's style and text from them afresh.
 */
#include "app/msg_operate_dlg.h"

#include "platform/cp932_literal.h"
#include "platform/gdi_objects.h"
#include "res/resource_ids.h"
#include "view/guide_message.h"

namespace {

constexpr auto& kMessageFace = "ＭＳゴシック"_cp932;
constexpr int kMessageFontHeight = 14;
constexpr int kTextX = 5;
constexpr int kTextY = 4;

}  // namespace

CMsgOperateDlg::CMsgOperateDlg() : qv::Dialog(273, 20)
{
    AddStatic(res::kMsgTextControl, qv::DialogRect{0, 0, 268, 16}, std::string());
}

bool CMsgOperateDlg::OnInitDialog()
{
    OnPaint();
    return true;
}

void CMsgOperateDlg::OnPaint()
{
    // The members can be set before the dialog exists. OnInitDialog calls this again, so what was
    // set by then is shown.
    if (!IsCreated())
        return;
    qv::ControlStyle style;
    style.textColor = qv::ResolveColor(qv::PaletteIndex(alertFlag ? 13 : 16));
    style.backColor = qv::ResolveColor(qv::PaletteIndex(19));
    style.face = kMessageFace;
    style.pixelHeight = kMessageFontHeight;
    style.textX = kTextX;
    style.textY = kTextY;
    style.inset = 1;
    SetItemStyle(res::kMsgTextControl, style);
    // The limit is applied to what is shown here, not where text is set.
    SetItemText(res::kMsgTextControl, CutCp932(text, kGuideMessageMax));
    RedrawItem(res::kMsgTextControl);
}
