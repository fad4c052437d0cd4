#include "base/system/load_file.h"

#include <gtest/gtest.h>

#include <string>

#include "base/exception.h"
#include "base/logging/logging_manager.h"
#include "tests/base/system/temp_folder.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::zad_load_file_test
{
namespace
{

using LoadFileTest = zad::test::TempFolderTest;

TEST_F(LoadFileTest, LoadsTheWholeFileUpToAZeroByte)
{
    const std::string big(100000, 'q');
    EXPECT_EQ(loadFileToString(CStringUtf8(writeFile("big.txt", big).c_str())), big.c_str());
    EXPECT_EQ(loadFileToString(CStringUtf8(writeFile("empty.txt", "").c_str())), "");
    EXPECT_EQ(loadFileToString(CStringUtf8(writeFile("zero.txt", std::string("ab\0cd", 5)).c_str())), "ab");
    EXPECT_EQ(loadFileToString(CStringUtf8(writeFile("crlf.txt", "a\r\n\xC3\xA9").c_str())), "a\r\n\xC3\xA9");
}

TEST_F(LoadFileTest, RaisesForMissingFilesAndBadText)
{
    EXPECT_THROW(loadFileToString(CStringUtf8(writeFile("bad.txt", "caf\xE9").c_str())), EUtf8EncodingException);
    const std::string missing = path("missing.txt");
    try
    {
        loadFileToString(CStringUtf8(missing.c_str()));
        ADD_FAILURE() << "no error";
    }
    catch (const EOSError& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("Open file '" + missing + "': [errorCode=2] ", 0), 0u);
    }
}

TEST_F(LoadFileTest, LogsTheLoad)
{
    const std::string file = writeFile("logged.txt", "x");
    loadFileToString(CStringUtf8(file.c_str()));
    // Nothing configures logging here: the line waits in the start-up buffer.
    const std::string text = logging::CLoggingManager::instance().startupText().c_str();
    EXPECT_NE(text.find("[Zad.Config] Loading file to string " + file + "\n\n"), std::string::npos);
}

}  // namespace
}  // namespace zad::base::zad_load_file_test
