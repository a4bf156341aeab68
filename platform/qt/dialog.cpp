/*
 * Runs the program's dialogs on Qt widgets. The Add functions only record controls; Build turns
 * the records into widgets when the dialog is opened, and DestroyWindow drops the widgets but
 * keeps the records, so the same dialog can be opened again. Widget signals go through closures
 * made in Build to OnNotify, OnOK or OnCancel, and those closures fall silent once the window or
 * the dialog object is gone. Find hides a control that has no widget, so calls made through it
 * before creation do nothing or return a default. Strings are CP932 on the program's side and are
 * converted on the way to and from Qt.
 */
#include "platform/dialog.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QWidgetAction>

#include <map>

#include "platform/cp932.h"
#include "platform/data_exchange.h"
#include "platform/font_map.h"
#include "platform/gdi_objects.h"
#include "platform/main_window.h"
#include "platform/message_box.h"
#include "platform/qt/control_events.h"
#include "platform/view_window.h"

namespace qv {

namespace {

// When set, DoModal calls this instead of running the event loop and treats the result as the
// button pressed.
ModalDialogHook g_modalHook;

// Red is in the lowest byte and the top byte is ignored: 0x00102030 gives red 48, green 32 and
// blue 16.
QColor ColorOf(std::uint32_t c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// Dialog units of the user-interface font: a quarter of the average
// character width across, an eighth of the character height down.
struct BaseUnits {
    int x = 6;
    int y = 12;
};

BaseUnits DialogBaseUnits(const QFont& font = QApplication::font())
{
    QFontMetrics metrics(font);
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    BaseUnits units;
    // The 52 letters are averaged and rounded to the nearest pixel: a total of 390 gives 390 / 26
    // = 15, then (15 + 1) / 2 = 8 for an average of 7.5.
    units.x = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    units.y = metrics.height();
    return units;
}

QRect ToPixels(const DialogRect& r, const BaseUnits& u)
{
    // Each product is divided last and truncated, so a width of 50 units at 7 pixels gives 350 / 4
    // = 87.
    return QRect(r.x * u.x / 4, r.y * u.y / 8, r.width * u.x / 4, r.height * u.y / 8);
}

// Tells which widget class Build made for a control. The static casts below rely on it, so a new
// kind needs a case in Build and in the switches over the kind.
enum class Kind { staticText, edit, button, combo, check, spin, custom };

// A static control that the program may paint in its own colours and font.
class StaticControl : public QLabel {
public:
    using QLabel::QLabel;
    bool styled = false;
    ControlStyle style;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!styled) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        // The inset shrinks only the filled background. textX and textY below still count from the
        // corner of the control.
        QRect area = rect().adjusted(style.inset, style.inset, -style.inset, -style.inset);
        if (style.opaque)
            painter.fillRect(area, ColorOf(style.backColor));
        if (text().isEmpty())
            return;
        QFont font = QApplication::font();
        if (!style.face.empty()) {
            QStringList families;
            for (const std::string& family : FontFamiliesForFace(Cp932ToUtf8(style.face), FIXED_PITCH))
                families << QString::fromStdString(family);
            font.setFamilies(families);
        }
        if (style.pixelHeight > 0)
            font.setPixelSize(style.pixelHeight);
        painter.setFont(font);
        painter.setPen(ColorOf(style.textColor));
        // drawText takes the baseline, so the ascent is added to make textY the top of the line:
        // textY 2 with an ascent of 11 draws at 13.
        painter.drawText(style.textX, style.textY + QFontMetrics(font).ascent(), text());
    }
};

// The masked edit box: besides the toolkit's masking, which already keeps
// the text off the clipboard, Cut does not delete it either, as a Windows
// password box does nothing on Cut.
class SecretEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Copy)) {
            // Accepting the key ends it here; an ignored one would travel on to the dialog.
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

}  // namespace

// The window behind a Dialog. It turns Qt's window, key and mouse events into calls of the
// dialog's handlers through DialogAccess.
class DialogWidget : public QDialog {
public:
    explicit DialogWidget(Dialog& owner, QWidget* parent) : QDialog(parent), owner_(&owner) {}
    void reject() override;  // Escape
    // The dialog object lets go of its window, which may still receive
    // events until it is deleted.
    void Detach() { owner_ = nullptr; }

    // A page inside another dialog (CreateAsPage).
    bool page = false;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;  // the close box
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Mouse(QMouseEvent* event, Dialog::MouseAction what);

    // Null after Detach. The handlers test it before each call, since Qt may deliver events to the
    // widget after the dialog object has let go of it.
    Dialog* owner_;
};

// The record of one control. It outlives the window: the fields above the widget describe what
// Build has to make, and the widget pointer is valid only while the window exists.
struct Control {
    Kind kind = Kind::staticText;
    DialogRect rect;
    std::string text;
    int minimum = 0;
    int maximum = 0;
    // In CP932 bytes, with 0 for no limit. The edit box's handler keeps a pointer to this field.
    int byteLimit = 0;
    bool masked = false;
    bool isDefault = false;
    // Owned by its Qt parent, not by this record.
    QWidget* widget = nullptr;
    std::shared_ptr<detail::CustomControl> custom;  // Kind::custom
};

struct Dialog::Impl {
    int widthDu = 0;
    int heightDu = 0;
    std::string title;
    // Also the order in which Build creates the widgets, and so Qt's default tab order, which the
    // map sorted by id could not give.
    std::vector<int> order;  // ids in the order they were added
    std::map<int, Control> controls;
    // Set at the end of Build and cleared when the window goes; not being null is what counts as
    // created.
    DialogWidget* widget = nullptr;
    QAction* hostAction = nullptr;  // when hosted in a tool bar
    // The only lasting strong reference. Closures hold weak ones, which expire when the destructor
    // resets this, and must test them before touching the dialog.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    int result = 0;
    bool toolWindow = false;  // SetToolWindowStyle
    bool closeBox = false;
    std::string fontFace;     // SetDialogFont, CP932
    int fontPointSize = 0;

    // The template's font, or the user-interface font.
    QFont Font() const
    {
        // Without a face the point size is ignored as well. With one, a size of 0 or less keeps
        // that of the user-interface font.
        QFont font = QApplication::font();
        if (fontFace.empty())
            return font;
        QStringList families;
        for (const std::string& family : FontFamiliesForFace(Cp932ToUtf8(fontFace), VARIABLE_PITCH))
            families << QString::fromStdString(family);
        font.setFamilies(families);
        if (fontPointSize > 0)
            font.setPointSize(fontPointSize);
        return font;
    }
    BaseUnits Units() const { return fontFace.empty() ? DialogBaseUnits() : DialogBaseUnits(Font()); }

    // Returns null for an unknown id and also for a recorded control whose widget does not exist,
    // so callers may use the widget of a found control without a further test.
    Control* Find(int id)
    {
        auto it = controls.find(id);
        return it == controls.end() || !it->second.widget ? nullptr : &it->second;
    }
    const Control* Find(int id) const { return const_cast<Impl*>(this)->Find(id); }
    // The test of the kind is what makes the cast valid: T must be the class that Build creates
    // for that kind, or a base of it.
    template <typename T> T* As(int id, Kind kind) const
    {
        const Control* c = Find(id);
        return c && c->kind == kind ? static_cast<T*>(c->widget) : nullptr;
    }
};

// Lets the widget reach the dialog's protected handlers.
struct DialogAccess {
    static void Ok(Dialog& d) { d.OnOK(); }
    static void Cancel(Dialog& d) { d.OnCancel(); }
    static void Notify(Dialog& d, int id, qv::Notify what) { d.OnNotify(id, what); }
    static bool Init(Dialog& d) { return d.OnInitDialog(); }
    static bool PreTranslateKey(Dialog& d, int key) { return d.PreTranslateKey(key); }
    static void Exchange(Dialog& d, DataExchange& dx) { d.DoDataExchange(dx); }
    static bool Build(Dialog& d, QWidget* parent, Qt::WindowFlags flags);
    static void Close(Dialog& d) { d.OnClose(); }
    static void Move(Dialog& d, int x, int y) { d.OnMove(x, y); }
    static void Mouse(Dialog& d, MouseButton button, Dialog::MouseAction what, int x, int y)
    {
        d.OnMouseButton(button, what, x, y);
    }
    static Dialog::Impl& ImplOf(const Dialog& d) { return *d.impl_; }
};

void DialogWidget::reject()
{
    if (owner_)
        DialogAccess::Cancel(*owner_);
}

void DialogWidget::keyPressEvent(QKeyEvent* event)
{
    // A page leaves Return and Escape to the dialog it lies in.
    if (page && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)) {
        // An ignored key goes on to the parent widget, so the host dialog's own keyPressEvent acts
        // on it.
        event->ignore();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        if (owner_)
            DialogAccess::Ok(*owner_);
        return;
    }
    // QDialog answers Escape by calling reject(), which leads to OnCancel.
    QDialog::keyPressEvent(event);
}

void DialogWidget::closeEvent(QCloseEvent* event)
{
    // The dialog decides: OnClose may hide, destroy or keep the window.
    event->ignore();
    if (owner_)
        DialogAccess::Close(*owner_);
}

void DialogWidget::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    if (owner_ && isWindow()) {
        // geometry() leaves out the window frame, so the position reported is that of the client
        // area. Pages and dialogs in a tool bar are not windows and report no moves.
        const QPoint client = geometry().topLeft();
        DialogAccess::Move(*owner_, client.x(), client.y());
    }
}

void DialogWidget::mousePressEvent(QMouseEvent* event)
{
    Mouse(event, Dialog::MouseAction::down);
}

void DialogWidget::mouseReleaseEvent(QMouseEvent* event)
{
    Mouse(event, Dialog::MouseAction::up);
}

void DialogWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    Mouse(event, Dialog::MouseAction::doubleClick);
}

void DialogWidget::Mouse(QMouseEvent* event, Dialog::MouseAction what)
{
    MouseButton button;
    switch (event->button()) {
    case Qt::LeftButton: button = MouseButton::left; break;
    case Qt::RightButton: button = MouseButton::right; break;
    case Qt::MiddleButton: button = MouseButton::middle; break;
    default: QDialog::mousePressEvent(event); return;
    }
    // Accepted even without an owner, so that a click on a page does not pass on to the dialog
    // under it.
    event->accept();
    if (owner_) {
        const QPoint at = event->position().toPoint();
        DialogAccess::Mouse(*owner_, button, what, at.x(), at.y());
    }
}

// Creates the window and its widgets from the records, without showing them. It fails if the
// window exists already. The callers then show the window and call OnInitDialog, in the order each
// needs.
bool DialogAccess::Build(Dialog& d, QWidget* parent, Qt::WindowFlags flags)
{
    Dialog::Impl& impl = *d.impl_;
    if (impl.widget)
        return false;
    BaseUnits units = impl.Units();
    auto* widget = new DialogWidget(d, parent);
    widget->setWindowFlags(flags);
    if (!impl.fontFace.empty())
        widget->setFont(impl.Font());
    widget->setWindowTitle(FromCp932(impl.title));
    int width = impl.widthDu * units.x / 4;
    int shiftX = 0;  // the controls' move to the middle of a widened palette
    if (impl.toolWindow) {
        const int fitted = detail::PaletteWidthForCaption(*widget, widget->windowTitle(), width);
        // A palette may grow by up to half its width to fit its caption. At 200 pixels, a fitted
        // width of 260 is taken and the controls move right by 30; 320 is over 300, so the palette
        // stays at 200 and shows its caption as a tool tip.
        if (fitted <= width + width / 2) {
            shiftX = (fitted - width) / 2;
            width = fitted;
        } else {
            widget->setToolTip(widget->windowTitle());
        }
    }
    widget->setFixedSize(width, impl.heightDu * units.y / 8);
    // The widgets are deleted later than the dialog lets go of them, so the closures below must be
    // able to tell that the dialog object is gone.
    std::weak_ptr<bool> alive = impl.alive;
    Dialog* dialog = &d;
    // Nothing is reported once the window is being destroyed (a control
    // that loses the focus as it goes).
    auto notify = [alive, dialog](int id, qv::Notify what) {
        if (!alive.expired() && dialog->impl_->widget)
            Notify(*dialog, id, what);
    };
    auto preTranslate = [alive, dialog](int key) {
        return !alive.expired() && dialog->impl_->widget && PreTranslateKey(*dialog, key);
    };
    // A child of the window, so it lives as long as the widgets it watches.
    auto* filter = new ControlEventFilter(widget, preTranslate,
                                          [notify](int id) { notify(id, qv::Notify::killFocus); });
    filter->Watch(widget);
    for (int id : impl.order) {
        Control& c = impl.controls[id];
        QRect r = ToPixels(c.rect, units).translated(shiftX, 0);
        switch (c.kind) {
        case Kind::staticText: {
            auto* label = new StaticControl(FromCp932(c.text), widget);
            c.widget = label;
            break;
        }
        case Kind::edit: {
            QLineEdit* edit = c.masked ? new SecretEdit(widget) : new QLineEdit(widget);
            if (c.masked) {
                // A secret: masked, never copied, cut or dragged out, no
                // context menu, and no input method that learns from it.
                edit->setEchoMode(QLineEdit::Password);
                edit->setDragEnabled(false);
                edit->setContextMenuPolicy(Qt::NoContextMenu);
                edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
            }
            // A pointer rather than a copy, so that SetItemLimit also works on an open dialog. It
            // stays valid because a std::map does not move its elements.
            const int* byteLimit = &c.byteLimit;
            // textEdited comes from the user's editing, not from setText. Text set by the program
            // is therefore neither cut nor reported, and the setText below does not start this
            // handler again.
            QObject::connect(edit, &QLineEdit::textEdited, widget, [edit, byteLimit, notify, id](const QString& text) {
                // Limits count CP932 bytes, not characters.
                const int limit = *byteLimit;
                if (limit > 0 && Utf16ToCp932(text.toStdU16String()).size() > static_cast<std::size_t>(limit)) {
                    QString cut = text;
                    // Shortens from the end until the bytes fit: with a limit of 5, three kana
                    // take 6 bytes, so one is dropped and 4 remain.
                    while (!cut.isEmpty() && Utf16ToCp932(cut.toStdU16String()).size() > static_cast<std::size_t>(limit))
                        cut.chop(1);
                    edit->setText(cut);
                }
                // Sent after the cut, so a handler that reads the text gets what the box really
                // holds.
                notify(id, qv::Notify::changed);
            });
            filter->WatchFocus(edit, id);
            c.widget = edit;
            break;
        }
        case Kind::button: {
            auto* button = new QPushButton(FromCp932(c.text), widget);
            // Push buttons in a QDialog are auto-default unless told otherwise, and the default
            // mark would follow the focus instead of staying on the button chosen here.
            button->setAutoDefault(false);
            button->setDefault(c.isDefault);
            QObject::connect(button, &QPushButton::clicked, widget, [alive, dialog, notify, id] {
                if (alive.expired())
                    return;
                // These two ids go straight to OnOK and OnCancel and do not reach OnNotify.
                if (id == kIdOk)
                    Ok(*dialog);
                else if (id == kIdCancel)
                    Cancel(*dialog);
                else
                    notify(id, qv::Notify::clicked);
            });
            c.widget = button;
            break;
        }
        case Kind::combo: {
            auto* combo = new QComboBox(widget);
            // activated reports the user's choice only; SetCurSel changes the entry without a
            // notification.
            QObject::connect(combo, &QComboBox::activated, widget, [notify, id](int) { notify(id, qv::Notify::selectionChanged); });
            c.widget = combo;
            r.setHeight(combo->sizeHint().height());  // the template's height includes the dropped list
            break;
        }
        case Kind::check: {
            auto* check = new QCheckBox(FromCp932(c.text), widget);
            QObject::connect(check, &QCheckBox::clicked, widget, [notify, id] { notify(id, qv::Notify::clicked); });
            c.widget = check;
            break;
        }
        case Kind::spin: {
            auto* spin = new QSpinBox(widget);
            spin->setRange(c.minimum, c.maximum);
            // Unlike the other controls' signals, valueChanged also fires when the program sets a
            // different value, so SetSpinValue leads to OnNotify. Connecting after setRange keeps
            // the range from being reported.
            QObject::connect(spin, &QSpinBox::valueChanged, widget, [notify, id](int) { notify(id, qv::Notify::changed); });
            c.widget = spin;
            break;
        }
        case Kind::custom:
            c.widget = c.custom->Create(widget, [notify, id](qv::Notify what) { notify(id, what); });
            break;
        }
        c.widget->setGeometry(r);
        filter->Watch(c.widget);
    }
    // Set last, so that notify and preTranslate stay silent while the controls are still being
    // made.
    impl.widget = widget;
    impl.result = 0;
    return true;
}

namespace detail {
void* WidgetOf(const Dialog& dialog)
{
    return dialog.impl_->widget;
}
}  // namespace detail

namespace {

QWidget* OwnerWidget(MainWindow* owner)
{
    return static_cast<QWidget*>(detail::OwnerWidgetOf(owner));
}

}  // namespace

Dialog::Dialog(int widthDu, int heightDu, const std::string& title) : impl_(std::make_unique<Impl>())
{
    impl_->widthDu = widthDu;
    impl_->heightDu = heightDu;
    impl_->title = title;
}

Dialog::~Dialog()
{
    // Must come before DestroyWindow: the derived part of the object is already gone, and an
    // expired flag keeps late widget events from calling into it.
    impl_->alive.reset();
    DestroyWindow();
}

static Control MakeControl(Kind kind, DialogRect rect, const std::string& text = std::string())
{
    Control c;
    c.kind = kind;
    c.rect = rect;
    c.text = text;
    return c;
}

// Adding an id again replaces its record but keeps its place in the order. Controls belong before
// the window's creation, since only Build makes widgets for them.
static void AddControl(Dialog::Impl& impl, int id, Control control)
{
    if (impl.controls.count(id) == 0)
        impl.order.push_back(id);
    impl.controls[id] = std::move(control);
}

void Dialog::AddStatic(int id, DialogRect rect, const std::string& text)
{
    AddControl(*impl_, id, MakeControl(Kind::staticText, rect, text));
}

void Dialog::AddEdit(int id, DialogRect rect, int byteLimit)
{
    Control c = MakeControl(Kind::edit, rect);
    c.byteLimit = byteLimit;
    AddControl(*impl_, id, c);
}

void Dialog::AddPasswordEdit(int id, DialogRect rect, int byteLimit)
{
    Control c = MakeControl(Kind::edit, rect);
    c.byteLimit = byteLimit;
    c.masked = true;
    AddControl(*impl_, id, c);
}

void Dialog::AddButton(int id, DialogRect rect, const std::string& text, bool isDefault)
{
    Control c = MakeControl(Kind::button, rect, text);
    c.isDefault = isDefault;
    AddControl(*impl_, id, c);
}

void Dialog::AddComboBox(int id, DialogRect rect)
{
    AddControl(*impl_, id, MakeControl(Kind::combo, rect));
}

void Dialog::AddCheckBox(int id, DialogRect rect, const std::string& text)
{
    AddControl(*impl_, id, MakeControl(Kind::check, rect, text));
}

void Dialog::AddSpin(int id, DialogRect rect, int minimum, int maximum)
{
    Control c = MakeControl(Kind::spin, rect);
    c.minimum = minimum;
    c.maximum = maximum;
    AddControl(*impl_, id, c);
}

// Opens the dialog, waits for its end and returns the result given to EndDialog, or -1 if the
// window exists already. The window is destroyed before the return, so controls can no longer be
// read by the caller.
int Dialog::DoModal(MainWindow* owner)
{
    if (!DialogAccess::Build(*this, OwnerWidget(owner), Qt::Dialog))
        return -1;
    impl_->widget->setModal(true);
    // OnInitDialog returns false when it has placed the focus itself; true asks for the default
    // focus.
    bool focusSet = !OnInitDialog();
    int result;
    if (g_modalHook) {
        int button = g_modalHook(*this);
        if (button == kIdOk)
            OnOK();
        else if (button == kIdCancel)
            OnCancel();
        else
            EndDialog(button);
        // If OnOK refuses the input and does not end the dialog, this is still the 0 that Build
        // stored.
        result = impl_->result;
    } else {
        if (!focusSet)
            SetFocus(0);
        // Blocks until done() is called, which EndDialog does for a modal window. The result is
        // taken from impl_, not from exec().
        impl_->widget->exec();
        result = impl_->result;
    }
    DestroyWindow();
    return result;
}

bool Dialog::CreateModeless(MainWindow* owner)
{
    if (impl_->toolWindow) {
        // A palette is filled and placed before it shows, and leaves the
        // keyboard focus where it is.
        if (!DialogAccess::Build(*this, OwnerWidget(owner), detail::PaletteWindowFlags(impl_->closeBox)))
            return false;
        impl_->widget->setModal(false);
        impl_->widget->setAttribute(Qt::WA_ShowWithoutActivating);
        OnInitDialog();
        // OnInitDialog may have destroyed the window, hence the test here and in the return value.
        if (impl_->widget)
            impl_->widget->show();
        return impl_->widget != nullptr;
    }
    if (!DialogAccess::Build(*this, OwnerWidget(owner), Qt::Dialog))
        return false;
    impl_->widget->setModal(false);
    // An ordinary modeless dialog is visible before OnInitDialog runs, unlike a palette.
    impl_->widget->show();
    if (OnInitDialog())
        SetFocus(0);
    return true;
}

bool Dialog::CreateInToolBar(ToolBar& bar)
{
    auto* toolBar = static_cast<QToolBar*>(detail::WidgetOf(bar));
    if (!DialogAccess::Build(*this, toolBar, Qt::Widget))
        return false;
    // The action stands for the widget in the tool bar and is needed by DestroyWindow to take it
    // out again.
    impl_->hostAction = toolBar->addWidget(impl_->widget);
    // Shown at once (with its bar), not only at the bar's next layout, so
    // that it can take the focus straight away.
    impl_->widget->show();
    OnInitDialog();
    return true;
}

// Lays this dialog into the window of an existing one at x, y in pixels of the parent's client
// area. It fails if the parent has no window. The result of OnInitDialog is not used, so the focus
// stays where it is.
bool Dialog::CreateAsPage(Dialog& parent, int x, int y)
{
    QWidget* host = parent.impl_->widget;
    if (!host || !DialogAccess::Build(*this, host, Qt::Widget))
        return false;
    DialogWidget* widget = impl_->widget;
    widget->page = true;
    widget->move(x, y);
    // The parent's window takes its pages with it: the page then lets go
    // of a window that is gone.
    std::weak_ptr<bool> alive = impl_->alive;
    // The expiry test comes first because `this` may be gone. Comparing the widgets keeps a late
    // signal from an old window from clearing the pointers of a page that was created again.
    QObject::connect(widget, &QObject::destroyed, [alive, this, widget] {
        if (alive.expired() || impl_->widget != widget)
            return;
        impl_->widget = nullptr;
        for (auto& [id, c] : impl_->controls)
            c.widget = nullptr;
    });
    widget->show();
    OnInitDialog();
    return true;
}

void Dialog::DestroyWindow()
{
    if (!impl_->widget)
        return;
    // Called while the controls still exist, so a handler can read them for the last time.
    OnDestroy();
    // Read after OnDestroy, which may have destroyed the window itself.
    DialogWidget* widget = impl_->widget;
    if (!widget)
        return;
    // Letting go comes before hide(), because hiding can take the focus from an edit box. The
    // closures then find no window, and nothing is reported from a half-closed dialog.
    widget->Detach();
    impl_->widget = nullptr;
    for (auto& [id, c] : impl_->controls)
        c.widget = nullptr;
    widget->hide();
    if (impl_->hostAction) {
        // The tool bar's entry owns the hosted widget.
        QAction* action = impl_->hostAction;
        impl_->hostAction = nullptr;
        if (QWidget* bar = widget->parentWidget())
            bar->removeAction(action);
        action->deleteLater();
    } else {
        // Deferred, since this may run inside one of the widget's own event handlers, such as a
        // click on a button that closes the dialog.
        widget->deleteLater();
    }
}

bool Dialog::IsCreated() const
{
    return impl_->widget != nullptr;
}

// Ends the event loop of a modal dialog. A modeless one is only hidden: it stays created, with its
// contents, until DestroyWindow.
void Dialog::EndDialog(int result)
{
    impl_->result = result;
    if (impl_->widget && impl_->widget->isModal())
        impl_->widget->done(result);
    else if (impl_->widget)
        impl_->widget->hide();
}

void Dialog::OnOK()
{
    EndDialog(kIdOk);
}

void Dialog::OnCancel()
{
    EndDialog(kIdCancel);
}

void Dialog::Show(bool visible)
{
    if (impl_->widget)
        impl_->widget->setVisible(visible);
}

bool Dialog::IsVisible() const
{
    return impl_->widget && impl_->widget->isVisible();
}

void Dialog::SetFocus(int controlId)
{
    if (!impl_->widget)
        return;
    // An edit box given the focus has its text selected, so that typing
    // replaces it.
    auto focus = [](Control& c) {
        c.widget->setFocus(Qt::OtherFocusReason);
        if (c.kind == Kind::edit)
            static_cast<QLineEdit*>(c.widget)->selectAll();
    };
    // An id without a widget leaves the focus alone; 0 asks for the search below.
    if (controlId != 0) {
        if (Control* c = impl_->Find(controlId))
            focus(*c);
        return;
    }
    // The control that had the focus last, else the first that takes it.
    if (QWidget* last = impl_->widget->focusWidget()) {
        for (auto& [id, c] : impl_->controls) {
            // The focus may lie in a part inside a control, such as the edit field of a spin box,
            // so ancestors count as well.
            if (c.widget && (c.widget == last || c.widget->isAncestorOf(last)) && c.widget->isEnabled()) {
                focus(c);
                return;
            }
        }
    }
    for (int id : impl_->order) {
        Control* c = impl_->Find(id);
        if (c && c->kind != Kind::staticText && c->widget->isEnabled() && c->widget->focusPolicy() != Qt::NoFocus) {
            focus(*c);
            return;
        }
    }
    impl_->widget->setFocus(Qt::OtherFocusReason);
}

bool Dialog::HasFocus() const
{
    QWidget* focus = QApplication::focusWidget();
    return impl_->widget && focus && (focus == impl_->widget || impl_->widget->isAncestorOf(focus));
}

int Dialog::PixelWidth() const
{
    // An open palette may be wider than its template, so the real width is preferred. Before
    // creation the width is worked out from the dialog units.
    if (impl_->widget)
        return impl_->widget->width();
    return impl_->widthDu * impl_->Units().x / 4;
}

int Dialog::PixelHeight() const
{
    if (impl_->widget)
        return impl_->widget->height();
    return impl_->heightDu * impl_->Units().y / 8;
}

void Dialog::SetItemText(int id, const std::string& text)
{
    Control* c = impl_->Find(id);
    if (!c)
        return;
    QString t = FromCp932(text);
    switch (c->kind) {
    case Kind::staticText: static_cast<QLabel*>(c->widget)->setText(t); break;
    case Kind::edit: static_cast<QLineEdit*>(c->widget)->setText(t); break;
    case Kind::button: static_cast<QPushButton*>(c->widget)->setText(t); break;
    case Kind::check: static_cast<QCheckBox*>(c->widget)->setText(t); break;
    // On a list that cannot be edited this selects the entry with that text and changes nothing if
    // there is none.
    case Kind::combo: static_cast<QComboBox*>(c->widget)->setCurrentText(t); break;
    // Text that is not a number counts as 0, which the spin box then brings into its range.
    case Kind::spin: static_cast<QSpinBox*>(c->widget)->setValue(t.toInt()); break;
    case Kind::custom: c->custom->SetText(t); break;
    }
}

std::string Dialog::GetItemText(int id) const
{
    const Control* c = impl_->Find(id);
    if (!c)
        return std::string();
    switch (c->kind) {
    case Kind::staticText: return ToCp932(static_cast<QLabel*>(c->widget)->text());
    case Kind::edit: return ToCp932(static_cast<QLineEdit*>(c->widget)->text());
    case Kind::button: return ToCp932(static_cast<QPushButton*>(c->widget)->text());
    case Kind::check: return ToCp932(static_cast<QCheckBox*>(c->widget)->text());
    case Kind::combo: return ToCp932(static_cast<QComboBox*>(c->widget)->currentText());
    case Kind::spin: return std::to_string(static_cast<QSpinBox*>(c->widget)->value());
    case Kind::custom: return ToCp932(c->custom->Text());
    }
    return std::string();
}

void Dialog::EnableItem(int id, bool enabled)
{
    if (Control* c = impl_->Find(id))
        c->widget->setEnabled(enabled);
}

bool Dialog::IsItemEnabled(int id) const
{
    const Control* c = impl_->Find(id);
    return c && c->widget->isEnabled();
}

bool Dialog::IsItemMasked(int id) const
{
    const auto* edit = impl_->As<QLineEdit>(id, Kind::edit);
    return edit && edit->echoMode() == QLineEdit::Password;
}

void Dialog::SetCheck(int id, bool checked)
{
    if (auto* check = impl_->As<QCheckBox>(id, Kind::check))
        check->setChecked(checked);
}

bool Dialog::GetCheck(int id) const
{
    auto* check = impl_->As<QCheckBox>(id, Kind::check);
    return check && check->isChecked();
}

void Dialog::ResetContent(int comboId)
{
    if (auto* combo = impl_->As<QComboBox>(comboId, Kind::combo))
        combo->clear();
}

int Dialog::AddString(int comboId, const std::string& text)
{
    auto* combo = impl_->As<QComboBox>(comboId, Kind::combo);
    if (!combo)
        return -1;
    combo->addItem(FromCp932(text));
    return combo->count() - 1;
}

void Dialog::SetCurSel(int comboId, int index)
{
    // An index past the end clears the selection: with three entries, 3 selects none.
    if (auto* combo = impl_->As<QComboBox>(comboId, Kind::combo))
        combo->setCurrentIndex(index < combo->count() ? index : -1);
}

int Dialog::GetCurSel(int comboId) const
{
    auto* combo = impl_->As<QComboBox>(comboId, Kind::combo);
    return combo ? combo->currentIndex() : -1;
}

int Dialog::GetCount(int comboId) const
{
    auto* combo = impl_->As<QComboBox>(comboId, Kind::combo);
    return combo ? combo->count() : 0;
}

std::string Dialog::GetLBText(int comboId, int index) const
{
    auto* combo = impl_->As<QComboBox>(comboId, Kind::combo);
    return combo && index >= 0 && index < combo->count() ? ToCp932(combo->itemText(index)) : std::string();
}

void Dialog::SetSpinValue(int id, int value)
{
    if (auto* spin = impl_->As<QSpinBox>(id, Kind::spin))
        spin->setValue(value);
}

int Dialog::GetSpinValue(int id) const
{
    auto* spin = impl_->As<QSpinBox>(id, Kind::spin);
    return spin ? spin->value() : 0;
}

// Switches the control to its own painting for good, as nothing sets styled back to false.
void Dialog::SetItemStyle(int id, const ControlStyle& style)
{
    if (auto* label = impl_->As<StaticControl>(id, Kind::staticText)) {
        label->styled = true;
        label->style = style;
        label->update();
    }
}

void Dialog::SetItemTip(int id, const std::string& tip)
{
    if (Control* c = impl_->Find(id))
        c->widget->setToolTip(FromCp932(tip));
}

std::string Dialog::GetItemTip(int id) const
{
    const Control* c = impl_->Find(id);
    return c ? ToCp932(c->widget->toolTip()) : std::string();
}

// Asks tipOf for the id of each created control in turn; an empty answer removes the tip.
void Dialog::SetItemTips(const std::function<std::string(int id)>& tipOf)
{
    for (int id : impl_->order)
        if (Control* c = impl_->Find(id))
            c->widget->setToolTip(FromCp932(tipOf(id)));
}

void Dialog::RedrawItem(int id)
{
    // repaint() draws before it returns, while update() would wait for the event loop.
    if (Control* c = impl_->Find(id))
        c->widget->repaint();
}

// Acts as if the user had used the control. Buttons and check boxes are really clicked, so a
// disabled one does nothing. Edit boxes, spin boxes and static texts keep their contents and only
// have OnNotify called.
void Dialog::SimulateNotify(int id, Notify what, int index)
{
    Control* c = impl_->Find(id);
    if (!c)
        return;
    switch (c->kind) {
    case Kind::combo:
        if (index >= 0)
            static_cast<QComboBox*>(c->widget)->setCurrentIndex(index);
        // setCurrentIndex does not raise activated, so it is raised by hand, also when a negative
        // index keeps the present entry.
        emit static_cast<QComboBox*>(c->widget)->activated(static_cast<QComboBox*>(c->widget)->currentIndex());
        return;
    case Kind::button: static_cast<QPushButton*>(c->widget)->click(); return;
    case Kind::check: static_cast<QCheckBox*>(c->widget)->click(); return;
    case Kind::custom: c->custom->Simulate(what, index); return;
    default: OnNotify(id, what); return;
    }
}

// ---- data exchange and owner-drawn lists

bool Dialog::UpdateData(bool saveAndValidate)
{
    if (!impl_->widget)
        return false;
    // Lives for one pass, so a failure does not carry over to the next call.
    DataExchange dx(*this, saveAndValidate);
    DialogAccess::Exchange(*this, dx);
    return !dx.Failed();
}

void Dialog::SetItemLimit(int id, int maxBytes)
{
    // Looks in the records rather than through Find, so a limit can be set before the window
    // exists.
    auto it = impl_->controls.find(id);
    if (it != impl_->controls.end() && it->second.kind == Kind::edit)
        it->second.byteLimit = maxBytes > 0 ? maxBytes : 0;
}

void Dialog::SetComboOwnerDraw(int comboId, int itemHeight, DrawItemHandler draw)
{
    if (auto* combo = impl_->As<QComboBox>(comboId, Kind::combo))
        MakeComboOwnerDrawn(*combo, itemHeight, std::move(draw));
}

int Dialog::AddItemData(int comboId, std::uint64_t data)
{
    auto* combo = impl_->As<QComboBox>(comboId, Kind::combo);
    if (!combo)
        return -1;
    // The entry has no text, only its number, so GetLBText returns an empty string for it.
    combo->addItem(QString(), QVariant::fromValue<qulonglong>(data));
    return combo->count() - 1;
}

std::uint64_t Dialog::GetItemData(int comboId, int index) const
{
    auto* combo = impl_->As<QComboBox>(comboId, Kind::combo);
    // A bad index gives 0, which the caller cannot tell from a stored 0.
    if (!combo || index < 0 || index >= combo->count())
        return 0;
    return combo->itemData(index).toULongLong();
}

// Returns the hook that was set before, so a caller can put it back afterwards.
ModalDialogHook SetModalDialogHook(ModalDialogHook hook)
{
    std::swap(g_modalHook, hook);
    return hook;
}

// ---- tool palettes, the dialog font and the controls of files of their own

void Dialog::OnClose()
{
    OnCancel();
}

// Read when the window is created, so it has no effect on one that is already open.
void Dialog::SetToolWindowStyle(bool closeBox)
{
    impl_->toolWindow = true;
    impl_->closeBox = closeBox;
}

bool Dialog::IsToolWindowStyle() const
{
    return impl_->toolWindow;
}

// Call it before creation. The font also sets the size of the dialog units, so it scales the
// window and its controls.
void Dialog::SetDialogFont(const std::string& face, int pointSize)
{
    impl_->fontFace = face;
    impl_->fontPointSize = pointSize;
}

// Takes dialog units and returns pixels in the same type. At 7 by 16 pixels, {4, 8, 50, 14}
// becomes {7, 16, 87, 28}. The sideways shift of controls in a widened palette is not included.
DialogRect Dialog::MapDialogRect(DialogRect rect) const
{
    const QRect r = ToPixels(rect, impl_->Units());
    return DialogRect{r.x(), r.y(), r.width(), r.height()};
}

DialogRect Dialog::ItemClientRect(int id) const
{
    const Control* c = impl_->Find(id);
    if (!c)
        return DialogRect{};
    return DialogRect{0, 0, c->widget->width(), c->widget->height()};
}

DialogRect Dialog::ItemWindowRect(int id) const
{
    const Control* c = impl_->Find(id);
    if (!c || !impl_->widget)
        return DialogRect{};
    const QRect r = c->widget->geometry();
    // geometry() counts from the direct parent, so a control that lies inside another widget has
    // to be mapped to the dialog.
    const QPoint at = c->widget->parentWidget() == impl_->widget
                          ? r.topLeft()
                          : c->widget->mapTo(impl_->widget, QPoint(0, 0));
    return DialogRect{at.x(), at.y(), r.width(), r.height()};
}

namespace detail {

void AddCustomControl(Dialog& dialog, int id, DialogRect rect, std::shared_ptr<CustomControl> control)
{
    Control c = MakeControl(Kind::custom, rect);
    c.custom = std::move(control);
    AddControl(DialogAccess::ImplOf(dialog), id, std::move(c));
}

// The pointer is borrowed from the control's record. It is null until the window has been created,
// even for a control already added.
CustomControl* FindCustomControl(const Dialog& dialog, int id)
{
    const Control* c = DialogAccess::ImplOf(dialog).Find(id);
    return c && c->kind == Kind::custom ? c->custom.get() : nullptr;
}

// Lists the recorded ids in the order they were added, whether or not the window exists.
std::vector<int> ControlIds(const Dialog& dialog)
{
    return DialogAccess::ImplOf(dialog).order;
}

QWidget* ControlWidget(const Dialog& dialog, int id)
{
    const Control* c = DialogAccess::ImplOf(dialog).Find(id);
    return c ? c->widget : nullptr;
}

}  // namespace detail

}  // namespace qv
