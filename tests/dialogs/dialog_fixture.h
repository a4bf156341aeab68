// The program started for real, with the texts of the message boxes it
// shows kept (UTF-8) and every box answered OK.
#pragma once

#include <string>
#include <vector>

#include "platform/cp932.h"
#include "tests/view/view_fixture.h"

class DialogProgramTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, [this](const qv::MessageBoxRequest& r) {
            messages.push_back(qv::Cp932ToUtf8(r.text));
            return qv::kIdOk;
        }));
    }
    void TearDown() override { StopProgram(); }

    std::vector<std::string> messages;
};
