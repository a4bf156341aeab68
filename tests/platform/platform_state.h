// What the platform keeps for the whole process that a test may change: the
// hooks that stand in for the user's answers, and the switches and probes of
// the tests.
#pragma once

#include <vector>

#include "platform/color_dialog.h"
#include "platform/dialog.h"
#include "platform/file.h"
#include "platform/file_dialog.h"
#include "platform/gui_test_support.h"
#include "platform/message_box.h"
#include "platform/print.h"
#include "platform/view_window.h"
#include "tests/platform/state_guard.h"

inline std::vector<state_guard::Keep> PlatformState()
{
    using namespace state_guard;
    return {
        Setter(qv::SetMessageBoxHook),
        Setter(qv::SetBeepHook),
        Setter(qv::SetModalDialogHook),
        Setter(qv::SetColorDialogHook),
        Setter(qv::SetFileDialogHook),
        Setter(qv::SetFolderDialogHook),
        Setter(qv::SetPrintSetupHook),
        Setter(qv::SetPopupMenuHook),
        Reset([] {
            qv::SetFileDialogProbeForTests({});
            qv::SetPrintPreviewProbeForTests({});
            qv::SetUnnamedTemporaryFilesForTests(true);
            qv::SetDirectLinePixelsForTests(true);
            qv::SetKeptGlyphRunsForTests(true);
        }),
    };
}
