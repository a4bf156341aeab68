// What the dialog adds to the toolkit's plain widgets: the filter that gives
// a dialog its keys first and reports edit boxes losing the focus, bitmaps on
// push buttons and owner-drawn drop-down lists. Private to the Qt
// implementation.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

#include "platform/dialog.h"

class QAbstractButton;
class QComboBox;
class QPushButton;

namespace qv {

// Installed on a dialog's widget and on each of its controls.
class ControlEventFilter : public QObject {
public:
    // `preTranslate` gets each key press (a Windows key code) once, before
    // the control; true swallows it. `focusLost` gets the id of a watched
    // edit box that lost the focus (not to a pop-up menu).
    ControlEventFilter(QObject* parent, std::function<bool(int key)> preTranslate,
                       std::function<void(int id)> focusLost);
    // Filters the widget (the dialog's own widget is the filter's parent).
    void Watch(QWidget* widget);
    void WatchFocus(QWidget* edit, int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsFirstReceiver(const QObject* watched, const QEvent* event);

    std::function<bool(int)> preTranslate_;
    std::function<void(int)> focusLost_;
    std::map<const QObject*, int> focusIds_;
    const QEvent* lastKey_ = nullptr;
    QPointer<QWidget> lastReceiver_;
};

void ShowBitmapOnButton(QPushButton& button, const Bitmap& bitmap);

void MakeComboOwnerDrawn(QComboBox& combo, int itemHeight, DrawItemHandler draw);

}  // namespace qv
