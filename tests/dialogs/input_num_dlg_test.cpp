// The numeric input dialog: its label by kind, what OK accepts, and the way
// the view's context menu reaches it and hands the number to the tool.
#include "dialogs/input_num_dlg.h"

#include <algorithm>

#include "model/quorvel2_doc.h"
#include "platform/cp932.h"
#include "platform/view_window.h"
#include "res/resource_ids.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// The dialog is modal, so it has to be answered from inside the call that opens it. SetUp installs
// a function that notes the label and value shown, enters the text in typed if there is one, and
// returns answer as the button. A test sets typed and answer beforehand and reads shownLabel and
// shownValue afterwards. Ask goes straight to the document's service, while the last test takes
// the user's way through a right click, the menu and a tool.
class InputNumTest : public DialogProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DialogProgramTest::SetUp());
        AnswerModalDialogs();
        answerDialog = [this](qv::Dialog& dialog) {
            // Any other dialog is cancelled, so that it cannot hold up the test.
            auto* input = dynamic_cast<CInputNumDlg*>(&dialog);
            if (!input)
                return qv::kIdCancel;
            shownLabel = qv::Cp932ToUtf8(input->GetItemText(CInputNumDlg::kLabelStatic));
            shownValue = input->GetItemText(CInputNumDlg::kValueEdit);
            if (typed)
                input->SetItemText(CInputNumDlg::kValueEdit, *typed);
            return answer;
        };
    }
    void TearDown() override
    {
        // The hook set by the menu test refers to a local list that is gone by now.
        qv::SetPopupMenuHook({});
        DialogProgramTest::TearDown();
    }

    // Returns whether a number was accepted; otherwise the caller's value stays as it was.
    bool Ask(int kind, float* value)
    {
        CQuorvel2Doc* doc = dynamic_cast<CQuorvel2Doc*>(app->Document());
        return doc->Services()->InputNumber(*doc, kind, *value);
    }

    // Without a value the field is left as it opened; an empty string clears it, which is a
    // different case.
    std::optional<std::string> typed;
    int answer = qv::kIdOk;
    std::string shownLabel;
    std::string shownValue;
};

TEST_F(InputNumTest, LabelFollowsTheKind)
{
    struct Case {
        int kind;
        const char* label;
    };
    // 7 and -1 have no label of their own and get that of kind 0.
    for (const Case& c : std::vector<Case>{{0, "長さ入力 （mm）"},
                                           {1, "半径入力 （mm）"},
                                           {2, "開始角度  (°) "},
                                           {3, "角度 (開始角度±)"},
                                           {4, "傾斜角度  (°) "},
                                           {5, "縦長さ （mm）"},
                                           {7, "長さ入力 （mm）"},
                                           {-1, "長さ入力 （mm）"}}) {
        float value = 0.0f;
        answer = qv::kIdCancel;
        EXPECT_FALSE(Ask(c.kind, &value));
        EXPECT_EQ(shownLabel, c.label) << c.kind;
    }
}

TEST_F(InputNumTest, OkTakesOnlyANumberAsTyped)
{
    struct Case {
        std::optional<std::string> typed;
        bool ok;
        float value;
        const char* message;
    };
    // "12a" is refused as a whole and not read as 12.
    const std::vector<Case> cases = {
        {std::nullopt, true, 0.0f, nullptr},  // OK without typing: 0
        {"", false, 0, "数値を入力してください。"},
        {"12a", false, 0, "数値を入力してください。"},
        {"-250.5", true, -250.5f, nullptr},
        {"1e6", true, 1e6f, nullptr},  // no range
    };
    for (const Case& c : cases) {
        messages.clear();
        typed = c.typed;
        // 99 shows whether the value was written. It does not appear in the dialog, which opens
        // with "0", so OK without typing turns it into 0.
        float value = 99.0f;
        EXPECT_EQ(Ask(1, &value), c.ok) << c.typed.value_or("(nothing)");
        EXPECT_EQ(shownValue, "0");
        if (c.ok)
            EXPECT_EQ(value, c.value);
        else
            EXPECT_EQ(value, 99.0f);
        if (c.message)
            EXPECT_EQ(messages, std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(messages.empty());
    }
}

// A circle tool for the test, in front of the registry.
class CircleStandIn : public FrontOfRegistryTool {
public:
    CircleStandIn() : FrontOfRegistryTool(kToolKindCircle) {}
    void OnLButtonUp(CQuorvelView*, unsigned, qv::Point p) override
    {
        ups.push_back(p);
        // The number counts just while numericPending is set, so it is read during the call. -1
        // would mark an ordinary click.
        value = ToolStepState::numericPending ? ToolStepState::numericValue : -1.0f;
    }
    void OnMenuCancel(CQuorvelView*) override { ++cancels; }

    std::vector<qv::Point> ups;
    float value = 0.0f;
    int cancels = 0;
};

TEST_F(InputNumTest, TheContextMenuOpensItAndTheToolGetsTheNumber)
{
    CircleStandIn circle;
    ToolKind = kToolKindCircle;
    // With the circle's radius row at step 1 the numeric input command is enabled, which is
    // checked before the click.
    ToolSubMode = kCircleRowRadius;
    ToolStep = 1;
    std::vector<std::string> menu;
    // Stands in for the popup menu: it notes the texts and returns the command as if it had been
    // picked.
    qv::SetPopupMenuHook([&menu](const std::vector<qv::MenuItem>& items, int, int) {
        for (const qv::MenuItem& item : items)
            menu.push_back(qv::Cp932ToUtf8(item.text));
        return res::kNumericInput;
    });
    typed = "750";
    EXPECT_TRUE(app->Frame()->OnUpdateCommand(res::kNumericInput).enabled);
    Press({60, 60}, qv::MouseButton::right);
    Release({60, 60}, qv::MouseButton::right);
    EXPECT_EQ(menu, (std::vector<std::string>{"数値入力...", "", "キャンセル"}));
    EXPECT_EQ(shownLabel, "半径入力 （mm）");
    ASSERT_EQ(circle.ups.size(), 1u);
    // The tool is called with (100, 100) and not with the place of the right click, (60, 60).
    EXPECT_EQ(circle.ups[0], (qv::Point{100, 100}));
    EXPECT_EQ(circle.value, 750.0f);
    EXPECT_EQ(ToolStep, 1);

    // Cancelled, the tool's step is cancelled instead.
    answer = qv::kIdCancel;
    Press({60, 60}, qv::MouseButton::right);
    Release({60, 60}, qv::MouseButton::right);
    // Still the one call from before: a cancelled dialog sends the tool no button release, just
    // OnMenuCancel.
    EXPECT_EQ(circle.ups.size(), 1u);
    EXPECT_EQ(circle.cancels, 1);
}

}  // namespace
