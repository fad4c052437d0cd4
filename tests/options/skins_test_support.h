/*
 * Writes a content tree as XML text and PNG pictures, then puts the process-wide skin registries
 * on it. The wishes in a PageShape travel through the fixture's loading into the client skin's
 * res.xml, where counts become numbered nodes. The table-side skins get their colour and margin
 * from fixed rules, which lets a test work out the pixel it expects. Files have to be complete
 * before the catalogues are scanned, and the first skins are loaded after that. Teardown removes
 * owned managers and empties the catalogues, since both outlive a test.
 */
#pragma once

// A small content folder written by the test: a client skin whose options dialog holds the table
// themes page (its numbered nodes as the test asks) and the one-kind choosers, and table-side
// skins whose previews are one-colour pictures with a see-through margin, so that the layers of
// the page's preview can be told apart by their pixels. The registries' default managers load the
// first skin of each kind; the fixture puts the process-wide skin state back afterwards.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "gui/res_data_provider.h"
#include "gui/skins_manager.h"
#include "tests/options/options_page_test_support.h"

namespace skinstest
{

using optionstest::CStringUtf8;

// A default PageShape gives a complete page, so a test sets just the fields it is about.
struct PageShape
{
    // A count of n writes nodes 1 to n, independent of how many skins the content has. A button
    // count of 0 leaves out the first node too, and the page then embeds the chooser.
    int tableBoxes = 2;
    int feltBoxes = 2;
    int backgroundButtons = 3;
    int cardFaceButtons = 2;
    int cardBackButtons = 2;
    // Attributes of the table boxes' nodes, by box (1-based): " defaultFelt=\"1\"" ...
    std::vector<std::string> tableAttributes;
    // Slots of each chooser node ("/chk_skin" n and "/st_skin" n); a gap leaves out that number.
    int chooserSlots = 4;
    // Numbers start at 1, so 0 means no gap. With four slots and a gap of 3 the nodes 1, 2 and 4
    // are written.
    int chooserGap = 0;
    // The list's item images: cells in the strip (3 for every icon state).
    int iconCells = 3;
};

// Uses a fatal assertion, which is why it returns void. A failure leaves this function alone, and
// callers have to ask HasFatalFailure to stop as well.
inline void writeFile(const QString& path, const std::string& text)
{
    // Opening a file does not create its folders, so they are made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// A preview of 40 x 30 whose inner box (inset by `inset`) has the colour, the rest see-through.
inline void writePreview(const QString& path, QColor colour, int inset)
{
    QDir().mkpath(QFileInfo(path).path());
    // The format needs an alpha channel for the margin. A new QImage has undefined pixels, so the
    // fill below is needed as well.
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The inset is taken off on both sides: inset 12 leaves a box of 16 x 6 at (12, 12). At 15 or
    // more nothing would be left of the height.
    painter.fillRect(inset, inset, 40 - 2 * inset, 30 - 2 * inset, colour);
    // Painting has to end before the image is saved from under the painter.
    painter.end();
    ASSERT_TRUE(image.save(path, "PNG"));
}

inline std::string n(int value)
{
    return std::to_string(value);
}

// Writes one chooser panel with a check box and a caption for each slot.
inline std::string chooserNode(const char* name, const PageShape& shape)
{
    std::string xml = std::string("  <") + name + "><pos x=\"200\" y=\"20\" w=\"120\" h=\"120\"/><img w=\"120\" h=\"120\" color=\"#404040\"/>\n";
    for (int i = 1; i <= shape.chooserSlots; ++i)
    {
        if (i == shape.chooserGap)
            continue;
        // The row follows the slot's number, so a gap leaves its row empty: slot 1 is at 4 and
        // slot 4 at 10. Rows are 2 high and therefore touch without overlapping.
        const std::string y = n(4 + (i - 1) * 2);
        xml += "    <chk_skin" + n(i) + "><pos x=\"2\" y=\"" + y + "\" w=\"10\" h=\"2\"/></chk_skin" + n(i) + ">";
        xml += "<st_skin" + n(i) + "><pos x=\"14\" y=\"" + y + "\" w=\"90\" h=\"2\"/></st_skin" + n(i) + ">\n";
    }
    return xml + "  </" + name + ">\n";
}

// Makes the client skin's res.xml. The table themes panel is nested in the options node, while the
// four chooser panels stand beside it under the root.
inline std::string clientRes(const PageShape& shape)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<skin>\n";
    xml += "  <options><pos x=\"0\" y=\"0\" w=\"660\" h=\"500\"/><img w=\"660\" h=\"500\" color=\"#515D6A\"/>\n";
    // Twelve buttons, 24 apart from 4 on, so the last is at 268 and stays inside the dialog's
    // height of 500.
    const char* const tabs[] = {"btn-table-settings", "btn-chat-settings", "btn-system-settings",
                                "btn-special-capabilities", "btn-tournament-settings", "btn-table-themes",
                                "btn-hotkeys", "btn-rates-slider", "btn-seating-and-auto-rebuy",
                                "btn_cancel", "btn-to-defaults", "btn_ok"};
    int y = 4;
    for (const char* tab : tabs)
    {
        xml += std::string("    <") + tab + "><pos x=\"4\" y=\"" + n(y) + "\" w=\"120\" h=\"20\"/></" + tab + ">\n";
        y += 24;
    }
    xml += "    <skins-manager-panel><pos x=\"170\" y=\"10\" w=\"470\" h=\"440\"/><img w=\"470\" h=\"440\" color=\"#4A5562\"/>\n";
    for (int i = 1; i <= shape.tableBoxes; ++i)
    {
        // Boxes count from 1 and the vector from 0. Box 2 with a defaultFelt of 1 becomes a
        // chk_table_skin2 node that carries the attribute.
        const std::string attributes =
            static_cast<std::size_t>(i) <= shape.tableAttributes.size() ? shape.tableAttributes[i - 1] : "";
        xml += "      <chk_table_skin" + n(i) + attributes + "><pos x=\"10\" y=\"" + n(10 + i * 20) +
               "\" w=\"150\" h=\"18\"/></chk_table_skin" + n(i) + ">\n";
    }
    for (int i = 1; i <= shape.feltBoxes; ++i)
        xml += "      <chk_felt_skin" + n(i) + "><pos x=\"170\" y=\"" + n(10 + i * 20) + "\" w=\"60\" h=\"18\"/></chk_felt_skin" +
               n(i) + ">\n";
    // The buttons of one kind lie on the same spot, x by kind and y 150, because the page shows
    // one of them at a time.
    const struct
    {
        const char* node;
        int count;
        int x;
    } buttons[] = {{"btn_background", shape.backgroundButtons, 10},
                   {"btn_card_face", shape.cardFaceButtons, 60},
                   {"btn_card_back", shape.cardBackButtons, 110}};
    for (const auto& kind : buttons)
    {
        for (int i = 1; i <= kind.count; ++i)
            xml += std::string("      <") + kind.node + n(i) + "><pos x=\"" + n(kind.x) +
                   "\" y=\"150\" w=\"40\" h=\"20\"/></" + kind.node + n(i) + ">\n";
    }
    // Has the size of the preview pictures, 40 x 30, so that a picture pixel is a page pixel.
    // Changing this place or size also changes the points that the preview test reads.
    xml += "      <skin-preview><pos x=\"250\" y=\"20\" w=\"40\" h=\"30\"/></skin-preview>\n";
    xml += "      <lbl-comment><pos x=\"250\" y=\"200\" w=\"100\" h=\"16\"/></lbl-comment>\n";
    xml += "      <lbl-status><pos x=\"250\" y=\"220\" w=\"100\" h=\"16\"/></lbl-status>\n";
    xml += "      <lbl-progressbkgnd><pos x=\"250\" y=\"240\" w=\"100\" h=\"10\"/></lbl-progressbkgnd>\n";
    xml += "      <progress-bar><pos x=\"250\" y=\"240\" w=\"100\" h=\"10\"/></progress-bar>\n";
    // The cell counts must fit the pictures written beside this file: two rows in rows.png and
    // iconCells columns in icons.png.
    xml += "      <skins-list><pos x=\"250\" y=\"60\" w=\"200\" h=\"100\"/>"
           "<item-background cols=\"1\" rows=\"2\"><img src=\"rows.png\"/></item-background>"
           "<item-image cols=\"" + n(shape.iconCells) + "\" rows=\"1\"><img src=\"icons.png\"/></item-image></skins-list>\n";
    const char* const fixed[] = {"chk_apply_to_this_table", "chk_apply_to_all_tables", "chk_cards_without_overlapping",
                                 "chk_hide_avatars", "st_header", "st_description", "st_table_skin", "st_felt_skin",
                                 "st_background_skin", "st_card_face_skin", "st_card_back_skin", "st_apply_to",
                                 "st_common_settings", "st_preview"};
    // Starts again below the other controls. Fourteen nodes, 11 apart, end at 403, inside the
    // panel's height of 440.
    y = 260;
    for (const char* node : fixed)
    {
        xml += std::string("      <") + node + "><pos x=\"10\" y=\"" + n(y) + "\" w=\"200\" h=\"10\"/></" + node + ">\n";
        y += 11;
    }
    xml += "    </skins-manager-panel>\n  </options>\n";
    xml += chooserNode("select_background_skin_panel", shape);
    xml += chooserNode("select_felt_skin_panel", shape);
    xml += chooserNode("select_card_face_skin_panel", shape);
    xml += chooserNode("select_card_back_skin_panel", shape);
    return xml + "</skin>\n";
}

// The title goes into the XML without escaping, so it must hold no quote, ampersand or angle
// bracket.
inline std::string description(const std::string& title)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<skin-description><title value=\"" + title +
           "\"/><setup src=\"setup.exe\"/></skin-description>\n";
}

// A table-side skin with its preview.
inline void writeSideSkin(const QString& content, const char* category, const char* name, const std::string& title,
                          QColor colour, int inset)
{
    // The content path must end in a slash, since the folder name is appended directly.
    const QString folder = content + "skins/" + category + "/" + name;
    writeFile(folder + "/description.xml", description(title));
    // The picture names are relative to the skin's own folder, where p.png and none.png are
    // written next.
    writeFile(folder + "/res.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<skin><preview-image><img src=\"p.png\"/></preview-image>"
                                   "<logo-image><pos x=\"0\" y=\"0\" w=\"1\" h=\"1\"/><img src=\"none.png\"/></logo-image></skin>\n");
    writePreview(folder + "/p.png", colour, inset);
    QImage none(1, 1, QImage::Format_ARGB32);
    none.fill(Qt::transparent);
    none.save(folder + "/none.png", "PNG");
}

// The layers' colours: each kind's skins differ in red only, so a pixel names kind and skin.
inline QColor layerColour(int layer, int skin)
{
    static const QColor base[] = {QColor(0, 40, 200), QColor(0, 160, 40), QColor(0, 90, 90), QColor(0, 200, 200),
                                  QColor(0, 240, 120)};
    QColor colour = base[layer];
    // Red is 20, 80 or 140 for skins 0, 1 and 2. Index 3 would still fit with 200, while 4 would
    // give 260 and leave the colour range.
    colour.setRed(20 + 60 * skin);
    return colour;
}

class SkinsPageTest : public optionstest::OptionPageTest
{
protected:
    // No count may exceed the three folder names in writeContent. There are three table skins but
    // two table boxes by default, so the last skin has no box of its own.
    static constexpr int kTableSkins = 3;
    static constexpr int kFeltSkins = 2;
    static constexpr int kBackgroundSkins = 3;
    static constexpr int kCardFaceSkins = 2;
    static constexpr int kCardBackSkins = 2;

    // The layers from the bottom: background (no margin), felt, table, card back, card face.
    void writeContent(const PageShape& shape)
    {
        content = m_folder.path() + "/content/";
        writeFile(content + "skins/client/base/description.xml", description("Base client"));
        writeFile(content + "skins/client/base/res.xml", clientRes(shape));
        // Gives a text for one key alone; the table boxes have none and show their key.
        writeFile(content + "skins/client/base/strings.txt", "dlg.select-skin-panel.st-card-back2:=The second back\n");
        QImage rows(10, 40, QImage::Format_ARGB32);
        rows.fill(QColor(60, 60, 60));
        rows.save(content + "skins/client/base/rows.png", "PNG");
        // Each cell is 16 x 16, so one cell makes a picture 16 wide and three make one 48 wide.
        QImage icons(16 * shape.iconCells, 16, QImage::Format_ARGB32);
        icons.fill(QColor(200, 200, 0));
        icons.save(content + "skins/client/base/icons.png", "PNG");
        // This folder gets no res.xml, which is what makes the skin incomplete in the client skins
        // list.
        writeFile(content + "skins/client/incomplete/description.xml", description("Incomplete client"));
        writeFile(content + "skins/client/other/description.xml", description("Other client"));
        writeFile(content + "skins/client/other/res.xml", clientRes(shape));
        const char* const names[] = {"base", "second", "third"};
        // The margin grows by three from kind to kind, 0, 3, 6, 9 and 12, in the order in which
        // the preview stacks them. Each layer thus leaves a visible rim of the one below.
        for (int i = 0; i < kBackgroundSkins; ++i)
            writeSideSkin(content, "table_background", names[i], "Background " + n(i + 1), layerColour(0, i), 0);
        for (int i = 0; i < kFeltSkins; ++i)
            writeSideSkin(content, "felt", names[i], "Felt " + n(i + 1), layerColour(1, i), 3);
        for (int i = 0; i < kTableSkins; ++i)
            writeSideSkin(content, "table", names[i], "Table " + n(i + 1), layerColour(2, i), 6);
        for (int i = 0; i < kCardBackSkins; ++i)
            writeSideSkin(content, "card_back", names[i], "Back " + n(i + 1), layerColour(3, i), 9);
        for (int i = 0; i < kCardFaceSkins; ++i)
            writeSideSkin(content, "cards", names[i], "Face " + n(i + 1), layerColour(4, i), 12);
        writeSideSkin(content, "client_background", "base", "Lobby 1", QColor(9, 9, 9), 0);
        // Comes last, because the scan lists what is on disk at this moment.
        Poker::gui::scanSkinCatalogues(utf8(content));
    }

    // Has no slash at its end, unlike the content path, and is the form in which the managers'
    // folders are compared.
    QString skinFolder(const char* category, const char* name) const
    {
        return content + "skins/" + category + "/" + name;
    }

    // The client skin of the written content loaded, each table-side default manager on its
    // first ("base") skin.
    void loadContent(const PageShape& shape = PageShape())
    {
        writeContent(shape);
        // A fatal failure while writing returns from the inner function alone, and loading from
        // half a tree would give misleading errors later.
        if (HasFatalFailure())
            return;
        Poker::gui::CClientSkinsManager::instance().loadSkin(utf8(skinFolder("client", "base")));
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(utf8(skinFolder("table", "base")));
        Poker::gui::CClientFeltSkinsManager::instance().getOrCreate(nullptr).loadSkin(utf8(skinFolder("felt", "base")));
        Poker::gui::CClientTableBackgroundSkinsManager::instance().getOrCreate(nullptr).loadSkin(
            utf8(skinFolder("table_background", "base")));
        Poker::gui::CClientCardsSkinsManager::instance().getOrCreate(nullptr).loadSkin(utf8(skinFolder("cards", "base")));
        Poker::gui::CClientCardBackSkinsManager::instance().getOrCreate(nullptr).loadSkin(
            utf8(skinFolder("card_back", "base")));
    }

    void TearDown() override
    {
        optionstest::OptionPageTest::TearDown();
        // Drops managers that a test made for single tables, such as table 77, so the next test
        // starts with none.
        Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
        Poker::gui::CClientFeltSkinsManager::instance().removeOwnedManagers();
        Poker::gui::CClientTableBackgroundSkinsManager::instance().removeOwnedManagers();
        Poker::gui::CClientCardsSkinsManager::instance().removeOwnedManagers();
        Poker::gui::CClientCardBackSkinsManager::instance().removeOwnedManagers();
        // Empty lists for the next test's own content.
        Poker::gui::scanSkinCatalogues(utf8(m_folder.path() + "/none/"));
    }

    // Ends in a slash and stays empty until writeContent has run.
    QString content;
};

}  // namespace skinstest
