// A device context for the painter tests: draws into a bitmap through the
// bitmap context and records the path and line calls, and can pose as a
// printer of a chosen resolution.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dc.h"

// Passes drawing calls on to a context over a bitmap, so real pixels come out, while keeping a log
// of the path, line, arc, ellipse and region-fill calls that tests can inspect. Such a call first
// goes through Record, which appends a DcCall with its points and the pen then selected in the
// inner context, and is then forwarded unchanged. State setters, text, images and the remaining
// shapes are forwarded without an entry. Only the printing flag and the resolution are answered
// from the constructor's arguments, which is how a bitmap passes for a printer.
struct DcCall {
    enum Kind { kMoveTo, kLineTo, kBezierTo, kBeginPath, kEndPath, kStrokePath, kArc, kEllipse, kFillRgn };
    Kind kind;
    // Coordinates as the caller passed them; how many there are depends on the kind, and the path
    // calls have none.
    std::vector<qv::Point> points;
    int penWidth = 0;  // the pen selected when a stroke or arc was issued
    bool geometric = false;
};

class RecordingDc final : public qv::Dc {
public:
    // The two poses are independent: asking for printing alone still reports 96 dpi. The device
    // size stays that of the bitmap whatever the dpi.
    explicit RecordingDc(qv::Bitmap& bitmap, bool printing = false, int dpi = 96)
        : inner_(qv::CreateBitmapDc(bitmap)), printing_(printing), dpi_(dpi)
    {
    }

    // In the order issued, across all kinds. Nothing here empties it, so a test that paints twice
    // finds both paints unless it clears the list in between.
    std::vector<DcCall> calls;

    // The calls of one kind.
    std::vector<DcCall> Calls(DcCall::Kind k) const
    {
        // Copies, so the result stays valid while further drawing grows the log. Order within the
        // kind is kept, but the position among other kinds is lost; check sequences on calls
        // itself.
        std::vector<DcCall> out;
        for (const DcCall& c : calls)
            if (c.kind == k)
                out.push_back(c);
        return out;
    }

    bool IsPrinting() const override { return printing_; }
    int LogPixelsX() const override { return dpi_; }
    int LogPixelsY() const override { return dpi_; }
    qv::Size DeviceSize() const override { return inner_->DeviceSize(); }

    // The selected pen lives in the inner context alone, and Record reads it back from there.
    qv::Pen SelectPen(const qv::Pen& pen) override { return inner_->SelectPen(pen); }
    qv::Brush SelectBrush(const qv::Brush& brush) override { return inner_->SelectBrush(brush); }
    qv::Font SelectFont(const qv::Font& font) override { return inner_->SelectFont(font); }
    const qv::Pen& CurrentPen() const override { return inner_->CurrentPen(); }
    const qv::Brush& CurrentBrush() const override { return inner_->CurrentBrush(); }
    const qv::Font& CurrentFont() const override { return inner_->CurrentFont(); }

    int SetROP2(int v) override { return inner_->SetROP2(v); }
    int GetROP2() const override { return inner_->GetROP2(); }
    int SetBkMode(int v) override { return inner_->SetBkMode(v); }
    int GetBkMode() const override { return inner_->GetBkMode(); }
    qv::ColorRef SetBkColor(qv::ColorRef c) override { return inner_->SetBkColor(c); }
    qv::ColorRef GetBkColor() const override { return inner_->GetBkColor(); }
    qv::ColorRef SetTextColor(qv::ColorRef c) override { return inner_->SetTextColor(c); }
    qv::ColorRef GetTextColor() const override { return inner_->GetTextColor(); }
    int SetTextAlign(int v) override { return inner_->SetTextAlign(v); }
    int GetTextAlign() const override { return inner_->GetTextAlign(); }
    int SetPolyFillMode(int v) override { return inner_->SetPolyFillMode(v); }
    int GetPolyFillMode() const override { return inner_->GetPolyFillMode(); }
    int SetArcDirection(int v) override { return inner_->SetArcDirection(v); }
    int GetArcDirection() const override { return inner_->GetArcDirection(); }
    // The origin is not applied to recorded points: after an origin of (10, 0), MoveTo(5, 5) is
    // still logged as (5, 5).
    qv::Point SetViewportOrg(qv::Point p) override { return inner_->SetViewportOrg(p); }
    qv::Point GetViewportOrg() const override { return inner_->GetViewportOrg(); }

    qv::Point MoveTo(int x, int y) override
    {
        Record(DcCall::kMoveTo, {{x, y}});
        return inner_->MoveTo(x, y);
    }
    qv::Point GetCurrentPosition() const override { return inner_->GetCurrentPosition(); }
    void LineTo(int x, int y) override
    {
        Record(DcCall::kLineTo, {{x, y}});
        inner_->LineTo(x, y);
    }
    void Polyline(const qv::Point* p, int n) override
    {
        // Logged as if drawn by single calls, so three points give one kMoveTo and two kLineTo. No
        // MoveTo reaches the inner context for that first entry, and an empty run logs nothing.
        if (n > 0) {
            Record(DcCall::kMoveTo, {p[0]});
            for (int i = 1; i < n; ++i)
                Record(DcCall::kLineTo, {p[i]});
        }
        inner_->Polyline(p, n);
    }
    void PolylineTo(const qv::Point* p, int n) override
    {
        // No kMoveTo here, since the line continues from the current position.
        for (int i = 0; i < n; ++i)
            Record(DcCall::kLineTo, {p[i]});
        inner_->PolylineTo(p, n);
    }
    void PolyBezierTo(const qv::Point* p, int n) override
    {
        // Kept whole in one entry, unlike the polylines: two joined curves are one kBezierTo with
        // six points.
        Record(DcCall::kBezierTo, std::vector<qv::Point>(p, p + n));
        inner_->PolyBezierTo(p, n);
    }
    void Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) override
    {
        // The corners of the bounding box, then the two points that set the start and end of the
        // arc. The arc direction is not logged.
        Record(DcCall::kArc, {{l, t}, {r, b}, {x1, y1}, {x2, y2}});
        inner_->Arc(l, t, r, b, x1, y1, x2, y2);
    }
    void Rectangle(int l, int t, int r, int b) override { inner_->Rectangle(l, t, r, b); }
    void Ellipse(int l, int t, int r, int b) override
    {
        Record(DcCall::kEllipse, {{l, t}, {r, b}});
        inner_->Ellipse(l, t, r, b);
    }
    void Polygon(const qv::Point* p, int n) override { inner_->Polygon(p, n); }
    void PolyPolygon(const qv::Point* p, const int* c, int n) override { inner_->PolyPolygon(p, c, n); }
    void FillRect(const qv::Rect& r, const qv::Brush& b) override { inner_->FillRect(r, b); }
    // Recorded as the region's bounds (device pixels).
    void FillRgn(const qv::Region& r, const qv::Brush& b) override
    {
        // Different regions with equal bounds give equal entries; the bitmap's pixels tell them
        // apart.
        const qv::Rect box = r.Bounds();
        Record(DcCall::kFillRgn, {{box.left, box.top}, {box.right, box.bottom}});
        inner_->FillRgn(r, b);
    }

    qv::ColorRef SetPixel(int x, int y, qv::ColorRef c) override { return inner_->SetPixel(x, y, c); }
    qv::ColorRef GetPixel(int x, int y) const override { return inner_->GetPixel(x, y); }

    void TextOut(int x, int y, const std::string& text) override { inner_->TextOut(x, y, text); }
    qv::Size GetTextExtent(const std::string& text) override { return inner_->GetTextExtent(text); }
    qv::TextMetrics GetTextMetrics() override { return inner_->GetTextMetrics(); }

    void SelectClipRgn(const qv::Region* r) override { inner_->SelectClipRgn(r); }
    void ExtSelectClipRgn(const qv::Region& r, int mode) override { inner_->ExtSelectClipRgn(r, mode); }
    qv::Rect GetClipBox() const override { return inner_->GetClipBox(); }

    void BeginPath() override
    {
        Record(DcCall::kBeginPath, {});
        inner_->BeginPath();
    }
    void EndPath() override
    {
        Record(DcCall::kEndPath, {});
        inner_->EndPath();
    }
    // Leaves no entry, so an aborted path shows only as a kBeginPath without its kEndPath.
    void AbortPath() override { inner_->AbortPath(); }
    void CloseFigure() override { inner_->CloseFigure(); }
    void StrokePath() override
    {
        Record(DcCall::kStrokePath, {});
        inner_->StrokePath();
    }
    // Neither of these two is logged; kStrokePath stands for plain StrokePath calls alone.
    void FillPath() override { inner_->FillPath(); }
    void StrokeAndFillPath() override { inner_->StrokeAndFillPath(); }

    void DrawImage(const qv::Image& image, double x, double y, double w, double h,
                   const qv::ColorMatrix* m) override
    {
        inner_->DrawImage(image, x, y, w, h, m);
    }
    bool BitBlt(int x, int y, int w, int h, const qv::Dc& s, int sx, int sy, std::uint32_t rop) override
    {
        return inner_->BitBlt(x, y, w, h, s, sx, sy, rop);
    }
    bool StretchBlt(int x, int y, int w, int h, const qv::Dc& s, int sx, int sy, int sw, int sh,
                    std::uint32_t rop) override
    {
        return inner_->StretchBlt(x, y, w, h, s, sx, sy, sw, sh, rop);
    }
    const qv::Bitmap* TargetBitmap() const override { return inner_->TargetBitmap(); }

private:
    void Record(DcCall::Kind k, std::vector<qv::Point> pts)
    {
        // The pen is copied at the time of the call, so selecting another later leaves earlier
        // entries as they were. The values follow the order of DcCall's fields, which must not be
        // rearranged without changing this line.
        DcCall c{k, std::move(pts), inner_->CurrentPen().width, inner_->CurrentPen().geometric};
        calls.push_back(std::move(c));
    }

    std::unique_ptr<qv::Dc> inner_;
    bool printing_;
    int dpi_;
};
