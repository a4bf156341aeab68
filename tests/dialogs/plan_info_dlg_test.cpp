// The drawing information and its password in the running program: protect
// a drawing, save it, open it again; the password never shown, kept when the
// field is left empty, asked before the protection goes or the password
// changes; a wrong one refused, the right one accepted, the question
// cancelled; the drawing modified only by a real change.
#include "dialogs/pass_cancel_dlg.h"
#include "dialogs/plan_info_dlg.h"

#include "app/single_doc_template.h"
#include "platform/cp932_literal.h"
#include "res/resource_ids.h"
#include "tests/dialogs/settings_fixture.h"
#include "tests/model/doc_builders.h"

namespace {

class PlanInfoTest : public SettingsProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SettingsProgramTest::SetUp());
        onDialog = [this](qv::Dialog& dialog) {
            if (auto* question = dynamic_cast<CPassCancelDlg*>(&dialog)) {
                ++questions;
                return onQuestion ? onQuestion(*question) : qv::kIdCancel;
            }
            if (auto* info = dynamic_cast<CPlanInfoDlg*>(&dialog)) {
                passwordShown = info->GetItemText(CPlanInfoDlg::kPasswordEdit);
                EXPECT_TRUE(info->IsItemMasked(CPlanInfoDlg::kPasswordEdit));
                return onInfo ? onInfo(*info) : qv::kIdCancel;
            }
            return qv::kIdCancel;
        };
    }

    static void Choose(CPlanInfoDlg& d, int radio) { d.SimulateNotify(radio, qv::Notify::clicked); }

    std::function<int(CPlanInfoDlg&)> onInfo;
    std::function<int(CPassCancelDlg&)> onQuestion;
    int questions = 0;
    std::string passwordShown = "unset";
};

TEST_F(PlanInfoTest, TheDatesAndTheAreaHaveTheirGroupCaptions)
{
    std::string dates, area;
    onInfo = [&](CPlanInfoDlg& d) {
        dates = d.GetItemText(CPlanInfoDlg::kDatesGroup);
        area = d.GetItemText(CPlanInfoDlg::kAreaGroup);
        return qv::kIdCancel;
    };
    Command(res::kPlanInfo);
    EXPECT_EQ(dates, std::string(" 日付 "_cp932));
    EXPECT_EQ(area, std::string(" 面積値 "_cp932));
}

TEST_F(PlanInfoTest, PasswordProtectedDrawingSavedAndOpenedAgain)
{
    // A drawing with one line, so that it can be saved.
    ASSERT_NE(AddDocLine(Doc(), 100000.0f, 70000.0f, 101000.0f, 70000.0f), nullptr);
    bool authorEditable = false;
    onInfo = [&](CPlanInfoDlg& d) {
        authorEditable = d.IsItemEnabled(CPlanInfoDlg::kAuthorEdit);
        Choose(d, CPlanInfoDlg::kProtectPassword);
        d.SetItemText(CPlanInfoDlg::kPasswordEdit, "Pass1234");
        return qv::kIdOk;
    };
    Command(res::kPlanInfo);
    EXPECT_TRUE(authorEditable);
    EXPECT_EQ(questions, 0);  // a first password needs no question
    EXPECT_EQ(Doc().m_protection, kProtectionPassword);
    const std::string path = home / "locked.qvl";
    ASSERT_TRUE(Doc().OnSaveDocument(path));
    const std::vector<std::uint8_t> file = ReadBytes(path);
    EXPECT_EQ(std::string(file.begin() + 117, file.begin() + 126), std::string("Pass1234\0", 9));
    EXPECT_EQ(file.at(126), kProtectionPassword);

    ASSERT_TRUE(app->Template()->OpenDocumentFile(path));
    EXPECT_EQ(Doc().m_protection, kProtectionPassword);
    EXPECT_FALSE(Doc().IsModified());

    // Opened again: the field is empty; OK without typing asks nothing,
    // keeps the password and changes nothing.
    onInfo = [](CPlanInfoDlg&) { return qv::kIdOk; };
    Command(res::kPlanInfo);
    EXPECT_EQ(passwordShown, "");
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(Doc().m_planInfo.password, "Pass1234");
    EXPECT_FALSE(Doc().IsModified());

    // Leaving the protection: a wrong password (case counts) is refused and
    // the question stays for another try; cancelled, the drawing-information
    // dialog stays open and nothing is taken.
    std::vector<int> infoEnded;
    onQuestion = [](CPassCancelDlg& q) {
        q.SetItemText(CPassCancelDlg::kPasswordEdit, "pass1234");
        q.SimulateNotify(qv::kIdOk, qv::Notify::clicked);
        q.SetItemText(CPassCancelDlg::kPasswordEdit, "Pass12");
        q.SimulateNotify(qv::kIdOk, qv::Notify::clicked);
        return qv::kIdCancel;
    };
    onInfo = [&](CPlanInfoDlg& d) {
        Choose(d, CPlanInfoDlg::kProtectNone);
        d.SimulateNotify(qv::kIdOk, qv::Notify::clicked);
        return qv::kIdCancel;
    };
    Command(res::kPlanInfo);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(messages, (std::vector<std::string>{"パスワードが違っています。", "パスワードが違っています。"}));
    EXPECT_EQ(Doc().m_protection, kProtectionPassword);
    EXPECT_FALSE(Doc().IsModified());

    // A new password needs the old one first; then the drawing takes it.
    messages.clear();
    onQuestion = [](CPassCancelDlg& q) {
        q.SetItemText(CPassCancelDlg::kPasswordEdit, "Pass1234");
        return qv::kIdOk;
    };
    onInfo = [](CPlanInfoDlg& d) {
        d.SetItemText(CPlanInfoDlg::kPasswordEdit, "New");
        return qv::kIdOk;
    };
    Command(res::kPlanInfo);
    EXPECT_EQ(questions, 2);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Doc().m_planInfo.password, "New");
    EXPECT_TRUE(Doc().IsModified());

    // The right password lets the drawing go to write protection.
    Doc().SetModifiedFlag(false);
    onQuestion = [](CPassCancelDlg& q) {
        q.SetItemText(CPassCancelDlg::kPasswordEdit, "New");
        return qv::kIdOk;
    };
    onInfo = [](CPlanInfoDlg& d) {
        Choose(d, CPlanInfoDlg::kProtectWrite);
        return qv::kIdOk;
    };
    Command(res::kPlanInfo);
    EXPECT_EQ(questions, 3);
    EXPECT_EQ(Doc().m_protection, kProtectionWrite);
    EXPECT_EQ(Doc().m_planInfo.protection, kProtectionWrite);
    EXPECT_TRUE(Doc().IsModified());

    // Between none and write protection nothing is asked.
    onInfo = [](CPlanInfoDlg& d) {
        Choose(d, CPlanInfoDlg::kProtectNone);
        return qv::kIdOk;
    };
    Command(res::kPlanInfo);
    EXPECT_EQ(questions, 3);
    EXPECT_EQ(Doc().m_protection, kProtectionNone);
}

TEST_F(PlanInfoTest, StoredPasswordIsKeptByteForByteAndOnlyARealChangeModifies)
{
    // Eight bytes ending in the first byte of a double-byte character, as
    // another program may have stored them: left alone, not cut.
    const std::string stored = "abcdefg\x82";
    Doc().m_planInfo.password = stored;
    Doc().m_planInfo.protection = kProtectionPassword;
    Doc().m_protection = kProtectionPassword;
    Doc().m_infoEntered = 1;
    Doc().SetModifiedFlag(false);
    // A new drawing's dates are stored as YYMMDD: shown and taken back
    // unchanged they are no change.
    ASSERT_LT(Doc().m_planInfo.createdDate, 1000000);
    onInfo = [](CPlanInfoDlg&) { return qv::kIdOk; };
    Command(res::kPlanInfo);
    EXPECT_FALSE(Doc().IsModified());

    onInfo = [](CPlanInfoDlg& d) {
        d.SetItemText(CPlanInfoDlg::kNameEdit, "平屋"_cp932);
        return qv::kIdOk;
    };
    Command(res::kPlanInfo);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(Doc().m_planInfo.password, stored);
    EXPECT_EQ(Doc().m_planInfo.name, std::string("平屋"_cp932));
    EXPECT_TRUE(Doc().IsModified());
}

}  // namespace
