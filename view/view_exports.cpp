// The plan leaves the program in three forms besides its own file: as an
// enhanced metafile on the clipboard, as an enhanced metafile file, and a
// rectangle of the screen chosen with the view's band as an image file.
//
// The two metafiles are drawn by OnDraw at the view's zoom and pan in its
// logical pixels, with exportMode set, so they hold the plan as vectors
// without the grid and without a background fill. The image holds the
// pixels shown inside the band, the grid included when it is on.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/clipboard.h"
#include "platform/command.h"
#include "platform/cp932_literal.h"
#include "platform/dc.h"
#include "platform/emf.h"
#include "platform/file.h"
#include "platform/file_dialog.h"
#include "platform/image_export.h"
#include "platform/message_box.h"
#include "res/resource_ids.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"
#include "view/view_frame.h"
#include "view/view_picking.h"

namespace {

constexpr auto& kEmfDialogTitle = "メタファイル形式で図面データの保存"_cp932;
constexpr auto& kEmfFilterName = "メタファイル (*.EMF)"_cp932;
constexpr auto& kImageDialogTitle = "画像データの保存"_cp932;
// The name both save dialogs start with.
constexpr auto& kUntitledFileName = "未設定ファイル"_cp932;
constexpr auto& kBmpFilterName = "ＢＭＰ (*.bmp) "_cp932;
constexpr auto& kJpgFilterName = "ＪＰＧ (*.jpg)"_cp932;
constexpr auto& kPngFilterName = "ＰＮＧ(*.png)"_cp932;
constexpr auto& kGifFilterName = "ＧＩＦ(*.gif)"_cp932;
constexpr auto& kTiffFilterName = "ＴＩＦ(*.tiff)"_cp932;
constexpr auto& kAllFilterName = "その他のデータ(*.*)"_cp932;

constexpr auto& kImageStartPrompt = "画像保存する開始位置をクリックしてください。"_cp932;
constexpr auto& kDcErrorMessage = "デバイスコンテキスト取得エラー"_cp932;
constexpr auto& kUnknownImageTypeMessage =
    "拡張子から画像の形式が分かりません。bmp、jpg、jpeg、png、gif、tif、tiff のいずれかを付けてください。"_cp932;
constexpr auto& kImageEncodeFailedMessage = "画像データを作成できませんでした。"_cp932;
constexpr auto& kImageWriteFailedMessage = "画像ファイルの書き込みに失敗しました。"_cp932;
constexpr auto& kEmfWriteFailedMessage = "メタファイルの書き込みに失敗しました。"_cp932;

// A band narrower or lower than this (logical pixels) saves nothing.
constexpr int kMinImageBand = 10;

qv::MainWindow* DialogOwner()
{
    ViewFrame* frame = CurrentViewFrame();
    return frame ? &frame->Window() : nullptr;
}

// The metafiles are made for the screen; texts are measured as the screen
// shows them.
qv::EmfReference ScreenReference()
{
    return qv::EmfReference{};
}

}  // namespace

// ---- metafiles

void CQuorvelView::DrawForExport(qv::Dc& dc)
{
    const std::int16_t keptExportMode = exportMode;
    const int keptToDevice = toDevice;
    const int keptEraseFirst = eraseFirst;
    exportMode = 1;
    toDevice = 0;
    eraseFirst = 0;
    OnDraw(dc);
    exportMode = keptExportMode;
    toDevice = keptToDevice;
    eraseFirst = keptEraseFirst;
}

std::vector<std::uint8_t> CQuorvelView::RecordMetafile()
{
    qv::Bitmap measureBitmap(1, 1);
    std::unique_ptr<qv::Dc> measure = qv::CreateBitmapDc(measureBitmap);
    std::unique_ptr<qv::EmfRecorderDc> recorder = qv::CreateEmfRecorderDc(ScreenReference(), measure.get());
    DrawForExport(*recorder);
    return recorder->Finish();
}

void CQuorvelView::CopyDrawingToClipboard()
{
    // Without a clipboard nothing is copied and nothing is said.
    qv::CopyPictureToClipboard([this](qv::Dc& dc) { DrawForExport(dc); }, ScreenReference());
}

void CQuorvelView::OnFileSaveEmf()
{
    qv::FileDialogRequest request;
    request.save = true;
    request.title = kEmfDialogTitle;
    request.filters = {{kEmfFilterName, "*.emf"}};
    request.defaultExtension = "emf";
    request.initialName = kUntitledFileName;
    request.overwritePrompt = true;
    std::string path;
    if (!qv::RunFileDialog(request, path, DialogOwner()))
        return;

    std::vector<std::uint8_t> emf = RecordMetafile();
    qv::FileError cause = qv::FileError::none;
    std::string kept;
    if (!qv::WriteEmfFile(path, emf, &cause, &kept)) {
        qv::MessageBeep(qv::kMbIconExclamation);
        qv::MessageBox(qv::FailedWriteMessage(kEmfWriteFailedMessage, cause, kept), std::string(),
                       qv::kMbOk | qv::kMbIconExclamation, DialogOwner());
    }
}

// ---- image of a screen region

void CQuorvelView::OnFileSaveImage()
{
    EndTablePlacement();
    if (bandPurpose != 2)
        promptBeforeImageBand = GuideMessage();
    bandState = 1;
    bandPurpose = 2;
    SetGuideMessage(kImageStartPrompt);
}

void CQuorvelView::EndImageBand()
{
    bandState = 0;
    bandPurpose = 0;
    SetGuideMessage(promptBeforeImageBand);
}

qv::Point CQuorvelView::SnapImageBandPoint(qv::Point logical) const
{
    float x = 0.0f, y = 0.0f;
    const int filter = ToolSettings::snapEnabled ? kPickAll : kPickNone;
    if (PickEntitySnap(filter, logical.x, logical.y, &x, &y)) {
        qv::Point snapped;
        WorldToScreen(x, y, &snapped.x, &snapped.y);
        return snapped;
    }
    return logical;
}

void CQuorvelView::SaveBandAsImage(const qv::Rect& band)
{
    bandPurpose = 0;
    const qv::Point corner = SnapImageBandPoint(qv::Point{band.right, band.bottom});
    bandRect = qv::Rect{band.left, band.top, corner.x, corner.y};

    const int x0 = std::min(bandRect.left, bandRect.right);
    const int y0 = std::min(bandRect.top, bandRect.bottom);
    const int w = std::max(bandRect.left, bandRect.right) - x0;
    const int h = std::max(bandRect.top, bandRect.bottom) - y0;
    if (w < kMinImageBand || h < kMinImageBand || !HasWindow())
        return;

    // The band in device pixels, cut to the client area: outside it there
    // are no pixels of the view to save (the band can end beyond the window
    // while the mouse is captured).
    int dx = x0, dy = y0;
    ToDeviceXY(&dx, &dy);
    qv::Bitmap& screen = Window().Image();
    const int left = std::max(dx, 0), top = std::max(dy, 0);
    const int right = std::min(dx + w, screen.Width()), bottom = std::min(dy + h, screen.Height());
    if (right <= left || bottom <= top)
        return;

    // The pixels are taken before the dialog opens, as they are now.
    qv::Bitmap capture(right - left, bottom - top);
    if (capture.Width() != right - left || capture.Height() != bottom - top) {
        qv::MessageBeep(1);
        qv::MessageBox(kDcErrorMessage, std::string(), qv::kMbOk, DialogOwner());
        return;
    }
    {
        std::unique_ptr<qv::Dc> client = qv::CreateBitmapDc(screen);
        std::unique_ptr<qv::Dc> memory = qv::CreateBitmapDc(capture);
        if (!client || !memory ||
            !memory->BitBlt(0, 0, capture.Width(), capture.Height(), *client, left, top, qv::SRCCOPY)) {
            qv::MessageBeep(1);
            qv::MessageBox(kDcErrorMessage, std::string(), qv::kMbOk, DialogOwner());
            return;
        }
    }
    SaveImageFile(capture);
}

bool CQuorvelView::SaveImageFile(const qv::Bitmap& bitmap)
{
    qv::FileDialogRequest request;
    request.save = true;
    request.title = kImageDialogTitle;
    request.filters = {{kBmpFilterName, "*.bmp"},  {kJpgFilterName, "*.jpg"},   {kPngFilterName, "*.png"},
                       {kGifFilterName, "*.gif"},  {kTiffFilterName, "*.tiff"}, {kAllFilterName, "*.*"}};
    request.defaultExtension = "bmp";
    request.initialName = kUntitledFileName;
    request.overwritePrompt = true;
    std::string path;
    if (!qv::RunFileDialog(request, path, DialogOwner()))
        return false;

    // The extension decides the type, in upper or lower case alike; a name
    // that selects none is said to, not silently dropped.
    std::string failure;
    if (qv::ImageFileTypeOfPath(path) == qv::ImageFileType::none) {
        failure = kUnknownImageTypeMessage;
    } else {
        qv::FileError cause = qv::FileError::none;
        std::string kept;
        switch (qv::SaveBitmapRegion(bitmap, qv::Rect{0, 0, bitmap.Width(), bitmap.Height()}, path, &cause,
                                     &kept)) {
        case qv::ImageSaveResult::saved: return true;
        case qv::ImageSaveResult::unknownType: failure = kUnknownImageTypeMessage; break;
        case qv::ImageSaveResult::emptyRegion:
        case qv::ImageSaveResult::encodeFailed: failure = kImageEncodeFailedMessage; break;
        case qv::ImageSaveResult::writeFailed:
            failure = qv::FailedWriteMessage(kImageWriteFailedMessage, cause, kept);
            break;
        }
    }
    qv::MessageBeep(qv::kMbIconExclamation);
    qv::MessageBox(failure, std::string(), qv::kMbOk | qv::kMbIconExclamation, DialogOwner());
    return false;
}

// ---- commands

bool CQuorvelView::OnExportCommand(int id)
{
    switch (id) {
    case qv::cmd::kEditCopy: CopyDrawingToClipboard(); return true;
    case res::kSaveEmf: OnFileSaveEmf(); return true;
    case res::kSaveImage: OnFileSaveImage(); return true;
    default: return false;
    }
}
