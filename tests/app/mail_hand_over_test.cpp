// Sending a drawing by mail in the running program: the drawing is saved
// under a name the user chooses, then that file goes to the mail program,
// which here is a recording script named by MAILER; also where no thread can
// be made.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_document_services.h"
#include "app/main_frame.h"
#include "app/quorvel2_app.h"
#include "model/entity.h"
#include "model/quorvel2_doc.h"
#include "platform/command.h"
#include "platform/dialog.h"
#include "platform/file.h"
#include "platform/file_dialog.h"
#include "platform/mail.h"
#include "platform/message_box.h"
#include "platform/window_test_support.h"
#include "tests/app/threadless_child.h"
#include "tests/platform/temp_folder.h"
#include "tests/platform/test_env.h"

namespace {

class MailHandOverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qv::test::EnsureApplication();
        env.home = home.Path();
        previousBox = qv::SetMessageBoxHook([this](const qv::MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return qv::kIdOk;
        });
        // The drawing-information dialog of a first save is confirmed.
        previousModal = qv::SetModalDialogHook([](qv::Dialog&) { return qv::kIdOk; });
        previousDialog = qv::SetFileDialogHook([this](const qv::FileDialogRequest&, std::string& path) {
            ++dialogs;
            if (answer.empty())
                return false;
            path = answer;
            return true;
        });
        // The mail program notes the link it was given, after a pause that
        // shows the program does not wait for it.
        record = home / "mailed.txt";
        const std::string script = home / "mailer.sh";
        std::ofstream(script) << "#!/bin/sh\nsleep 0.3\nprintf '%s' \"$1\" > '" << record << "'\n";
        ::chmod(script.c_str(), 0700);
        if (const char* old = std::getenv("MAILER"))
            oldMailer = old, hadMailer = true;
        ::setenv("MAILER", script.c_str(), 1);

        // The program as it runs: its drawing document, user interface and
        // services.
        app = std::make_unique<CQuorvel2App>();
        ASSERT_TRUE(app->InitInstance({"/nologo"}, env));
        qv::test::ProcessEvents();
        doc = dynamic_cast<CQuorvel2Doc*>(app->Document());
        ASSERT_NE(doc, nullptr);
    }

    void TearDown() override
    {
        app.reset();
        qv::test::ProcessEvents();
        qv::SetMessageBoxHook(previousBox);
        qv::SetFileDialogHook(previousDialog);
        qv::SetModalDialogHook(previousModal);
        if (hadMailer)
            ::setenv("MAILER", oldMailer.c_str(), 1);
        else
            ::unsetenv("MAILER");
    }

    void AddLine()
    {
        EntityAttr attr;
        attr.type = kEntityLine;
        attr.valueCount = 4;
        const std::int16_t tags[] = {kTagX, kTagY, kTagX2, kTagY2};
        const float values[] = {160000, 68000, 161000, 69000};
        ASSERT_NE(doc->AddEntity(attr, tags, 0, values, nullptr, nullptr), nullptr);
    }

    void SendMail() { app->Frame()->SendCommand(qv::cmd::kFileSendMail); }
    std::shared_ptr<const qv::MailHandOver> LastMail() { return app->DocumentServiceProvider().LastMail(); }

    TempFolder home;
    qv::UserEnvironment env;
    std::unique_ptr<CQuorvel2App> app;
    CQuorvel2Doc* doc = nullptr;
    std::vector<std::string> boxes;
    std::string answer;
    int dialogs = 0;
    std::string record;

private:
    qv::MessageBoxHook previousBox;
    qv::FileDialogHook previousDialog;
    qv::ModalDialogHook previousModal;
    std::string oldMailer;
    bool hadMailer = false;
};

TEST_F(MailHandOverTest, TheFileSavedAsGoesToTheMailProgramAsOneAttachment)
{
    AddLine();
    // A comma and a space in the name: still one path, byte for byte.
    answer = home / "plan, first floor.qvl";
    SendMail();
    EXPECT_EQ(dialogs, 1);
    ASSERT_TRUE(qv::GetFileStatus(answer)) << "the drawing was saved first";
    std::shared_ptr<const qv::MailHandOver> mail = LastMail();
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->State(), qv::MailState::running) << "the command does not wait for the mail program";
    ASSERT_EQ(mail->Wait(20000), qv::MailState::handedOver);

    const std::string link = ReadText(record);
    const std::string prefix = "mailto:?attach=";
    ASSERT_EQ(link.substr(0, prefix.size()), prefix) << link;
    const std::string attached = link.substr(prefix.size());
    EXPECT_EQ(attached.find(','), std::string::npos) << attached;
    EXPECT_EQ(attached.find('&'), std::string::npos) << "one attachment: " << attached;
    EXPECT_EQ(PercentDecode(attached), std::filesystem::canonical(answer).string());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MailHandOverTest, NothingIsSentWhenTheSaveFailsOrIsCancelled)
{
    AddLine();
    // Cancelled: no save, no mail.
    SendMail();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(LastMail(), nullptr);

    // A folder that does not exist: the write fails and is reported; the
    // mail program gets nothing.
    answer = home / "missing/plan.qvl";
    SendMail();
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(LastMail(), nullptr);

    // An empty drawing is not written: the older file of that name stays
    // and is not sent in its place.
    answer = home / "plan.qvl";
    ASSERT_TRUE(qv::WriteFileAtomically(answer, "QVM", 3));
    ASSERT_TRUE(doc->OnNewDocument());
    SendMail();
    EXPECT_EQ(dialogs, 3);
    EXPECT_EQ(ReadText(answer), "QVM");
    EXPECT_EQ(LastMail(), nullptr);
    qv::test::ProcessEvents(500);
    EXPECT_FALSE(qv::GetFileStatus(record));
}

// Where no thread can be made to watch the mail program, the hand-over
// still goes through and the program waits for the helper itself: the
// command fails nothing, and no process of the helper is left unreaped.
TEST_F(MailHandOverTest, WithoutAThreadTheFileStillGoesAndNothingIsLeftUnreaped)
{
    if (!threadless::IsChild()) {
        threadless::RunCurrentTestInChild();
        return;
    }
    AddLine();
    answer = home / "plan.qvl";
    ASSERT_TRUE(threadless::RefuseNewThreads());
    SendMail();
    qv::test::ProcessEvents();
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    std::shared_ptr<const qv::MailHandOver> mail = LastMail();
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->State(), qv::MailState::handedOver);
    const std::string link = ReadText(record);
    const std::string prefix = "mailto:?attach=";
    ASSERT_EQ(link.substr(0, prefix.size()), prefix) << link;
    EXPECT_EQ(PercentDecode(link.substr(prefix.size())), std::filesystem::canonical(answer).string());
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a process of the helper is left";
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
