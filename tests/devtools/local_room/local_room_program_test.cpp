/*
 * Runs the room program as a real child process and judges it from outside: by its exit code, its
 * log, the files it leaves and whether its ports take connections. A test starts the child with
 * its output in a log file, then either polls the ready file until the ports are named or waits
 * for the child to exit. Each test works in a temporary folder of its own, which outlives the
 * child because the child's wrapper is a local of the test body. A ready file from an earlier
 * start must be removed first, or its old ports would be taken for the new ones.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_local_room_program_test
{

namespace
{

// A file that cannot be opened reads as an empty string, so the ready file can be polled before it
// exists.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The mask drops the file type bits: a regular file's 0100600 gives 0600. A path that cannot be
// read gives 0.
mode_t modeOf(const std::string& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

bool canConnect(unsigned short port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// The room program as a child process, its standard error in a file.
class RoomProcess
{
public:
    RoomProcess(const std::vector<std::string>& arguments, const std::string& logPath)
    {
        std::vector<std::string> all{ZAD_LOCAL_ROOM_PROGRAM};
        all.insert(all.end(), arguments.begin(), arguments.end());
        // These pointers lead into the strings of the vector above, which must not change until
        // execv has run. The closing null ends the list for execv.
        std::vector<char*> argv;
        for (std::string& each : all) argv.push_back(each.data());
        argv.push_back(nullptr);
        m_pid = ::fork();
        // The child leaves by _exit when execv fails, so it never runs on into the test code or
        // flushes buffers copied from the parent. The parent then sees code 127.
        if (m_pid == 0)
        {
            // O_TRUNC lets runs share one log path: each log holds its own run's output only.
            const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(log, STDERR_FILENO);
            ::dup2(log, STDOUT_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    // Ends the child even when a failed ASSERT leaves the test early.
    ~RoomProcess() { stop(); }

    // The exit code once the process ended within the deadline, else -1.
    int wait(int deadlineMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
        while (m_pid > 0)
        {
            int status = 0;
            const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid)
            {
                // Once reaped, the pid may be given to another process, so it is forgotten here
                // and no later call can signal or wait for it.
                m_pid = -1;
                // A death by signal is told apart from an exit: SIGTERM (15) gives 143, SIGKILL
                // (9) gives 137.
                m_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            // The pid is kept, so a later call can go on waiting for the same child.
            if (std::chrono::steady_clock::now() > deadline)
                return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return m_code;
    }
    // Asks with SIGTERM, and after ten seconds forces the end with SIGKILL; the second wait reaps
    // the child. Once the child has been reaped, a further call sends nothing and returns the
    // stored code.
    int stop()
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGTERM);
            if (wait(10000) < 0)
            {
                ::kill(m_pid, SIGKILL);
                wait(10000);
            }
        }
        return m_code;
    }

private:
    pid_t m_pid = -1;
    int m_code = -1;
};

// Reads lines of the form name=port, skipping those without an equals sign. At the deadline it
// returns whatever was found, so the caller has to check the count.
std::map<std::string, unsigned short> waitForPorts(const std::string& readyFile, int deadlineMs = 30000)
{
    std::map<std::string, unsigned short> ports;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        std::istringstream lines(readText(readyFile));
        std::string line;
        while (std::getline(lines, line))
        {
            const auto equals = line.find('=');
            if (equals != std::string::npos)
                ports[line.substr(0, equals)] = static_cast<unsigned short>(std::atoi(line.c_str() + equals + 1));
        }
        if (ports.size() == 3)
            return ports;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ports;
}

class LocalRoomProgramTest : public ::testing::Test
{
protected:
    LocalRoomProgramTest()
    {
        // mkdtemp writes the final name over the X's, so the pattern must be a writable array. On
        // failure the folder stays empty, which each test asserts against first.
        char pattern[] = "/tmp/local_room_XXXXXX";
        if (::mkdtemp(pattern) != nullptr)
            folder = pattern;
    }
    ~LocalRoomProgramTest() override
    {
        if (!folder.empty())
            std::system(("rm -rf '" + folder + "'").c_str());
    }
    std::string folder;
};

TEST_F(LocalRoomProgramTest, MakesItsCertificatesOnceAndServesOnLoopback)
{
    ASSERT_FALSE(folder.empty());
    const std::string data = folder + "/data";
    const std::string ready = folder + "/ready";
    std::string certificate;
    // Both starts share the data folder but not the log: the first has to make the certificate,
    // the second has to find it there and leave it unchanged.
    for (int start = 0; start < 2; ++start)
    {
        SCOPED_TRACE(start == 0 ? "first start" : "second start");
        ::unlink(ready.c_str());
        const std::string log = folder + "/log" + std::to_string(start);
        RoomProcess room({"--data", data, "--ready-file", ready, "--authority", ZAD_THROWAWAY_CERTS_DIR}, log);
        const auto ports = waitForPorts(ready);
        ASSERT_EQ(ports.size(), 3u) << readText(log);
        for (const auto& [name, port] : ports) EXPECT_TRUE(canConnect(port)) << name;
        EXPECT_EQ(modeOf(data), 0700u);
        EXPECT_EQ(modeOf(data + "/server.key"), 0600u);
        const std::string made = readText(data + "/server.crt");
        ASSERT_NE(made.find("BEGIN CERTIFICATE"), std::string::npos);
        if (start == 0)
        {
            certificate = made;
            EXPECT_NE(readText(log).find("made the server certificate"), std::string::npos) << readText(log);
        }
        else
        {
            EXPECT_EQ(made, certificate) << "the second start reuses the certificate";
            EXPECT_NE(readText(log).find("uses the server certificate"), std::string::npos) << readText(log);
        }
        // Code 0 means the program ended by itself on SIGTERM; dying of the signal would give 143.
        EXPECT_EQ(room.stop(), 0) << readText(log);
        // The key never reaches the log.
        EXPECT_EQ(readText(log).find("PRIVATE KEY"), std::string::npos);
    }
}

TEST_F(LocalRoomProgramTest, RefusesAnAuthorityWithoutItsKeyAndBadOptions)
{
    ASSERT_FALSE(folder.empty());
    // A build with the room's real certificates has the authority's certificate and no key.
    const std::string authority = folder + "/authority";
    ASSERT_EQ(::mkdir(authority.c_str(), 0700), 0);
    {
        // The temporary stream closes at the end of this statement, so the certificate is fully
        // written before any child starts.
        std::ofstream(authority + "/ca.crt") << readText(std::string(ZAD_THROWAWAY_CERTS_DIR) + "/ca.crt");
    }
    struct Case
    {
        std::vector<std::string> arguments;
        int code;
        const char* text;
    };
    // Code 2 stands for a bad command line, 1 for an authority that cannot be used. The third case
    // has both troubles and expects 2, so the options are judged before the authority is.
    const std::vector<Case> cases = {
        {{"--data", folder + "/data", "--authority", authority}, 1, "no authority key"},
        {{"--data", folder + "/data", "--authority", folder + "/none"}, 1, "no authority certificate"},
        {{"--authority", authority}, 2, "--data"},
        {{"--data", folder + "/data", "--lobby-port", "70000"}, 2, "--lobby-port takes a number"},
        {{"--data", folder + "/data", "--seed", "12x"}, 2, "--seed takes a number"},
        {{"--data"}, 2, "no value after --data"},
        {{"--data", folder + "/data", "--what", "1"}, 2, "unknown option --what"},
        {{"--data", folder + "/data", "--tournament-start-s", "-1"}, 2, "--tournament-start-s takes a number"},
        // A protected table names its id and a password of 1 to 32 characters.
        {{"--data", folder + "/data", "--protected-table", "102"}, 2, "--protected-table takes"},
        {{"--data", folder + "/data", "--protected-table", "102:"}, 2, "--protected-table takes"},
        {{"--data", folder + "/data", "--protected-table", ":secret"}, 2, "--protected-table takes"},
        {{"--data", folder + "/data", "--protected-table", "0:secret"}, 2, "--protected-table takes"},
        {{"--data", folder + "/data", "--protected-table", "102:" + std::string(33, 'p')}, 2, "--protected-table takes"},
        {{"--data", folder + "/data", "--play-now-table", "x"}, 2, "--play-now-table takes a number"},
        // "--rummy-practice" takes no value either.
        {{"--rummy-practice", "--data", folder + "/data", "--authority", authority}, 1, "no authority key"},
        // "--tournament-now" takes no value: the options after it are read as options.
        {{"--tournament-now", "--data", folder + "/data", "--authority", authority}, 1, "no authority key"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::string log = folder + "/log";
        RoomProcess room(c.arguments, log);
        // The log is read only after the child has ended, when its message is complete. A child
        // still running after 20 seconds gives -1, which matches no case.
        EXPECT_EQ(room.wait(20000), c.code) << readText(log);
        EXPECT_NE(readText(log).find(c.text), std::string::npos) << readText(log);
    }
    // A missing key file has mode 0 here, which passes.
    EXPECT_NE(modeOf(folder + "/data/server.key"), 0600u) << "no key made without the authority";
}

}  // namespace

}  // namespace zad_local_room_program_test
