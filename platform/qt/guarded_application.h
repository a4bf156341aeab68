// The toolkit's application object of the program and of the tests: every
// event reaches its receiver through GuardedApplication::notify, which lets no
// exception through to the toolkit. An exhausted memory (or any other
// failure that escaped its handler) ends only that event, command, paint,
// input or timer; the user is told once the event loop is back. The
// toolkit paints on the thread that paints, never waiting for a thread of
// its own that may not start (guarded_application.cpp).
#pragma once

#include <QApplication>

#include <functional>

namespace qv::detail {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs `work`, catching what it throws as notify does. Entries that do not
// come through an event (a command sent by the program itself) use it.
void RunGuarded(const std::function<void()>& work);

}  // namespace qv::detail
