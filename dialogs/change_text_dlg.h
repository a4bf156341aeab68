// "文字列作図属性変更": a text's string, font, size, angle, position
// (relative to the user origin) and colour.
#pragma once

#include <string>

#include "dialogs/font_name_list.h"
#include "dialogs/property_dialog.h"

class CChangeTextDlg : public CPropertyDialog {
public:
    CChangeTextDlg();

    static constexpr int kStringEdit = 1343;
    static constexpr int kFontList = 1349;
    static constexpr int kHeightEdit = 1344;
    static constexpr int kWidthEdit = 1345;
    static constexpr int kAngleEdit = 1346;
    static constexpr int kXEdit = 1347;
    static constexpr int kYEdit = 1348;
    static constexpr int kColourButton = 1352;

    float height = 0.0f;
    float width = 0.0f;
    float angle = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    std::string text;  // CP932; what the string field holds after OK
    std::string face;  // CP932; changed only by a choice in the font list

protected:
    void InitControls() override;
    void OnControl(int id, qv::Notify what) override;
    void OnOK() override;

private:
    FontNameList fonts_;
};
