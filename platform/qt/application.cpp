#include "platform/application.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

#include "platform/numeric_locale.h"
#include "platform/qt/guarded_application.h"

namespace qv {

namespace {

Application* g_instance = nullptr;

// Japanese families for the user interface, best first.
const char* const kUiFamilies[] = {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"};
constexpr int kUiPointSize = 9;

bool IsPress(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Sees every event of the program before its receiver does.
class InputFilterObject : public QObject {
public:
    std::function<bool(PressKind)> filter;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!filter)
            return QObject::eventFilter(watched, event);
        // A key is seen first as a shortcut query, then (when no shortcut
        // takes it) as a press. The query asks the filter; a key it used up
        // is then swallowed whole.
        QEvent::Type type = event->type();
        if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->isAutoRepeat() && type == QEvent::KeyPress && swallowKey_ == key->key())
                return true;
            if (type == QEvent::KeyPress && swallowKey_ == key->key()) {
                swallowKey_ = 0;
                return true;
            }
            if (filter(PressKind::key)) {
                if (type == QEvent::ShortcutOverride) {
                    event->accept();  // no shortcut runs for this key
                    swallowKey_ = key->key();
                }
                return true;
            }
            return false;
        }
        if (IsPress(type) && watched->isWidgetType()) {
            // A press reaches the widget under the pointer and then its
            // parents: ask once, for the first receiver.
            if (event == lastPress_)
                return false;
            lastPress_ = event;
            if (filter(PressKind::mouseButton))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int swallowKey_ = 0;
    const QEvent* lastPress_ = nullptr;
};

struct Application::Impl {
    QApplication* ownApp = nullptr;
    InputFilterObject filterObject;
    QTranslator qtTranslator;
    int argc = 0;
    std::vector<char*> argv;
};

Application::Application(int argc, char** argv) : impl_(std::make_unique<Impl>())
{
    for (int i = 1; i < argc; ++i)
        arguments_.emplace_back(argv[i]);
    if (!QCoreApplication::instance()) {
        // The toolkit keeps argc and argv for the life of the object.
        impl_->argc = argc;
        impl_->argv.assign(argv, argv + argc);
        impl_->argv.push_back(nullptr);
        impl_->ownApp = new detail::GuardedApplication(impl_->argc, impl_->argv.data());
    }
    KeepNumericLocaleC();
    QFont font;
    QStringList families;
    for (const char* family : kUiFamilies)
        families << QString::fromLatin1(family);
    font.setFamilies(families);
    font.setPointSize(kUiPointSize);
    QApplication::setFont(font);
    // The toolkit's own buttons and dialogs in Japanese.
    if (impl_->qtTranslator.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&impl_->qtTranslator);
    qApp->installEventFilter(&impl_->filterObject);
    g_instance = this;
}

Application::~Application()
{
    if (qApp) {
        qApp->removeEventFilter(&impl_->filterObject);
        QCoreApplication::removeTranslator(&impl_->qtTranslator);
    }
    if (g_instance == this)
        g_instance = nullptr;
    delete impl_->ownApp;
}

Application* Application::Instance()
{
    return g_instance;
}

int Application::Run()
{
    return QApplication::exec();
}

void Application::Quit(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

void Application::ProcessEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Application::SetInputFilter(std::function<bool(PressKind)> filter)
{
    impl_->filterObject.filter = std::move(filter);
}

}  // namespace qv
