// The room type settings ("部屋属性設定"): for each type of the room-type
// catalogue its fill colour (an entry of the room palette), its hatching,
// whether the name is drawn, whether the size is drawn with or without 帖,
// and its room kind; the colours of the room palette itself and the font of
// room names. A preview shows a sample room of the type chosen.
//
// A change of a type goes into the catalogue at once. OK runs the save given
// to the dialog (the catalogue to its file) and ends only when it succeeds;
// Cancel puts the catalogue back as it was when the dialog opened. The room
// palette and the custom colours are the dialog's copies, which the caller
// takes back after OK and Cancel alike; the font takes effect at once.
//
// The swatches: a left press and release inside the same swatch chooses its
// colour or hatching for the type; a middle-button double click on a colour
// swatch changes that palette colour with the colour dialog.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "dialogs/font_name_list.h"
#include "model/colour.h"
#include "model/room_info.h"
#include "platform/dialog.h"

class CSetRoomDlg : public qv::Dialog {
public:
    static constexpr int kTypeList = 1001;
    static constexpr int kFirstColourSwatch = 1002;  // palette entries 0..27
    static constexpr int kColourSwatches = 28;
    static constexpr int kFirstHatchSwatch = 1034;  // hatch codes 0..6
    static constexpr int kHatchSwatches = 7;
    static constexpr int kPreview = 1043;
    static constexpr int kDrawNameCheck = 1044;
    static constexpr int kSizeNone = 1045;  // size modes 0, 1, 2
    static constexpr int kSizeOnly = 1046;
    static constexpr int kSizeAndJo = 1047;
    static constexpr int kFontList = 1049;
    static constexpr int kKindList = 1456;

    // The room class of each entry of the room kind list: 通常部屋, 畳部屋,
    // バルコニー タイプ, ポーチ タイプ.
    static constexpr std::int16_t kKindClasses[4] = {2, 3, 1, 0};
    // The entry of a room class; -1 outside 0..3.
    static int KindOfClass(int roomClass);

    // `save` writes the catalogue (true) or reports why it could not (false).
    CSetRoomDlg(const std::array<COLORREF, 32>& roomColours, const std::array<COLORREF, 16>& customColours,
                std::function<bool()> save = {});

    // The dialog's copies, for the caller to take back.
    std::array<COLORREF, 32> roomColours{};
    std::array<COLORREF, 16> customColours{};

    // The type being edited (a copy of the entry chosen) and its position.
    const RoomInfo& Edited() const { return record_; }
    int Selected() const { return selected_; }

    // The preview of a room type, drawn on `client` (the picture's client
    // rectangle) in the palette's colours and the face of room names.
    static void DrawPreview(qv::Dc& dc, const qv::Rect& client, const RoomInfo& type,
                            const std::array<COLORREF, 32>& palette);

protected:
    void DoDataExchange(qv::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnNotify(int id, qv::Notify what) override;
    void OnMouseButton(qv::MouseButton button, MouseAction what, int x, int y) override;
    void OnOK() override;
    void OnCancel() override;

private:
    // The swatch at a point of the dialog (strictly inside it): its index
    // and kind (0 colour, 1 hatch); false when there is none.
    bool SwatchAt(int x, int y, int* index, int* kind) const;
    void PaintSwatches();
    void PaintPreview();
    // The chosen entry into the record, the check, radios and kind list.
    void ShowSelected();
    // The record back into the catalogue at the chosen position, and the
    // preview drawn again.
    void StoreRecord();
    bool HasRecord() const;

    std::function<bool()> save_;
    std::vector<RoomInfo> opened_;  // the catalogue as it was when the dialog opened
    FontNameList fonts_;
    RoomInfo record_;
    int selected_ = 0;
    int drawName_ = 0;
    int kindIndex_ = -1;
    int pressedIndex_ = 0;
    int pressedKind_ = 0;
};
