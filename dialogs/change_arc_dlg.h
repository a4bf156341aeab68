// "円作図属性変更": a circle or an arc: its kind, centre (relative to the
// user origin), radius, the arc's angles and turning direction, its line
// type and colour.
#pragma once

#include "dialogs/property_dialog.h"

class CChangeArcDlg : public CPropertyDialog {
public:
    CChangeArcDlg();

    static constexpr int kPreview = 1342;
    static constexpr int kCircleRadio = 1336;
    static constexpr int kArcRadio = 1337;
    static constexpr int kCentreXEdit = 1331;
    static constexpr int kCentreYEdit = 1332;
    static constexpr int kRadiusEdit = 1333;
    static constexpr int kStartAngleEdit = 1334;
    static constexpr int kEndAngleEdit = 1335;
    static constexpr int kLineTypeList = 1338;
    static constexpr int kColourButton = 1339;
    static constexpr int kClockwiseRadio = 1340;
    static constexpr int kCounterClockwiseRadio = 1341;

    int kind = 0;       // 0 circle, 1 arc
    int direction = 0;  // -1 clockwise, +1 counter-clockwise, 0 none
    float centreX = 0.0f;
    float centreY = 0.0f;
    float radius = 0.0f;
    float startAngle = 0.0f;
    float endAngle = 0.0f;

protected:
    void InitControls() override;
    void OnControl(int id, qv::Notify what) override;
    void OnOK() override;

private:
    // The angle and direction fields by the kind; an arc chosen for a
    // circle (`kindChosen`) without a direction turns clockwise.
    void EnableByKind(bool kindChosen);
};
