// The splash window: the program's picture, shown over the main frame for
// three seconds at start-up, or until the user presses a key or a mouse
// button, whichever comes first.
#pragma once

#include <memory>

#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/picture_window.h"
#include "platform/timer.h"

class CMainFrame;
class CSplashWnd;

// The one splash window while it exists, null otherwise.
extern CSplashWnd* SplashWindow;
// Whether the splash window shows at this start (set from the command line).
extern int SplashEnabled;

class CSplashWnd {
public:
    static constexpr int kDisplayMilliseconds = 3000;

    // Destroys the window (also when its frame goes first).
    ~CSplashWnd();

    // Shows the splash window unless SplashEnabled is 0 or it is up already.
    static void Display(CMainFrame* frame);
    // Sees every press first: a key or mouse-button press hides a splash
    // window that is up and is used up (true).
    static bool HideOnInput(qv::PressKind press);

    // Loads the picture and creates the window.
    bool CreateSplashWindow(CMainFrame* frame);

    // The loaded picture.
    std::unique_ptr<qv::Bitmap> bitmap;

private:
    CSplashWnd();
    // The timer's end, and a press: the window goes, the frame is repainted.
    void OnTimer();

    CMainFrame* frame_ = nullptr;
    qv::PictureWindow window_;
    qv::Timer timer_;
};
