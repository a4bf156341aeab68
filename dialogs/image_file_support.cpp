/*
 * Checks, reads and draws image files named by CP932 paths, converting each path to the file
 * system's form just before the file is accessed. A chosen file goes the other way, from file
 * system bytes to CP932, and is refused if that loses anything. For drawing, ImageFilePicture
 * loads header and pixels once, and FitImageRect places them in the box at each Draw.
 */
#include "dialogs/image_file_support.h"

#include "model/drawing_file_loss.h"
#include "model/entity.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/file.h"
#include "platform/paths.h"

namespace {

std::string FileSystemPath(const std::string& path)
{
    return qv::FileSystemPathFromCp932(path);
}

}  // namespace

std::string ImageEntityPath(std::string_view path)
{
    return qv::CutCp932(path, kImagePathBytes);
}

bool ImageFileExists(const std::string& path)
{
    qv::FileStatus status;
    // The empty path is ruled out first, and status is read only after the query has succeeded.
    return !path.empty() && qv::GetFileStatus(FileSystemPath(path), &status) && status.isRegular;
}

ChosenImagePath TakeChosenImagePath(const std::string& fileSystemPath)
{
    int errors = 0;
    std::string cp932 = qv::Cp932FromFileSystemPath(fileSystemPath, &errors);
    // Spelling is tested before length, because the length test needs the finished CP932 path.
    if (errors != 0)
        return {std::string(), "このファイル名には、使用できない文字が含まれています。"_cp932};
    const DrawingFileLoss loss = FindDrawingFileLoss(kEntityImage, {}, cp932);
    if (loss)
        return {std::string(), DrawingFileLossMessage(loss)};
    return {std::move(cp932), std::string()};
}

qv::ImageFileInfo ReadImageInfo(const std::string& path)
{
    qv::ImageFileInfo info;
    if (!path.empty())
        qv::ReadImageFileInfo(FileSystemPath(path), &info);
    return info;
}

qv::Rect FitImageRect(int imageWidth, int imageHeight, const qv::Rect& box)
{
    const long long boxW = box.right - box.left;
    const long long boxH = box.bottom - box.top;
    // Sizes of zero or less give an empty rectangle at the box's corner, which also keeps the
    // divisions below from dividing by zero.
    if (imageWidth <= 0 || imageHeight <= 0 || boxW <= 0 || boxH <= 0)
        return qv::Rect{box.left, box.top, box.left, box.top};
    // Both sides of the comparison are cross-multiplied in long long, so large images do not
    // overflow. A 400 x 200 image in a 100 x 100 box compares 20000 with 40000, so the width fills
    // the box, h becomes 50 and the top moves down by 25.
    long long w = boxW;
    long long h = boxH;
    // Taller than the box (height / width at least H / W): the height fills it.
    if (static_cast<long long>(imageHeight) * boxW >= boxH * imageWidth)
        w = imageWidth * boxH / imageHeight;
    else
        h = imageHeight * boxW / imageWidth;
    qv::Rect r{box.left, box.top, 0, 0};
    if (boxW - w >= 2)
        r.left += static_cast<int>((boxW - w) / 2);
    if (boxH - h >= 2)
        r.top += static_cast<int>((boxH - h) / 2);
    r.right = r.left + static_cast<int>(w);
    r.bottom = r.top + static_cast<int>(h);
    return r;
}

void ImageFilePicture::Load(const std::string& path)
{
    // The old picture is dropped first, so a failed load cannot leave it on show.
    image_ = qv::Image();
    info_ = ReadImageInfo(path);
    // The pixels are decoded only if the header gave a width. If either step fails the information
    // is cleared too, so Info never describes a picture that Draw cannot show.
    if (info_.width <= 0 || !image_.Load(FileSystemPath(path)))
        info_ = qv::ImageFileInfo{};
}

void ImageFilePicture::Draw(qv::Dc& dc, const qv::Rect& box) const
{
    if (image_.IsNull())
        return;
    const qv::Rect r = FitImageRect(image_.Width(), image_.Height(), box);
    dc.DrawImage(image_, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

int DrawImageFileFitted(const std::string& path, qv::Dc& dc, int left, int top, int right, int bottom, int* width,
                        int* height, int* bitDepth)
{
    // The file is read and decoded anew on each call; for repeated drawing keep an
    // ImageFilePicture instead.
    ImageFilePicture picture;
    picture.Load(path);
    picture.Draw(dc, qv::Rect{left, top, right, bottom});
    // Each of the three results may be null when the caller does not want it.
    if (width)
        *width = picture.Info().width;
    if (height)
        *height = picture.Info().height;
    if (bitDepth)
        *bitDepth = picture.Info().bitDepth;
    return 1;
}

void ClearImageRect(qv::Dc& dc, int left, int top, int right, int bottom)
{
    // The previous pen and brush are kept and selected again afterwards, leaving the caller's
    // drawing state unchanged.
    const qv::Pen oldPen = dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, 0x000000));
    const qv::Brush oldBrush = dc.SelectBrush(qv::Brush::Solid(0x000000));
    dc.Rectangle(left, top, right, bottom);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}
