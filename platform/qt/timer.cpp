#include "platform/timer.h"

#include <QTimer>

namespace qv {

struct Timer::Impl {
    // On the heap and released with deleteLater, so that a callback may
    // destroy the Timer that runs it.
    QTimer* timer = new QTimer;
    std::function<void()> onTimeout;
};

Timer::Timer() : impl_(std::make_unique<Impl>())
{
    QObject::connect(impl_->timer, &QTimer::timeout, impl_->timer, [this] {
        // The callback may stop or restart this timer, or destroy its owner:
        // run a copy.
        std::function<void()> callback = impl_->onTimeout;
        if (callback)
            callback();
    });
}

Timer::~Timer()
{
    impl_->timer->stop();
    QObject::disconnect(impl_->timer, nullptr, nullptr, nullptr);
    impl_->timer->deleteLater();
}

void Timer::Start(int milliseconds, bool repeating, std::function<void()> onTimeout)
{
    impl_->onTimeout = std::move(onTimeout);
    impl_->timer->setSingleShot(!repeating);
    impl_->timer->start(milliseconds);
}

void Timer::Stop()
{
    impl_->timer->stop();
}

bool Timer::IsActive() const
{
    return impl_->timer->isActive();
}

}  // namespace qv
