#pragma once

// A window manager (openbox) on a test's own X server, and what a test reads of it through xcb:
// whether it runs, and the actions it allows a window. Header only, for the tests that run an
// X server (xvfb_server.h) and link xcb.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "tests/support/child_environment.h"
#include "tests/support/xvfb_server.h"

namespace zad::test
{

inline xcb_atom_t xAtomNamed(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// True while some client holds the window manager's selection of screen 0.
inline bool xWindowManagerRuns(xcb_connection_t* connection)
{
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, xAtomNamed(connection, "WM_S0")), nullptr);
    const bool owned = reply != nullptr && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

// The names of the actions the window manager allows the window ("_NET_WM_ACTION_...").
inline std::vector<std::string> xAllowedActions(xcb_connection_t* connection, xcb_window_t window)
{
    std::vector<std::string> names;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, xAtomNamed(connection, "_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM, 0,
                         64),
        nullptr);
    if (reply == nullptr)
        return names;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i)
    {
        xcb_get_atom_name_reply_t* name =
            xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atoms[i]), nullptr);
        if (name != nullptr)
            names.emplace_back(xcb_get_atom_name_name(name),
                               static_cast<std::size_t>(xcb_get_atom_name_name_length(name)));
        std::free(name);
    }
    std::free(reply);
    return names;
}

// Openbox on the X server of $DISPLAY, or of the display given; stopped by its process id.
class Openbox
{
public:
    explicit Openbox(const std::string& display = std::string())
    {
        std::vector<std::pair<std::string, std::string>> overrides;
        if (!display.empty())
            overrides.emplace_back("DISPLAY", display);
        ChildEnvironment environment(overrides);
        char name[] = "openbox";
        char noSession[] = "--sm-disable";
        char* argv[] = {name, noSession, nullptr};
        m_pid = fork();
        if (m_pid == 0)
        {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0)
            {
                dup2(null, 1);
                dup2(null, 2);
            }
            execvpe("openbox", argv, environment.envp());
            _exit(127);
        }
    }
    ~Openbox() { stopTestProcess(m_pid); }
    Openbox(const Openbox&) = delete;
    Openbox& operator=(const Openbox&) = delete;

private:
    pid_t m_pid = -1;
};

}  // namespace zad::test
