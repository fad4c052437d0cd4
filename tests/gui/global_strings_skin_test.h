#pragma once

// The client test skin with global strings of the test's own (the global bundle is restored after
// each test) and a Widgets form to load controls on.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "config/core/string_bundle.h"
#include "scl/widget_window.h"
#include "skin_test_support.h"
#include "test_skin_loader.h"

namespace skin_test
{

class GlobalStringsSkinTest : public ClientSkinTest
{
protected:
    explicit GlobalStringsSkinTest(std::vector<zad::base::CStringUtf8> globalLines)
        : m_globalLines(std::move(globalLines))
    {
    }
    void SetUp() override
    {
        ClientSkinTest::SetUp();
        CStringBundleHolder& global = CStringBundle::globalInstance();
        {
            zad::base::CCriticalSectionLock lock(global.lock);
            m_savedSuffix = global.suffix;
        }
        fillStrings(global, m_globalLines);
        m_parent.resize(400, 300);
    }
    void TearDown() override
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        {
            zad::base::CCriticalSectionLock lock(global.lock);
            global.suffix = m_savedSuffix;
            global.bundle.clear();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ClientSkinTest::TearDown();
    }

    QWidget m_parent;
    Poker::scl::CWidgetWindow m_form{&m_parent, false};
    zad::base::CStringUtf8 m_savedSuffix;

private:
    std::vector<zad::base::CStringUtf8> m_globalLines;
};

}  // namespace skin_test
