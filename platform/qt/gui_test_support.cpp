#include "platform/gui_test_support.h"
#include "platform/qt/guarded_application.h"

#include <QApplication>
#include <QCoreApplication>

#include <clocale>
#include <cstdlib>

namespace qv {

void EnsureGuiForTests()
{
    if (QCoreApplication::instance())
        return;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "quorvel2-test";
    static char* argv[] = {name, nullptr};
    // A widgets application, so that window tests in the same binary can use it too.
    static QApplication* app = new detail::GuardedApplication(argc, argv);
    (void)app;
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace qv
