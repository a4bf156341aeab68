#include "platform/qt/guarded_application.h"

#include <QMetaObject>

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
