/*
 * Keeps a button's picture in step with its colour: Attach, SetColour and an accepted Choose each
 * store the colour and then redraw through Show.
 */
#include "dialogs/colour_button.h"

#include "model/settings_globals.h"
#include "platform/bitmap.h"
#include "platform/color_dialog.h"
#include "platform/dialog.h"

void CColourButton::Attach(qv::Dialog& dialog, int id, COLORREF colour)
{
    dialog_ = &dialog;
    id_ = id;
    colour_ = colour;
    Show();
}

void CColourButton::SetColour(COLORREF colour)
{
    colour_ = colour;
    Show();
}

bool CColourButton::Choose()
{
    return Choose(&CustomColorTable);
}

bool CColourButton::Choose(std::array<COLORREF, 16>* customColours)
{
    qv::ColorRef chosen = colour_;
    // On cancel the stored colour and the picture stay untouched.
    if (!qv::ChooseColor(0, chosen, customColours))
        return false;
    SetColour(chosen);
    return true;
}

void CColourButton::Show()
{
    // Before Attach there is no button, so SetColour just stores the colour.
    if (!dialog_)
        return;
    const qv::DialogRect client = dialog_->ItemClientRect(id_);
    qv::Bitmap picture(client.width, client.height, colour_);
    dialog_->SetButtonImage(id_, picture);
    dialog_->RedrawItem(id_);
}
