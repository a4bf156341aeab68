// The equipment paint colours ("設備ペイント色初期設定"): the two fill colours
// of the equipment symbols of each of the twelve categories (the toilets,
// general symbols, direction marks and electrical fittings have one). A
// colour chosen takes effect at once, for the symbols placed from then on;
// "出荷時設定" puts the factory colours back at once. OK runs the save given
// to the dialog and ends only when it succeeds; Cancel only ends it (the
// colours chosen stay in effect).
#pragma once

#include <array>
#include <functional>

#include "dialogs/colour_button.h"
#include "platform/dialog.h"

class CInitSetubiDlg : public qv::Dialog {
public:
    // The buttons of category c (0..11): fill colour 1 and fill colour 2.
    static constexpr int ColourButton(int category, int which) { return 1021 + 2 * category + which; }
    static constexpr int kFactoryButton = 1050;
    static constexpr int kFirstPicture = 1500;  // the pictures of categories 0..11
    // Whether a category has a second fill colour.
    static constexpr bool HasSecondColour(int category)
    {
        return category != 3 && category != 7 && category != 10 && category != 11;
    }

    // `save` writes the colours (true) or reports why it could not (false);
    // without one OK only ends the dialog.
    explicit CInitSetubiDlg(std::function<bool()> save = {});

protected:
    bool OnInitDialog() override;
    void OnNotify(int id, qv::Notify what) override;
    void OnOK() override;

private:
    std::function<bool()> save_;
    std::array<std::array<CColourButton, 2>, 12> buttons_;
};
