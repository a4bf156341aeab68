// The layer dialog ("レイヤ設定"): for each of the ten layers and for the
// floor below, whether it is shown and, when shown, whether in its entities'
// own colours (" 通常色") or greyed. The caller fills the modes, runs the
// dialog and, on OK, reads them back.
//
// A mode is one LayerViewMode value: shown when above 0, in its own colours
// when -1 or 2. The dialog writes back only 2, 1, 0 and -1: a hidden layer
// keeps its " 通常色" tick as -1.
#pragma once

#include <array>
#include <cstdint>

#include "platform/dialog.h"

class CLayerDlg : public qv::Dialog {
public:
    // Layer n (1..10): its " 表示" check and its " 通常色" check.
    static constexpr int ShowCheck(int n) { return 1191 + n; }
    static constexpr int ColourCheck(int n) { return 1201 + n; }
    static constexpr int kLowerShowCheck = 1292;
    static constexpr int kLowerColourCheck = 1293;

    CLayerDlg();

    // The modes, layer 1 first, and the floor below's.
    std::array<signed char, 10> layerModes{};
    std::int16_t lowerFloorMode = 0;

    // Shown and normal-colour flags of a mode, and the mode of two flags.
    static bool IsShown(int mode) { return mode > 0; }
    static bool HasOwnColours(int mode) { return mode == -1 || mode == 2; }
    static int ModeOf(bool shown, bool ownColours) { return shown ? 1 + (ownColours ? 1 : 0) : -(ownColours ? 1 : 0); }

protected:
    void DoDataExchange(qv::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnNotify(int id, qv::Notify what) override;
    void OnOK() override;

private:
    // " 通常色" follows " 表示": enabled exactly when it is ticked.
    void EnableColourChecks();

    std::array<int, 10> shown_{};
    std::array<int, 10> colours_{};
    int lowerShown_ = 0;
    int lowerColours_ = 0;
};
