#pragma once

// An X server of a test's own (Xvfb) on the first free display it finds, for tests that need the
// screen's real pixels and windows. Header only: the few programs that use it link nothing more.

#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>

namespace zad::test
{

// Ends a process the test started (none for a pid of 0 or less) and waits for it.
inline void stopTestProcess(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// An X server of the test's own on the first free display it finds; stopped by its process id.
class XvfbServer
{
public:
    // The screen's size and depth as Xvfb reads them ("1280x720x24").
    explicit XvfbServer(const char* screen = "1024x768x24")
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0)
        {
            // The server goes with the test, however the test ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            // No reset when the last client goes: a server resetting refuses the next test's
            // connection for a moment (XOpenDisplay failed right after the previous test closed).
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        // Xvfb writes its display number and a newline once it takes connections (ten seconds
        // at most: a read that never ends would hang the test).
        std::string number;
        char c = 0;
        QElapsedTimer clock;
        clock.start();
        fcntl(ready[0], F_SETFL, O_NONBLOCK);
        while (clock.elapsed() < 10000)
        {
            const ssize_t got = read(ready[0], &c, 1);
            if (got == 1 && c == '\n')
                break;
            if (got == 1)
                number += c;
            else
                usleep(10000);
        }
        close(ready[0]);
        if (!number.empty() && number.size() < 6)
            m_display = ":" + number;
    }
    ~XvfbServer() { stopTestProcess(m_pid); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

}  // namespace zad::test
