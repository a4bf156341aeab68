// The layer dialog and the module value dialog in the running program: the
// modes read and written back, the view's picture after OK, the module value's
// range and the grid drawn at the new pitch, and the drawing modified only by
// a real change.
#include "dialogs/init_set_dlg.h"
#include "dialogs/layer_dlg.h"

#include <cmath>

#include "platform/window_test_support.h"
#include "res/resource_ids.h"
#include "tests/dialogs/settings_fixture.h"
#include "tests/model/doc_builders.h"

namespace {

class LayerAndModuleTest : public SettingsProgramTest {
protected:
    // The colour of the view's picture at a model point.
    qv::ColorRef At(float x, float y)
    {
        const qv::Point p = Device(x, y);
        return Image().GetPixel(p.x, p.y);
    }
};

TEST_F(LayerAndModuleTest, LayerModesComeBackAsTheChecksSayAndTheViewFollowsAtOnce)
{
    // The flags each mode opens with, and the mode OK writes back untouched.
    struct Case {
        signed char mode;
        bool shown, own;
        signed char written;
    };
    const Case cases[] = {{2, true, true, 2}, {1, true, false, 1}, {0, false, false, 0},
                          {-1, false, true, -1}, {5, true, false, 1}, {-3, false, false, 0}};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        Doc().m_layerModes[i] = view->layerModes[i] = cases[i].mode;
    Doc().m_lowerFloorMode = view->lowerFloorMode = 1;
    Doc().SetModifiedFlag(false);
    std::vector<std::string> failures;
    Run<CLayerDlg>(res::kLayerDialog, [&](CLayerDlg& d) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const int n = static_cast<int>(i) + 1;
            if (d.GetCheck(CLayerDlg::ShowCheck(n)) != cases[i].shown ||
                d.GetCheck(CLayerDlg::ColourCheck(n)) != cases[i].own ||
                d.IsItemEnabled(CLayerDlg::ColourCheck(n)) != cases[i].shown)
                failures.push_back("layer " + std::to_string(n));
        }
        if (!d.GetCheck(CLayerDlg::kLowerShowCheck) || d.GetCheck(CLayerDlg::kLowerColourCheck) ||
            !d.IsItemEnabled(CLayerDlg::kLowerColourCheck))
            failures.push_back("floor below");
        return qv::kIdOk;
    });
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Doc().m_layerModes[i], cases[i].written) << i;
    // 5 and -3 were written back as 1 and 0: a change to save.
    EXPECT_TRUE(Doc().IsModified());

    // OK without a change leaves the drawing unmodified.
    Doc().SetModifiedFlag(false);
    Run<CLayerDlg>(res::kLayerDialog, [](CLayerDlg&) { return qv::kIdOk; });
    EXPECT_FALSE(Doc().IsModified());

    // Layer 8 hidden with its own colours kept: its line leaves the picture
    // at once; shown again it is drawn in its own colour.
    float x, y;
    Centre(&x, &y);
    ASSERT_NE(AddDocLine(Doc(), x - 2000.0f, y + 300.0f, x + 2000.0f, y + 300.0f, 0x0000FF, 7), nullptr);
    Doc().m_layerModes[7] = view->layerModes[7] = 2;
    view->PaintWindow();
    qv::test::ProcessEvents();
    ASSERT_EQ(At(x, y + 300.0f), 0x0000FFu);
    bool colourKept = false;
    Run<CLayerDlg>(res::kLayerDialog, [&](CLayerDlg& d) {
        d.SimulateNotify(CLayerDlg::ShowCheck(8), qv::Notify::clicked);
        colourKept = d.GetCheck(CLayerDlg::ColourCheck(8)) && !d.IsItemEnabled(CLayerDlg::ColourCheck(8));
        return qv::kIdOk;
    });
    EXPECT_TRUE(colourKept);
    EXPECT_EQ(Doc().m_layerModes[7], -1);
    EXPECT_EQ(At(x, y + 300.0f), 0xFFFFFFu);
    Run<CLayerDlg>(res::kLayerDialog, [](CLayerDlg& d) {
        d.SimulateNotify(CLayerDlg::ShowCheck(8), qv::Notify::clicked);
        return qv::kIdOk;
    });
    EXPECT_EQ(Doc().m_layerModes[7], 2);
    EXPECT_EQ(At(x, y + 300.0f), 0x0000FFu);
}

TEST_F(LayerAndModuleTest, ModuleValueKeepsItsRangeAndTheGridTakesTheNewPitch)
{
    float x, y;
    Centre(&x, &y);
    // A grid column of the old pitch that the new one leaves out, and one
    // that both have, above and below the centre.
    const float odd = (std::floor(x / 1820.0f) * 2.0f + 1.0f) * 910.0f;
    const float even = std::floor(x / 1820.0f) * 1820.0f;
    const float between = y + 455.0f;
    ASSERT_NE(At(odd, between), 0xFFFFFFu);
    Doc().SetModifiedFlag(false);

    // Refused below 500: the message, the dialog stays; then 500.
    std::string current;
    Run<CInitSetDlg>(res::kModuleValue, [&](CInitSetDlg& d) {
        current = d.GetItemText(CInitSetDlg::kCurrentEdit);
        d.SetItemText(CInitSetDlg::kValueEdit, "499.9");
        d.SimulateNotify(qv::kIdOk, qv::Notify::clicked);
        EXPECT_EQ(ModuleValue, 910.0f);
        d.SetItemText(CInitSetDlg::kValueEdit, "500");
        return qv::kIdOk;
    });
    EXPECT_EQ(current, "910");
    EXPECT_EQ(messages, std::vector<std::string>{"500 から 3000 までの数値を入力してください。"});
    EXPECT_EQ(ModuleValue, 500.0f);

    messages.clear();
    for (const char* text : {"3000.5", "1820"}) {
        Run<CInitSetDlg>(res::kModuleValue, [text](CInitSetDlg& d) {
            d.SetItemText(CInitSetDlg::kValueEdit, text);
            return qv::kIdOk;
        });
    }
    EXPECT_EQ(messages.size(), 1u);  // 3000.5 refused, and that dialog's OK ended nothing
    EXPECT_EQ(ModuleValue, 1820.0f);
    EXPECT_EQ(Doc().m_settings.moduleValue, 1820.0f);
    EXPECT_EQ(Doc().m_entities.head->values[2], 1820.0f);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(At(odd, between), 0xFFFFFFu);
    EXPECT_NE(At(even, between), 0xFFFFFFu);

    // The same value again, or Cancel: not modified.
    Doc().SetModifiedFlag(false);
    Run<CInitSetDlg>(res::kModuleValue, [](CInitSetDlg&) { return qv::kIdOk; });
    Run<CInitSetDlg>(res::kModuleValue, [](CInitSetDlg& d) {
        d.SetItemText(CInitSetDlg::kValueEdit, "1000");
        return qv::kIdCancel;
    });
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(ModuleValue, 1820.0f);
}

}  // namespace
