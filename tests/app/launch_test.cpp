// The launch step of ./run.sh: the program starts in the folder the user
// stands in, with the arguments as given, so that a drawing named relative
// to that folder opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "tests/platform/temp_folder.h"
#include "tests/platform/test_env.h"

namespace {

const std::string kLaunch = std::string(QUORVEL_TEST_DATA) + "/../scripts/launch.sh";

class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.Path().empty());
        // Stands in for the program: notes where it runs, what it was given
        // and whether that names a file there.
        std::ofstream(program) << "#!/bin/sh\n"
                                  "{ pwd; printf '%s\\n' \"$1\"; [ -f \"$1\" ] && echo found; } > "
                               << ShellQuote(output) << "\n";
        ASSERT_EQ(std::system(("chmod +x " + ShellQuote(program)).c_str()), 0);
        std::ofstream(folder.Path() + "/my house.qvl") << "QVM";
    }
    // Runs the launch from the drawing's folder, with `env` in front.
    int Launch(const std::string& env, const std::string& args)
    {
        const std::string command = "cd " + ShellQuote(folder.Path()) + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                                    env + " bash " + ShellQuote(kLaunch) + " " + ShellQuote(program) + " " + args +
                                    " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempFolder folder;
    TempFolder tools;
    const std::string program = tools.Path() + "/program";
    const std::string output = tools.Path() + "/ran";
};

TEST_F(LaunchTest, DrawingNamedRelativeToTheUsersFolderReachesTheProgramAsGiven)
{
    ASSERT_EQ(Launch("QT_QPA_PLATFORM=offscreen", ShellQuote("my house.qvl")), 0);
    EXPECT_EQ(ReadText(output), folder.Path() + "\nmy house.qvl\nfound\n");
}

TEST_F(LaunchTest, WithoutADisplayItSaysSoAndStartsNothing)
{
    EXPECT_EQ(Launch("-u QT_QPA_PLATFORM", ShellQuote("my house.qvl")), 1);
    EXPECT_FALSE(std::ifstream(output).good());
}

}  // namespace
