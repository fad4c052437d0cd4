#pragma once

// The environment of a child process, made before the fork: between fork and exec the child of a
// threaded (and sanitized) test may call nothing that allocates, such as setenv, since another
// thread may have held the allocator's lock at the fork and the child would wait on it for good.

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace zad::test
{

class ChildEnvironment
{
public:
    // This process's environment with each given variable set (an empty value sets it empty).
    explicit ChildEnvironment(const std::vector<std::pair<std::string, std::string>>& overrides)
    {
        for (char** entry = environ; *entry != nullptr; ++entry)
        {
            bool overridden = false;
            for (const auto& [name, value] : overrides)
                overridden = overridden || (std::strncmp(*entry, name.c_str(), name.size()) == 0 &&
                                            (*entry)[name.size()] == '=');
            if (!overridden)
                m_entries.emplace_back(*entry);
        }
        for (const auto& [name, value] : overrides)
            m_entries.push_back(name + "=" + value);
        for (std::string& entry : m_entries)
            m_pointers.push_back(entry.data());
        m_pointers.push_back(nullptr);
    }
    ChildEnvironment(const ChildEnvironment&) = delete;
    ChildEnvironment& operator=(const ChildEnvironment&) = delete;

    // For execve and execvpe in the child.
    char** envp() { return m_pointers.data(); }

private:
    std::vector<std::string> m_entries;
    std::vector<char*> m_pointers;
};

}  // namespace zad::test
