#include "scl/translucency.h"
#include "scl/window_stacking.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

namespace Poker::scl
{

namespace
{

// Whether a client owns the selection "<prefix><n>" of the program's default screen n (the
// compositing manager's, the window manager's), asked on a connection of our own (the
// platform's is private to Qt): the display the program runs on.
bool screenSelectionOwned(const char* prefix)
{
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> guard(connection, &xcb_disconnect);
    if (connection == nullptr || xcb_connection_has_error(connection) != 0)
        return false;
    const std::string name = prefix + std::to_string(screen);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    if (atom == nullptr)
        return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE)  // no client ever named it: nobody owns it
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    if (owner == nullptr)
        return false;
    const bool owned = owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

bool compositingManagerRunning()
{
    return screenSelectionOwned("_NET_WM_CM_S");
}

}  // namespace

bool translucentWindowsShown()
{
    QString platform = QGuiApplication::platformName();
    // Before the application exists (the program sets the Qt Quick alpha buffer then) the
    // platform is the one Qt will choose: the environment's, else X11 where a display is named.
    if (QGuiApplication::instance() == nullptr)
    {
        platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
        if (platform.isEmpty() && !qEnvironmentVariableIsEmpty("DISPLAY"))
            platform = QStringLiteral("xcb");
    }
    if (platform != QLatin1String("xcb"))
        return true;
    return compositingManagerRunning();
}

bool programStacksWindows()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    return !screenSelectionOwned("WM_S");
}

}  // namespace Poker::scl
