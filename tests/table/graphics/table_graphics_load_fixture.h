#pragma once

// A fixture for loading the test skin's table graphics description (or a changed copy of it)
// into a new drawing data through the loader entry: the five skins of a table window, a data
// model, a base or poker drawing data for a game type, and the text of a failed load.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "app/ui_idiom.h"
#include "base/exception.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/resize_policy.h"
#include "table/gamedata/game_data_helper.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/table_graphics_loader.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/test_skin.h"
#include "tests/table/graphics/table_graphics_test_support.h"
#include "tests/utils/skinned/formatter_test_support.h"

namespace tablegraphicstest
{

inline Poker::CTableInfoPermanent tableDescription(std::int32_t gameType)
{
    Poker::CTableInfoPermanent info;
    info.m_id = 77;
    info.m_seats = 10;
    info.m_gameType = gameType;
    info.m_blinds = {5, 10};
    return info;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// The text with its first `from` replaced; the test fails when the text lacks it.
inline std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The text with every `from` replaced.
inline std::string replacedAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A base drawing data (no game family) or a poker one, with the helper it reads its game from.
struct LoadTarget
{
    std::unique_ptr<Poker::gui::CGameDataHelperBase> helper;
    std::unique_ptr<Poker::gui::CTableGraphicsDataBase> data;

    Poker::gui::CTableGraphicsData& poker() { return dynamic_cast<Poker::gui::CTableGraphicsData&>(*data); }
};

class TableGraphicsLoadTest : public formattertest::FormatterTest
{
protected:
    void SetUp() override
    {
        ensureApplication();
        FormatterTest::SetUp();
        idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        useSkins(zad::test::testSkinContentPath());
    }

    void TearDown() override
    {
        tableSkin.getResLoader().clearLayoutSizes();
        tableSkin.getResLoader().clearInsets();
        Poker::gui::CClientTableBackgroundSkinsManager::instance().removeOwnedManagers();
        Poker::cc::setUiIdiom(idiom);
        FormatterTest::TearDown();
    }

    void useSkins(const std::string& content)
    {
        using zad::base::CStringUtf8;
        tableSkin.loadSkin(CStringUtf8((content + "skins/table/base").c_str()));
        backgroundSkin.loadSkin(CStringUtf8((content + "skins/table_background/base").c_str()));
        feltSkin.loadSkin(CStringUtf8((content + "skins/felt/base").c_str()));
    }

    // A copy of the test skin whose table description went through the change.
    void useChangedSkin(const std::function<std::string(const std::string&)>& change)
    {
        copy = std::make_unique<zad::test::TestSkinCopy>();
        const std::string res = copy->contentPath() + "skins/table/base/res.xml";
        writeFile(res, change(readFile(res)));
        useSkins(copy->contentPath());
    }

    LoadTarget target(std::int32_t gameType, bool poker)
    {
        LoadTarget t;
        if (poker)
        {
            auto helper = std::make_unique<Poker::gui::CGameDataHelper>(tableDescription(gameType), 0,
                                                                        model.get(), false, false);
            t.data = std::make_unique<Poker::gui::CTableGraphicsData>(helper.get(), false);
            t.helper = std::move(helper);
        }
        else
        {
            t.helper = std::make_unique<Poker::gui::CGameDataHelperBase>(tableDescription(gameType), 0,
                                                                         model.get(), false, false);
            t.data = std::make_unique<Poker::gui::CTableGraphicsDataBase>(t.helper.get(), false);
        }
        return t;
    }

    void load(Poker::gui::CTableGraphicsDataBase& data)
    {
        using zad::base::CStringUtf8;
        Poker::gui::loadTableGraphics(form, skins, data, CStringUtf8("/table"), 10, CStringUtf8("background"),
                                      rule);
    }

    // What the load raised; empty when it loaded.
    std::string loadError(Poker::gui::CTableGraphicsDataBase& data)
    {
        try
        {
            load(data);
        }
        catch (const zad::base::EException& error)
        {
            return error.what();
        }
        return std::string();
    }

    // The start of the element-not-found text for a path.
    static std::string notFound(const std::string& path)
    {
        return "CXmlElem: Child node " + path + " not found in ";
    }

    int idiom = 0;
    int owner = 0;
    Poker::gui::CTableSkinsManager tableSkin{zad::base::CStringUtf8("SelectedTableSkin"),
                                             zad::base::CStringUtf8("res.xml"), &owner};
    Poker::gui::CTableBackgroundSkinsManager backgroundSkin{zad::base::CStringUtf8("SelectedTableBackground"),
                                                            zad::base::CStringUtf8("res.xml")};
    Poker::gui::CFeltSkinsManager feltSkin{zad::base::CStringUtf8("SelectedFelt"),
                                           zad::base::CStringUtf8("res.xml")};
    Poker::gui::CCardsSkinsManager cardSkin{zad::base::CStringUtf8("SelectedCards"),
                                            zad::base::CStringUtf8("res.xml")};
    Poker::gui::CCardBackSkinsManager cardBackSkin{zad::base::CStringUtf8("SelectedCardBack"),
                                                   zad::base::CStringUtf8("res.xml")};
    Poker::gui::CTableGraphicsSkins skins{tableSkin, backgroundSkin, feltSkin, cardSkin, cardBackSkin};
    Poker::gui::CTableGraphicsForm form;
    Poker::scl::CResizePolicy rule;
    std::unique_ptr<Poker::cdm::CClientDataModel> model = gamestest::makeModel();
    std::unique_ptr<zad::test::TestSkinCopy> copy;
};

}  // namespace tablegraphicstest
