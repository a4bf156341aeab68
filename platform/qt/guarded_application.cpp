#include "platform/qt/guarded_application.h"

#include <QMetaObject>
#include <QThreadPool>

#include <exception>
#include <new>

#include "platform/cp932_literal.h"
#include "platform/message_box.h"

namespace qv::detail {

namespace {

constexpr auto& kFailedMessage = "処理を続けられませんでした。"_cp932;

bool g_reportPending = false;

// Tells the user once the event that failed has ended: never from inside a
// paint, and one box however many events fail before it shows.
void Report(bool outOfMemory)
{
    if (g_reportPending || !qApp)
        return;
    try {
        g_reportPending = true;
        QMetaObject::invokeMethod(
            qApp,
            [outOfMemory] {
                g_reportPending = false;
                RunGuarded([outOfMemory] {
                    MessageBox(outOfMemory ? kOutOfMemoryMessage : kFailedMessage, std::string(),
                               kMbOk | kMbIconExclamation);
                });
            },
            Qt::QueuedConnection);
    } catch (...) {
        // Not even the report could be queued: the failed event has ended
        // all the same.
        g_reportPending = false;
    }
}

}  // namespace

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        Report(true);
    } catch (...) {
        Report(false);
    }
    return false;
}

void RunGuarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::bad_alloc&) {
        Report(true);
    } catch (...) {
        Report(false);
    }
}

}  // namespace qv::detail

// The toolkit's painting, smooth scaling and image conversions split large
// work across its global thread pool and wait for the parts; when no thread
// can be made (an address-space limit, an exhausted system) the part handed
// to a thread that never started is waited for for ever, and the window
// freezes in its first repaint. Without a pool they do the same work on the
// calling thread, which is what this program's painting does: the program
// has no pool of its own, and nothing else of the toolkit it uses asks for
// this one (the toolkit's own core binds its calls to it directly).
QThreadPool* QThreadPool::globalInstance()
{
    return nullptr;
}
