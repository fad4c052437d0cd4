#include "base/config/library_initializers.h"

#include <openssl/err.h>

#include <gtest/gtest.h>

#include "base/config/initializer_list.h"
#include "tests/base/config/log_lines.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_library_initializers_test
{

namespace
{

using namespace zad::base::config;

TEST(LibraryInitializers, TheThreeStartInOrderUnderTheirNamesAndLeaveNoTlsError)
{
    CSocketInitializer socketsInitializer;
    CSocketInitializer* sockets = &socketsInitializer;
    CInitializerList list;
    list.add(sockets, false);
    list.add(new CSSLInitializer(), true);
    list.add(new CLegacyInit(), true);
    EXPECT_EQ(sockets->name(), zad::base::CStringUtf8("CSocketInitializer"));
    EXPECT_FALSE(sockets->isInitialized());

    // A stale error of an earlier call must not survive the start.
    ERR_put_error(ERR_LIB_SSL, 0, ERR_R_MALLOC_FAILURE, __FILE__, __LINE__);
    list.initializeAll();
    EXPECT_EQ(ERR_peek_error(), 0u);
    EXPECT_TRUE(sockets->isInitialized());
    const std::size_t first = zad::test::positionOfLine("Zad.Config", "Initialized: CSocketInitializer");
    const std::size_t second = zad::test::positionOfLine("Zad.Config", "Initialized: CSSLInitializer");
    const std::size_t third = zad::test::positionOfLine("Zad.Config", "Initialized: CLegacyInit");
    ASSERT_NE(third, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);

    list.shutdownAll();
    EXPECT_FALSE(sockets->isInitialized());
}

}  // namespace

}  // namespace zad_library_initializers_test
