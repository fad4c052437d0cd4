#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "base/system/handle_guard.h"
#include "base/system/module_guard.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::system::zad_guards_test
{
namespace
{

bool isOpen(int descriptor)
{
    return ::fcntl(descriptor, F_GETFD) != -1;
}

TEST(HandleGuard, ClosesWhatItHoldsOnce)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    {
        CHandleGuard guard(ends[0]);
        CHandleGuard other;
        other.reset(ends[1]);
        other.reset(ends[1]);  // the same handle again is not closed
        EXPECT_TRUE(isOpen(ends[1]));
    }
    EXPECT_FALSE(isOpen(ends[0]));
    EXPECT_FALSE(isOpen(ends[1]));
}

TEST(HandleGuard, LeavesNoneAndInvalidAlone)
{
    {
        CHandleGuard none;
        CHandleGuard zero(0);
        CHandleGuard invalid(CHandleGuard::kInvalid);
    }
    EXPECT_TRUE(isOpen(0));

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    {
        CHandleGuard guard(ends[0]);
        EXPECT_EQ(guard.detach(), ends[0]);
    }
    EXPECT_TRUE(isOpen(ends[0]));
    ::close(ends[0]);
    ::close(ends[1]);
}

TEST(ModuleGuard, UnloadsTheLibrary)
{
    const char* name = "libanl.so.1";
    void* module = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        GTEST_SKIP() << "no " << name << " to load";
    if (::dlopen(name, RTLD_NOW | RTLD_NOLOAD) != module)
        GTEST_SKIP() << name << " is part of the program";
    ::dlclose(module);  // the probe's reference
    {
        CModuleGuard guard(module);
    }
    EXPECT_EQ(::dlopen(name, RTLD_NOW | RTLD_NOLOAD), nullptr);
    {
        CModuleGuard none;
        CModuleGuard null(nullptr);
    }
}

}  // namespace
}  // namespace zad::base::system::zad_guards_test
