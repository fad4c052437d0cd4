#pragma once

// The skin panels of the main menu and the table menu on the skins the test writes: the table
// skin manager's nodes (choosers of four slots whatever the lists hold, a preview with reset,
// save and the "all tables" box, a close button, and variants without save or without preview)
// and the selection lists' nodes (two cells to a line, a picture grid of four skins and the
// check marks), with an application whose content folder is the test's.
#include <QImage>
#include <QQuickWindow>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "scl/quick_window.h"
#include "scl/view_stack_controller.h"
#include "tests/options/skins_test_support.h"

namespace skinpanelstest
{

using optionstest::CStringUtf8;
using skinstest::n;
using skinstest::PageShape;

// The colours of the selection lists' picture grid: (column, row) = (selected, skin).
inline QColor gridColour(int column, int row)
{
    return QColor(30 + 50 * row, column == 0 ? 60 : 200, 90);
}
inline QColor checkColour(int row)
{
    return row == 0 ? QColor(70, 70, 70) : QColor(250, 200, 20);
}

inline std::string previewNode(bool save, bool box)
{
    std::string xml = "    <skin_preview_panel><pos x=\"250\" y=\"10\" w=\"60\" h=\"120\"/><img w=\"60\" h=\"120\" color=\"#203040\"/>\n"
                      "      <skin-preview><pos x=\"5\" y=\"5\" w=\"40\" h=\"30\" abs=\"true\"/></skin-preview>\n"
                      "      <btn-reset-skins><pos x=\"5\" y=\"50\" w=\"50\" h=\"20\" abs=\"true\"/></btn-reset-skins>\n";
    if (save)
        xml += "      <btn-save-skins><pos x=\"5\" y=\"74\" w=\"50\" h=\"20\" abs=\"true\"/></btn-save-skins>\n";
    if (box)
        xml += "      <chk-apply-skins-to-all-tables><pos x=\"5\" y=\"98\" w=\"50\" h=\"16\" abs=\"true\"/></chk-apply-skins-to-all-tables>\n";
    return xml + "    </skin_preview_panel>\n";
}

inline std::string managerNode(const char* name, bool preview, bool save)
{
    PageShape four;
    four.chooserSlots = 4;
    std::string xml = std::string("  <") + name + "><pos x=\"0\" y=\"0\" w=\"320\" h=\"300\"/><img w=\"320\" h=\"300\" color=\"#405060\"/>\n";
    for (const char* chooser : {"table_bg_skin_panel", "table_felt_skin_panel", "card_face_skin_panel", "card_back_skin_panel"})
        xml += skinstest::chooserNode(chooser, four);
    if (preview)
        xml += previewNode(save, true);
    xml += "    <btn-close><pos x=\"10\" y=\"260\" w=\"60\" h=\"24\" abs=\"true\"/></btn-close>\n";
    return xml + "  </" + name + ">\n";
}

inline std::string selectionNode(const char* name, int cellWidth, int columns)
{
    return std::string("  <") + name + "><pos x=\"0\" y=\"0\" w=\"200\" h=\"300\"/><img w=\"200\" h=\"300\" color=\"#405060\"/>\n" +
           "    <skin-images><imgm cols=\"" + n(columns) + "\" rows=\"4\"><img src=\"grid" + n(columns) +
           ".png\"/></imgm></skin-images>\n"
           "    <item-checkbox><imgm cols=\"1\" rows=\"2\"><img src=\"check.png\"/></imgm></item-checkbox>\n"
           "    <list><pos x=\"0\" y=\"0\" w=\"200\" h=\"300\" abs=\"true\"/><cell><pos w=\"" + n(cellWidth) +
           "\" h=\"60\"/><bg/><left><img><pos x=\"4\" y=\"4\" w=\"40\" h=\"30\" abs=\"true\"/></img>"
           "<text><pos x=\"4\" y=\"38\" w=\"60\" h=\"16\" abs=\"true\"/></text></left>"
           "<right><img><pos x=\"70\" y=\"4\" w=\"16\" h=\"16\" abs=\"true\"/></img></right></cell></list>\n" +
           "  </" + name + ">\n";
}

// The panel a view stack starts from, and the window both lie in.
class RootPanel : public Poker::gui::CWidgetPokerPanel
{
public:
    RootPanel() : CWidgetPokerPanel(nullptr, nullptr, nullptr, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/preview_bare"; }
    CStringUtf8 getDialogId() const override { return "root"; }
};

class HostDialog : public Poker::gui::CWidgetPokerDialog
{
public:
    HostDialog() : CWidgetPokerDialog(nullptr, nullptr, nullptr, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/options"; }
    CStringUtf8 getDialogId() const override { return "host"; }
};

// The application of the panels: the test's content folder and data model.
class PanelsApplication : public optionstest::RecordingApplication
{
public:
    CStringUtf8 contentPath() override { return content; }
    CStringUtf8 content;
};

class SkinPanelsTest : public skinstest::SkinsPageTest
{
protected:
    void SetUp() override
    {
        SkinsPageTest::SetUp();
        if (HasFatalFailure())
            return;
        panelsApp.model = model.get();
        panelsApp.path = iniPath;
        panelsApp.recording.setGameOptionsSettingsPath(iniPath.c_str());
        Poker::forms::setOptionsApplication(&panelsApp);
    }
    void TearDown() override
    {
        m_stack.reset();
        if (m_host != nullptr)
        {
            if (m_host->isValid())
                m_host->destroyWindow();
            delete m_host;
            m_host = nullptr;
        }
        for (Poker::scl::IForm* form : m_tops)
        {
            auto* window = dynamic_cast<Poker::scl::IWindow*>(form);
            if (window != nullptr && window->isValid())
                form->close(-1);
        }
        for (Poker::gui::IPokerPanel* panel : m_owned)
            if (Poker::gui::IPokerPanel::isAlive(panel))
                delete panel;
        m_tops.clear();
        m_owned.clear();
        SkinsPageTest::TearDown();
    }

    // The written content with the panels' nodes, its client skin loaded again.
    void loadPanelsContent()
    {
        loadContent();
        if (HasFatalFailure())
            return;
        std::string xml = skinstest::clientRes(PageShape());
        const std::string extra = managerNode("table_skin_manager", true, true) +
                                  managerNode("manager_without_save", true, false) +
                                  managerNode("manager_without_preview", false, false) +
                                  "  <preview_only>\n" + previewNode(true, true) + "  </preview_only>\n" +
                                  "  <preview_bare>\n" + previewNode(false, false) + "  </preview_bare>\n" +
                                  selectionNode("skin_selection_panel", 100, 2) +
                                  selectionNode("skin_cards_selection_panel", 100, 2) +
                                  selectionNode("skin_selection_table_panel", 200, 1);
        xml.insert(xml.rfind("</skin>"), extra);
        const QString folder = skinFolder("client", "base");
        skinstest::writeFile(folder + "/res.xml", xml);
        writeGrid(folder + "/grid2.png", 2);
        writeGrid(folder + "/grid1.png", 1);
        QImage check(16, 32, QImage::Format_ARGB32);
        check.fill(checkColour(0));
        for (int y = 16; y < 32; ++y)
            for (int x = 0; x < 16; ++x)
                check.setPixelColor(x, y, checkColour(1));
        check.save(folder + "/check.png", "PNG");
        Poker::gui::CClientSkinsManager::instance().loadSkin(utf8(folder));
        panelsApp.content = utf8(content);
    }

    static void writeGrid(const QString& path, int columns)
    {
        QImage grid(40 * columns, 30 * 4, QImage::Format_ARGB32);
        for (int column = 0; column < columns; ++column)
            for (int row = 0; row < 4; ++row)
                for (int y = 0; y < 30; ++y)
                    for (int x = 0; x < 40; ++x)
                        grid.setPixelColor(column * 40 + x, row * 30 + y, gridColour(column, row));
        grid.save(path, "PNG");
    }

    // A panel made top-level on its own (its back end's window), built from its skin.
    template <typename Made>
    Made* showTop(Poker::gui::IPokerPanel* panel)
    {
        if (panel == nullptr)
            return nullptr;
        m_owned.push_back(panel);
        panel->panelForm()->setAutoDelete(false);
        panel->panelForm()->createTopLevel(nullptr);
        panel->panelWindow()->showWindow(true);
        m_tops.push_back(panel->panelForm());
        optionstest::spinFor(20);
        return dynamic_cast<Made*>(panel);
    }

    // The panel pushed on a view stack over a root panel, both in a host window; the stack is
    // `m_stack` and owns the panel.
    Poker::gui::IPokerPanel* pushOnStack(const std::function<Poker::gui::IPokerPanel*(Poker::scl::CViewStackController*)>& make)
    {
        m_host = new HostDialog();
        m_host->setAutoDelete(false);
        m_host->createTopLevel(nullptr);
        Poker::gui::IPokerPanel* root = m_host->createPanel(m_host, [] { return new RootPanel(); }, false, true);
        if (root == nullptr)
            return nullptr;
        m_stack = std::make_unique<Poker::scl::CViewStackController>(
            root->panelWindow(), new Poker::scl::CViewStackViewInfo{}, nullptr, nullptr, nullptr, false);
        Poker::gui::IPokerPanel* made = m_host->createPanel(m_host, [&] { return make(m_stack.get()); }, false, true);
        if (made != nullptr)
            m_stack->push(made->panelWindow(), new Poker::scl::CViewStackViewInfo{}, false);
        return made;
    }

    static QImage picture(Poker::scl::IWindow& window)
    {
        QCoreApplication::processEvents();
        if (auto* widget = qobject_cast<QWidget*>(window.object()))
            return widget->grab().toImage();
        if (auto* quick = qobject_cast<QQuickWindow*>(window.object()))
            return Poker::scl::grabQuickWindow(*quick);
        return QImage();
    }

    std::vector<std::unique_ptr<Poker::cdm::CNotification>> takeNotifications()
    {
        std::vector<std::unique_ptr<Poker::cdm::CNotification>> taken;
        while (auto notification = model->notifications().take())
            taken.push_back(std::move(notification));
        return taken;
    }
    // "type:objectId:intParam" per notification.
    std::vector<std::string> notificationTexts()
    {
        std::vector<std::string> texts;
        for (const auto& notification : takeNotifications())
            texts.push_back(std::to_string(notification->type()) + ":" + std::to_string(notification->objectId()) + ":" +
                            std::to_string(notification->intParam()));
        return texts;
    }

    static const void* ownerKey(std::uint32_t owner)
    {
        return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(owner));
    }
    static std::string folderOf(const Poker::gui::CSkinsManagerBase* manager)
    {
        return manager != nullptr ? optionstest::str(manager->skinFolder()) : std::string("<none>");
    }
    std::string folder(const char* category, const char* name) const
    {
        return optionstest::str(utf8(skinFolder(category, name)));
    }

    PanelsApplication panelsApp;
    HostDialog* m_host = nullptr;
    std::unique_ptr<Poker::scl::CViewStackController> m_stack;
    std::vector<Poker::gui::IPokerPanel*> m_owned;
    std::vector<Poker::scl::IForm*> m_tops;
};

}  // namespace skinpanelstest
