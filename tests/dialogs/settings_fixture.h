// The settings dialogs in the running program: the modal dialogs and the
// colour dialog answered by the test (the files are read back with
// tests/model/record_bytes.h), the program restarted on the same home, and a folder that
// cannot be written.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/doc_settings.h"
#include "model/quorvel2_doc.h"
#include "model/room_info.h"
#include "model/settings_globals.h"
#include "platform/color_dialog.h"
#include "platform/dialog.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/model/record_bytes.h"

// While it lives, nothing can be written in the folder or its files: the
// superuser acts as nobody (permission bits do not stop it), anyone else
// finds the folder and its files read-only.
class UnwritableFolder {
public:
    explicit UnwritableFolder(std::string folder) : folder_(std::move(folder))
    {
        if (::geteuid() == 0) {
            asRoot_ = ::seteuid(65534) == 0;
            return;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            ::chmod(entry.path().c_str(), 0400);
        ::chmod(folder_.c_str(), 0500);
    }
    ~UnwritableFolder()
    {
        if (asRoot_) {
            (void)::seteuid(0);
            return;
        }
        if (::geteuid() == 0)
            return;
        ::chmod(folder_.c_str(), 0700);
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            ::chmod(entry.path().c_str(), 0600);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

private:
    std::string folder_;
    bool asRoot_ = false;
};

class SettingsProgramTest : public DialogProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DialogProgramTest::SetUp());
        Hook();
    }
    void TearDown() override
    {
        qv::SetColorDialogHook(previousColour_);
        DialogProgramTest::TearDown();
    }

    // The program ended (the document writes its settings) and started
    // again on the same home.
    void Restart()
    {
        qv::SetColorDialogHook(previousColour_);
        StopProgram();
        ASSERT_NO_FATAL_FAILURE(DialogProgramTest::SetUp());
        Hook();
    }

    CQuorvel2Doc& Doc() { return *dynamic_cast<CQuorvel2Doc*>(app->Document()); }
    void Command(int id) { Frame().SendCommand(id); }

    // Runs the command; `edit` works on its dialog of type D and returns the
    // button to press (any other dialog is cancelled).
    template <typename D> void Run(int command, std::function<int(D&)> edit)
    {
        onDialog = [edit](qv::Dialog& dialog) {
            auto* d = dynamic_cast<D*>(&dialog);
            return d ? edit(*d) : qv::kIdCancel;
        };
        Command(command);
        qv::test::ProcessEvents();
    }

    std::string SettingsFile() const { return SettingsFilePath(); }
    std::string RoomInfoFile() const { return RoomInfoFilePath(); }

    // How the test answers each modal dialog (kIdCancel when unset), and the
    // dialogs opened, in order.
    std::function<int(qv::Dialog&)>& onDialog = answerDialog;
    int& dialogsOpened = dialogsShown;
    // How the test answers the colour dialog (cancelled when unset).
    std::function<int(qv::ColorDialogControl&)> onColour;

private:
    void Hook()
    {
        AnswerModalDialogs();
        previousColour_ = qv::SetColorDialogHook([this](qv::ColorDialogControl& control) {
            return onColour ? onColour(control) : qv::kIdCancel;
        });
    }

    qv::ColorDialogHook previousColour_;
};
