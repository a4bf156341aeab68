/*
 * Builds both dialogs control by control in their constructors: the base adds the picture, then
 * each derived class adds its fields and last the buttons. The members and the edit fields meet
 * only in DoDataExchange, which UpdateData runs in both directions, outwards when the dialog opens
 * and inwards on OK. The picture is drawn into a bitmap at each paint and copied into its frame.
 */
#include "tools/arch/kaikou_dlg.h"

#include <memory>

#include "platform/bitmap.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "platform/dc.h"
#include "platform/message_box.h"
#include "tools/arch/palette_pictures.h"

namespace {

constexpr int kMaxWalls = 99;

// The picture's inside inset by a pixel filled white, the picture copied
// unscaled at (x, x) with x centring it across.
void PaintPicture(qv::Dc& dc, const qv::Rect& client, int which)
{
    const qv::Rect r{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    const qv::Pen oldPen = dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, qv::PaletteIndex(19)));
    const qv::Brush oldBrush = dc.SelectBrush(qv::Brush::Solid(qv::PaletteIndex(19)));
    dc.Rectangle(r.left, r.top, r.right, r.bottom);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
    qv::Bitmap picture;
    DrawFittingDistancePicture(picture, which);
    // Without a source context the frame just stays white, since the fill above is already done.
    std::unique_ptr<qv::Dc> source = qv::CreateBitmapDc(picture);
    if (!source)
        return;
    const int x = (r.right - r.left - kFittingDistancePictureSize) / 2;
    dc.BitBlt(x, x, picture.Width(), picture.Height(), *source, 0, 0, qv::SRCCOPY);
}

// The label above the field and the unit beside it; the label and the unit
// take the ids -id and -id - 10000.
void AddField(qv::Dialog& d, int id, int y, const char* label, int width = 60, bool unit = true)
{
    d.AddStatic(-id, qv::DialogRect{70, y, 90, 9}, qv::Utf8ToCp932(label));
    d.AddEdit(id, qv::DialogRect{70, y + 10, width, 12});
    // With the default width of 60 the unit starts at 132 and ends at 144, short of the buttons at
    // 152. Field 1414 has the label -1414 and the unit -11414, so the three ids stay apart.
    if (unit)
        d.AddStatic(-id - 10000, qv::DialogRect{72 + width, y + 12, 12, 9}, "㎜"_cp932);
}

// After the fields, so that the first field takes the focus.
void AddButtons(qv::Dialog& d)
{
    d.AddButton(qv::kIdOk, qv::DialogRect{152, 8, 46, 14}, "実　行"_cp932, true);
    d.AddButton(qv::kIdCancel, qv::DialogRect{152, 26, 46, 14}, "キャンセル"_cp932);
}

}  // namespace

CFittingDistanceDlg::CFittingDistanceDlg(int heightDu, int pictureId, int picture)
    : qv::Dialog(204, heightDu, "建具距離指定"_cp932)
{
    // The picture number is captured by value, so painting does not depend on the constructor's
    // argument still existing.
    AddPicture(pictureId, qv::DialogRect{6, 6, 56, 56},
                    [picture](qv::Dc& dc, const qv::Rect& client) { PaintPicture(dc, client, picture); });
}

bool CFittingDistanceDlg::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CFittingDistanceDlg::OnOK()
{
    if (UpdateData(true))
        EndDialog(qv::kIdOk);
}

CKaikouDlg::CKaikouDlg() : CFittingDistanceDlg(70, kPicture, 0)
{
    AddField(*this, kDistanceEdit, 8, "始端からの距離");
    AddField(*this, kLengthEdit, 36, "建具長さ");
    AddButtons(*this);
}

void CKaikouDlg::DoDataExchange(qv::DataExchange& dx)
{
    dx.Float(kDistanceEdit, distance, 0.0f, kMaxFittingDistance);
    dx.Float(kLengthEdit, length, 0.0f, kMaxFittingDistance);
}

Ckaikou2Dlg::Ckaikou2Dlg() : CFittingDistanceDlg(90, kPicture, 1)
{
    AddField(*this, kDistanceEdit, 4, "始端からの距離");
    AddField(*this, kLengthEdit, 30, "長さ（終壁から）");
    // The wall count takes a narrow field without the unit. Its edit box ends at 56 + 10 + 12 =
    // 78, inside the dialog's height of 90.
    AddField(*this, kWallsEdit, 56, "壁またぎ数", 30, false);
    AddButtons(*this);
}

void Ckaikou2Dlg::DoDataExchange(qv::DataExchange& dx)
{
    dx.Float(kDistanceEdit, distance, 0.0f, kMaxFittingDistance);
    dx.Float(kLengthEdit, length, 0.0f, kMaxFittingDistance);
    dx.Int(kWallsEdit, walls, 0, kMaxWalls);
}
