/*
 * Turns a list of vector figures into a toolkit icon that is redrawn for each size asked for,
 * rather than scaled from a bitmap. IconOf hands the figures to an icon engine; its pixmap()
 * prepares a clear surface and calls paint(), which maps the figure grid onto the target and draws
 * the figures in list order, so later ones cover earlier ones. Colours are converted per figure,
 * which is where the disabled look comes from.
 */
#include "platform/qt/vector_icon.h"

#include <algorithm>
#include <utility>

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "platform/cp932.h"

namespace qv {

namespace {

// Figure coordinates and pen widths are in these units: in a 32-pixel square, one unit covers 2
// pixels.
constexpr double kGrid = 16.0;

// Red is in the low byte, so 0x0000FF is pure red. Disabled colours land between 128 and 255:
// black becomes 128, white stays 255.
QColor ColourOf(ColorRef c, QIcon::Mode mode)
{
    QColor q(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
    if (mode != QIcon::Disabled)
        return q;
    // Greyed: the figure's lightness, paled.
    const int grey = 128 + q.lightness() / 2;
    return QColor(grey, grey, grey);
}

QPolygonF PointsOf(const IconFigure& f)
{
    QPolygonF points;
    // Testing i + 1 drops an unpaired last coordinate and copes with an empty list, where size() -
    // 1 would wrap.
    for (std::size_t i = 0; i + 1 < f.points.size(); i += 2)
        points << QPointF(f.points[i], f.points[i + 1]);
    return points;
}

// The first two points are opposite corners, in either order; with fewer, the box is null.
QRectF BoxOf(const IconFigure& f)
{
    const QPolygonF p = PointsOf(f);
    return p.size() >= 2 ? QRectF(p[0], p[1]).normalized() : QRectF();
}

class VectorIconEngine : public QIconEngine {
public:
    explicit VectorIconEngine(VectorIcon icon) : icon_(std::move(icon)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setRenderHint(QPainter::TextAntialiasing, true);
        const double side = std::min(rect.width(), rect.height());
        painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
        painter->scale(side / kGrid, side / kGrid);
        for (const IconFigure& f : icon_)
            Draw(*painter, f, mode);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new pixmap's contents are uninitialised, and the figures need not cover it.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new VectorIconEngine(icon_); }

private:
    static void Draw(QPainter& p, const IconFigure& f, QIcon::Mode mode)
    {
        QPen pen = f.stroke == kNoIconColour ? QPen(Qt::NoPen) : QPen(ColourOf(f.stroke, mode), f.width);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(f.fill == kNoIconColour ? QBrush(Qt::NoBrush) : QBrush(ColourOf(f.fill, mode)));
        switch (f.kind) {
        case IconFigure::Kind::line: p.drawPolyline(PointsOf(f)); break;
        case IconFigure::Kind::polygon: p.drawPolygon(PointsOf(f)); break;
        case IconFigure::Kind::ellipse: p.drawEllipse(BoxOf(f)); break;
        case IconFigure::Kind::text: {
            const QRectF box = BoxOf(f);
            if (box.isEmpty())
                break;
            // The text as a path, scaled to fill its box.
            QFont font;
            font.setPixelSize(100);
            font.setBold(true);
            QPainterPath path;
            path.addText(0, 0, font, QString::fromStdString(Cp932ToUtf8(f.text)));
            const QRectF bounds = path.boundingRect();
            if (bounds.isEmpty())
                break;
            // The smaller ratio keeps the proportions: an 8x8 box and 80x100 bounds give 0.08, so
            // the text is 6.4 by 8.
            const double k = std::min(box.width() / bounds.width(), box.height() / bounds.height());
            QTransform t;
            // Points pass through these steps last to first: centred on the origin, scaled, then
            // moved to the box's centre.
            t.translate(box.center().x(), box.center().y());
            t.scale(k, k);
            t.translate(-bounds.center().x(), -bounds.center().y());
            p.setPen(Qt::NoPen);
            p.setBrush(ColourOf(f.stroke, mode));
            p.drawPath(t.map(path));
            break;
        }
        }
    }

    VectorIcon icon_;
};

}  // namespace

QIcon IconOf(const VectorIcon& icon)
{
    // QIcon takes ownership of the engine.
    return icon.empty() ? QIcon() : QIcon(new VectorIconEngine(icon));
}

}  // namespace qv
