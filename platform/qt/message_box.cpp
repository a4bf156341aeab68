/*
 * Shows modal Qt message boxes and sounds beeps for callers that pass CP932 text and Win32-style
 * type bits, and turns the pressed button back into a kId code. Two hooks, held in variables
 * shared by the whole process, are asked first; while one is set, it replaces the Qt call
 * entirely.
 */
#include "platform/message_box.h"
#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "platform/cp932.h"
#include "platform/main_window.h"

namespace qv {

namespace {

MessageBoxHook g_messageBoxHook;
BeepHook g_beepHook;

QWidget* OwnerWidget(MainWindow* owner)
{
    return static_cast<QWidget*>(detail::OwnerWidgetOf(owner));
}

}  // namespace

int MessageBox(const std::string& textCp932, const std::string& captionCp932, unsigned type, MainWindow* owner)
{
    MessageBoxRequest request{textCp932, captionCp932, type};
    // Tested before any widget is made, so a hooked call needs no QApplication; the hook's result
    // is returned unchanged.
    if (g_messageBoxHook)
        return g_messageBoxHook(request);

    QMessageBox box(OwnerWidget(owner));
    box.setWindowTitle(captionCp932.empty() ? QStringLiteral("Quorvel2") : FromCp932(captionCp932));
    box.setText(FromCp932(textCp932));
    // The icon sits in bits 4 to 7 and the button set in bits 0 to 3: 0x31 splits into 0x30 here
    // and 0x01 below.
    switch (type & 0xF0) {
    case kMbIconStop: box.setIcon(QMessageBox::Critical); break;
    case kMbIconQuestion: box.setIcon(QMessageBox::Question); break;
    case kMbIconExclamation: box.setIcon(QMessageBox::Warning); break;
    case kMbIconInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (type & 0x0F) {
    case kMbOkCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; escape = QMessageBox::Cancel; break;
    case kMbYesNoCancel:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case kMbYesNo: buttons = QMessageBox::Yes | QMessageBox::No; escape = QMessageBox::No; break;
    default: buttons = QMessageBox::Ok; break;
    }
    box.setStandardButtons(buttons);
    // Esc or closing the window counts as this button, so a Yes/No box dismissed that way returns
    // kIdNo.
    box.setEscapeButton(escape);
    switch (box.exec()) {
    case QMessageBox::Ok: return kIdOk;
    case QMessageBox::Yes: return kIdYes;
    case QMessageBox::No: return kIdNo;
    default: return kIdCancel;
    }
}

void MessageBeep(unsigned type)
{
    if (g_beepHook) {
        g_beepHook(type);
        return;
    }
    QApplication::beep();
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    // After the swap the parameter holds the previous hook, which the caller can keep and set
    // again later; an empty hook restores the Qt box.
    std::swap(g_messageBoxHook, hook);
    return hook;
}

BeepHook SetBeepHook(BeepHook hook)
{
    std::swap(g_beepHook, hook);
    return hook;
}

}  // namespace qv
