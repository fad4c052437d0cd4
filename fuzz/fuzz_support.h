#pragma once

// Shared by the fuzz targets: the libFuzzer entry points, quiet logging and the way a target
// reports a finding that no sanitizer sees (a record that does not write back what it read).

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/string_utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace zad::fuzz
{

// Routes every logger to nothing: the targets run millions of inputs that each log a warning.
void quietLogging();

// Prints the finding with its details and aborts, so that libFuzzer and the replay run keep the
// input that caused it.
[[noreturn]] void finding(const char* what, const std::string& details = std::string());

inline std::string str(const base::CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Reads the input front to back: one byte at a time for the target's choices, then the rest.
class CInputReader
{
public:
    CInputReader(const std::uint8_t* data, std::size_t size) noexcept : m_data(data), m_size(size) {}

    // The next byte, 0 once the input is used up.
    std::uint8_t byte() noexcept { return m_pos < m_size ? m_data[m_pos++] : 0; }
    const std::uint8_t* rest() const noexcept { return m_data + m_pos; }
    std::size_t restSize() const noexcept { return m_size - m_pos; }
    std::string restText() const { return std::string(reinterpret_cast<const char*>(rest()), restSize()); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

}  // namespace zad::fuzz
