#pragma once

// A description reader over the test skin's client skin (tests/fixtures/skin), read only, with
// the scaling state, the configured screen size and the UI idiom reset for every test.
#include <gtest/gtest.h>

#include <QApplication>

#include <string>

#include "app/ui_idiom.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "scl/screen_size.h"
#include "tests/support/test_application.h"
#include "tests/support/test_skin.h"

namespace skin_test
{

// The process's one application object, of the kind its executable declares.
inline void ensureWidgetsApp()
{
    zad::test::application();
}

inline std::string text(const zad::base::CStringUtf8& value)
{
    return std::string(value.c_str(), value.size());
}

class ClientSkinTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { ensureWidgetsApp(); }
    void SetUp() override
    {
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        m_root = zad::base::CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str());
        m_provider.setRoot(m_root);
        m_loader.load(Poker::gui::joinPaths(m_root, "res.xml"));
    }
    void TearDown() override
    {
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
    }

    // Scaling from the design size onto the target size, no insets.
    void scaleTo(std::int32_t designWidth, std::int32_t designHeight, std::int32_t width, std::int32_t height)
    {
        m_loader.clearInsets();
        m_loader.setScreenSizes(Poker::scl::CSize(designWidth, designHeight), Poker::scl::CSize(width, height));
    }

    zad::base::CStringUtf8 m_root;
    Poker::gui::CResFSDataProvider m_provider;
    Poker::gui::CResLoader m_loader{&m_provider, nullptr};
    int m_idiom = 0;
};

}  // namespace skin_test
