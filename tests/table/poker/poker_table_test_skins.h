#pragma once

// The test skin as every skin a poker table window draws with: table, client, background, felt,
// cards and card backs (the window draws its table with its own loader).

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gui/skins_manager.h"
#include "tests/support/test_skin.h"
#include "tests/table/window/table_dialog_impl_window.h"

namespace pokertabletest
{

inline void loadAllTableSkins()
{
    tablewindowtest::loadTableWindowTestSkins();
    const std::string content = zad::test::testSkinContentPath();
    const auto path = [&](const char* folder) { return zad::base::CStringUtf8((content + folder).c_str()); };
    Poker::gui::CClientTableBackgroundSkinsManager::instance().getOrCreate(nullptr).loadSkin(
        path("skins/table_background/base"));
    Poker::gui::CClientFeltSkinsManager::instance().getOrCreate(nullptr).loadSkin(path("skins/felt/base"));
    Poker::gui::CClientCardsSkinsManager::instance().getOrCreate(nullptr).loadSkin(path("skins/cards/base"));
    Poker::gui::CClientCardBackSkinsManager::instance().getOrCreate(nullptr).loadSkin(path("skins/card_back/base"));
}

// The test skin's table skin with one control node of "/table" taken out (or an empty top-level
// node: without "/table_chinese" a Chinese-poker table is drawn on "/table" and its controls).
class SkinWithout
{
public:
    explicit SkinWithout(const std::string& node)
    {
        const std::string path = m_copy.contentPath() + "skins/table/base/res.xml";
        std::ifstream in(path);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string xml = buffer.str();
        // The first element of that name is the one under "/table".
        const std::string open = "<" + node + ">";
        const std::string close = "</" + node + ">";
        const std::size_t from = xml.find(open);
        const std::size_t to = from == std::string::npos ? std::string::npos : xml.find(close, from);
        const std::size_t empty = xml.find("<" + node + "/>");
        if (to != std::string::npos)
            xml.erase(from, to + close.size() - from);
        else if (empty != std::string::npos)
            xml.erase(empty, node.size() + 3);
        std::ofstream(path, std::ios::trunc) << xml;
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(
            zad::base::CStringUtf8((m_copy.contentPath() + "skins/table/base").c_str()));
    }
    ~SkinWithout()
    {
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(
            zad::base::CStringUtf8((zad::test::testSkinContentPath() + "skins/table/base").c_str()));
    }
    SkinWithout(const SkinWithout&) = delete;
    SkinWithout& operator=(const SkinWithout&) = delete;

private:
    zad::test::TestSkinCopy m_copy;
};

// The test skin's table skin without some top-level nodes.
class TableSkinWithout
{
public:
    explicit TableSkinWithout(const std::vector<std::string>& nodes)
    {
        const std::string path = m_copy.contentPath() + "skins/table/base/res.xml";
        std::stringstream buffer;
        buffer << std::ifstream(path).rdbuf();
        std::string xml = buffer.str();
        for (const std::string& node : nodes)
        {
            const std::size_t from = xml.find("<" + node + ">");
            const std::string close = "</" + node + ">";
            const std::size_t to = from == std::string::npos ? std::string::npos : xml.find(close, from);
            if (to != std::string::npos)
                xml.erase(from, to + close.size() - from);
        }
        std::ofstream(path, std::ios::trunc) << xml;
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(
            zad::base::CStringUtf8((m_copy.contentPath() + "skins/table/base").c_str()));
    }
    ~TableSkinWithout()
    {
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(
            zad::base::CStringUtf8((zad::test::testSkinContentPath() + "skins/table/base").c_str()));
    }
    TableSkinWithout(const TableSkinWithout&) = delete;
    TableSkinWithout& operator=(const TableSkinWithout&) = delete;

private:
    zad::test::TestSkinCopy m_copy;
};

}  // namespace pokertabletest
