// Handing a file to the mail program, through a recording mail program: the
// desktop helper calls the program named by MAILER with the mail link.
#include "platform/mail.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file.h"
#include "temp_folder.h"
#include "test_env.h"

namespace qv {
namespace {

class MailTest : public testing::Test {
protected:
    // A mail program that writes the link it was given next to itself, or
    // does what `body` says.
    std::string MakeMailer(const std::string& body)
    {
        std::string script = tmp_ / "mailer.sh";
        std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script;
    }
    TempFolder tmp_;
};

TEST_F(MailTest, HandsOverExactlyThePath)
{
    const std::string record = tmp_ / "link.txt";
    ScopedEnv mailer("MAILER", MakeMailer("printf '%s' \"$1\" > '" + record + "'"));
    // A comma, a space and kanji: still one attachment, byte for byte.
    const std::string path = tmp_ / "plan, 平面図.qvl";
    ASSERT_TRUE(WriteFileAtomically(path, "QVM", 3));

    auto handOver = SendFileByMail(path);
    ASSERT_EQ(handOver->Wait(20000), MailState::handedOver);
    EXPECT_EQ(handOver->ExitCode(), 0);

    std::string link = ReadText(record);
    const std::string prefix = "mailto:?attach=";
    ASSERT_EQ(link.substr(0, prefix.size()), prefix) << link;
    std::string attached = link.substr(prefix.size());
    EXPECT_EQ(attached.find(','), std::string::npos) << "the comma is not a separator: " << attached;
    EXPECT_EQ(attached.find('&'), std::string::npos) << "one attachment only: " << attached;
    EXPECT_EQ(PercentDecode(attached), std::filesystem::canonical(path).string());
}

TEST_F(MailTest, FailuresAreReportedToTheCaller)
{
    {
        ScopedEnv mailer("MAILER", MakeMailer("exit 1"));
        const std::string path = tmp_ / "plan.qvl";
        ASSERT_TRUE(WriteFileAtomically(path, "QVM", 3));
        auto refused = SendFileByMail(path);
        EXPECT_EQ(refused->Wait(20000), MailState::failed);
        auto missing = SendFileByMail(tmp_ / "gone.qvl");
        EXPECT_EQ(missing->Wait(20000), MailState::failed);
        EXPECT_EQ(missing->ExitCode(), 2) << "the helper's code for a missing file";
    }
    {
        // A mail program that hangs is stopped at the time limit.
        ScopedEnv mailer("MAILER", MakeMailer("sleep 3"));
        const std::string path = tmp_ / "plan.qvl";
        auto slow = SendFileByMail(path, 200);
        EXPECT_EQ(slow->State(), MailState::running) << "the call does not wait";
        EXPECT_EQ(slow->Wait(10000), MailState::timedOut);
    }
    {
        ScopedEnv noHelper("PATH", tmp_.Path());
        auto none = SendFileByMail(tmp_ / "plan.qvl");
        EXPECT_EQ(none->State(), MailState::notStarted);
    }
}

}  // namespace
}  // namespace qv
