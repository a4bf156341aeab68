// The room palette (dialog 258 "部屋作図"): the room types in a list, whose
// selection is the type the room tool draws (ToolSettings::roomTypeIndex),
// and the label options of the selected type, which it changes in the
// room-type list in memory (the room type settings write the file).
#pragma once

#include "tools/tool_palette.h"

class CPopRoomDlg : public CToolPalette {
public:
    static constexpr int kTypeList = 1042;
    static constexpr int kDrawNameCheck = 1049;
    static constexpr int kSizeNone = 1050;   // サイズ作図なし, size mode 0
    static constexpr int kSizeOnly = 1051;   // サイズ作図のみ, 1
    static constexpr int kSizeAndJo = 1052;  // サイズ+帖作図, 2

    CPopRoomDlg();

    // The list filled with the names of every room type in list order, the
    // chosen type selected (none when the index names no type).
    void FillTypeList();
    // The check and radios show the chosen type's options; a size mode
    // outside 0..2 is set to 0 in the list. With no type chosen they show
    // cleared.
    void ShowTypeOptions();

    int drawName = 0;  // the check 部屋名を作図

protected:
    void OnInitPalette() override;
    void DoDataExchange(qv::DataExchange& dx) override;
    void OnNotify(int id, qv::Notify what) override;

private:
    void OnTypeListChange();
    void OnDrawNameCheck();
    void OnSizeModeRadio(int mode);
};
