#include "client/startup_marks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include "base/logging/call_guarded.h"

namespace Poker::main
{

namespace
{

Q_LOGGING_CATEGORY(lcStartup, "zad.startup", QtWarningMsg)

const char kControlIdProperty[] = "sclDlgCtrlID";

qint64 monotonicMs()
{
    QElapsedTimer timer;
    timer.start();
    return timer.msecsSinceReference();
}

// The control id of a top-level window: its own, else that of the widget it shows.
int windowControlId(const QObject* window)
{
    bool ok = false;
    int id = window->property(kControlIdProperty).toInt(&ok);
    if (ok)
        return id;
    if (const auto* top = qobject_cast<const QWindow*>(window))
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (widget->windowHandle() == top)
            {
                id = widget->property(kControlIdProperty).toInt(&ok);
                return ok ? id : -1;
            }
        }
    }
    return -1;
}

QByteArray windowClassName(const QObject* window)
{
    if (const auto* top = qobject_cast<const QWindow*>(window))
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (widget->windowHandle() == top)
                return widget->metaObject()->className();
        }
    }
    return window->metaObject()->className();
}

class CWatcher : public QObject
{
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        zad::base::callGuarded("CStartupWindowMarks", [&] { look(object, event); });
        return false;
    }

private:
    void look(QObject* object, QEvent* event)
    {
        if (event->type() == QEvent::Expose)
        {
            auto* window = qobject_cast<QWindow*>(object);
            if (window == nullptr || !window->isExposed() || window->parent() != nullptr)
                return;
            if (m_shown.contains(window))
                return;
            m_shown.insert(window);
            qCDebug(lcStartup).noquote().nospace()
                << "startup window " << monotonicMs() << " " << windowControlId(window) << " "
                << windowClassName(window);
            // A field given the keys while its window was built (a login dialog's name field) had
            // them before the window showed: they count from now.
            if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                markKeys(edit);
        }
        else if (event->type() == QEvent::FocusIn)
        {
            if (auto* edit = qobject_cast<QLineEdit*>(object))
                markKeys(edit);
        }
    }

    // The first time a text field of a shown window has the keys.
    void markKeys(QLineEdit* edit)
    {
        if (!edit->isVisible() || edit->isReadOnly() || !edit->hasFocus())
            return;
        QWidget* top = edit->window();
        QWindow* handle = top->windowHandle();
        if (handle == nullptr || !handle->isExposed() || m_keys.contains(handle))
            return;
        m_keys.insert(handle);
        // The field's own id last: a dialog's frame often has none, its fields do (the login
        // dialog's name field, 1004).
        qCDebug(lcStartup).noquote().nospace()
            << "startup keys " << monotonicMs() << " " << windowControlId(top) << " "
            << top->metaObject()->className() << " " << windowControlId(edit);
    }

    // Windows seen; a window gone may leave its address to another, which then goes unmarked:
    // only the first windows matter here.
    QSet<const QWindow*> m_shown;
    QSet<const QWindow*> m_keys;
};

}  // namespace

void markStartup(const char* name)
{
    qCDebug(lcStartup).noquote().nospace() << "startup " << name << " " << monotonicMs();
}

CStartupWindowMarks::CStartupWindowMarks()
{
    if (!lcStartup().isDebugEnabled() || QCoreApplication::instance() == nullptr)
        return;
    m_watcher = std::make_unique<CWatcher>();
    QCoreApplication::instance()->installEventFilter(m_watcher.get());
}

CStartupWindowMarks::~CStartupWindowMarks()
{
    if (m_watcher != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(m_watcher.get());
}

}  // namespace Poker::main
