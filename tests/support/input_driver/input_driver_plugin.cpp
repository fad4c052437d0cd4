// The test input driver: a generic Qt plugin that a test loads into a program it starts
// (QT_QPA_GENERIC_PLUGINS=zadinput), so that the program's real windows are clicked, typed into
// and grabbed as a player would, with no test code in the program.
//
// ZAD_INPUT_SCRIPT names the script, one step a line; ZAD_INPUT_REPORT the file each finished step
// is appended to ("ok <step>"), then "end", or the visible controls and then "timeout <step>" when
// a step's control did not come within its time. Controls are the skinned ones, found by their
// control id: widgets, and the items of Qt Quick windows (and such a window itself, by its form's
// id); "in <id>" keeps to the window that holds a visible control of that id.
// An id may also be "@<object name>": the control of that object name that has no control id (the
// plain Qt forms' line edits and buttons).
//   wait <id> [in <id>]            a visible control
//   wait <id> [in <id>] at <x> <y>  a visible control over that point of its window (one of
//                                  several controls sharing an id)
//   click <id> [in <id>]           a visible, enabled control, clicked at its centre once it
//                                  stood still from one tick to the next
//   click <id> [in <id>] at <x> <y>  the same, clicked at that point of the control
//   click <id> [in <id>] window at <x> <y>  that point of the control's window (a widget there,
//                                  or the Qt Quick window itself)
//   type <id> [in <id>] <text>     the control's line edit emptied, then the text typed key by key;
//                                  a text box (a rich or plain text edit): the text typed key by
//                                  key into what has the focus in its window (the box, once the
//                                  step before clicked it); another control without a line edit:
//                                  the text typed into the web page that has the focus in its
//                                  window (its field clicked before); an enabled Qt Quick item:
//                                  the text typed into its window, where the item clicked before
//                                  has the focus
//   press <id> [in <id>] <keys>    the key sequence ("Return", "Ctrl+T") pressed once on the
//                                  window of a visible control, through the window system
//   grab <id> [in <id>] [at <x> <y>] <file>  the window holding the control (over that point of
//                                  its window), saved as a PNG; a Qt Quick
//                                  window after a frame it rendered from the step on
//   box <yes|no|ok> [<file>]       a shown message box (its buttons have no control ids): Qt's,
//                                  or a skinned dialog with a push button reading Yes, No or OK;
//                                  saved as a PNG when a file is named, then that button clicked
//                                  and its texts reported as "  says \"<text> | <text>\"" before the
//                                  "ok" line
//   box shown <yes|no|ok>          such a box shown, left as it is (what it came with is there);
//                                  either form reports the box's owner before the "ok" line:
//                                  "  owner <object name> \"<title>\"" (the window it stands over
//                                  and goes with) or "  owner none"
//   gone <id> [in <id>] [at <x> <y>]  no visible control of that id (in that window, over that
//                                  point) any more
//   gone <id> or box               the same, or a dialog the step's action opened instead (a question
//                                  box): reported as "  box <class> \"<title>\"" before the "ok" line
//   cell <id> window at <x> <y> <text>  an item view of that id (or inside that control) whose cell
//                                  at that point of its window reads the text
//   matches <id> window at <x> <y> <pattern>  the same for a text matching the pattern (a regular
//                                  expression, matching the whole text), drawn whole or elided
//   whole <id> window at <x> <y> <pattern>  the same, drawn whole in its cell (the cell's width less
//                                  the lists' text padding and the item delegate's margins holds it)
//   inside <id> [in <id>] <text>   a visible label of the control's window that reads the text and
//                                  lies whole inside each of its parents (none cuts it off); in a
//                                  Qt Quick window a text item whose words lie inside its parent
//   placed <id> [in <id>] <x> <y> <w> <h> <text>  a visible label or button of the control's
//                                  window that reads the text (as "shows" reads it) and stands in
//                                  that rectangle of its window at its top left corner, give or
//                                  take 2 pixels an edge (a Qt Quick text is as wide as it reads);
//                                  a timed-out one lists where those reading the text stand
//   shows <id> [in <id>] <text>    a visible label or button of the control's window (an item with
//                                  a text of a Qt Quick window) that reads the text, its markup
//                                  left out; a timed-out one lists the window's texts
//   drawn <id> [in <id>] <text>    the same for a visible label or Qt Quick text item, which
//                                  shows its text as it reads it (a cut caption reads cut)
//   text <id> [in <id>] <text>     a visible control of that id reading the text (a button's or a
//                                  label's caption without its "&" marks, an edit's text, a text
//                                  box's plain text, a Qt Quick item's "text"), or a menu command
//                                  of that id in the menu bar of a shown window (or a shown pop-up
//                                  menu) reading it
//   checked <id> [in <id>] [at <x> <y>] <yes|no>  a visible check box of that id (over that
//                                  point of its window; the skin's plain check boxes have id -1)
//                                  ticked (yes) or not (no)
//   loaded <id> [in <id>] [at <x> <y>]  a visible control (as for wait) whose window shows web
//                                  pages, each of them loaded (the program's own mark of a
//                                  finished load on the page)
//   sleep <ms>                     nothing for that long (what the program does meanwhile)
//   file <path>                    a file of that path exists: the test makes it once the room
//                                  got where the script waits for (a hand over, say)
//   quiet <ms>                     the same, and no dialog (a fault box, a question) comes up
//                                  meanwhile: one that does ends the run with "box <step>" after
//                                  its class, title and words
//   crash <n>                      the program faults (SIGSEGV), as a crash would
//   menus <id> <ms> [<skip>...]    every command of the menu bars of the control's window (sub-menus
//                                  too), triggered in turn; a skip is a command id or a range "a-b"
//   buttons <id> <ms> [<skip>...]  every visible, enabled push button with a control id in the
//                                  control's window (no check boxes, no tabs), clicked in turn
//   keys <id> <ms> <keys>...       each key sequence ("Ctrl+T") pressed on the control's window
//   command <id> [in <id>] <command>  the menu command of that id of the control's window (or of
//                                  a pop-up menu shown now), as a player chooses it (it must be
//                                  enabled); it runs once the step is over, so a modal dialog it
//                                  opens is there for the next steps
// A walk reports one line for each command, button or key before its "ok" line:
//   walk <menu|button|key> <id or keys> "<text>" <outcome>
// where the outcome is "opened <class> <object name> \"<title>\"" (a new top-level window, which
// the walk then closes), "panel <ids>" (new controls in the window), "toggled" (a checkable
// command changed its mark), "disabled" (a command that cannot be chosen now), "gone" (a command no
// longer in the bar) or "nothing" when
// nothing came within <ms>. With ZAD_INPUT_WALK_SHOTS
// naming a folder, each opened window (or the window showing a new panel) is saved there as
// "walk_<kind>_<id>.png" before it is closed.
// With ZAD_INPUT_BROWSER naming a file, the driver stands in for the desktop's browser: every
// address the program hands the desktop to open (QDesktopServices::openUrl, http and https) is
// appended to that file, one a line, and no browser starts.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QMessageBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSet>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGenericPlugin>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPoint>
#include <QRect>
#include <QPushButton>
#include <QPointer>
#include <QQuickItem>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QtTest/QTest>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace
{

constexpr int kTickMs = 50;
constexpr qint64 kStepLimitMs = 60000;
// The longest wait per step a run may ask for (ZAD_INPUT_STEP_MS).
constexpr qint64 kLongestStepLimitMs = 300000;
constexpr int kMaxSteps = 200;
constexpr std::size_t kMaxItems = 100000;
const char kControlIdProperty[] = "sclDlgCtrlID";

struct Step
{
    QString line;
    QString verb;
    int id = -1;
    int anchor = -1;
    QString argument;
};

// The controls a script names by their object name ("@m_eActivationCode", for a plain Qt form
// whose controls carry no control id): each name stands for an id of its own below -1, which only
// a control of that object name and no control id has.
constexpr int kFirstNamedId = -1000;
QStringList& namedControls()
{
    static QStringList names;
    return names;
}

// An id word of a step: a number, or "@<object name>"; false for neither.
bool readId(const QString& word, int& id)
{
    if (word.size() > 1 && word.startsWith('@'))
    {
        const QString name = word.mid(1);
        int index = namedControls().indexOf(name);
        if (index < 0)
        {
            namedControls().push_back(name);
            index = namedControls().size() - 1;
        }
        id = kFirstNamedId - index;
        return true;
    }
    bool ok = false;
    id = word.toInt(&ok);
    return ok;
}

// "<verb> <id> [in <anchor>] [argument...]"; a line that does not read so has no verb.
Step parseStep(const QString& line)
{
    Step step;
    step.line = line;
    QStringList words = line.split(' ');
    if (words.size() < 2)
        return step;
    if (words[0] == QLatin1String("box") || words[0] == QLatin1String("file"))
    {
        step.verb = words[0];
        step.argument = words.mid(1).join(' ');
        return step;
    }
    if (!readId(words[1], step.id))
        return step;
    int next = 2;
    if (words.size() > 3 && words[2] == QLatin1String("in"))
    {
        if (!readId(words[3], step.anchor))
            return step;
        next = 4;
    }
    step.argument = words.mid(next).join(' ');
    step.verb = words[0];
    return step;
}

int controlId(const QObject* object)
{
    const QVariant value = object->property(kControlIdProperty);
    if (!value.isValid())
    {
        const int index = namedControls().isEmpty() ? -1 : namedControls().indexOf(object->objectName());
        return index < 0 ? -1 : kFirstNamedId - index;
    }
    bool ok = false;
    const int id = value.toInt(&ok);
    return ok ? id : -1;
}

// The shown Qt Quick windows (the table's scene among them).
std::vector<QQuickWindow*> shownScenes()
{
    std::vector<QQuickWindow*> scenes;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* scene = qobject_cast<QQuickWindow*>(window); scene != nullptr && scene->isVisible())
            scenes.push_back(scene);
    return scenes;
}

// The items of a scene, parents first; at most kMaxItems of them.
std::vector<QQuickItem*> itemsOf(QQuickWindow* scene)
{
    std::vector<QQuickItem*> items;
    std::vector<QQuickItem*> pending{scene->contentItem()};
    while (!pending.empty() && items.size() < kMaxItems)
    {
        QQuickItem* item = pending.back();
        pending.pop_back();
        if (item == nullptr)
            continue;
        items.push_back(item);
        const QList<QQuickItem*> children = item->childItems();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return items;
}

// An item the player sees: visible (its parents too), not hidden by its form, not transparent.
bool itemShown(const QQuickItem* item)
{
    return item->isVisible() && !item->property("hidden").toBool() && item->opacity() > 0.0;
}

bool holdsVisible(const QWidget* window, int id)
{
    for (const QWidget* child : window->findChildren<QWidget*>())
        if (controlId(child) == id && child->isVisible())
            return true;
    return false;
}

bool holdsVisible(QQuickWindow* scene, int id)
{
    if (controlId(scene) == id)
        return true;
    for (const QQuickItem* item : itemsOf(scene))
        if (controlId(item) == id && itemShown(item))
            return true;
    return false;
}

// A control found: a widget, or a Qt Quick window with one of its items (none: the window itself).
struct Target
{
    QPointer<QWidget> widget;
    QPointer<QQuickWindow> scene;
    QPointer<QQuickItem> item;

    bool found() const { return widget != nullptr || scene != nullptr; }

    // Where the control stands in its window (a Qt Quick window itself: on the screen).
    QRect place() const
    {
        if (widget != nullptr)
            return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
        if (item != nullptr)
            return item->mapRectToScene(item->boundingRect()).toAlignedRect();
        return scene != nullptr ? scene->geometry() : QRect();
    }
};

// "at <x> <y>": a point of a control's window; none when the argument does not read so.
std::optional<QPoint> pointOf(const QString& argument)
{
    const QStringList words = argument.split(' ', Qt::SkipEmptyParts);
    if (words.size() != 3 || words[0] != QLatin1String("at"))
        return std::nullopt;
    bool okX = false;
    bool okY = false;
    const int x = words[1].toInt(&okX);
    const int y = words[2].toInt(&okY);
    if (!okX || !okY)
        return std::nullopt;
    return QPoint(x, y);
}

Target findControl(int id, int anchor, bool enabled, std::optional<QPoint> at = std::nullopt)
{
    Target target;
    for (QWidget* widget : QApplication::allWidgets())
    {
        if (controlId(widget) != id || !widget->isVisible() || (enabled && !widget->isEnabled()))
            continue;
        if (at && !QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()).contains(*at))
            continue;
        if (anchor >= 0 && !holdsVisible(widget->window(), anchor))
            continue;
        target.widget = widget;
        return target;
    }
    for (QQuickWindow* scene : shownScenes())
    {
        if (anchor >= 0 && !holdsVisible(scene, anchor))
            continue;
        if (controlId(scene) == id)
        {
            target.scene = scene;
            return target;
        }
        for (QQuickItem* item : itemsOf(scene))
        {
            if (controlId(item) != id || !itemShown(item) || (enabled && !item->isEnabled()))
                continue;
            if (at && !item->mapRectToScene(item->boundingRect()).contains(QPointF(*at)))
                continue;
            target.scene = scene;
            target.item = item;
            return target;
        }
    }
    return target;
}

// The program marks a web page whose load finished with this property (scl's web view watcher);
// the driver reads it by name, as it reads control ids.
const char kPageLoadedProperty[] = "sclLoadFinished";

// Whether the window shows a web page and every page shown in it finished loading.
bool webPagesLoaded(QWidget* window)
{
    int pages = 0;
    for (QWidget* view : window->findChildren<QWidget*>())
    {
        if (!view->inherits("QWebEngineView") || !view->isVisible())
            continue;
        for (QObject* page : view->children())
        {
            if (!page->inherits("QWebEnginePage"))
                continue;
            if (!page->property(kPageLoadedProperty).toBool())
                return false;
            ++pages;
        }
    }
    return pages > 0;
}

// The window's picture: Qt Quick's own grab, else what the screen holds of it (the software
// renderer on the offscreen platform draws into the window's backing store and grabs nothing
// itself).
QImage grabScene(QQuickWindow* scene)
{
    QImage picture = scene->grabWindow();
    if (picture.isNull() && scene->isExposed() && scene->screen() != nullptr)
        picture = scene->screen()->grabWindow(scene->winId()).toImage();
    return picture;
}

QLineEdit* lineEditOf(QWidget* widget)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit;
    return widget->findChild<QLineEdit*>();
}

// The text box (a rich or plain text edit) that the control is or holds; null for none.
QWidget* textBoxOf(QWidget* widget)
{
    if (qobject_cast<QTextEdit*>(widget) != nullptr || qobject_cast<QPlainTextEdit*>(widget) != nullptr)
        return widget;
    if (auto* rich = widget->findChild<QTextEdit*>())
        return rich;
    return widget->findChild<QPlainTextEdit*>();
}


// One thing a walk tries: its report name, and what sets it off (queued: it may run a modal loop).
struct Probe
{
    QString kind;
    QString name;
    QString text;
    int commandId = -1;        // a menu command, looked up when it is fired: a command may build
                               // the bar again
    QPointer<QAction> action;  // that command's action once fired: its mark is watched
    std::function<void()> fire;
};

// "a" or "a-b": whether the id is skipped.
bool skipped(const QStringList& skips, int id)
{
    for (const QString& skip : skips)
    {
        const QStringList range = skip.split('-');
        bool ok = false;
        const int low = range[0].toInt(&ok);
        if (!ok)
            continue;
        int high = low;
        if (range.size() == 2)
            high = range[1].toInt(&ok);
        if (ok && id >= low && id <= high)
            return true;
    }
    return false;
}

void collectActions(const QList<QAction*>& actions, std::vector<QAction*>& out, int depth)
{
    if (depth > 4)
        return;
    for (QAction* action : actions)
    {
        if (action == nullptr || action->isSeparator())
            continue;
        if (QMenu* sub = action->menu())
        {
            collectActions(sub->actions(), out, depth + 1);
            continue;
        }
        out.push_back(action);
    }
}

// The action of the command in the window's menu bars, else in a pop-up menu shown now (a
// button's menu); null when there is none now.
QAction* commandAction(QWidget* window, int id)
{
    std::vector<QAction*> actions;
    if (window != nullptr)
    {
        for (QMenuBar* bar : window->findChildren<QMenuBar*>())
            collectActions(bar->actions(), actions, 0);
    }
    for (QWidget* top : QApplication::topLevelWidgets())
    {
        if (auto* popup = qobject_cast<QMenu*>(top); popup != nullptr && popup->isVisible())
            collectActions(popup->actions(), actions, 0);
    }
    for (QAction* action : actions)
    {
        bool ok = false;
        if (action->property("menuCommandId").toInt(&ok) == id && ok)
            return action;
    }
    return nullptr;
}

// What is shown: the visible top-level windows (widgets and Qt windows) and, in the window, the
// visible controls.
struct Shown
{
    QSet<QObject*> windows;
    QSet<int> controls;
};

Shown shownNow(QWidget* window)
{
    Shown shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && qobject_cast<QMenu*>(top) == nullptr)
            shown.windows.insert(top);
    for (QWindow* top : QGuiApplication::topLevelWindows())
        if (top->isVisible() && qobject_cast<QQuickWindow*>(top) != nullptr)
            shown.windows.insert(top);
    if (window != nullptr)
        for (const QWidget* child : window->findChildren<QWidget*>())
            if (controlId(child) >= 0 && child->isVisible())
                shown.controls.insert(controlId(child));
    return shown;
}

class InputDriver : public QObject
{
public:
    InputDriver(const QString& scriptPath, QString reportPath) : m_reportPath(std::move(reportPath))
    {
        QFile script(scriptPath);
        if (script.open(QIODevice::ReadOnly))
        {
            const QStringList lines = QString::fromUtf8(script.read(64 * 1024)).split('\n', Qt::SkipEmptyParts);
            for (const QString& line : lines.mid(0, kMaxSteps)) m_steps.push_back(parseStep(line.trimmed()));
        }
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        // ZAD_INPUT_STEP_MS: the wait per step, shorter or longer than the default (at most five
        // minutes). A longer one was dropped: a run that asked two minutes waited one.
        bool ok = false;
        const qint64 limit = qEnvironmentVariable("ZAD_INPUT_STEP_MS").toLongLong(&ok);
        if (ok && limit > 0 && limit <= kLongestStepLimitMs)
            m_stepLimitMs = limit;
        m_timer.start(kTickMs);
        m_clock.start();
    }

private:
    void report(const QString& text)
    {
        QFile file(m_reportPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(text.toUtf8() + '\n');
    }

    // What the program shows, for a step that waited in vain.
    void reportVisibleControls()
    {
        for (QWindow* window : QGuiApplication::topLevelWindows())
        {
            // A scene window (the table's) kept beside the report as well.
            if (auto* scene = qobject_cast<QQuickWindow*>(window); scene != nullptr && scene->isVisible())
                grabScene(scene).save(m_reportPath + "." + scene->objectName() + ".png", "PNG");
            report(QStringLiteral("  qwindow %1 %2 \"%3\" id=%4 visible=%5 %6x%7")
                       .arg(window->objectName())
                       .arg(QString::fromLatin1(window->metaObject()->className()))
                       .arg(window->title())
                       .arg(controlId(window))
                       .arg(window->isVisible())
                       .arg(window->width())
                       .arg(window->height()));
        }
        for (QQuickWindow* scene : shownScenes())
        {
            for (const QQuickItem* item : itemsOf(scene))
            {
                const int id = controlId(item);
                if (id < 0 || !itemShown(item))
                    continue;
                const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                report(QStringLiteral("  item %1 %2 enabled=%3 window=%4 at %5 %6 %7x%8")
                           .arg(id)
                           .arg(QString::fromLatin1(item->metaObject()->className()))
                           .arg(item->isEnabled())
                           .arg(scene->objectName())
                           .arg(place.x())
                           .arg(place.y())
                           .arg(place.width())
                           .arg(place.height()));
            }
        }
        for (QWidget* window : QApplication::topLevelWidgets())
        {
            // Each shown window kept beside the report, for the test to look at.
            if (!window->isVisible())
                continue;
            window->grab().toImage().save(m_reportPath + "." + window->objectName() + ".png", "PNG");
            report(QStringLiteral("  window %1 %2 \"%3\" %4x%5")
                           .arg(window->objectName())
                           .arg(QString::fromLatin1(window->metaObject()->className()))
                           .arg(window->windowTitle())
                           .arg(window->width())
                           .arg(window->height()));
            // A dialog's words (a box's question, its buttons): which box stood in the step's way.
            if (qobject_cast<QDialog*>(window) == nullptr)
                continue;
            for (QWidget* child : window->findChildren<QWidget*>())
            {
                QString text;
                if (auto* label = qobject_cast<QLabel*>(child))
                    text = label->text();
                else if (auto* button = qobject_cast<QAbstractButton*>(child))
                    text = button->text();
                if (child->isVisible() && !text.isEmpty())
                    report(QStringLiteral("    %1 \"%2\"")
                                   .arg(QString::fromLatin1(child->metaObject()->className()))
                                   .arg(text.left(200)));
            }
        }
        for (QWidget* widget : QApplication::allWidgets())
        {
            const int id = controlId(widget);
            if (id >= 0 && widget->isVisible())
                report(QStringLiteral("  visible %1 %2 enabled=%3 window=%4")
                           .arg(id)
                           .arg(QString::fromLatin1(widget->metaObject()->className()))
                           .arg(widget->isEnabled())
                           .arg(widget->window()->objectName()));
        }
    }

    void tick()
    {
        if (m_next >= m_steps.size())
            return;
        if (m_walking)
        {
            if (walkTick())
            {
                m_walking = false;
                report(QStringLiteral("ok ") + m_steps[m_next].line);
                m_clock.restart();
                if (++m_next == m_steps.size())
                    finish(QStringLiteral("end"));
            }
            return;
        }
        const Step& step = m_steps[m_next];
        if (step.verb.isEmpty())
        {
            finish(QStringLiteral("unreadable ") + step.line);
            return;
        }
        if (!run(step))
        {
            if (m_clock.elapsed() > m_stepLimitMs)
            {
                // What the program shows comes first and the time-out line last: a reader that
                // stops at that line has read it all (grabbing a table's scene takes a while).
                // A grab that got no frame: was the window exposed, did its scene synchronise or
                // render at all (a busy program's timers, which bring the frames, come last)?
                if (m_frameScene != nullptr)
                    report(QStringLiteral("  frame awaited: exposed=%1 synchronised=%2 rendered=%3 swapped=%4")
                               .arg(m_frameScene->isExposed())
                               .arg(m_frameSyncs)
                               .arg(m_frameRenders)
                               .arg(m_frameRendered));
                if (step.verb == QLatin1String("shows"))
                    for (const QString& text : shownTexts(step, false))
                        report(QStringLiteral("  text \"%1\"").arg(text));
                if (step.verb == QLatin1String("placed"))
                    for (const QRect& place : placesReading(step))
                        report(QStringLiteral("  placed at %1 %2 %3x%4")
                                   .arg(place.x())
                                   .arg(place.y())
                                   .arg(place.width())
                                   .arg(place.height()));
                reportVisibleControls();
                finish(QStringLiteral("timeout ") + step.line);
            }
            return;
        }
        report(QStringLiteral("ok ") + step.line);
        m_clock.restart();
        m_clickPlace.reset();
        if (++m_next == m_steps.size())
            finish(QStringLiteral("end"));
    }

    void finish(const QString& text)
    {
        report(text);
        m_next = m_steps.size();
        m_timer.stop();
    }

    // "[window] at <x> <y>" of a click: whether the point is the window's, and the point (none: the
    // control's centre).
    static bool clickPoint(const QString& argument, QPoint& point, bool& inWindow)
    {
        QStringList at = argument.split(' ', Qt::SkipEmptyParts);
        inWindow = !at.isEmpty() && at[0] == QLatin1String("window");
        if (inWindow)
            at.removeFirst();
        if (at.size() != 3 || at[0] != QLatin1String("at"))
            return false;
        point = QPoint(at[1].toInt(), at[2].toInt());
        return true;
    }

    bool clickWidget(QWidget* control, const QString& argument)
    {
        QPoint point = control->rect().center();
        bool inWindow = false;
        clickPoint(argument, point, inWindow);
        QWidget* window = control->window();
        // A player clicks what the window shows: a control still outside it (a panel that has
        // yet to slide in) is clicked once it is there.
        if (!window->rect().contains(inWindow ? point : control->mapTo(window, point)))
            return false;
        if (inWindow)
        {
            QWidget* child = window->childAt(point);
            control = child != nullptr ? child : window;
            point = control->mapFrom(window, point);
        }
        // Queued: a click that runs a modal dialog must not hold up the next steps.
        QPointer<QWidget> target(control);
        QMetaObject::invokeMethod(
            this,
            [target, point] {
                if (target != nullptr)
                    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, point);
            },
            Qt::QueuedConnection);
        return true;
    }

    // A Qt Quick window takes the click as a whole, at a point of its own: the item's centre or
    // the given point of the item, or the given point of the window.
    bool clickScene(const Target& target, const QString& argument)
    {
        QPoint point;
        bool inWindow = false;
        const bool given = clickPoint(argument, point, inWindow);
        if (target.item != nullptr && !inWindow)
        {
            const QPointF local = given ? QPointF(point) : QPointF(target.item->width() / 2, target.item->height() / 2);
            point = target.item->mapToScene(local).toPoint();
        }
        else if (!given)
        {
            point = QPoint(target.scene->width() / 2, target.scene->height() / 2);
        }
        // As with a widget: a point off the scene is no place a player can click yet.
        if (!QRect(0, 0, target.scene->width(), target.scene->height()).contains(point))
            return false;
        QPointer<QQuickWindow> scene(target.scene);
        QMetaObject::invokeMethod(
            this,
            [scene, point] {
                if (scene == nullptr)
                    return;
                // The pointer comes to the point first, as a player's would.
                QTest::mouseMove(scene, point);
                QTest::mouseClick(scene, Qt::LeftButton, Qt::NoModifier, point);
            },
            Qt::QueuedConnection);
        return true;
    }

    // A Qt Quick window is grabbed once it has rendered a frame since the step began: what it
    // shows then is what the program last asked it to draw.
    bool grabAfterFrame(QQuickWindow* scene, const QString& file)
    {
        if (m_frameScene != scene)
        {
            QObject::disconnect(m_frameConnection);
            QObject::disconnect(m_syncConnection);
            QObject::disconnect(m_renderConnection);
            m_frameScene = scene;
            m_frameRendered = false;
            m_frameConnection = connect(scene, &QQuickWindow::frameSwapped, this, [this] { m_frameRendered = true; });
            // What the scene did meanwhile, for a grab that waits in vain.
            m_frameSyncs = 0;
            m_frameRenders = 0;
            m_syncConnection = connect(scene, &QQuickWindow::beforeSynchronizing, this, [this] { ++m_frameSyncs; });
            m_renderConnection = connect(scene, &QQuickWindow::afterRendering, this, [this] { ++m_frameRenders; });
            scene->update();
            return false;
        }
        if (!m_frameRendered)
        {
            scene->update();
            return false;
        }
        const QImage picture = grabScene(scene);
        if (picture.isNull() || !picture.save(file, "PNG"))
            return false;
        QObject::disconnect(m_frameConnection);
        QObject::disconnect(m_syncConnection);
        QObject::disconnect(m_renderConnection);
        m_frameScene = nullptr;
        return true;
    }


    // Starts a walk over the probes of the step; false while its window is not there yet.
    bool startWalk(const Step& step)
    {
        const Target target = findControl(step.id, -1, false);
        if (target.widget == nullptr)
            return false;
        QWidget* window = target.widget->window();
        QStringList words = step.argument.split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            return false;
        bool ok = false;
        m_walkWaitMs = words.takeFirst().toLongLong(&ok);
        if (!ok || m_walkWaitMs <= 0)
            m_walkWaitMs = 2000;
        m_probes.clear();
        m_walkWindow = window;
        if (step.verb == QLatin1String("menus"))
        {
            std::vector<QAction*> actions;
            for (QMenuBar* bar : window->findChildren<QMenuBar*>())
                collectActions(bar->actions(), actions, 0);
            for (QAction* action : actions)
            {
                bool idOk = false;
                const int id = action->property("menuCommandId").toInt(&idOk);
                if (!idOk || skipped(words, id))
                    continue;
                Probe probe;
                probe.kind = QStringLiteral("menu");
                probe.name = QString::number(id);
                probe.text = action->text();
                probe.commandId = id;
                m_probes.push_back(probe);
            }
        }
        else if (step.verb == QLatin1String("buttons"))
        {
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            {
                const int id = controlId(button);
                if (id < 0 || !button->isVisible() || !button->isEnabled() || button->isCheckable() ||
                    qobject_cast<QCheckBox*>(button) != nullptr || qobject_cast<QRadioButton*>(button) != nullptr ||
                    skipped(words, id))
                    continue;
                Probe probe;
                probe.kind = QStringLiteral("button");
                probe.name = QString::number(id);
                probe.text = button->text();
                QPointer<QAbstractButton> held(button);
                probe.fire = [held] {
                    if (held == nullptr || !held->isVisible() || !held->isEnabled())
                        return;
                    // A player's click makes the window active first, whatever was active before.
                    QApplication::setActiveWindow(held->window());
                    if (QWindow* window = held->window()->windowHandle())
                        window->requestActivate();
                    QTest::mouseClick(held, Qt::LeftButton, Qt::NoModifier, held->rect().center());
                };
                m_probes.push_back(probe);
            }
        }
        else
        {
            for (const QString& keys : words)
            {
                const QKeySequence sequence = QKeySequence::fromString(keys, QKeySequence::PortableText);
                Probe probe;
                probe.kind = QStringLiteral("key");
                probe.name = keys;
                QPointer<QWidget> held(window);
                probe.fire = [held, sequence] {
                    if (held == nullptr || held->windowHandle() == nullptr)
                        return;
                    // Through the window system, as a player's keys come: the shortcuts see them.
                    QApplication::setActiveWindow(held);
                    held->windowHandle()->requestActivate();
                    QTest::keySequence(held->windowHandle(), sequence);
                };
                m_probes.push_back(probe);
            }
        }
        m_probe = 0;
        m_probeFired = false;
        m_walking = true;
        return true;
    }

    // As a player closes a window: Escape on a dialog, the title bar's close on another window.
    void closeOpened(QObject* opened)
    {
        if (auto* dialog = qobject_cast<QDialog*>(opened))
        {
            QPointer<QDialog> held(dialog);
            QMetaObject::invokeMethod(
                this,
                [held] {
                    if (held != nullptr && held->isVisible())
                        QTest::keyClick(held, Qt::Key_Escape);
                },
                Qt::QueuedConnection);
        }
        else if (auto* widget = qobject_cast<QWidget*>(opened))
        {
            widget->close();
        }
        else if (auto* window = qobject_cast<QWindow*>(opened))
        {
            window->close();
        }
    }

    static bool visibleObject(QObject* object)
    {
        if (auto* widget = qobject_cast<QWidget*>(object))
            return widget->isVisible();
        if (auto* window = qobject_cast<QWindow*>(object))
            return window->isVisible();
        return false;
    }

    static QString describe(QObject* object)
    {
        QString title;
        if (auto* widget = qobject_cast<QWidget*>(object))
            title = widget->windowTitle();
        else if (auto* window = qobject_cast<QWindow*>(object))
            title = window->title();
        return QStringLiteral("%1 %2 \"%3\"")
            .arg(QString::fromLatin1(object->metaObject()->className()), object->objectName(), title);
    }

    void saveShot(QObject* object, const Probe& probe)
    {
        const QString folder = qEnvironmentVariable("ZAD_INPUT_WALK_SHOTS");
        if (folder.isEmpty())
            return;
        QString name = probe.name;
        name.replace('+', '_');
        const QString file = folder + "/walk_" + probe.kind + "_" + name + ".png";
        if (auto* widget = qobject_cast<QWidget*>(object))
            widget->grab().toImage().save(file, "PNG");
        else if (auto* scene = qobject_cast<QQuickWindow*>(object))
            grabScene(scene).save(file, "PNG");
    }

    // One tick of a walk; true when it is over.
    bool walkTick()
    {
        // What the last probe opened goes first, however long it takes (bounded).
        if (!m_closing.isEmpty())
        {
            bool open = false;
            for (const QPointer<QObject>& held : m_closing)
                if (held != nullptr && visibleObject(held))
                    open = true;
            if (open && m_clock.elapsed() < 10000)
            {
                // A window that stays after Escape: the title bar's close, then hidden.
                if (m_clock.elapsed() > 1000)
                    for (const QPointer<QObject>& held : m_closing)
                        if (auto* widget = qobject_cast<QWidget*>(held.data()); widget != nullptr && widget->isVisible())
                        {
                            if (m_clock.elapsed() > 3000)
                                widget->hide();
                            else
                                widget->close();
                        }
                return false;
            }
            m_closing.clear();
            ++m_probe;
            m_probeFired = false;
        }
        if (m_walkWindow == nullptr)
            return true;
        if (m_probe >= m_probes.size())
            return true;
        Probe& probe = m_probes[m_probe];
        if (!m_probeFired)
        {
            if (probe.commandId >= 0)
            {
                probe.action = commandAction(m_walkWindow, probe.commandId);
                QPointer<QAction> held(probe.action);
                QPointer<QWidget> window(m_walkWindow);
                probe.fire = [held, window] {
                    if (held == nullptr || !held->isEnabled())
                        return;
                    if (window != nullptr)
                    {
                        QApplication::setActiveWindow(window);
                        if (window->windowHandle() != nullptr)
                            window->windowHandle()->requestActivate();
                    }
                    held->trigger();
                };
                if (probe.action == nullptr)
                {
                    report(QStringLiteral("walk %1 %2 \"%3\" gone").arg(probe.kind, probe.name, probe.text));
                    ++m_probe;
                    return false;
                }
            }
            if (probe.action != nullptr && !probe.action->isEnabled())
            {
                report(QStringLiteral("walk %1 %2 \"%3\" disabled").arg(probe.kind, probe.name, probe.text));
                ++m_probe;
                return false;
            }
            m_before = shownNow(m_walkWindow);
            m_checkedBefore = probe.action != nullptr && probe.action->isChecked();
            m_probeFired = true;
            m_clock.restart();
            QMetaObject::invokeMethod(this, [fire = probe.fire] { fire(); }, Qt::QueuedConnection);
            return false;
        }
        const Shown now = shownNow(m_walkWindow);
        QList<QObject*> opened;
        for (QObject* window : now.windows)
            if (!m_before.windows.contains(window) && window != m_walkWindow)
                opened.push_back(window);
        QString outcome;
        if (!opened.isEmpty())
        {
            QStringList described;
            for (QObject* window : opened)
            {
                saveShot(window, probe);
                described << describe(window);
                m_closing.push_back(QPointer<QObject>(window));
            }
            outcome = QStringLiteral("opened ") + described.join(QStringLiteral(" and "));
        }
        else if (probe.action != nullptr && probe.action->isChecked() != m_checkedBefore)
        {
            outcome = QStringLiteral("toggled");
        }
        else
        {
            QStringList added;
            for (int id : now.controls)
                if (!m_before.controls.contains(id))
                    added << QString::number(id);
            // A panel comes with a fade: its picture is taken once that is over.
            if (!added.isEmpty() && m_clock.elapsed() > 1200)
            {
                outcome = QStringLiteral("panel ") + added.join(',');
                saveShot(m_walkWindow, probe);
            }
        }
        if (outcome.isEmpty() && m_clock.elapsed() < m_walkWaitMs)
            return false;
        if (outcome.isEmpty())
            outcome = QStringLiteral("nothing");
        report(QStringLiteral("walk %1 %2 \"%3\" %4").arg(probe.kind, probe.name, probe.text, outcome));
        m_clock.restart();
        if (m_closing.isEmpty())
        {
            ++m_probe;
            m_probeFired = false;
        }
        else
        {
            for (const QPointer<QObject>& held : m_closing)
                if (held != nullptr)
                    closeOpened(held);
        }
        return false;
    }

    // Whether the step is done; false: try again at the next tick.
    bool run(const Step& step)
    {
        if (step.verb == QLatin1String("sleep"))
            return m_clock.elapsed() >= step.id;
        if (step.verb == QLatin1String("file"))
            return QFile::exists(step.argument);
        if (step.verb == QLatin1String("quiet"))
        {
            for (QWidget* top : QApplication::topLevelWidgets())
            {
                if (qobject_cast<QDialog*>(top) == nullptr || !top->isVisible())
                    continue;
                reportVisibleControls();
                finish(QStringLiteral("box ") + step.line);
                return false;
            }
            return m_clock.elapsed() >= step.id;
        }
        if (step.verb == QLatin1String("gone"))
        {
            if (step.argument == QLatin1String("or box"))
            {
                if (!findControl(step.id, -1, false).found())
                    return true;
                for (QWidget* top : QApplication::topLevelWidgets())
                {
                    if (qobject_cast<QDialog*>(top) == nullptr || !top->isVisible())
                        continue;
                    report(QStringLiteral("  box %1 \"%2\"")
                               .arg(QString::fromLatin1(top->metaObject()->className()))
                               .arg(top->windowTitle()));
                    return true;
                }
                return false;
            }
            return !findControl(step.id, step.anchor, false, pointOf(step.argument)).found();
        }
        if (step.verb == QLatin1String("cell"))
            return cellReads(step);
        if (step.verb == QLatin1String("matches"))
            return cellReads(step, CellText::Matching);
        if (step.verb == QLatin1String("whole"))
            return cellReads(step, CellText::MatchingWhole);
        if (step.verb == QLatin1String("shows"))
            return !shownTexts(step, true).isEmpty();
        if (step.verb == QLatin1String("drawn"))
            return !shownTexts(step, true, true).isEmpty();
        if (step.verb == QLatin1String("inside"))
            return labelInside(step);
        if (step.verb == QLatin1String("placed"))
            return placedAsTold(step);
        if (step.verb == QLatin1String("text"))
            return controlReads(step);
        if (step.verb == QLatin1String("checked"))
            return checkBoxReads(step);
        if (step.verb == QLatin1String("box"))
        {
            QStringList said;
            QString owner;
            if (!answerBox(step.argument, said, owner))
                return false;
            report(QStringLiteral("  owner ") + owner);
            if (!said.isEmpty())
                report(QStringLiteral("  says \"%1\"").arg(said.join(QStringLiteral(" | "))));
            return true;
        }
        if (step.verb == QLatin1String("crash"))
        {
            std::raise(SIGSEGV);
            return true;
        }
        if (step.verb == QLatin1String("menus") || step.verb == QLatin1String("buttons") ||
            step.verb == QLatin1String("keys"))
        {
            // The walk reports its own "ok" when it is over.
            startWalk(step);
            return false;
        }
        if (step.verb == QLatin1String("wait"))
            return findControl(step.id, step.anchor, false, pointOf(step.argument)).found();
        if (step.verb == QLatin1String("loaded"))
        {
            const Target shown = findControl(step.id, step.anchor, false, pointOf(step.argument));
            return shown.widget != nullptr && webPagesLoaded(shown.widget->window());
        }
        const Target target = findControl(step.id, step.anchor, step.verb == QLatin1String("click"));
        if (!target.found())
            return false;
        if (step.verb == QLatin1String("command"))
        {
            bool ok = false;
            const int command = step.argument.toInt(&ok);
            QWidget* window = target.widget != nullptr ? target.widget->window() : nullptr;
            // A Qt Quick window has no menu bar of its own: its buttons' pop-up menus count.
            QAction* action = ok ? commandAction(window, command) : nullptr;
            if (action == nullptr || !action->isEnabled())
                return false;
            // A pop-up menu closes once a command of it is chosen. The command runs from the event
            // loop after the step: it may open a modal dialog the next steps work in, and the
            // driver's own timer does not fire again while the step that started it runs.
            for (QWidget* top : QApplication::topLevelWidgets())
            {
                if (auto* popup = qobject_cast<QMenu*>(top);
                    popup != nullptr && popup->isVisible() && popup->actions().contains(action))
                    popup->close();
            }
            QTimer::singleShot(0, action, &QAction::trigger);
            return true;
        }
        if (step.verb == QLatin1String("click"))
        {
            // A control on the move (a panel sliding in or out) is clicked once it stood still
            // from one tick to the next: a player clicks a button where it rests, and the press
            // of a moving one is delivered where it no longer is.
            const QRect place = target.place();
            if (!m_clickPlace || *m_clickPlace != place)
            {
                m_clickPlace = place;
                return false;
            }
            return target.widget != nullptr ? clickWidget(target.widget, step.argument)
                                             : clickScene(target, step.argument);
        }
        if (step.verb == QLatin1String("press"))
        {
            const QKeySequence sequence = QKeySequence::fromString(step.argument, QKeySequence::PortableText);
            QWindow* window = target.widget != nullptr ? target.widget->window()->windowHandle() : target.scene;
            if (sequence.isEmpty() || window == nullptr)
                return false;
            QTest::keySequence(window, sequence);
            return true;
        }
        if (step.verb == QLatin1String("type") && target.item != nullptr)
        {
            if (!target.item->isEnabled())
                return false;
            for (const QChar c : step.argument)
                QTest::keyClick(target.scene, c.toLatin1());
            return true;
        }
        if (step.verb == QLatin1String("type"))
        {
            QLineEdit* edit = target.widget != nullptr ? lineEditOf(target.widget) : nullptr;
            if (edit == nullptr && target.widget != nullptr && textBoxOf(target.widget) != nullptr)
            {
                // A text box: the keys go where the window has its focus, as a player's do. The
                // click before gave it to the box, or, where the click missed it, to another
                // control, which then takes the text.
                QWidget* focused = target.widget->window()->focusWidget();
                if (focused == nullptr)
                    return false;
                QTest::keyClicks(focused, step.argument);
                return true;
            }
            if (edit == nullptr && target.widget != nullptr)
            {
                // No line edit: the keys go to the web page that has the focus in the control's
                // window (its field that the step before clicked), as a player types.
                QWidget* focused = target.widget->window()->focusWidget();
                QWidget* page = focused;
                while (page != nullptr && !page->inherits("QWebEngineView"))
                    page = page->parentWidget();
                if (page == nullptr)
                    return false;
                QTest::keyClicks(focused, step.argument);
                return true;
            }
            if (edit == nullptr || !edit->isEnabled())
                return false;
            edit->activateWindow();
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, step.argument);
            return true;
        }
        if (step.verb == QLatin1String("grab"))
        {
            // "at <x> <y> <file>": the window whose control of that id lies over that point.
            QStringList words = step.argument.split(' ', Qt::SkipEmptyParts);
            Target grabbed = target;
            QString file = step.argument;
            if (words.size() == 4 && words[0] == QLatin1String("at"))
            {
                file = words.takeLast();
                grabbed = findControl(step.id, step.anchor, false, pointOf(words.join(' ')));
                if (!grabbed.found())
                    return false;
            }
            if (grabbed.widget != nullptr)
                return grabbed.widget->window()->grab().toImage().save(file, "PNG");
            return grabAfterFrame(grabbed.scene, file);
        }
        finish(QStringLiteral("unknown ") + step.line);
        return false;
    }

    // "window at <x> <y> <text>" of a cell step: the item view of the control (the control itself
    // or one inside it) shows the text in its cell at that point of the control's window.
    // Matching, the text is a pattern the cell's text matches; matching whole, that text must also
    // fit its cell as the lists' delegate draws it: inside the cell less the lists' text padding (5
    // pixels, which no skin of the tests changes) and the style's focus margin and one pixel on each
    // side, else it is elided.
    enum class CellText
    {
        Exact,
        Matching,
        MatchingWhole,
    };
    static bool cellReads(const Step& step, CellText mode = CellText::Exact)
    {
        QStringList words = step.argument.split(' ', Qt::SkipEmptyParts);
        if (words.size() < 5 || words[0] != QLatin1String("window") || words[1] != QLatin1String("at"))
            return false;
        bool okX = false;
        bool okY = false;
        const QPoint point(words[2].toInt(&okX), words[3].toInt(&okY));
        if (!okX || !okY)
            return false;
        const QString text = words.mid(4).join(' ');
        // Two windows may give one id to a list and to another control (a dialog over the one
        // that opened it): every visible control of the id is tried.
        for (QWidget* widget : QApplication::allWidgets())
        {
            if (controlId(widget) != step.id || !widget->isVisible())
                continue;
            if (step.anchor >= 0 && !holdsVisible(widget->window(), step.anchor))
                continue;
            auto* view = qobject_cast<QAbstractItemView*>(widget);
            if (view == nullptr)
                view = widget->findChild<QAbstractItemView*>();
            if (view == nullptr || view->model() == nullptr)
                continue;
            const QPoint inViewport = view->viewport()->mapFrom(widget->window(), point);
            const QModelIndex index = view->indexAt(inViewport);
            if (!index.isValid())
                continue;
            const QString shown = index.data(Qt::DisplayRole).toString();
            if (mode == CellText::Exact)
            {
                if (shown == text)
                    return true;
                continue;
            }
            const QRegularExpression pattern(QRegularExpression::anchoredPattern(text));
            if (!pattern.isValid() || !pattern.match(shown).hasMatch())
                continue;
            if (mode == CellText::Matching)
                return true;
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
            constexpr int kTextPadding = 5;
            const int margin =
                kTextPadding + view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
            if (metrics.horizontalAdvance(shown) <= view->visualRect(index).width() - 2 * margin)
                return true;
        }
        return false;
    }

    // An "inside" step: a visible label of the control's window reading the step's text, whose
    // place each of its parents holds whole up to the window.
    static bool labelInside(const Step& step)
    {
        const Target target = findControl(step.id, step.anchor, false);
        if (target.scene != nullptr)
            return quickTextInside(target.scene, step.argument);
        if (target.widget == nullptr)
            return false;
        for (QLabel* label : target.widget->window()->findChildren<QLabel*>())
        {
            if (!label->isVisible() || label->text() != step.argument)
                continue;
            QRect place = label->geometry();
            bool whole = true;
            for (QWidget* parent = label->parentWidget(); parent != nullptr && whole; parent = parent->parentWidget())
            {
                whole = parent->rect().contains(place);
                place.translate(parent->pos());
                if (parent->isWindow())
                    break;
            }
            if (whole)
                return true;
        }
        return false;
    }

    // In a Qt Quick window: a shown text item reading the text whose words, drawn as wide as they
    // read, lie whole inside its parent item (the control it captions): none of them is cut at the
    // control's edge or drawn under the control beside it.
    static bool quickTextInside(QQuickWindow* scene, const QString& text)
    {
        for (QQuickItem* item : itemsOf(scene))
        {
            if (!item->inherits("QQuickText") || !itemShown(item) || item->property("text").toString() != text)
                continue;
            // Drawn as wide as it reads, past its own width where that is less.
            const qreal drawn = std::max(item->width(), item->implicitWidth());
            const QQuickItem* parent = item->parentItem();
            if (parent == nullptr || (item->x() >= -0.5 && item->x() + drawn <= parent->width() + 0.5))
                return true;
        }
        return false;
    }

    // The places in their window of the visible labels and buttons (Qt Quick items with a "text")
    // of the control's window that read the text of a "placed" step ("<x> <y> <w> <h> <text>"),
    // its markup left out.
    static std::vector<QRect> placesReading(const Step& step)
    {
        std::vector<QRect> places;
        const QStringList words = step.argument.split(' ', Qt::SkipEmptyParts);
        const Target target = findControl(step.id, step.anchor, false);
        if (words.size() < 5)
            return places;
        const QString wanted = words.mid(4).join(' ');
        static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
        const auto reads = [&](QString text) { return text.remove(markup).simplified() == wanted; };
        if (target.widget != nullptr)
        {
            for (QWidget* child : target.widget->window()->findChildren<QWidget*>())
            {
                QString text;
                if (auto* label = qobject_cast<QLabel*>(child))
                    text = label->text();
                else if (auto* button = qobject_cast<QAbstractButton*>(child))
                    text = button->text();
                else
                    continue;
                if (child->isVisible() && reads(text) && places.size() < 100)
                    places.push_back(QRect(child->mapTo(child->window(), QPoint(0, 0)), child->size()));
            }
        }
        else if (target.scene != nullptr)
        {
            for (QQuickItem* item : itemsOf(target.scene))
                if (itemShown(item) && item->property("text").isValid() &&
                    reads(item->property("text").toString()) && places.size() < 100)
                    places.push_back(item->mapRectToScene(item->boundingRect()).toRect());
        }
        return places;
    }

    // A "placed" step: one of those labels or buttons in the step's rectangle at its top left
    // corner, 2 pixels an edge allowed for the rounding of a scaled place.
    static bool placedAsTold(const Step& step)
    {
        const QStringList words = step.argument.split(' ', Qt::SkipEmptyParts);
        if (words.size() < 5)
            return false;
        int told[4] = {};
        for (int i = 0; i < 4; ++i)
        {
            bool ok = false;
            told[i] = words[i].toInt(&ok);
            if (!ok)
                return false;
        }
        const QRect wanted(told[0], told[1], told[2], told[3]);
        const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
        for (const QRect& place : placesReading(step))
            if (near(place.left(), wanted.left()) && near(place.top(), wanted.top()) &&
                place.right() <= wanted.right() + 2 && place.bottom() <= wanted.bottom() + 2)
                return true;
        return false;
    }

    // The texts the control's window shows in labels and buttons (Qt Quick items with a "text"), as
    // read without markup; with `matching`, only those that read the step's text.
    // With `drawnOnly`, only what puts the text on the screen as it reads: labels, and the text
    // items of a Qt Quick window (a Qt Quick button holds its whole caption while its text item
    // shows it cut to the button's width).
    static QStringList shownTexts(const Step& step, bool matching, bool drawnOnly = false)
    {
        QStringList texts;
        const Target target = findControl(step.id, step.anchor, false);
        static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
        const auto take = [&](QString text) {
            text = text.remove(markup).simplified();
            if (!text.isEmpty() && (!matching || text == step.argument) && texts.size() < 1000)
                texts << text;
        };
        if (target.widget != nullptr)
        {
            for (QWidget* child : target.widget->window()->findChildren<QWidget*>())
            {
                if (!child->isVisible())
                    continue;
                if (auto* label = qobject_cast<QLabel*>(child))
                    take(label->text());
                else if (auto* button = qobject_cast<QAbstractButton*>(child); button != nullptr && !drawnOnly)
                    take(button->text());
            }
        }
        else if (target.scene != nullptr)
        {
            for (QQuickItem* item : itemsOf(target.scene))
                if (itemShown(item) && item->property("text").isValid() && (!drawnOnly || item->inherits("QQuickText")))
                    take(item->property("text").toString());
        }
        return texts;
    }

    // A caption as the player reads it: "&&" is an ampersand, a single "&" marks the accelerator.
    static QString withoutMarks(const QString& caption)
    {
        QString plain;
        for (int i = 0; i < caption.size(); ++i)
        {
            if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
                ++i;
            else if (caption[i] == QLatin1Char('&'))
                continue;
            plain += caption[i];
        }
        return plain;
    }

    static QString shownText(QWidget* widget)
    {
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return withoutMarks(button->text());
        if (auto* label = qobject_cast<QLabel*>(widget))
            return withoutMarks(label->text());
        if (QLineEdit* edit = lineEditOf(widget))
            return edit->text();
        if (QWidget* box = textBoxOf(widget))
        {
            if (auto* rich = qobject_cast<QTextEdit*>(box))
                return rich->toPlainText();
            return static_cast<QPlainTextEdit*>(box)->toPlainText();
        }
        return widget->property("text").toString();
    }

    // "[at <x> <y>] <yes|no>" of a checked step: a visible check box of the id (in the anchor's
    // window, over that point of it) in that state.
    static bool checkBoxReads(const Step& step)
    {
        QStringList words = step.argument.split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty() || (words.last() != QLatin1String("yes") && words.last() != QLatin1String("no")))
            return false;
        const bool ticked = words.takeLast() == QLatin1String("yes");
        const std::optional<QPoint> at = pointOf(words.join(' '));
        if (!words.isEmpty() && !at)
            return false;
        for (QWidget* widget : QApplication::allWidgets())
        {
            auto* box = qobject_cast<QAbstractButton*>(widget);
            if (box == nullptr || !box->isCheckable() || controlId(box) != step.id || !box->isVisible())
                continue;
            if (at && !QRect(box->mapTo(box->window(), QPoint(0, 0)), box->size()).contains(*at))
                continue;
            if (step.anchor >= 0 && !holdsVisible(box->window(), step.anchor))
                continue;
            if (box->isChecked() == ticked)
                return true;
        }
        return false;
    }

    // "<text>" of a text step: some visible control of the id (in the anchor's window) reads it.
    static bool controlReads(const Step& step)
    {
        const QString& text = step.argument;
        for (QWidget* widget : QApplication::allWidgets())
        {
            if (controlId(widget) != step.id || !widget->isVisible())
                continue;
            if (step.anchor >= 0 && !holdsVisible(widget->window(), step.anchor))
                continue;
            if (shownText(widget) == text)
                return true;
        }
        for (QQuickWindow* scene : shownScenes())
        {
            if (step.anchor >= 0 && !holdsVisible(scene, step.anchor))
                continue;
            for (QQuickItem* item : itemsOf(scene))
                if (controlId(item) == step.id && itemShown(item) && item->property("text").toString() == text)
                    return true;
        }
        for (QWidget* top : QApplication::topLevelWidgets())
        {
            if (!top->isVisible() || (step.anchor >= 0 && !holdsVisible(top, step.anchor)))
                continue;
            if (QAction* action = commandAction(top, step.id); action != nullptr && withoutMarks(action->text()) == text)
                return true;
        }
        return false;
    }

    // "<yes|no|ok> [<file>]": the first shown message box with that button, saved and answered;
    // "shown <yes|no|ok>": only found.
    static bool hasVisibleEdit(const QWidget* dialog)
    {
        for (const QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        {
            if (edit->window() == dialog && edit->isVisible() && !edit->isReadOnly())
                return true;
        }
        return false;
    }

    // The texts a box shows its player, as they read them (a rich text's tags dropped).
    static QStringList boxTexts(QWidget* box)
    {
        QStringList texts;
        static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
        for (QLabel* label : box->findChildren<QLabel*>())
        {
            const QString text = label->text().remove(markup).simplified();
            if (label->window() == box && label->isVisible() && !text.isEmpty())
                texts << text;
        }
        return texts;
    }

    // The window a box belongs to, as the report names it: its parent's window, or the window
    // it is transient for; "none" for a box of its own on the screen.
    static QString boxOwner(QWidget* box)
    {
        const auto named = [](const QString& name, const QString& title)
        { return QStringLiteral("%1 \"%2\"").arg(name, title); };
        if (QWidget* parent = box->parentWidget())
            return named(parent->window()->objectName(), parent->window()->windowTitle());
        QWindow* handle = box->windowHandle();
        if (QWindow* transient = handle != nullptr ? handle->transientParent() : nullptr)
            return named(transient->objectName(), transient->title());
        return QStringLiteral("none");
    }

    // Answers (or with "shown" only finds) a message box; the texts of the box answered go to
    // `said`, for the report's "says" line, and its owner to `owner`.
    static bool answerBox(const QString& argument, QStringList& said, QString& owner)
    {
        QStringList words = argument.split(' ', Qt::SkipEmptyParts);
        const bool onlyShown = !words.isEmpty() && words[0] == QLatin1String("shown");
        if (onlyShown)
            words = words.mid(1, 1);
        if (words.isEmpty())
            return false;
        const QString name = words[0].toLower();
        const QMessageBox::StandardButton which = name == QLatin1String("yes") ? QMessageBox::Yes
                                                  : name == QLatin1String("no")  ? QMessageBox::No
                                                                                 : QMessageBox::Ok;
        for (QWidget* top : QApplication::topLevelWidgets())
        {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (box == nullptr || !box->isVisible())
                continue;
            QAbstractButton* button = box->button(which);
            if (button == nullptr || !button->isEnabled())
                continue;
            owner = boxOwner(box);
            if (onlyShown)
                return true;
            if (words.size() > 1 && !box->grab().toImage().save(words.mid(1).join(' '), "PNG"))
                return false;
            said = QStringList{box->text()};
            button->click();
            return true;
        }
        // A skinned box: a dialog of its own whose button reads the answer. A question asked
        // over a dialog that has such a button too is the one answered: the modal window on top
        // comes first, and each dialog's own buttons count, not those of a dialog over it.
        QWidgetList dialogs = QApplication::topLevelWidgets();
        if (QWidget* modal = QApplication::activeModalWidget())
            dialogs.prepend(modal);
        for (QWidget* top : dialogs)
        {
            auto* dialog = qobject_cast<QDialog*>(top);
            if (dialog == nullptr || !dialog->isVisible() || qobject_cast<QMessageBox*>(top) != nullptr)
                continue;
            // A form one types into is no box: its own OK sends the form, and a box that its
            // answer opens is not there yet while the room has still to reply.
            if (hasVisibleEdit(dialog))
                continue;
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
            {
                if (button->window() != dialog || !button->isVisible() || !button->isEnabled() ||
                    button->text().remove('&').compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                owner = boxOwner(dialog);
                if (onlyShown)
                    return true;
                if (words.size() > 1 && !dialog->grab().toImage().save(words.mid(1).join(' '), "PNG"))
                    return false;
                said = boxTexts(dialog);
                button->click();
                return true;
            }
        }
        return false;
    }

    QString m_reportPath;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QTimer m_timer;
    QElapsedTimer m_clock;
    std::optional<QRect> m_clickPlace;  // the clicked control's place at the step's last tick
    qint64 m_stepLimitMs = kStepLimitMs;
    QPointer<QQuickWindow> m_frameScene;
    // The walk under way.
    bool m_walking = false;
    QPointer<QWidget> m_walkWindow;
    std::vector<Probe> m_probes;
    std::size_t m_probe = 0;
    bool m_probeFired = false;
    qint64 m_walkWaitMs = 2000;
    Shown m_before;
    bool m_checkedBefore = false;
    QList<QPointer<QObject>> m_closing;
    QMetaObject::Connection m_frameConnection;
    bool m_frameRendered = false;
    QMetaObject::Connection m_syncConnection;
    QMetaObject::Connection m_renderConnection;
    int m_frameSyncs = 0;
    int m_frameRenders = 0;
};

}  // namespace

// The desktop's browser for a program under the driver: the addresses it is asked to open, kept in
// a file.
class BrowserStandIn : public QObject
{
    Q_OBJECT

public:
    BrowserStandIn(QString path, QObject* parent) : QObject(parent), m_path(std::move(path))
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    ~BrowserStandIn() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

public slots:
    void open(const QUrl& address)
    {
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(address.toEncoded() + '\n');
    }

private:
    QString m_path;
};

class InputDriverPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "input_driver.json")

public:
    QObject* create(const QString& key, const QString&) override
    {
        if (key.compare(QLatin1String("zadinput"), Qt::CaseInsensitive) != 0)
            return nullptr;
        auto* driver = new InputDriver(qEnvironmentVariable("ZAD_INPUT_SCRIPT"), qEnvironmentVariable("ZAD_INPUT_REPORT"));
        const QString browser = qEnvironmentVariable("ZAD_INPUT_BROWSER");
        if (!browser.isEmpty())
            new BrowserStandIn(browser, driver);
        return driver;
    }
};

#include "input_driver_plugin.moc"
