// The two dialogs of a fitting placed along a room edge (both "建具距離指定"):
// CKaikouDlg (dialog 247) asks for the distance of the fitting's start from
// the edge's start and the fitting's length; Ckaikou2Dlg (dialog 248), for
// the run along walls, for the distance from the start, the length on the
// end wall and the number of walls spanned. Every field starts at 0 and is
// read through the dialog data exchange, so an entry that is no number or
// out of range is refused with its message and the dialog stays open. Each
// shows a picture of what its fields measure.
#pragma once

#include "platform/dialog.h"

// What the two share: the caption, the picture of `picture` (0 or 1, see
// DrawFittingDistancePicture) in frame `pictureId`, the fields filled when
// it opens and read on OK, which closes it only when they pass.
class CFittingDistanceDlg : public qv::Dialog {
protected:
    CFittingDistanceDlg(int heightDu, int pictureId, int picture);
    bool OnInitDialog() override;
    void OnOK() override;
};

class CKaikouDlg : public CFittingDistanceDlg {
public:
    static constexpr int kDistanceEdit = 1414;
    static constexpr int kLengthEdit = 1415;
    static constexpr int kPicture = 1416;

    CKaikouDlg();

    float distance = 0.0f;  // 始端からの距離, 0..9999999
    float length = 0.0f;    // 建具長さ, 0..9999999

protected:
    void DoDataExchange(qv::DataExchange& dx) override;
};

class Ckaikou2Dlg : public CFittingDistanceDlg {
public:
    static constexpr int kDistanceEdit = 1443;
    static constexpr int kLengthEdit = 1444;
    static constexpr int kWallsEdit = 1445;
    static constexpr int kPicture = 1446;

    Ckaikou2Dlg();

    float distance = 0.0f;  // 始端からの距離, 0..9999999
    float length = 0.0f;    // 長さ（終壁から）, 0..9999999
    int walls = 0;          // 壁またぎ数, 0..99

protected:
    void DoDataExchange(qv::DataExchange& dx) override;
};

// The largest distance or length the two dialogs take.
inline constexpr float kMaxFittingDistance = 9999999.0f;
