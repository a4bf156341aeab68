/*
 * Runs the toolkit's colour dialog, or hands the same dialog, not shown, to a hook that acts as
 * the user. Both ways share the exchange of custom colours around them, and chosen is written only
 * on confirmation.
 */
#include "platform/color_dialog.h"

#include <QColorDialog>

#include "platform/main_window.h"
#include "platform/message_box.h"

namespace qv {

namespace {

ColorDialogHook g_hook;

QColor ToQColor(ColorRef c)
{
    // ColorRef keeps red in its low byte: 0x0080FF gives red 255, green 128, blue 0.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

ColorRef ToColorRef(const QColor& c)
{
    return static_cast<ColorRef>(c.red()) | static_cast<ColorRef>(c.green()) << 8 |
           static_cast<ColorRef>(c.blue()) << 16;
}

// Lets the hook work on the live dialog, so it is valid only during the hook's call. The custom
// colours bypass the dialog object and go to the toolkit's shared set.
class Control : public ColorDialogControl {
public:
    explicit Control(QColorDialog& dialog) : dialog_(dialog) {}
    ColorRef Current() const override { return ToColorRef(dialog_.currentColor()); }
    void SetCurrent(ColorRef colour) override { dialog_.setCurrentColor(ToQColor(colour)); }
    ColorRef Custom(int index) const override { return ToColorRef(QColorDialog::customColor(index)); }
    void SetCustom(int index, ColorRef colour) override { QColorDialog::setCustomColor(index, ToQColor(colour)); }

private:
    QColorDialog& dialog_;
};

}  // namespace

bool ChooseColor(ColorRef initial, ColorRef& chosen, CustomColors* custom, MainWindow* owner)
{
    // Serves callers that pass no set: white at first, then keeping the user's changes from one
    // call to the next.
    static CustomColors ownColours = [] {
        CustomColors white;
        white.fill(0xFFFFFF);
        return white;
    }();
    CustomColors& colours = custom ? *custom : ownColours;
    // The toolkit keeps one set of custom colours for the whole process:
    // the caller's set goes in before the dialog and comes back after it.
    const int count = std::min(QColorDialog::customCount(), static_cast<int>(colours.size()));
    // The count is the smaller of the two set sizes, so neither this loop nor the one after the
    // dialog runs past either end.
    for (int i = 0; i < count; ++i)
        QColorDialog::setCustomColor(i, ToQColor(colours[static_cast<std::size_t>(i)]));

    // The toolkit's own dialog: the desktop's would not take the custom colours.
    QColorDialog dialog(ToQColor(initial), static_cast<QWidget*>(detail::OwnerWidgetOf(owner)));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    bool ok;
    if (g_hook) {
        Control control(dialog);
        ok = g_hook(control) == kIdOk;
        // The dialog was never accepted here, so its selectedColor() would not be set; the current
        // colour is what the hook left.
        if (ok)
            chosen = ToColorRef(dialog.currentColor());
    } else {
        ok = dialog.exec() == QDialog::Accepted;
        if (ok)
            chosen = ToColorRef(dialog.selectedColor());
    }
    // Done after a cancel too, so custom colours edited before cancelling are kept.
    for (int i = 0; i < count; ++i)
        colours[static_cast<std::size_t>(i)] = ToColorRef(QColorDialog::customColor(i));
    return ok;
}

ColorDialogHook SetColorDialogHook(ColorDialogHook hook)
{
    std::swap(g_hook, hook);
    return hook;
}

}  // namespace qv
