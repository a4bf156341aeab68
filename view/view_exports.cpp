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

#include "app/guide_message.h"
#include "app/main_frame.h"
#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/clipboard.h"
#include "platform/command.h"
#include "platform/dc.h"
#include "platform/emf.h"
#include "platform/file.h"
#include "platform/file_dialog.h"
#include "platform/image_export.h"
#include "platform/message_box.h"
#include "res/resource_ids.h"
#include "view/quorvel_view.h"
#include "view/view_picking.h"

namespace {

// "メタファイル形式で図面データの保存"
constexpr char kEmfDialogTitle[] =
    "\x83\x81\x83\x5e\x83\x74\x83\x40\x83\x43\x83\x8b\x8c\x60\x8e\xae\x82\xc5\x90\x7d\x96\xca\x83\x66\x81\x5b\x83\x5e"
    "\x82\xcc\x95\xdb\x91\xb6";
// "メタファイル (*.EMF)"
constexpr char kEmfFilterName[] = "\x83\x81\x83\x5e\x83\x74\x83\x40\x83\x43\x83\x8b (*.EMF)";
// "画像データの保存"
constexpr char kImageDialogTitle[] = "\x89\xe6\x91\x9c\x83\x66\x81\x5b\x83\x5e\x82\xcc\x95\xdb\x91\xb6";
// "未設定ファイル": the name both save dialogs start with.
constexpr char kUntitledFileName[] = "\x96\xa2\x90\xdd\x92\xe8\x83\x74\x83\x40\x83\x43\x83\x8b";
// "ＢＭＰ (*.bmp) ", "ＪＰＧ (*.jpg)", "ＰＮＧ(*.png)", "ＧＩＦ(*.gif)",
// "ＴＩＦ(*.tiff)", "その他のデータ(*.*)"
constexpr char kBmpFilterName[] = "\x82\x61\x82\x6c\x82\x6f (*.bmp) ";
constexpr char kJpgFilterName[] = "\x82\x69\x82\x6f\x82\x66 (*.jpg)";
constexpr char kPngFilterName[] = "\x82\x6f\x82\x6d\x82\x66(*.png)";
constexpr char kGifFilterName[] = "\x82\x66\x82\x68\x82\x65(*.gif)";
constexpr char kTiffFilterName[] = "\x82\x73\x82\x68\x82\x65(*.tiff)";
constexpr char kAllFilterName[] = "\x82\xbb\x82\xcc\x91\xbc\x82\xcc\x83\x66\x81\x5b\x83\x5e(*.*)";

// "画像保存する開始位置をクリックしてください。"
constexpr char kImageStartPrompt[] =
    "\x89\xe6\x91\x9c\x95\xdb\x91\xb6\x82\xb7\x82\xe9\x8a\x4a\x8e\x6e\x88\xca\x92\x75\x82\xf0\x83\x4e\x83\x8a\x83\x62"
    "\x83\x4e\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42";
// "デバイスコンテキスト取得エラー"
constexpr char kDcErrorMessage[] =
    "\x83\x66\x83\x6f\x83\x43\x83\x58\x83\x52\x83\x93\x83\x65\x83\x4c\x83\x58\x83\x67\x8e\xe6\x93\xbe\x83\x47\x83\x89"
    "\x81\x5b";
// "拡張子から画像の形式が分かりません。bmp、jpg、jpeg、png、gif、tif、tiff
// のいずれかを付けてください。"
constexpr char kUnknownImageTypeMessage[] =
    "\x8a\x67\x92\xa3\x8e\x71\x82\xa9\x82\xe7\x89\xe6\x91\x9c\x82\xcc\x8c\x60\x8e\xae\x82\xaa\x95\xaa\x82\xa9\x82\xe8"
    "\x82\xdc\x82\xb9\x82\xf1\x81\x42"
    "bmp\x81\x41jpg\x81\x41jpeg\x81\x41png\x81\x41gif\x81\x41tif\x81\x41tiff "
    "\x82\xcc\x82\xa2\x82\xb8\x82\xea\x82\xa9\x82\xf0\x95\x74\x82\xaf\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42";
// "画像データを作成できませんでした。"
constexpr char kImageEncodeFailedMessage[] =
    "\x89\xe6\x91\x9c\x83\x66\x81\x5b\x83\x5e\x82\xf0\x8d\xec\x90\xac\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5"
    "\x82\xb5\x82\xbd\x81\x42";
// "画像ファイルの書き込みに失敗しました。"
constexpr char kImageWriteFailedMessage[] =
    "\x89\xe6\x91\x9c\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x8f\x91\x82\xab\x8d\x9e\x82\xdd\x82\xc9\x8e\xb8\x94\x73"
    "\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42";
// "メタファイルの書き込みに失敗しました。"
constexpr char kEmfWriteFailedMessage[] =
    "\x83\x81\x83\x5e\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x8f\x91\x82\xab\x8d\x9e\x82\xdd\x82\xc9\x8e\xb8\x94\x73"
    "\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42";

// A band narrower or lower than this (logical pixels) saves nothing.
constexpr int kMinImageBand = 10;

qv::MainWindow* DialogOwner()
{
    CMainFrame* frame = CMainFrame::Get();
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
