// The reader of "update.filelist" and of the "Loader.ini" manifest, files that downloads and the
// user can change: any bytes read or are refused, and what was read writes a list that reads back
// the same.
//
// Input: the file's bytes.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/exception.h"
#include "fuzz/fuzz_support.h"
#include "services/update_file_list.h"

using Poker::cc::CUpdateFileList;
using Poker::cc::UpdateSectionMap;
using zad::base::CStringUtf8;

namespace
{

std::string g_list;
std::string g_written;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zad::fuzz::quietLogging();
    const std::string base = "/tmp/zad-fuzz-update-list-" + std::to_string(::getpid());
    g_list = base + ".txt";
    g_written = base + ".out";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (g_list.empty())
        LLVMFuzzerInitialize(nullptr, nullptr);
    std::FILE* file = std::fopen(g_list.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    UpdateSectionMap files;
    UpdateSectionMap versions;
    if (!CUpdateFileList::readUpdateFileList(CStringUtf8(g_list.c_str()), files, versions))
        zad::fuzz::finding("a readable list was refused");
    if (files.size() != 3 || versions.size() != 2)
        zad::fuzz::finding("sections other than the five were read");

    UpdateSectionMap all = files;
    all.insert(versions.begin(), versions.end());
    try
    {
        CUpdateFileList::writeUpdateFileList(CStringUtf8(g_written.c_str()), all);
    }
    catch (const zad::base::EOSError& error)
    {
        zad::fuzz::finding("the list could not be written", error.what());
    }
    UpdateSectionMap filesAgain;
    UpdateSectionMap versionsAgain;
    if (!CUpdateFileList::readUpdateFileList(CStringUtf8(g_written.c_str()), filesAgain, versionsAgain) ||
        filesAgain != files || versionsAgain != versions)
        zad::fuzz::finding("a written list reads back otherwise");
    ::unlink(g_written.c_str());
    ::unlink(g_list.c_str());
    return 0;
}
