// Controls of a dialog whose widgets are made in files of their own (list
// boxes, radio and picture buttons, group boxes), and what those files need
// of the dialog. For the layer's Qt files only.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/dialog.h"

namespace qv::detail {

class CustomControl {
public:
    virtual ~CustomControl() = default;
    // Makes the widget as a child of the dialog's widget (the dialog sets its
    // geometry); `notify` reports to the dialog while it lives.
    virtual QWidget* Create(QWidget* dialog, std::function<void(Notify)> notify) = 0;
    virtual void SetText(const QString& /*text*/) {}
    virtual QString Text() const { return QString(); }
    // What the user would do to the control (tests).
    virtual void Simulate(Notify what, int index) = 0;
};

// Adds a control to the layout (before creation).
void AddCustomControl(Dialog& dialog, int id, DialogRect rect, std::shared_ptr<CustomControl> control);
// The control of the id while the dialog's window exists; null otherwise or
// for a control of another kind.
CustomControl* FindCustomControl(const Dialog& dialog, int id);
// The ids of every control, in the order they were added.
std::vector<int> ControlIds(const Dialog& dialog);
// The widget of any control while the dialog's window exists, else null.
QWidget* ControlWidget(const Dialog& dialog, int id);

// The bitmap's pixels as an image; pixels of `transparent` (a COLORREF, or
// kInvalidColor for none) clear.
QImage PictureOf(const Bitmap& bitmap, std::uint32_t transparent);

// The window flags of a tool palette.
Qt::WindowFlags PaletteWindowFlags(bool closeBox);
// The width a tool palette `width` pixels wide needs for its caption (at
// least `width`).
int PaletteWidthForCaption(const QWidget& window, const QString& caption, int width);

}  // namespace qv::detail
