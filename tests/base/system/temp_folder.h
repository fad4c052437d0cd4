#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zad::test
{

// A fresh folder under /tmp, removed with everything in it at the end of the test.
class TempFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zad-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + m_folder + "'").c_str()); }

    std::string path(const std::string& name) const { return m_folder + "/" + name; }

    std::string writeFile(const std::string& name, const std::string& bytes) const
    {
        const std::string full = path(name);
        FILE* file = std::fopen(full.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file)
        {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return full;
    }

    std::string readFile(const std::string& name) const
    {
        std::string bytes;
        FILE* file = std::fopen(path(name).c_str(), "rb");
        if (!file)
            return "<missing>";
        char block[4096];
        std::size_t count;
        while ((count = std::fread(block, 1, sizeof block, file)) > 0)
            bytes.append(block, count);
        std::fclose(file);
        return bytes;
    }

    std::string m_folder;
};

}  // namespace zad::test
