/*
 * Gives formatter tests their own strings in three places: a skin object, the global bundle and
 * the client skins. All three go through one fill function that replaces the old content, and the
 * fixture uses it with no lines to empty the shared bundles around each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <vector>

#include "base/critical_section.h"
#include "base/string_utf8.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "gui/skin_ls.h"
#include "gui/skins_manager.h"
#include "utils/skinned/formatter_model.h"
#include "tests/support/test_application.h"

namespace formattertest
{

using zad::base::CStringUtf8;

// Clears before parsing, so keys of an earlier fill don't linger; an empty list therefore leaves
// an empty bundle. The lock covers suffix and texts together.
inline void fillStrings(CStringBundleHolder& holder, const std::vector<CStringUtf8>& lines,
                        const char* language = "")
{
    zad::base::CCriticalSectionLock lock(holder.lock);
    holder.suffix = language;
    holder.bundle.clear();
    holder.bundle.parse(lines);
}

// The skin texts of a window, with strings of the test's own ("key:=text" lines).
class TestSkin : public Poker::gui::CSkinLS
{
public:
    explicit TestSkin(const std::vector<CStringUtf8>& lines = {}) { fillStrings(m_strings, lines); }
    CStringBundleHolder& getSkinStrings() const override { return m_strings; }
    void set(const std::vector<CStringUtf8>& lines) { fillStrings(m_strings, lines); }

private:
    // Mutable because the const getter returns a non-const reference.
    mutable CStringBundleHolder m_strings;
};

// Empty global and client-skin strings, the built-in converter tables and no data model, before
// and after each test.
class FormatterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zad::test::application();
        initValueTextConverters();
        reset();
    }
    void TearDown() override { reset(); }

    static void setGlobalStrings(const std::vector<CStringUtf8>& lines)
    {
        fillStrings(CStringBundle::globalInstance(), lines);
    }
    static void setClientSkinStrings(const std::vector<CStringUtf8>& lines)
    {
        fillStrings(Poker::gui::CClientSkinsManager::instance().getSkinStrings(), lines);
    }

private:
    static void reset()
    {
        // The model and both bundles live outside the fixture, so what one test sets would
        // otherwise reach the next.
        Poker::utils::setFormatterModel(nullptr);
        setGlobalStrings({});
        setClientSkinStrings({});
    }
};

}  // namespace formattertest
