#pragma once

// A folder copied whole for a test's installation or data home (the built content, ~440 files).

#include <filesystem>
#include <system_error>

#include <QString>

namespace zad::test
{

// Copies the folder's files and subfolders into `to` (made where missing); false when a file
// cannot be copied or already exists there. The file system's own copy, not QFile::copy, which
// flushes each file to the disk: on a busy machine that costs tens of seconds over a content tree.
inline bool copyTree(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::create_directories(to.toStdString(), error);
    if (!error)
        std::filesystem::copy(from.toStdString(), to.toStdString(), std::filesystem::copy_options::recursive, error);
    return !error;
}

}  // namespace zad::test
