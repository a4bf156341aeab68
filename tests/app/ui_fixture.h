// The frame under test: the real application object started in a temporary
// home, with a document and a view that record what reaches them, and hooks
// in place of message boxes and file dialogs.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/quorvel2_app.h"
#include "view/view_base.h"
#include "platform/file.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/window_test_support.h"
#include "tests/platform/answer_in_turn.h"
#include "tests/platform/temp_folder.h"
#include "tests/platform/test_env.h"

// Stands in for the program's document by noting each new, open and save request and never reading
// or writing drawing contents, so tests judge the frame by these records.
class RecordingDoc : public qv::Document {
public:
    bool OnNewDocument() override
    {
        ++newCount;
        return true;
    }
    bool OnOpenDocument(const std::string& path) override
    {
        opened.push_back(path);
        // The path is recorded before this check, so an open that fails for a missing file still
        // appears in the list.
        return qv::GetFileStatus(path);
    }
    bool OnSaveDocument(const std::string& path) override
    {
        saved.push_back(path);
        // Reports success though nothing is written; a test must not expect the file to exist
        // afterwards.
        return true;
    }

    int newCount = 0;
    std::vector<std::string> opened;
    std::vector<std::string> saved;
};

class RecordingView : public CViewBase {
public:
    void OnInitialUpdate() override { ++initialUpdates; }
    void OnUpdate() override {}
    bool OnCommand(int id) override
    {
        commands.push_back(id);
        // The id is kept, yet the answer is false, so recording a command does not claim it.
        return false;
    }
    bool OnUpdateCommand(int, qv::CommandState&) override { return false; }
    void OnKeyDown(int key, unsigned) override { keys.push_back(key); }
    void OnButtonDown(qv::MouseButton, unsigned, int, int) override { ++presses; }

    int initialUpdates = 0;
    int presses = 0;
    std::vector<int> commands;
    std::vector<int> keys;
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qv::test::EnsureApplication();
        env.home = home.Path();
        // The recording lambdas capture this fixture, so TearDown has to put the previous hooks
        // back before the fixture is destroyed.
        previousBox = qv::SetMessageBoxHook(
            AnswerInTurn(answers, qv::kIdCancel, [this](const qv::MessageBoxRequest& box) { boxes.push_back(box); }));
        previousFileDialog = qv::SetFileDialogHook(
            ChooseFile(dialogPath, [this](const qv::FileDialogRequest& request) { fileDialogs.push_back(request); }));
    }

    void TearDown() override
    {
        // The program goes first, while the hooks still stand, so a box raised during shutdown or
        // by the events handled next is recorded rather than shown. From here doc and view dangle.
        app.reset();
        qv::test::ProcessEvents();
        qv::SetMessageBoxHook(previousBox);
        qv::SetFileDialogHook(previousFileDialog);
    }

    // Starts the program with these arguments ("/nologo" keeps the splash away).
    bool Start(std::vector<std::string> arguments = {"/nologo"})
    {
        app = std::make_unique<CQuorvel2App>(
            [this] {
                auto d = std::make_unique<RecordingDoc>();
                // The raw pointer is taken before ownership passes to the caller; a second call
                // would make it point at the newer document.
                doc = d.get();
                return d;
            },
            [this] {
                auto v = std::make_unique<RecordingView>();
                view = v.get();
                return v;
            });
        bool started = app->InitInstance(arguments, env);
        qv::test::ProcessEvents();
        return started;
    }

    // Needs a prior Start, since app is null until then.
    CMainFrame& Frame() { return *app->Frame(); }
    qv::MainWindow& Window() { return app->Frame()->Window(); }

    std::string WriteDrawing(const std::string& name)
    {
        std::string path = home / name;
        // The array is four bytes long with its ending null; the length 3 writes just the letters.
        const char bytes[] = "QVM";
        qv::WriteFileAtomically(path, bytes, 3);
        return path;
    }

    // Declared before app, so the folder is destroyed after it.
    TempFolder home;
    qv::UserEnvironment env;
    std::unique_ptr<CQuorvel2App> app;
    RecordingDoc* doc = nullptr;
    RecordingView* view = nullptr;
    std::vector<qv::MessageBoxRequest> boxes;
    std::deque<int> answers;
    std::vector<qv::FileDialogRequest> fileDialogs;
    std::string dialogPath;

private:
    qv::MessageBoxHook previousBox;
    qv::FileDialogHook previousFileDialog;
};
