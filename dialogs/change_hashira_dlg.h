// "柱作図属性変更": a pillar's kind (the five kinds named as the pillar
// settings name them), its centre relative to the user origin and its size,
// with a picture of the kind.
#pragma once

#include "dialogs/property_dialog.h"

class CChangeHashiraDlg : public CPropertyDialog {
public:
    CChangeHashiraDlg();

    static constexpr int kPreview = 1408;
    static constexpr int kFirstKindRadio = 1403;  // kinds 0..4
    static constexpr int kLastKindRadio = 1407;
    static constexpr int kXEdit = 1409;
    static constexpr int kYEdit = 1410;
    static constexpr int kSizeEdit = 1411;

    int kind = 0;  // 0..4; another kind opens as 0
    float x = 0.0f;
    float y = 0.0f;
    float size = 0.0f;

    // The picture of a kind around the middle of `client`: 0 a square,
    // 1 with its diagonals, 2 a circle, 3 a circle around the square, 4 a
    // larger circle around the square and its diagonals.
    static void DrawKind(qv::Dc& dc, const qv::Rect& client, int kind);

protected:
    void InitControls() override;
    void OnControl(int id, qv::Notify what) override;
    // The three fields must be numbers, the size above 0.
    void OnOK() override;
};
