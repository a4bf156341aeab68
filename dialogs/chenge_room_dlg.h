// "部屋作図属性変更": a room's type (from the room-type list), its fill
// pattern, its colour and its label options (the type's name, the size in
// jo with or without 帖). The outline stays.
//
// Choosing a type shows that type's colour, pattern and options; the user
// may then change each of them: a click on a pattern swatch takes its
// pattern, a click on the preview opens the colour dialog. A room whose
// type the list does not have opens with no type chosen.
#pragma once

#include <array>
#include <string>

#include "dialogs/property_dialog.h"
#include "model/room_info.h"

class CChengeRoomDlg : public CPropertyDialog {
public:
    CChengeRoomDlg();

    static constexpr int kTypeList = 1226;
    static constexpr int kFirstPatternSwatch = 1436;  // hatch patterns 0..6
    static constexpr int kLastPatternSwatch = 1442;
    static constexpr int kColourPreview = 1231;
    static constexpr int kDrawNameCheck = 1227;
    static constexpr int kFirstSizeRadio = 1228;  // size modes 0..2
    static constexpr int kLastSizeRadio = 1230;

    // Filled by the editor: the room's options and type (its subtype), the
    // room palette and the custom colours (copies: a colour the user defines
    // in the colour dialog stays for this dialog only), and the room's
    // name for a type the list does not have.
    int hatch = 0;     // 0..6
    int drawName = 0;  // 0 or 1
    int sizeMode = 0;  // 0..2
    int typeIndex = 0;
    std::array<COLORREF, 32> roomColours{};
    std::array<COLORREF, 16> customColours{};
    std::string roomName;

    // After OK: the position of the type chosen in the room-type list, -1
    // when none is (the room keeps its own).
    int Position() const { return position_; }

    // The preview of a room of `type` in `colour` with the options given, on
    // `client` (the picture's client rectangle): its fill and a sample label.
    static void DrawPreview(qv::Dc& dc, const qv::Rect& client, COLORREF colour, int hatch, int drawName,
                            int sizeMode, const std::string& name);

protected:
    void DoDataExchange(qv::DataExchange& dx) override;
    void InitControls() override;
    void OnControl(int id, qv::Notify what) override;
    void OnOK() override;
    // A left press and release on the same swatch: a pattern swatch takes
    // its pattern, the preview opens the colour dialog.
    void OnMouseButton(qv::MouseButton button, MouseAction what, int x, int y) override;

private:
    // The swatch (a pattern swatch or the preview) strictly inside which a
    // point of the dialog lies; 0 for none.
    int SwatchAt(int x, int y) const;
    void ShowSizeMode();
    void PaintPreview();
    void OnTypeListChange();
    void ChooseRoomColour();

    int position_ = -1;
    int pressed_ = 0;  // the swatch under the last left press
    RoomInfo record_;  // the type shown, with the pattern chosen
};
