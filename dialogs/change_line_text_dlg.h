// "指示線付き文字作図属性変更": a leader text's string, font, size, angle,
// leader style, terminator and colour. The leader's points are not shown:
// the editor places the text anew from them.
#pragma once

#include <string>

#include "dialogs/font_name_list.h"
#include "dialogs/property_dialog.h"

class CChangeLineTextDlg : public CPropertyDialog {
public:
    CChangeLineTextDlg();

    static constexpr int kPreview = 1367;
    static constexpr int kStringEdit = 1357;
    static constexpr int kFontList = 1364;
    static constexpr int kHeightEdit = 1358;
    static constexpr int kWidthEdit = 1359;
    static constexpr int kAngleEdit = 1360;
    static constexpr int kFreeLeaderRadio = 1361;
    static constexpr int kAuxiliaryLineRadio = 1362;
    static constexpr int kUnderlineRadio = 1363;
    static constexpr int kTerminatorList = 1366;
    static constexpr int kColourButton = 1365;

    int style = 0;       // 0 free leader, 1 with a text auxiliary line, 2 underlined
    int terminator = 0;  // 0 none, 1 dot, 2 half arrow, 3 arrow
    float height = 0.0f;
    float width = 0.0f;
    float angle = 0.0f;
    std::string text;  // CP932
    std::string face;  // CP932; changed only by a choice in the font list

protected:
    void InitControls() override;
    void OnControl(int id, qv::Notify what) override;
    void OnOK() override;

private:
    void DrawPreview(qv::Dc& dc, const qv::Rect& area) const;
    FontNameList fonts_;
};
