// The settings dialogs in the running program: the modal dialogs and the
// colour dialog answered by the test, the settings and room-type files read
// back as bytes, the program restarted on the same home, and a folder that
// cannot be written.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "model/doc_settings.h"
#include "model/quorvel2_doc.h"
#include "model/room_info.h"
#include "model/settings_globals.h"
#include "platform/color_dialog.h"
#include "platform/dialog.h"
#include "tests/dialogs/dialog_fixture.h"

inline std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void PutFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    return v;
}

inline std::int16_t I16At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::int16_t>(b.at(at) | (b.at(at + 1) << 8));
}

inline float F32At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    const std::uint32_t u = U32At(b, at);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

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
        qv::SetModalDialogHook(previousDialog_);
        qv::SetColorDialogHook(previousColour_);
        DialogProgramTest::TearDown();
    }

    // The program ended (the document writes its settings) and started
    // again on the same home.
    void Restart()
    {
        qv::SetModalDialogHook(previousDialog_);
        qv::SetColorDialogHook(previousColour_);
        StopProgram();
        ASSERT_NO_FATAL_FAILURE(DialogProgramTest::SetUp());
        Hook();
    }

    CQuorvel2Doc& Doc() { return *dynamic_cast<CQuorvel2Doc*>(app->Document()); }
    void Command(int id) { Frame().SendCommand(id); }

    std::string SettingsFile() const { return SettingsFilePath(); }
    std::string RoomInfoFile() const { return RoomInfoFilePath(); }

    // How the test answers each modal dialog (kIdCancel when unset), and the
    // dialogs opened, in order.
    std::function<int(qv::Dialog&)> onDialog;
    int dialogsOpened = 0;
    // How the test answers the colour dialog (cancelled when unset).
    std::function<int(qv::ColorDialogControl&)> onColour;

private:
    void Hook()
    {
        previousDialog_ = qv::SetModalDialogHook([this](qv::Dialog& dialog) {
            ++dialogsOpened;
            return onDialog ? onDialog(dialog) : qv::kIdCancel;
        });
        previousColour_ = qv::SetColorDialogHook([this](qv::ColorDialogControl& control) {
            return onColour ? onColour(control) : qv::kIdCancel;
        });
    }

    qv::ModalDialogHook previousDialog_;
    qv::ColorDialogHook previousColour_;
};
