/*
 * Edits a pillar's kind, position and size. A radio click sets kind at once and repaints the
 * preview; the three numbers go to the edit fields in InitControls and come back in OnOK, where
 * the size must also pass IsPillarSize. DrawKind is static and is given the kind, so it can paint
 * the picture without a dialog.
 */
#include "dialogs/change_hashira_dlg.h"

#include <string>

#include "dialogs/pillar_size.h"
#include "dialogs/preview_picture.h"
#include "model/settings_globals.h"
#include "platform/message_box.h"

namespace {

// Kinds count from 0 in the radio ids (1403 to 1407), in PillarNames and in DrawKind's cases. The
// three must keep the same order, and a further kind needs a place in each.
constexpr int kKindCount = 5;
// Edit fields take at most this many characters.
constexpr int kFieldLimit = 10;

void Line(qv::Dc& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

}  // namespace

CChangeHashiraDlg::CChangeHashiraDlg() : CPropertyDialog(214, 160, "柱作図属性変更")
{
    AddGroup(-1, {7, 4, 96, 84}, " 作図イメージ ");
    AddPreview(kPreview, {14, 16, 82, 64}, [this](qv::Dc& dc, const qv::Rect& area) { DrawKind(dc, area, kind); });
    AddGroup(-2, {110, 4, 97, 84}, " 柱形状 ");
    // The buttons are made without text; InitControls names them from PillarNames, so they show
    // the names that hold when the dialog opens.
    for (int i = 0; i < kKindCount; ++i)
        AddRadioButton(kFirstKindRadio + i, {118, 17 + 14 * i, 84, 10}, std::string(), i == 0);
    AddGroup(-3, {7, 92, 200, 46}, " 配置 ");
    AddLabel(-4, {14, 106, 44, 8}, "配置Ｘ座標");
    AddEdit(kXEdit, {60, 104, 44, 12}, kFieldLimit);
    AddLabel(-5, {106, 106, 10, 8}, "㎜");
    AddLabel(-6, {14, 122, 44, 8}, "配置Ｙ座標");
    AddEdit(kYEdit, {60, 120, 44, 12}, kFieldLimit);
    AddLabel(-7, {106, 122, 10, 8}, "㎜");
    AddLabel(-8, {122, 106, 34, 8}, "柱サイズ");
    AddEdit(kSizeEdit, {158, 104, 36, 12}, kFieldLimit);
    AddLabel(-9, {196, 106, 10, 8}, "㎜");
    AddDialogButtons(101, 142);
}

void CChangeHashiraDlg::DrawKind(qv::Dc& dc, const qv::Rect& client, int kind)
{
    // Black lines around white insides, the way a pillar stands in a plan.
    dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, kPreviewInk));
    dc.SelectBrush(qv::Brush::Solid(kPreviewBackground));
    const int cx = (client.left + client.right) / 2;
    const int cy = (client.top + client.bottom) / 2;
    // Sizes are half widths around the middle and do not scale with the area: with the middle at
    // (50, 50), square(20) runs from (30, 30) to (70, 70).
    auto square = [&](int half) { dc.Rectangle(cx - half, cy - half, cx + half, cy + half); };
    auto circle = [&](int r) { dc.Ellipse(cx - r, cy - r, cx + r, cy + r); };
    auto diagonals = [&](int half) {
        Line(dc, cx - half, cy - half, cx + half, cy + half);
        Line(dc, cx + half, cy - half, cx - half, cy + half);
    };
    switch (kind) {
    case 0: square(20); break;
    // The shapes are filled, so the order matters: diagonals drawn before the square would vanish
    // under its white inside.
    case 1:
        square(20);
        diagonals(20);
        break;
    case 2: circle(20); break;
    // The square's corners lie 20 * 1.414, about 28.3, from the middle, so radius 29 just encloses
    // them, while 35 in the next case leaves a visible gap. The circle comes first, or its filling
    // would cover the square.
    case 3:
        circle(29);
        square(20);
        break;
    case 4:
        circle(35);
        square(20);
        diagonals(20);
        break;
    default: break;
    }
}

void CChangeHashiraDlg::InitControls()
{
    // Must come before the button is computed from kind, or an id outside the five buttons could
    // result.
    if (kind < 0 || kind >= kKindCount)
        kind = 0;
    for (int i = 0; i < kKindCount; ++i)
        SetItemText(kFirstKindRadio + i, PillarNames[static_cast<std::size_t>(i)]);
    CheckRadioButton(kFirstKindRadio, kLastKindRadio, kFirstKindRadio + kind);
    ShowNumber(kXEdit, x);
    ShowNumber(kYEdit, y);
    ShowNumber(kSizeEdit, size);
}

void CChangeHashiraDlg::OnControl(int id, qv::Notify what)
{
    if (what == qv::Notify::clicked && id >= kFirstKindRadio && id <= kLastKindRadio) {
        // The reverse of the sum in InitControls: button 1406 gives kind 3. It is set before the
        // redraw, whose painter reads it.
        kind = id - kFirstKindRadio;
        RedrawItem(kPreview);
    }
}

void CChangeHashiraDlg::OnOK()
{
    const OkField fields[] = {
        MakeOkField(kXEdit, "配置Ｘ座標値", &x, "配置Ｘ座標の入力に誤りがあります！"),
        MakeOkField(kYEdit, "配置Ｙ座標値", &y, "配置Ｙ座標の入力に誤りがあります！"),
        MakeOkField(kSizeEdit, "柱サイズ", &size),
    };
    // Being a number is not enough for the size. The check works on the stored size, and a refusal
    // puts the focus back in its field.
    RunOkSequence(*this, fields, {}, [this] {
        if (IsPillarSize(size))
            return true;
        qv::MessageBox(kBadPillarSizeMessage, std::string(), qv::kMbOk);
        SetFocus(kSizeEdit);
        return false;
    });
}
