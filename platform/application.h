// The program's application object: the toolkit's event loop, the command
// line, the user-interface font and the filter that sees every key and mouse
// button press before the window it is meant for.
//
// Texts handed to the window layer are CP932 bytes, as the model holds them;
// paths (command line, file dialogs, dropped files) are the file system's own
// bytes (UTF-8).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class MainWindow;

// A press that the input filter sees.
enum class PressKind {
    key,          // a key went down (system keys with Alt included)
    mouseButton,  // any mouse button went down, on any window of the program
};

class Application {
public:
    // Creates the toolkit's application object unless one exists already
    // (tests make one first), sets the Japanese user-interface font and puts
    // LC_NUMERIC back to "C".
    Application(int argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object, or null.
    static Application* Instance();

    // The command line without the program name (file system bytes).
    const std::vector<std::string>& Arguments() const { return arguments_; }

    // Runs the event loop until Quit or until the last window has closed.
    int Run();
    void Quit(int exitCode = 0);
    // Handles the events that are waiting (tests, and painting at once).
    static void ProcessEvents();

    // The filter sees every press first; when it returns true the press is
    // used up and reaches no window. Pass an empty function to remove it.
    void SetInputFilter(std::function<bool(PressKind)> filter);

    // The frame that message boxes and dialogs belong to by default.
    void SetMainWindow(MainWindow* window) { mainWindow_ = window; }
    MainWindow* GetMainWindow() const { return mainWindow_; }

    struct Impl;

private:
    std::vector<std::string> arguments_;
    MainWindow* mainWindow_ = nullptr;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv
