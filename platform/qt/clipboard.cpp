/*
 * Offers a drawing on the clipboard as an EMF and, when it has any extent, also as a PNG. The same
 * callback draws both: first into a recorder, which yields the bounds, then into a bitmap sized
 * from them. The two query functions read back what the clipboard holds; without an application
 * object they return empty results.
 */
#include "platform/clipboard.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QString>

#include <algorithm>

namespace qv {

// The callback runs twice for a drawing that is not empty, so it must draw the same thing each
// time.
bool CopyPictureToClipboard(const std::function<void(Dc&)>& draw, const EmfReference& reference)
{
    QClipboard* clipboard = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard || !draw)
        return false;

    // Texts are measured as on the screen.
    Bitmap measureBitmap(1, 1);
    auto measure = CreateBitmapDc(measureBitmap);
    auto recorder = CreateEmfRecorderDc(reference, measure.get());
    draw(*recorder);
    Rect bounds = recorder->DrawnBounds();
    std::vector<std::uint8_t> emf = recorder->Finish();

    auto* mime = new QMimeData;
    mime->setData(kEmfMimeType, QByteArray(reinterpret_cast<const char*>(emf.data()), static_cast<qsizetype>(emf.size())));
    if (!bounds.IsEmpty()) {
        // A drawing beyond the limit is cut off at the right and bottom in the PNG, not scaled
        // down.
        Bitmap picture(std::min(bounds.Width(), kClipboardImageLimit), std::min(bounds.Height(), kClipboardImageLimit));
        {
            auto dc = CreateBitmapDc(picture);
            // Brings the top-left corner of the bounds to pixel (0, 0): bounds starting at (30,
            // -5) give the origin (-30, 5).
            dc->SetViewportOrg(Point{-bounds.left, -bounds.top});
            draw(*dc);
        }
        // The image borrows the bitmap's pixels without copying them, so picture has to live until
        // the PNG is written.
        QImage img(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                   picture.BytesPerLine(), QImage::Format_RGB32);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (QImageWriter(&buffer, "PNG").write(img))
            mime->setData(kPngMimeType, png);
    }
    clipboard->setMimeData(mime);  // the clipboard owns it now
    return true;
}

std::vector<std::string> ClipboardFormats()
{
    std::vector<std::string> formats;
    QClipboard* clipboard = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
    if (const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr)
        for (const QString& f : mime->formats())
            formats.push_back(f.toStdString());
    return formats;
}

std::vector<std::uint8_t> ClipboardData(const std::string& mimeType)
{
    QClipboard* clipboard = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    if (!mime)
        return {};
    QByteArray data = mime->data(QString::fromStdString(mimeType));
    return std::vector<std::uint8_t>(data.constBegin(), data.constEnd());
}

}  // namespace qv
