/*
 * Edits a picture's file and its place, given either as two corners or as one corner and a size.
 * mode tells which of the two the third and fourth fields hold: SwitchMode converts their text,
 * and OnOK turns it back, so that x2 and y2 end as a corner. A path chosen in Browse or typed by
 * hand is put in path, and LoadPicture then refreshes the preview and the picture's information.
 * OnOK closes the dialog only after the numbers, the path and the file's existence have passed.
 */
#include "dialogs/change_image_dlg.h"

#include <cstdio>

#include "platform/cp932_literal.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/region.h"

namespace {

// The format must hold exactly one conversion, for an int. Longer text is cut to fit the buffer.
std::string Printed(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A number as the mode switch prints it: two decimals, zeros kept.
std::string TwoDecimals(float value)
{
    // Room for any float: the largest has 39 digits before the point, which with sign, point, two
    // decimals and the ending null makes 44.
    char text[64];
    std::snprintf(text, sizeof text, "%0.2f", static_cast<double>(value));
    return text;
}

}  // namespace

CChangeImageDlg::CChangeImageDlg() : CPropertyDialog(282, 186, "画像作図属性変更")
{
    AddPicture(kPreview, {7, 7, 110, 90}, [this](qv::Dc& dc, const qv::Rect& client) {
        const qv::Rect area{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
        const qv::Region clip = qv::Region::FromRect(area);
        dc.SelectClipRgn(&clip);
        // Cleared first, so that nothing of an earlier picture stays where the new one does not
        // reach.
        ClearImageRect(dc, area.left, area.top, area.right, area.bottom);
        picture_.Draw(dc, area);
        // Lifts the clipping again, or later drawing on the same dc would stay confined to this
        // area.
        dc.SelectClipRgn(nullptr);
    });
    AddGroup(-1, {7, 101, 110, 52}, " 画像情報 ");
    const struct {
        int label, info, y;
        const char* text;
    } infos[] = {{-2, kWidthInfo, 113, "画像幅"}, {-3, kHeightInfo, 125, "画像高さ"}, {-4, kDepthInfo, 137, "表示ビット"}};
    for (const auto& i : infos) {
        AddLabel(i.label, {14, i.y, 44, 8}, i.text);
        AddStatic(i.info, {60, i.y, 50, 8}, std::string());
    }
    AddRadioButton(kCornersRadio, {124, 7, 70, 10}, "座標で表示"_cp932, true);
    AddRadioButton(kSizeRadio, {198, 7, 70, 10}, "縦横で表示"_cp932);
    // The third and fourth labels begin empty because their text depends on the mode;
    // ShowModeLabels fills them in.
    const struct {
        int label, edit, unit, y;
        const char* text;
    } rows[] = {
        {-5, kX1Edit, -6, 23, "開始Ｘ座標"},
        {-7, kY1Edit, -8, 38, "開始Ｙ座標"},
        {kX2Label, kX2Edit, -9, 53, ""},
        {kY2Label, kY2Edit, -10, 68, ""},
    };
    for (const auto& r : rows) {
        AddLabel(r.label, {124, r.y + 2, 48, 8}, r.text);
        AddEdit(r.edit, {174, r.y, 64, 12}, 14);
        AddLabel(r.unit, {241, r.y + 2, 12, 8}, "㎜");
    }
    AddButton(kBrowseButton, {124, 88, 56, 14}, "参照画像"_cp932);
    AddEdit(kPathEdit, {124, 106, 151, 12}, static_cast<int>(kImagePathBytes));
    AddDialogButtons(169, 164);
}

void CChangeImageDlg::InitControls()
{
    ShowNumber(kX1Edit, x1);
    ShowNumber(kY1Edit, y1);
    ShowNumber(kX2Edit, x2);
    ShowNumber(kY2Edit, y2);
    SetItemText(kPathEdit, path);
    // The dialog opens in corner mode whatever was used before, since the fields above show x2 and
    // y2 unconverted. It is set before the labels, which depend on it.
    mode = 0;
    ShowModeLabels();
    CheckRadioButton(kCornersRadio, kSizeRadio, kCornersRadio);
    LoadPicture();
}

void CChangeImageDlg::ShowModeLabels()
{
    SetItemText(kX2Label, mode == 0 ? "終了Ｘ座標"_cp932 : " 画像幅"_cp932);
    SetItemText(kY2Label, mode == 0 ? "終了Ｙ座標"_cp932 : " 画像高さ"_cp932);
}

void CChangeImageDlg::LoadPicture()
{
    // The order counts: the information belongs to the picture just loaded, and the redraw comes
    // last because the preview's painter draws from picture_.
    picture_.Load(path);
    const qv::ImageFileInfo& info = picture_.Info();
    SetItemText(kWidthInfo, Printed("%6d ", info.width));
    SetItemText(kHeightInfo, Printed("%6d", info.height));
    SetItemText(kDepthInfo, Printed("%d bit", info.bitDepth));
    RedrawItem(kPreview);
}

// The first two fields mean the same in both modes and go straight to x1 and y1. The other two go
// to the caller's variables, because what they hold depends on forMode and may need converting
// before it can be kept.
bool CChangeImageDlg::ReadFields(int forMode, float* third, float* fourth)
{
    const OkField fields[] = {
        MakeOkField(kX1Edit, "始端側Ｘ座標値", &x1, "始端側Ｘ座標の入力に誤りがあります！"),
        MakeOkField(kY1Edit, "始端側Ｙ座標値", &y1, "始端側Ｙ座標の入力に誤りがあります！"),
        forMode == 0 ? MakeOkField(kX2Edit, "終端側Ｘ座標値", third, "終端側Ｘ座標の入力に誤りがあります！")
                     : MakeOkField(kX2Edit, "画像幅の値", third),
        forMode == 0 ? MakeOkField(kY2Edit, "終端側Ｙ座標値", fourth, "終端側Ｙ座標の入力に誤りがあります！")
                     : MakeOkField(kY2Edit, "画像高さの値", fourth),
    };
    return CheckOkStage(*this, fields);
}

void CChangeImageDlg::SwitchMode(int newMode)
{
    // A click on the mode already shown must not convert again: with x1 at 100, an end of 350
    // would become a width of 250 and then 150.
    if (newMode == mode)
        return;
    // The fields are read as they stand, in the mode they are shown in; a
    // refused field keeps the mode, so that no field is ever read in the
    // other mode's sense.
    float a = 0.0f;
    float b = 0.0f;
    if (!ReadFields(mode, &a, &b)) {
        // The click has already moved the check mark, so it is set back to the mode that still
        // holds.
        CheckRadioButton(kCornersRadio, kSizeRadio, kCornersRadio + mode);
        return;
    }
    mode = newMode;
    ShowModeLabels();
    // mode is the new one here, and ReadFields has just refreshed x1 and y1. With x1 at 100, an
    // end of 350 becomes 250.00 as a width, and switching back gives 100 + 250, 350.00 again.
    SetItemText(kX2Edit, TwoDecimals(mode == 1 ? a - x1 : x1 + a));
    SetItemText(kY2Edit, TwoDecimals(mode == 1 ? b - y1 : y1 + b));
}

void CChangeImageDlg::Browse()
{
    qv::FileDialogRequest request;
    request.title = "ＢＭＰ画像ファイル指定"_cp932;
    request.filters = {{"ＢＭＰ画像ファイル (*.BMP)"_cp932, "*.bmp;*.BMP"},
                       {"全てのファイル (*.*)"_cp932, "*"}};
    request.lastFolder = kImageFolder;
    std::string chosen;
    if (!qv::RunFileDialog(request, chosen))
        return;
    const ChosenImagePath taken = TakeChosenImagePath(chosen);
    // Tested before anything is stored, so a refused choice leaves the path, its field and the
    // preview alone.
    if (!taken.refusal.empty()) {
        qv::MessageBox(taken.refusal, std::string(), qv::kMbOk);
        return;
    }
    path = taken.path;
    // Only the path and the picture's information change: the coordinate
    // fields keep what was typed.
    SetItemText(kPathEdit, path);
    LoadPicture();
}

void CChangeImageDlg::OnControl(int id, qv::Notify what)
{
    switch (id) {
    case kCornersRadio:
    case kSizeRadio:
        if (what == qv::Notify::clicked)
            SwitchMode(id == kSizeRadio ? 1 : 0);
        break;
    case kBrowseButton:
        if (what == qv::Notify::clicked)
            Browse();
        break;
    case kPathEdit:
        // A path typed by hand is previewed once the field is left.
        if (what == qv::Notify::killFocus && GetItemText(kPathEdit) != path) {
            // Stored before LoadPicture, which loads from path. Leaving the field with its text
            // unchanged does not get here, so it does not load the file again.
            path = GetItemText(kPathEdit);
            LoadPicture();
        }
        break;
    default: break;
    }
}

void CChangeImageDlg::OnOK()
{
    // Each refusal in this method returns before EndDialog and so leaves the dialog open. Members
    // stored by then keep their new values.
    if (!UpdateData(true))
        return;
    float a = 0.0f;
    float b = 0.0f;
    if (!ReadFields(mode, &a, &b))
        return;
    // Uses the x1 that ReadFields has just stored: in size mode x1 = 100 and a width of 250 give
    // x2 = 350, while in corner mode the field is taken as it is.
    x2 = mode == 1 ? x1 + a : a;
    y2 = mode == 1 ? y1 + b : b;
    // A path the drawing file cannot keep is refused before it is cut.
    path = GetItemText(kPathEdit);
    if (RefusedChange())
        return;
    // Converted before the existence test, so that the path tested is the very one the dialog
    // hands on.
    path = ImageEntityPath(path);
    if (!ImageFileExists(path)) {
        qv::MessageBox("指定された画像ファイルは存在しません。"_cp932, std::string(), qv::kMbOk);
        SetFocus(kPathEdit);
        return;
    }
    EndDialog(qv::kIdOk);
}
