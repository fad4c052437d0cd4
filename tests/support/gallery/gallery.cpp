// The skin gallery: builds every dialog the client knows and every control kind in its states from
// one client skin, on both back ends, and writes a PNG of each with a summary line, so that a person
// can look at what a player would see. Usage:
//
//   zad_gallery <content folder> <output folder> [--skin <name>] [--screen <w>x<h>] [--scale <percent>]
//               [--only <picture>]... [--part <i>/<n>] [--check]
//
// The content folder holds "strings.txt" and "skins/client/<name>" (name "base" by default).
// With --scale every dialog, once shown at its own size, is resized to that share of its design size
// (as a player enlarging the window would), so that its controls are seen relaid out. Each
// summary line names the picture, the skin node, the back end, the window size, the gaps of the
// skin (missing nodes, pictures, strings) and the warnings Qt printed while it was built. With
// --check the program ends with 1 when a picture is of one colour or blank, when the skin had gaps
// (a raw key or a picture path would show as text), when a text on show has the form of a string key
// or when Qt warned. Each --only names a picture
// ("message_box_question"): then only those are built and drawn. --part 2/3 draws every third
// picture from the second on, so that a run can be shared out between processes.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QWidget>
#include <QtWebEngine>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <tinyxml.h>
#include <unistd.h>

#include "app/table_layout_edits.h"
#include "app/table_layouts.h"
#include "options/tables_layout_management_dialog.h"
#include "options/tables_layout_name_dialog.h"
#include "services/settings.h"
#include "tests/support/raw_key_texts.h"
#include "account/account_information_dialog.h"
#include "account/account_information_panel.h"
#include "account/change_address_dialog.h"
#include "account/change_email_dialog.h"
#include "account/change_password_dialog.h"
#include "account/responsible_gaming_dialog.h"
#include "account/transfer_real_money_confirmation_dialog.h"
#include "account/transfer_real_money_dialog.h"
#include "account/vip_status_dialog.h"
#include "app/ui_idiom.h"
#include "services/web_services_data_item.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "base/xml/xml_document.h"
#include "protocol/records/currency_source.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/message_factory.h"
#include "datamodel/notification_types.h"
#include "datamodel/player_state.h"
#include "protocol/records/club_owner_history_info_for_table.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/core/self_holder.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/player_info_light.h"
#include "protocol/records/tournament_info.h"
#include "tournaments/dialogs/my_tournaments_dialogs.h"
#include "utils/skinned/formatter_model.h"
#include "tournaments/dialogs/unregister_from_tournaments_dialog.h"
#include "tournaments/dialogs/invite_player_to_tournament_dialog.h"
#include "tournaments/dialogs/select_ticket_tournament_dialog.h"
#include "tournaments/dialogs/ticket_redemption_result_dialog.h"
#include "tournaments/dialogs/tournament_tickets_dialog.h"
#include "datamodel/notification.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/vector_field_descriptor.h"
#include "gui/disconnect_panel.h"
#include "gui/message_box_dialog.h"
#include "loader/program/loader_main_window.h"
#include "services/network_client.h"
#include "app/single_instance_guard.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skin_gaps.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "history/hand_by_number.h"
#include "lobby/filters/chinese_tables_filter_panel.h"
#include "lobby/filters/rapid_table_filter_panel.h"
#include "lobby/filters/sit_and_go_view_filter_skinnable_dialog.h"
#include "lobby/filters/tables_view_filter_skinnable_dialog.h"
#include "lobby/filters/tournaments_view_filter_skinnable_dialog.h"
#include "lobby/shell/main_menu_panel.h"
#include "tests/support/main_menu_page_host.h"
#include "tests/support/own_user_folders.h"
#include "utils/skinned/tables_game_type.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"
#include "history/game_results_dialog.h"
#include "history/game_results_panel.h"
#include "history/hand_history_dialog.h"
#include "history/hands_history_options_impl.h"
#include "options/select_skin_panel.h"
#include "options/skin_selection_panel.h"
#include "options/table_skin_manager_panel.h"
#include "history/table_preview_container_panel.h"
#include "datamodel/tables_cache.h"
#include "protocol/records/table_player_info.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/cards_set.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/rummy/table_dialog_rummy_impl.h"
#include "table/rummy/table_rummy_game_progress_panel.h"
#include "scl/button.h"
#include "web/bannered_form_impl.h"
#include "web/cashier/cashier_html_dialog_impl.h"
#include "account/cashier_button_panel.h"
#include "account/wallet_panel.h"
#include "web/cashier/real_money_web_dialogs.h"
#include "web/verification_html_dialog.h"
#include "web/selected_promo_dialog.h"
#include "web/new_account_html_dialog.h"
#include "web/oauth_dialog.h"
#include "web/casino_game_html_dialog.h"
#include "web/casino_mini_games_dialog.h"
#include "web/single_page_dialogs.h"
#include "scl/check_box.h"
#include "scl/combo_box.h"
#include "scl/edit.h"
#include "scl/hyper_link.h"
#include "scl/list_box.h"
#include "scl/progress_bar.h"
#include "scl/quick_window.h"
#include "scl/rich_edit.h"
#include "scl/scene_graph.h"
#include "scl/screen_size.h"
#include "scl/static.h"
#include "scl/touched_list_view.h"
#include "scl/track_bar.h"
#include "scl/window_kind.h"

namespace
{

using zad::base::CStringUtf8;

// Qt's warnings while one picture is built.
std::vector<std::string>& qtWarnings()
{
    // Made on the first call and shared by the message handler, which adds to it, and by take(),
    // which empties it before a picture and copies it once the form is gone. A warning printed
    // between two pictures is therefore on stderr but in no summary line.
    static std::vector<std::string> lines;
    return lines;
}

// Takes the place of Qt's own handler once main() installs it, so it prints as well as collects.
// Debug and information messages are dropped; warnings and worse are kept and count as faults. A
// message that comes with every window has to be filtered here by its exact text, or every picture
// would fail under --check.
void collectMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // The offscreen platform says so for every window given a minimum or maximum size.
    if (text == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    // Two outlets: the list ends in the picture's summary line, written only by finish(), while
    // stderr has the text at once, even when the run ends before the summary.
    qtWarnings().push_back(text.toStdString());
    std::fprintf(stderr, "qt: %s\n", text.toLocal8Bit().constData());
}

// Runs events for at least the given time, since the gallery never calls exec() and painting,
// layout and timers would otherwise stand still. processEvents() returns early when nothing waits,
// so the elapsed time and not the number of rounds ends the loop. Objects given to deleteLater()
// outside any event loop are not deleted by it; main() sees to them near its end.
void spin(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

const char* backendName(std::int32_t kind)
{
    return kind == Poker::scl::WindowKindQuick ? "quick" : "widgets";
}

// A dialog over any node of the skin, on either back end, with the gallery's controls on it; it holds
// the panels shown over it.
template <typename B>
class CGalleryDialog : public B, public Poker::gui::CPokerDialogsHolder
{
public:
    // The build function is only stored here and runs from setupControls(), so what it captures
    // must outlive this call.
    CGalleryDialog(const CStringUtf8& node, std::function<void(CGalleryDialog&)> build)
        : B(nullptr, nullptr, nullptr, false), m_node(node), m_build(std::move(build))
    {
    }
    // Controls and held objects go before the base dialog's destructor runs, so that none is left
    // on a window already gone.
    ~CGalleryDialog() override { m_controls.clear(); }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return m_node; }
    void setupControls() override
    {
        // The base sets up first, so the build function finds the dialog ready for its controls.
        // The clearing makes a second run replace the controls and not double them. A null build
        // function, as makeDisconnected() passes, leaves the node without gallery controls.
        B::setupControls();
        m_controls.clear();
        if (m_build)
            m_build(*this);
    }
    // The dialog owns the control; answers its window.
    template <typename T>
    Poker::scl::IWindow* keep(T* control)
    {
        // The list holds shared_ptr<void>: made from a shared_ptr of T, each entry remembers how
        // to delete a T, so buttons, edits and lists can share one vector. The answer is a cast
        // across to the window interface of the same object, null when T has none; it owns nothing
        // and is good only until the next setupControls() or the dialog's end.
        m_controls.emplace_back(std::shared_ptr<T>(control));
        return dynamic_cast<Poker::scl::IWindow*>(control);
    }
    // The dialog keeps anything else the controls need while they live.
    void hold(std::shared_ptr<void> thing) { m_controls.push_back(std::move(thing)); }

private:
    CStringUtf8 m_node;
    std::function<void(CGalleryDialog&)> m_build;
    // Owns both the single controls from keep() and the groups from hold(); the entries live until
    // the next setupControls() or the destructor.
    std::vector<std::shared_ptr<void>> m_controls;
};

// What is left of a picture after its form is deleted: take() fills one and appends it, finish()
// turns it into a summary line. Strings and gaps are copies, so none refers to the window.
struct Shot
{
    std::string file;
    std::string node;
    std::string backend;
    // Client area at the moment of the grab, after any rescaling; as constructed when nothing was
    // built.
    Poker::scl::CSize size;
    std::vector<Poker::gui::SkinGap> gaps;
    std::vector<std::string> warnings;
    // Texts on show that have the form of a string key (raw_key_texts.h).
    std::vector<std::string> rawKeys;
    // True also for a picture that is missing, since isUniform() counts a null image as one
    // colour.
    bool uniform = false;
    // Starts true and is taken back in two places: when the maker throws and when it gives no form
    // with a valid window.
    bool built = true;
};

// Compares each pixel with the top left one and stops at the first difference, so only a blank
// picture is read whole. A null or empty image counts as uniform, which makes a failed grab a
// fault. An image of one pixel is uniform too.
bool isUniform(const QImage& image)
{
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return true;
    // One fixed format first, so that the answers of pixel() compare alike whatever the back end
    // grabbed. Alpha counts: two pixels of one colour but different transparency differ.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = argb.pixel(0, 0);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (argb.pixel(x, y) != first)
                return false;
    return true;
}

// A player registered in four tournaments: a colour mark, two label styles (one in the badge's own
// colour), a Spin&Go and a plain row; for the windows of the player's tournament lists.
Poker::cdm::CClientDataModel& playerTournamentsModel()
{
    // One model for the whole run: both static objects are made at the first call, and the flag
    // lets only that call fill the model. The forms get its address, so it has to outlive them; a
    // change a dialog makes to it stays for later pictures.
    static Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    static bool filled = false;
    if (filled)
        return model;
    filled = true;
    // The same number goes to the player state and to each registration; otherwise the tournaments
    // would belong to someone else than the player logged in.
    constexpr std::uint32_t kPlayer = 1001;
    model.playerState().setPlayerId(kPlayer);
    // Logged in on the desktop: real money is shown.
    model.loginState().setLoggedIn(true);
    Poker::cdm::CUserAccountInfo account = model.playerState().getAccountInfo();
    account.bonusCode = "desktop";
    model.playerState().setAccountInfo(account);
    Poker::CCurrencyInfo euro;
    // Two decimals, so amounts in this money type are hundredths: the buy-in of 1000 below is
    // 10.00 and the fee of 100 is 1.00.
    euro.setId(1);
    euro.setMt('R');
    euro.setName("Euro");
    euro.setPrec(2);
    euro.setPrecShow(2);
    euro.setFlags(Poker::CCurrencyInfo::kActive);
    model.currencies().updateCurrency(euro);
    // A row sets only what differs between the tournaments; the loop fills in the rest alike. No
    // row has both a mark and a style: 501 and 504 have a mark, 502 and 503 a style.
    const struct
    {
        std::uint32_t id;
        const char* name;
        std::int32_t state;
        std::int32_t distribution;
        const char* mark;
        const char* style;
    } rows[] = {
        {501, "Sunday Special", 'G', 'T', "3#FF0000", ""},
        {502, "Night Owl", 'G', 'T', "", "{\"background-color\":\"#FF29855C\",\"label\":\"NEW\"}"},
        {503, "Spin 5", 'R', 'P', "", "{\"background-color\":\"#FFF2AC42\",\"label\":\"HOT\"}"},
        {504, "Daily Deep", 'S', 'T', "#F2A93B", ""},
    };
    for (const auto& row : rows)
    {
        Poker::CTournamentInfo t;
        t.m_id = row.id;
        t.m_name = row.name;
        t.m_state = row.state;
        t.m_gameType = 'H';
        t.m_moneyType = 'R';
        // Only row 503 has the distribution 'P', which gives it type 'G'; the other three become
        // 'S'.
        t.m_tournamentType = row.distribution == 'P' ? 'G' : 'S';
        t.m_prizeDistribution = row.distribution;
        t.m_buyIn = 1000;
        t.m_entryFee = 100;
        t.m_carried25 = 'R';  // the fee is paid in the tournament's money
        t.m_start = "2030-01-01 18:00:00";
        t.m_playerRegistered = 1;
        t.m_plrs = {1, 1, 0};  // the player's own entry
        t.m_colorMark = row.mark;
        t.m_style = row.style;
        model.tournaments().applyTournamentInfo(t);
        model.tournaments().addPlayerTournament(kPlayer, row.id);
    }
    return model;
}

// Asks the window's Qt object what it is, a widget or a Quick window, and grabs it the way that
// fits. A null image is the answer for a form without a valid window or with an object of neither
// type; take() then saves no file and the shot counts as one colour.
QImage grabForm(Poker::scl::IForm& form)
{
    Poker::scl::IWindow* window = form.formWindow();
    if (window == nullptr || !window->isValid())
        return QImage();
    if (auto* widget = qobject_cast<QWidget*>(window->object()))
        return widget->grab().toImage();
    if (auto* quick = qobject_cast<QQuickWindow*>(window->object()))
    {
        // Exposure comes with events, so they are run until the window has it, for two seconds at
        // most. After that the grab is tried anyway, so a window that is not exposed cannot hang
        // the run.
        QElapsedTimer timer;
        timer.start();
        while (!quick->isExposed() && timer.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return Poker::scl::grabQuickWindow(*quick);
    }
    return QImage();
}

class CGallery
{
public:
    // parts divides the running count in take(), so it must be at least 1, and part must lie from
    // 0 to parts - 1 or no picture is drawn; parsePart() and the defaults in main() keep both.
    CGallery(QString outFolder, bool check, int scalePercent, std::set<std::string> only, int part, int parts)
        : m_out(std::move(outFolder)), m_check(check), m_scalePercent(scalePercent), m_only(std::move(only)),
          m_part(part), m_parts(parts)
    {
    }

    // Builds the form, shows it, writes its picture and its summary line, and lets it go.
    void take(const std::string& name, const std::string& node, std::int32_t kind,
              const std::function<Poker::scl::IForm*()>& make)
    {
        // This test comes before the count: with --only, the parts share out the named pictures
        // alone. Of two names, --part 1/2 draws the first in gallery order and --part 2/2 the
        // second.
        if (!m_only.empty() && m_only.count(name) == 0)
            return;
        // Counts each picture asked for, also those left to other parts, so all processes number
        // them alike as long as they run over the same skin and content. With --part 2/3, part is
        // 1 and parts is 3: of the pictures counted 0, 1, 2, 3 and 4 those at 1 and 4 are drawn,
        // the second and the fifth. A new picture in the middle moves the later ones to other
        // parts.
        if (m_taken++ % static_cast<std::uint64_t>(m_parts) != static_cast<std::uint64_t>(m_part))
            return;
        // Gaps and warnings are collected process-wide and not by form, so both are emptied here
        // and read after the teardown; whatever comes between belongs to this picture. That works
        // because pictures are made strictly one after the other.
        Poker::gui::takeSkinGaps();
        qtWarnings().clear();
        Shot shot;
        shot.file = name + ".png";
        shot.node = node;
        shot.backend = backendName(kind);
        Poker::scl::IForm* form = nullptr;
        // Only the maker runs under the guard. A standard exception becomes a warning text and
        // form stays null, so the code below skips showing and grabbing and the run goes on with
        // the next picture.
        try
        {
            form = make();
        }
        catch (const std::exception& e)
        {
            shot.built = false;
            shot.warnings.push_back(std::string("build failed: ") + e.what());
        }
        QImage picture;
        if (form != nullptr && form->formWindow() != nullptr && form->formWindow()->isValid())
        {
            form->formWindow()->showWindow(true);
            spin(150);
            // Size, grab and text search all follow the rescaling, so that summary and picture
            // tell of the same window.
            rescale(*form);
            const Poker::scl::CPosition client = form->formWindow()->clientRect();
            shot.size = Poker::scl::CSize(client.width, client.height);
            picture = grabForm(*form);
            for (const QString& key : zad::test::rawKeyTexts(form->formWindow()->object()))
                shot.rawKeys.push_back(key.toStdString());
        }
        else
        {
            // Reached for a null form, a form without a window or one whose window is not valid.
            // The picture stays null, so the shot is marked one colour as well.
            shot.built = false;
        }
        shot.uniform = isUniform(picture);
        // A one-colour picture is saved too, so that it can be looked at. Only a null image leaves
        // no file, and a file from an earlier run then stays in the folder.
        if (!picture.isNull())
            picture.save(m_out + "/" + QString::fromStdString(shot.file));
        if (form != nullptr)
        {
            // Hidden, then destroyed as a window, then deleted as an object. The deletion is the
            // gallery's, so a maker hands its form over for good; a form that would also delete
            // itself needs setAutoDelete(false) from its maker. The short wait runs the events of
            // the teardown while their warnings still count for this picture.
            form->formWindow()->showWindow(false);
            form->formWindow()->destroyWindow();
            delete form;
            spin(20);
        }
        // Read after the teardown, so a gap met only while closing is caught as well. The text of
        // a failed build was added earlier and so stands ahead of the warnings Qt printed.
        shot.gaps = Poker::gui::takeSkinGaps();
        for (const std::string& line : qtWarnings())
            shot.warnings.push_back(line);
        m_shots.push_back(shot);
    }

    // Writes the summary; answers the process's exit code.
    int finish()
    {
        // Writes one line for each picture to summary.txt and to stdout, then a closing count to
        // stdout only. A line reads like message_box_ok.png node=/message_box backend=widgets
        // size=420x180, with gaps, warnings, raw keys and faults behind it where there are some.
        // The file is made anew on each run, so parts that run side by side need output folders of
        // their own if every summary is to be kept.
        QFile summary(m_out + "/summary.txt");
        summary.open(QIODevice::WriteOnly | QIODevice::Truncate);
        int failures = 0;
        for (const Shot& shot : m_shots)
        {
            std::string line = shot.file + " node=" + shot.node + " backend=" + shot.backend + " size=" +
                               std::to_string(shot.size.width) + "x" + std::to_string(shot.size.height);
            for (const Poker::gui::SkinGap& gap : shot.gaps)
                line += std::string(" missing-") + Poker::gui::skinGapKindName(gap.kind) + "=\"" +
                        std::string(gap.what.c_str(), gap.what.size()) + "\"";
            for (const std::string& warning : shot.warnings)
                line += " warning=\"" + warning + "\"";
            for (const std::string& key : shot.rawKeys)
                line += " raw-key=\"" + key + "\"";
            // The entries above say what was found, these say which kind of fault it makes. One
            // cause can make several: a maker that throws gives not built, one colour and qt
            // warnings, since its text is kept among the warnings.
            std::vector<std::string> faults;
            if (!shot.built)
                faults.push_back("not built");
            if (shot.uniform)
                faults.push_back("one colour");
            if (!shot.gaps.empty())
                faults.push_back("skin gaps");
            if (!shot.warnings.empty())
                faults.push_back("qt warnings");
            if (!shot.rawKeys.empty())
                faults.push_back("raw keys");
            for (const std::string& fault : faults)
                line += " FAULT=\"" + fault + "\"";
            // Pictures are counted, not faults: a line with three faults adds 1.
            failures += faults.empty() ? 0 : 1;
            line += "\n";
            summary.write(line.c_str());
            std::fputs(line.c_str(), stdout);
        }
        std::printf("%zu pictures, %d with faults, in %s\n", m_shots.size(), failures, m_out.toLocal8Bit().constData());
        // Faults are written out in any case, but only --check lets them decide the exit code: 3
        // pictures with faults give 1 with it and 0 without. A run that drew no picture has no
        // failures and gives 0.
        return m_check && failures > 0 ? 1 : 0;
    }

private:
    // Shown at its own size first: the first size a window gets is the one its skin was applied
    // for, and only later sizes relay its controls out.
    void rescale(Poker::scl::IForm& form)
    {
        if (m_scalePercent == 100)
            return;
        // The share is of the design size, not of the present window, so a window that opened at
        // another size still ends at the wanted one. A form without a positive design size keeps
        // its own.
        const Poker::scl::CSize design = form.designSize();
        if (design.width <= 0 || design.height <= 0)
            return;
        // Multiplied in 64 bits, where a 32-bit size times a percentage cannot overflow, then
        // divided with the rest dropped: a width of 333 at 150 percent is 49950 / 100 = 499.
        const std::int64_t width = std::int64_t{design.width} * m_scalePercent / 100;
        const std::int64_t height = std::int64_t{design.height} * m_scalePercent / 100;
        // The extra width and height are added after the scaling and stay as they are: 400 of
        // design at 200 percent with 20 extra make 820, not 840.
        form.formWindow()->setClientSize(static_cast<std::int32_t>(width) + form.extraWidth(),
                                         static_cast<std::int32_t>(height) + form.extraHeight());
        spin(150);
    }

    QString m_out;
    bool m_check;
    int m_scalePercent;
    // Empty means that no picture is left out by name.
    std::set<std::string> m_only;
    // Index from 0, below m_parts.
    int m_part;
    int m_parts;
    // Counts the pictures that pass the --only test, drawn or not; the order of the take() calls
    // in main() gives them their numbers.
    std::uint64_t m_taken = 0;
    std::vector<Shot> m_shots;
};

// The control kinds of the gallery's host node and the states each is shown in.
enum class ControlState
{
    kNormal,
    kDisabled,
    kActive,  // checked, pressed down, a value, a current row, text appended
};

// The word becomes the end of a picture's name, as in controls_quick_disabled, so it is also what
// --only has to match. The return behind the switch serves a value outside the enumerators.
const char* stateName(ControlState state)
{
    switch (state)
    {
    case ControlState::kNormal:
        return "normal";
    case ControlState::kDisabled:
        return "disabled";
    case ControlState::kActive:
        return "active";
    }
    return "normal";
}

constexpr std::uint32_t kVisibleFlags = 0;

// The rows of a touch list: a title and a subtitle each, the second row selected when active.
class CGalleryTouchRows : public Poker::scl::ITouchedListViewEvents
{
public:
    CGalleryTouchRows(CStringUtf8 title, CStringUtf8 subtitle)
        : m_title(std::move(title)), m_subtitle(std::move(subtitle))
    {
    }
    std::int32_t getCellCount(Poker::scl::ITouchedListView*) override { return 4; }
    // Column and flag are not looked at: every row is filled alike. Items are found by name, and
    // one that the cell does not have is passed over. Row numbers start at 0, so row 0 gets the
    // title followed by 1.
    void fillCell(Poker::scl::ITouchedListView*, std::int32_t row, std::int32_t, bool,
                  Poker::scl::CTouchedListViewCellData& data) override
    {
        if (Poker::scl::CTouchedListViewCellItem* item = data.item(CStringUtf8("leftText")))
            item->text = m_title + " " + CStringUtf8::fromInt32(row + 1);
        if (Poker::scl::CTouchedListViewCellItem* item = data.item(CStringUtf8("leftSubText")))
            item->text = m_subtitle;
    }

private:
    CStringUtf8 m_title;
    CStringUtf8 m_subtitle;
};

// A touch list with its rows; the list goes first.
struct CGalleryTouchList
{
    // The list is created with the address of rows, so an object of this type has to stay where it
    // was made; buildControls() makes it inside a shared_ptr.
    CGalleryTouchList(std::int32_t kind, CStringUtf8 title, CStringUtf8 subtitle)
        : rows(std::move(title), std::move(subtitle)),
          list(Poker::scl::ITouchedListView::createInstance(kind, &rows, false))
    {
    }
    // Must stay declared before the list: members are built in this order and destroyed in
    // reverse, so rows exist before the list takes their address and are still there while the
    // list goes.
    CGalleryTouchRows rows;
    std::unique_ptr<Poker::scl::ITouchedListView> list;
};

// Applies every child of the host node whose name begins with a control kind's prefix.
template <typename B>
void buildControls(CGalleryDialog<B>& dialog, const CStringUtf8& host, ControlState state)
{
    // Runs from setupControls() and goes through the children in the order of the skin. The
    // pattern is nearly the same throughout: create the control for this back end, hand it to the
    // dialog at once so that it is owned, apply the skin's properties, then set what the state
    // asks for. The state comes after the properties, so that the skin cannot undo it.
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    const std::int32_t kind = dialog.kind();
    // The names are copied out first; a host the skin lacks gives an empty list and so a dialog
    // without controls.
    std::vector<std::string> names;
    const TiXmlElement* hostElement = loader.findNode(host).node();
    for (const TiXmlElement* child = hostElement != nullptr ? hostElement->FirstChildElement() : nullptr;
         child != nullptr; child = child->NextSiblingElement())
        names.emplace_back(child->Value());
    for (const std::string& name : names)
    {
        const CStringUtf8 path = host + "/" + CStringUtf8(name.c_str());
        // Looks for the prefix at position 0 alone, so btn_big is a button and big_btn_ is no kind
        // the gallery knows.
        auto starts = [&name](const char* prefix) { return name.rfind(prefix, 0) == 0; };
        // Stays null for a child of no known kind, which is then passed over.
        Poker::scl::IWindow* made = nullptr;
        if (starts("btn_"))
        {
            Poker::scl::IButton* button = Poker::scl::IButton::createInstance(kind, nullptr, false, false);
            made = dialog.keep(button);
            loader.applyButtonProperties(&dialog, -1, path, 11, dialog.getString("gallery.button"), *button,
                                         CStringUtf8(), true);
            // The active look of a button is the checked one; the button is made checkable only
            // for this, right before it is checked.
            if (state == ControlState::kActive)
            {
                button->setCheckable(true);
                button->setChecked(true);
            }
        }
        else if (starts("chk_"))
        {
            Poker::scl::ICheckBox* box = Poker::scl::ICheckBox::createInstance(kind, nullptr);
            made = dialog.keep(box);
            loader.applyCheckBoxProperties(&dialog, -1, path, kVisibleFlags, dialog.getString("gallery.check-box"), *box);
            box->setChecked(state == ControlState::kActive, false);
        }
        else if (starts("edit_"))
        {
            Poker::scl::IEdit* edit = Poker::scl::IEdit::createInstance(kind, nullptr, false);
            made = dialog.keep(edit);
            loader.applyEditProperties(&dialog, -1, path, kVisibleFlags, CStringUtf8(), *edit);
            if (state == ControlState::kActive)
                edit->appendText(dialog.getString("gallery.edit"));
        }
        else if (starts("st_"))
        {
            // Labels, like the links below, have no step for the active state: their normal and
            // active versions are built alike.
            Poker::scl::IStatic* label = Poker::scl::IStatic::createInstance(kind, nullptr);
            made = dialog.keep(label);
            loader.applyStaticProperties(&dialog, -1, path, kVisibleFlags, dialog.getString("gallery.label"), *label);
        }
        else if (starts("progress_"))
        {
            Poker::scl::IProgressBar* bar = Poker::scl::IProgressBar::createInstance(kind, 1);
            made = dialog.keep(bar);
            loader.applyProgressBarProperties(&dialog, -1, path, kVisibleFlags, *bar);
            bar->setValue(state == ControlState::kActive ? 60 : 0);
        }
        else if (starts("slider_"))
        {
            Poker::scl::ITrackBar* slider = Poker::scl::ITrackBar::createInstance(kind, nullptr);
            made = dialog.keep(slider);
            loader.applyTrackBarProperties(&dialog, -1, path, kVisibleFlags, *slider);
            // The range is the caller's: the two back ends start from different ones.
            slider->setMinimum(0);
            slider->setMaximum(100);
            // Set last, so that 60 falls into the range 0 to 100 given just before.
            slider->setValue(state == ControlState::kActive ? 60 : 0);
        }
        else if (starts("combo_"))
        {
            Poker::scl::IComboBox* combo = Poker::scl::IComboBox::createInstance(kind, nullptr);
            made = dialog.keep(combo);
            loader.applyComboBoxProperties(&dialog, -1, path, kVisibleFlags, *combo);
            // Each item carries its number, 1 to 3, while the current index counts from 0: index 1
            // is the item with number 2.
            for (int i = 1; i <= 3; ++i)
                combo->addItem(dialog.getString("gallery.item") + " " + CStringUtf8::fromInt32(i), i);
            combo->setCurrentIndex(state == ControlState::kActive ? 1 : 0);
        }
        else if (starts("rich_"))
        {
            Poker::scl::IRichEdit* rich = Poker::scl::IRichEdit::createInstance(kind, nullptr);
            made = dialog.keep(rich);
            loader.applyRichEditProperties(&dialog, -1, path, kVisibleFlags, *rich, {});
            // Each appended line brings its own line feed, as the chat and the information panels do.
            rich->appendText(dialog.getString("gallery.line1") + "\n");
            if (state == ControlState::kActive)
                rich->appendText(dialog.getString("gallery.line2") + "\n");
        }
        else if (starts("link_"))
        {
            Poker::scl::IHyperLink* link = Poker::scl::IHyperLink::createInstance(kind, nullptr);
            made = dialog.keep(link);
            loader.applyHyperLinkProperties(&dialog, -1, path, kVisibleFlags, dialog.getString("gallery.link"), *link);
        }
        else if (starts("list_") && kind == Poker::scl::WindowKindWidgets)
        {
            // Made directly and not through a createInstance() that takes the kind, hence the test
            // on the back end above. On Qt Quick a list_ child matches no branch and gets no
            // control.
            auto* list = new Poker::scl::CListBox(nullptr);
            made = dialog.keep(list);
            loader.applyItemListProperties(&dialog, -1, path, 0x0200, *list);
            for (int i = 1; i <= 3; ++i)
                list->addItem(dialog.getString("gallery.item") + " " + CStringUtf8::fromInt32(i), i);
            list->setCurrentRow(state == ControlState::kActive ? 1 : 0);
        }
        else if (starts("touch_"))
        {
            // List and rows have to live equally long, so they are held as one object with hold();
            // keep() would own the list alone. The reference below stays good because the dialog
            // has its share of the object.
            auto touch = std::make_shared<CGalleryTouchList>(kind, dialog.getString("gallery.touch.title"),
                                                             dialog.getString("gallery.touch.subtitle"));
            dialog.hold(touch);
            Poker::scl::ITouchedListView& list = *touch->list;
            loader.applyTouchedListViewProperties(&dialog, -1, path, kVisibleFlags, list);
            // The rows are there: the owner refreshes, as a window does when its data arrives.
            list.refresh();
            made = list.listWindow();
            // After the refresh, when there are rows to select; index 1 is the second.
            if (state == ControlState::kActive)
                list.setSelectedIndex(1);
        }
        // Last of all, so that nothing applied or filled in afterwards can turn the control on
        // again.
        if (made != nullptr && state == ControlState::kDisabled)
            made->setEnabled(false);
    }
}

template <typename B>
Poker::scl::IForm* makeHost(const CStringUtf8& host, ControlState state)
{
    // The function given to the dialog outlives this call, so it takes host and state by value.
    // The dialog is returned without an owner: take() shows, grabs and deletes it.
    auto* dialog = new CGalleryDialog<B>(host, [host, state](CGalleryDialog<B>& d) { buildControls(d, host, state); });
    dialog->createDialog(nullptr);
    return dialog;
}

// The host dialog of the gallery, its connection lost: the connection-lost panel over it.
template <typename B>
Poker::scl::IForm* makeDisconnected(const CStringUtf8& host)
{
    // Built without gallery controls, so the picture has the panel over the bare node. The two
    // waits let the window come up before it is told of the loss, and the panel before the picture
    // is taken. main() has to install the panel's factory before this runs.
    auto* dialog = new CGalleryDialog<B>(host, nullptr);
    dialog->createDialog(nullptr);
    dialog->showWindow(true);
    spin(50);
    Poker::cdm::CNotification lost(Poker::gui::IPokerDialog::kConnectionLost);
    lost.setTag("lobby");
    lost.setIntValue("firstDisconnect", 1);
    dialog->handleNotification(lost);
    spin(300);
    return dialog;
}

// The lobby with its table preview: a dialog of the lobby's node holding the preview container,
// which shows a six-seat table with four players from the lobby's rows.
template <typename B>
class CLobbyPreviewHost : public B
{
public:
    // The gallery deletes the host, so the host must not also delete itself.
    CLobbyPreviewHost() : B(nullptr, nullptr, nullptr, false) { B::setAutoDelete(false); }
    // The panel is destroyed from this destructor's body, while the base that created it is still
    // whole.
    ~CLobbyPreviewHost() override { B::destroyPanel(preview); }
    CStringUtf8 getSkinNodeName() const override { return "/mainlobby"; }
    CStringUtf8 getDialogId() const override { return "/mainlobby"; }

    // The preview container it shows, which goes with it.
    Poker::gui::IPokerPanel* preview = nullptr;
};

// The same pattern as playerTournamentsModel(): one static model, filled by the first call alone.
// The lobby preview and the main menu pages share it. makeLobbyPreview() asks for the table by its
// number 4201 again, so the two have to stay equal.
Poker::cdm::CClientDataModel& previewModel()
{
    static Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    static bool filled = false;
    if (!filled)
    {
        filled = true;
        Poker::CTableInfoPermanent table;
        table.m_id = 4201;
        table.m_name = "Aurora";
        table.m_gameType = 'H';
        table.m_potType = 'U';
        table.m_moneyType = 'R';
        table.m_seats = 6;
        table.m_blinds = {50, 100};
        model.tables().setTablePermanent(table.m_id, table);
        std::vector<Poker::CTablePlayerInfo> rows;
        // The index is the seat and an empty name an empty seat: 0, 1, 3 and 4 are taken, 2 and 5
        // are free.
        const char* const names[] = {"Ada", "Bruno", "", "Dalia", "Emeka", ""};
        for (std::uint32_t seat = 0; seat < 6; ++seat)
        {
            if (names[seat][0] == 0)
                continue;
            Poker::CTablePlayerInfo row;
            // Numbers and stacks follow from the seat, so that no two players are alike: Dalia at
            // seat 3 is player 4303 with 2000 + 3 * 150 = 2450.
            row.m_playerId = 4300 + seat;
            row.m_playerNick = names[seat];
            row.m_cash = 2000 + 150 * static_cast<std::int64_t>(seat);
            row.m_seatIdx = seat;
            rows.push_back(row);
        }
        model.tables().setSeatedPlayers(table.m_id, rows);
    }
    return model;
}

// A practice pool rummy table at the client's turn: thirteen cards split into three groups, one
// card selected, so the add-here buttons stand over the other two groups and the practice points
// panel marks what the hand holds. With `pause` the table waits for the next game instead and
// counts it down. With `results` the deal has ended: the results panel shows four players' hands
// and results at the last deal of the batch, and with `split` the manual split panel over it.
// With a `progressTab` (14001 to 14003) the table waits for its next deal after three hands and
// the game progress panel shows that tab.
template <typename Window>
Poker::scl::IForm* makeRummyTable(bool pause, bool results = false, bool split = false, std::int32_t progressTab = 0)
{
    // Statics of a function template exist once for each Window type: the widgets pictures share
    // one model and holder, the Quick ones another. The window gets their addresses, so they must
    // outlive it.
    static Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    static Poker::gui::CPokerDialogsHolder holder;
    // The player is Ada, at seat 0.
    model.playerState().setPlayerId(4400);
    Poker::CTableInfo info;
    info.m_id = 4301;
    info.m_name = "Lagoon";
    info.m_gameType = 'W';
    info.m_moneyType = 'R';
    info.m_seats = 6;
    info.m_flags = 0x100000;
    info.m_rummyPoolType = 1;
    model.tables().setTablePermanent(info.m_id, info);
    auto* window = new Window(&model, nullptr, info, &holder);
    window->setAutoDelete(false);
    window->createGameData(info, 0, false);
    // Without animation the picture does not depend on how far a card has moved when it is
    // grabbed.
    window->setAnimation(false);
    window->createTopLevel(nullptr);
    window->showWindow(true);
    spin(100);
    // Made for as many seats as the table has; the loops below write seats 0 to 5, so fewer than
    // six would not do.
    auto state = std::make_shared<Poker::CRummyClientGameState>(info.m_seats);
    state->tableId = info.m_id;
    state->gameId = 7;
    state->gameType = 'W';
    state->tableState = 1;
    state->rummyState = 2;
    state->clientIdx = 0;
    state->activeIdx = 0;
    state->available = {32, 33, 34};
    state->wildJoker = 20;
    state->openDeck.push_back({33, 3});
    const char* const names[] = {"Ada", "", "Bruno", "Dalia", "", "Emeka"};
    // Seats 0, 2, 3 and 5 are taken, by the players 4400, 4402, 4403 and 4405. All get thirteen
    // entries of -1; seat 0, the client's own, has them replaced by card numbers after the loop.
    for (std::uint32_t seat = 0; seat < 6; ++seat)
    {
        if (names[seat][0] == 0)
            continue;
        Poker::CClientSeat& record = state->seats[seat];
        record.id = 4400 + seat;
        record.nk = CStringUtf8(names[seat]);
        record.flags = Poker::CBaseSeat::kInHand;
        record.cash = 1000;
        record.cards = Poker::CCardsSet(std::vector<std::int32_t>(13, -1));
    }
    // A pure sequence, a set of nines and the rest.
    state->seats[0].cards = Poker::CCardsSet(std::vector<std::int32_t>{0, 4, 8, 29, 30, 31, 49, 12, 17, 38, 43, 47, 51});
    // Turns the state built so far into the wait for the next game: no seat is on turn, nothing is
    // on offer and all hands are emptied. The step that arranges the hand near the end asks for
    // thirteen cards first, so it has nothing to do in this picture.
    if (pause)
    {
        state->rummyState = 5;
        state->pausedSec = 12;
        state->activeIdx = Poker::CClientGameStateBase::kNoSeat;
        state->available.clear();
        state->openDeck.clear();
        state->wildJoker = -1;
        for (Poker::CClientSeat& seat : state->seats)
            seat.cards = Poker::CCardsSet();
    }
    if (results)
    {
        state->rummyState = 4;
        state->pausedSec = 12;
        state->activeIdx = Poker::CClientGameStateBase::kNoSeat;
        state->available.clear();
        state->batchIndex = 3;
        // Index equal to count makes this the last deal of the batch.
        state->batchCount = 3;
        // Each hand in its groups as its player declared it.
        const std::vector<std::vector<std::vector<std::int32_t>>> hands = {
            {{0, 4, 8}, {29, 30, 31}, {16, 20, 24, 28}, {38, 42, 46}},
            {},
            {{1, 5, 9, 13}, {50, 51}, {2, 19, 33}, {7, 23, 39, 44}},
            {{3, 15, 27, 35, 11, 22, 40, 6, 18, 26, 34, 45, 49}},
            {},
            {{10, 14}, {25, 36, 41}, {21, 32, 37, 43, 47, 48, 12, 17}},
        };
        Poker::CRummyHandResults deal(3);
        // All three arrays are by seat, and the entries of the free seats are not read. The funds
        // balance and follow the scores at 100 a point: 34, 80 and 40 cost 3400, 8000 and 4000,
        // and seat 0 gets the sum, 15400.
        const std::int32_t kinds[] = {0, 7, 1, 5, 7, 4};
        const std::int32_t scores[] = {0, 0, 34, 80, 0, 40};
        const std::int64_t funds[] = {15400, 0, -3400, -8000, 0, -4000};
        for (std::uint32_t seat = 0; seat < 6; ++seat)
        {
            if (hands[seat].empty())
                continue;
            Poker::CCardsSet cards;
            for (const std::vector<std::int32_t>& group : hands[seat])
            {
                // Cards are appended group by group and each group's size is noted as a part: seat
                // 0 gets the parts 3, 3, 4 and 3, thirteen cards in all. Seat 3 has its thirteen
                // cards in a single group and so gets no part.
                cards.appendCards(group);
                if (hands[seat].size() > 1)
                    cards.addPart(static_cast<std::int32_t>(group.size()));
            }
            state->seats[seat].cards = cards;
            // Differs from the deal's score for everyone but seat 0, so that the two numbers can
            // be told apart: 34 + 2 * 11 = 56 for seat 2, 80 + 3 * 11 = 113 for seat 3.
            state->seats[seat].points = scores[seat] + static_cast<std::int32_t>(seat) * 11;
            deal.m_results[seat].type = kinds[seat];
            deal.m_results[seat].score = scores[seat];
            deal.m_results[seat].funds = funds[seat];
        }
        state->handResults.push_back(deal);
        if (split)
        {
            // The list holds a copy of the deal, so the changed deal is written back over its last
            // entry. The two prizes, 9000 and 6400, add up to the 15400 that seat 0 had alone
            // before. Without results the split argument changes nothing.
            deal.m_results[0].type = 6;
            deal.m_results[2].type = 6;
            state->handResults.back() = deal;
            state->sharedPrizes = {9000, 0, 6400, 0, 0, 0};
            state->seats[2].flags |= 0x4 | 0x8000000;
        }
    }
    // A wait between two deals like the pause, but in the middle of a batch, 3 of 6, and with the
    // hands left in place. The panel is given finished deals, an open deck of fourteen entries and
    // the names at the start of the batch to fill its tabs.
    if (progressTab != 0)
    {
        state->rummyState = 5;
        state->pausedSec = 12;
        state->activeIdx = Poker::CClientGameStateBase::kNoSeat;
        state->available.clear();
        state->batchIndex = 3;
        state->batchCount = 6;
        state->openDeck = {{33, 3}, {7, 0}, {45, 2}, {18, 5}, {2, 3}, {40, 0}, {23, 2}, {51, 3}, {11, 5},
                           {29, 0}, {36, 2}, {14, 3}, {48, 5}, {5, 0}};
        // A row for each hand and a column for each entry of seats, not for each seat number:
        // won[1][2] is 80 and belongs to hand 2 and seat 3.
        const std::int32_t won[3][4] = {{40, 0, 12, 33}, {0, 25, 80, 2}, {18, 0, 0, 40}};
        const std::uint32_t seats[4] = {0, 2, 3, 5};
        // Hand numbers start at 1 and rows at 0, hence the - 1. A player with 0 gets type 0, the
        // others type 1: in hand 1 that is seat 2 with 0 against 40, 12 and 33.
        for (std::int32_t handNumber = 1; handNumber <= 3; ++handNumber)
        {
            Poker::CRummyHandResults deal(handNumber);
            for (std::size_t i = 0; i < 4; ++i)
            {
                deal.m_results[seats[i]].won = won[handNumber - 1][i];
                deal.m_results[seats[i]].score = won[handNumber - 1][i];
                deal.m_results[seats[i]].type = won[handNumber - 1][i] == 0 ? 0 : 1;
            }
            state->handResults.push_back(deal);
        }
        // Taken from the seats filled above, so it has to come after their loop.
        for (std::uint32_t seat : seats)
            state->seatsAtBatchStart[static_cast<std::uint8_t>(seat)] = state->seats[seat].nk;
    }
    // The finished state is handed over, the graphics are worked out from it, and then the window
    // is told of the change. Panel and card arrangement come after this, as they build on the
    // graphics of the new state; a change made to the state later would need these calls again.
    window->gameData()->setGameState(state);
    window->parseGraphicData(true);
    window->onGameStateChanged(true, false);
    // As the program draws a state: the seat's controls follow it (the watcher's sit-down hint,
    // shown before the deal, would stand over the hand).
    window->onDrawingGameStateChanged(false);
    if (progressTab != 0)
    {
        // Opened after the state has reached the window. The panel is found through the window's
        // member; if there is none, or one of another type, no tab is chosen. The tab is chosen by
        // a click on its button, the way a player does it.
        window->showGameProgressPanel();
        if (auto* progress = dynamic_cast<Poker::forms::ITableRummyGameProgressPanel*>(window->m_gameProgressPanel))
            progress->onClick(progress->tabButton(progressTab));
    }
    Poker::gui::CTableGraphicsDataRummy* hand = window->rummyGraphicsData();
    // The arrangement names the positions 0 to 12 and would point past a shorter hand, hence the
    // test for thirteen cards.
    if (hand != nullptr && hand->clientCards.size() == 13)
    {
        // Positions in the hand, with -1 between two groups: 0 to 2, 3 to 5 and 6 to 12 make
        // groups of 3, 3 and 7. The selected card lies in the last group, so the add-here buttons
        // stand over the first two. The calls after the selection bring cards, points panel and
        // buttons up to date with it.
        hand->setArrangement({0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, 9, 10, 11, 12});
        hand->selectCard(12);
        window->redrawClientCards();
        window->updatePracticePanel();
        window->updateCardButtons();
    }
    spin(100);
    return window;
}

// One page of the main menu on its own host, its rows built; on the menu's plain node, since a
// banner's web page deleted while it loads warns on the Qt Quick back end.
template <typename B>
Poker::scl::IForm* makeMainMenuPage(std::int32_t kind, std::int32_t page, const char* node = "/mainmenu_plain")
{
    // The back end is named twice, by B for the host and by kind for the page placed on it, and
    // the caller has to make them agree.
    auto* host = new zad::test::MainMenuPageHost<B>();
    host->createTopLevel(nullptr);
    host->showWindow(true);
    host->placePage(kind, &previewModel(), page, CStringUtf8(node));
    return host;
}

template <typename B>
Poker::scl::IForm* makeLobbyPreview(std::int32_t kind)
{
    auto* host = new CLobbyPreviewHost<B>();
    host->createTopLevel(nullptr);
    host->showWindow(true);
    // The panel is made through the host, which gets a function to make it with; the function
    // casts from the container's interface to the panel's. If no panel comes of it, the lobby is
    // drawn without a preview.
    Poker::gui::IPokerPanel* panel = host->createPanel(
        host,
        [kind]() -> Poker::gui::IPokerPanel* {
            return dynamic_cast<Poker::gui::IPokerPanel*>(Poker::forms::ITablePreviewContainer::createInstance(
                kind, &previewModel(), nullptr, "/mainlobby/game-table-preview-container-panel"));
        },
        false, false);
    // Remembered for the host's destructor, which destroys it.
    host->preview = panel;
    if (panel != nullptr)
    {
        panel->panelWindow()->showWindow(true);
        if (auto* container = dynamic_cast<Poker::forms::ITablePreviewContainer*>(panel))
            container->showTable(previewModel().tables().getTableInfo(4201));
    }
    return host;
}

Poker::scl::IForm* makeMessageBox(bool question, const char* checkText, const char* extra)
{
    // The callers of a box give its text, check-box text and further button already in words; the
    // caption is a key the box looks up itself.
    const auto words = [](const char* key) {
        // No key means no text, which is how the callers go without a check box.
        if (key == nullptr || *key == 0)
            return CStringUtf8();
        // The words are looked up in the global bundle here and not by the box, so a missing
        // string is reported by hand; take() then finds it among the gaps of this picture.
        if (!hasString(CStringUtf8(key)))
            Poker::gui::reportSkinGap(Poker::gui::SkinGapKind::kString, CStringUtf8(key));
        return CStringBundle::getGlobalText(CStringUtf8(key));
    };
    auto* box = new Poker::gui::CMessageBoxDialog(
        nullptr, nullptr, question ? 4 : 1,
        words(question ? "gallery.message.question" : "gallery.message.information"),
        CStringUtf8("gallery.message.caption"), question, words(checkText), false, CStringUtf8(), CStringUtf8());
    // Set before createDialog(), so that the box is built with it.
    if (extra != nullptr)
        box->extraText = words(extra);
    box->createDialog(nullptr);
    return box;
}

bool parseSize(const std::string& text, Poker::scl::CSize& size)
{
    // Both sides have to be from 1 to 16384: 1280x800 is taken, 0x800 and a lone 1280 are refused.
    // The given size is written only on success.
    int w = 0;
    int h = 0;
    if (std::sscanf(text.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 16384 || h > 16384)
        return false;
    size = Poker::scl::CSize(w, h);
    return true;
}

// "<i>/<n>": part i (from 1) of n, n from 1 to 64; answers part as an index from 0.
bool parsePart(const std::string& text, int& part, int& parts)
{
    // The extra character catches trailing text: 2/3 reads two values and passes, 2/3x reads three
    // and is refused. So are 0/3 and 4/3, which are out of range.
    int i = 0;
    int n = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d/%d%c", &i, &n, &rest) != 2 || n < 1 || n > 64 || i < 1 || i > n)
        return false;
    // 2/3 becomes part 1 and parts 3; take() compares part with a remainder, which starts at 0.
    part = i - 1;
    parts = n;
    return true;
}

// A whole percentage from 25 to 400.
bool parsePercent(const std::string& text, int& percent)
{
    // A percent sign may follow the number: 150 and 150% are both taken. 150x and 62.5 are refused
    // for the character behind the first digits, 20 and 500 for the range. percent is written only
    // on success.
    int value = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d%c", &value, &rest) < 1 || (rest != 0 && rest != '%') || value < 25 ||
        value > 400)
        return false;
    percent = value;
    return true;
}

}  // namespace

namespace
{

// Two club tables as the lobby would answer, the first opened with its three players.
void showClubResults(Poker::forms::CGameResultsPanel& panel)
{
    // Makes a message by its type's name, fills it and hands it to the panel as if it had come
    // from the server. Nothing is sent or waited for: the panel's handler has run when the call
    // returns. A type the factory does not know is passed over.
    const auto deliver = [&panel](const char* type, const std::function<void(Poker::CMessage&)>& fill) {
        const auto* descriptor = Poker::CMessageFactory::instance().findDescriptor(CStringUtf8(type));
        if (descriptor == nullptr)
            return;
        std::unique_ptr<Poker::CMessage> message =
            Poker::CMessageFactory::instance().createMessage(nullptr, descriptor->type());
        fill(*message);
        Poker::cdm::CNotification notification(Poker::cdm::NTMessageReceived);
        notification.setMessage(std::move(message));
        panel.handleNotification(notification);
    };
    Poker::CClubOwnerHistoryInfoForTable table;
    table.m_tableId = 301;
    table.m_tableName = "Riverside";
    table.m_gameType = 'H';
    table.m_potType = 'U';
    table.m_moneyType = 'R';
    table.m_lowBet = 5;
    table.m_highBet = 10;
    table.m_sumToTable = 4000;
    table.m_sumRake = 95;
    table.m_resumeStamp = "2024-05-01 10:00:00";
    table.m_endedStamp = "2024-05-01 12:30:00";
    Poker::CClubOwnerHistoryInfoForTable second = table;
    second.m_tableId = 302;
    second.m_tableName = "Harbour";
    second.m_endedStamp = "";
    second.m_sumCommission = 40;
    // Three steps in the order a player causes them: the list of tables, the opening of the first
    // row, the answer with its players. The list carries a copy of the table made before the
    // players are added, so they come with the second message alone.
    deliver("ClubOwnerHistoryStep1Total", [&](Poker::CMessage& m) {
        m.holderAs<Poker::CVectorFieldDescriptor<Poker::CClubOwnerHistoryInfoForTable>::Holder>("tables").setValues(
            {table, second});
    });
    panel.expandDetails(Poker::forms::CGameResultsPanel::kTablesList, 0);
    const char* nicks[] = {"Ada", "Brook", "Cyril"};
    // Brought to the table and taken from it: 1000 + 1000 + 2000 is the 4000 in m_sumToTable, and
    // 2500 + 400 + 1100 takes out the same.
    const std::int64_t results[][2] = {{1000, 2500}, {1000, 400}, {2000, 1100}};
    for (int i = 0; i < 3; ++i)
    {
        Poker::CClubOwnerHistoryPlayerInfoForTable player;
        player.m_playerId = 7 + static_cast<std::uint32_t>(i);
        player.m_playerNick = nicks[i];
        player.m_toTable = results[i][0];
        player.m_fromTable = results[i][1];
        player.m_sumRake = 30;
        table.m_playersInfo.push_back(player);
    }
    deliver("ClubOwnerHistoryStep2TableDetails", [&](Poker::CMessage& m) {
        m.holderAs<Poker::CSelfHolder<Poker::CClubOwnerHistoryInfoForTable>>("table").setValue(table);
    });
}

}  // namespace

// The player and table windows the gallery's layouts see: a player, no windows.
class CGalleryLayoutHost : public Poker::cc::ITableLayoutHost
{
public:
    std::vector<Poker::cc::ILayoutTableWindow*> tableWindows() override { return {}; }
    bool isPlayerLoggedIn() const override { return true; }
    std::int32_t playerId() const override { return 7; }
    // A fixed screen, whatever --screen says, so the layouts depend neither on the machine nor on
    // the arguments.
    std::vector<QRect> screenAreas() const override { return {QRect(0, 0, 1280, 800)}; }
    QRect availableScreenRect() const override { return QRect(0, 0, 1280, 800); }
    bool tableSkinSizes(QSize&, QSize&) override { return false; }
    QRect lobbyWindowRect() const override { return QRect(); }
};

// Reads the arguments, sets up user folders, Qt, strings and skin in that order, then goes through
// the pictures and leaves the summary to CGallery. Most groups of pictures ask first whether the
// skin has their node and are passed over if not, so a small skin gives fewer pictures. The exit
// code is 2 for wrong arguments and otherwise what finish() gives.
int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr,
                     "usage: %s <content folder> <output folder> [--skin <name>] [--screen <w>x<h>] "
                     "[--scale <percent>] [--only <picture>]... [--part <i>/<n>] [--check]\n",
                     argv[0]);
        return 2;
    }
    std::string skin = "base";
    Poker::scl::CSize screen(1280, 800);
    bool check = false;
    int scalePercent = 100;
    std::set<std::string> only;
    int part = 0;
    int parts = 1;
    // From 3 on, behind the two folders. An option whose value is missing or refused matches no
    // branch and ends as an unknown argument under its own name: --scale 10 stops the program with
    // a message that names --scale.
    for (int i = 3; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--skin" && i + 1 < argc)
            skin = argv[++i];
        else if (arg == "--screen" && i + 1 < argc && parseSize(argv[i + 1], screen))
            ++i;
        else if (arg == "--scale" && i + 1 < argc && parsePercent(argv[i + 1], scalePercent))
            ++i;
        else if (arg == "--only" && i + 1 < argc)
            only.insert(argv[++i]);
        else if (arg == "--part" && i + 1 < argc && parsePart(argv[i + 1], part, parts))
            ++i;
        else if (arg == "--check")
            check = true;
        else
        {
            std::fprintf(stderr, "unknown argument: %s\n", arg.c_str());
            return 2;
        }
    }
    // Per-user folders of its own: what the windows drawn store (the lobby's filters, the web
    // engine's profile) neither comes from an earlier run nor reaches the user's folders, and the
    // parts CTest runs side by side share nothing.
    const zad::test::OwnUserFolders folders;
    // A platform chosen from outside is kept; otherwise windows are drawn off screen, so no
    // display is needed. Qt reads the variable when the application object is made, so it has to
    // be set before.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The web-page dialogs' views: the engine is set up before the application object (its
    // sandbox cannot run as root).
    if (geteuid() == 0)
        setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu", 0);
    // Has to come before the QApplication: Qt takes the sharing of OpenGL contexts into account
    // when the application is made, and the web engine relies on it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    // From here on Qt's messages go to collectMessages(); earlier ones went out the usual way and
    // are in no summary.
    qInstallMessageHandler(&collectMessages);
    // Before any Qt Quick window exists, as Qt settles on a scene graph back end with the first
    // one.
    Poker::scl::chooseSceneGraphBackend();

    // The slash is made sure of once, since the paths below are put together by plain appending.
    QString content = QString::fromLocal8Bit(argv[1]);
    if (!content.endsWith('/'))
        content += '/';
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);

    {
        // The block ends the lock before any window looks up a text. Strings are loaded ahead of
        // skin and windows, as message boxes take their words from this bundle.
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((content + "strings.txt").toUtf8().constData()));
    }
    Poker::scl::setConfiguredScreenSize(screen);
    Poker::gui::CClientSkinsManager::instance().loadSkin(
        CStringUtf8((content + "skins/client/" + QString::fromStdString(skin)).toUtf8().constData()));
    // Gaps met while the skin was loaded belong to no picture.
    Poker::gui::clearSkinGaps();

    // The order of the take() calls from here on gives the pictures their numbers for --part.
    // Later pictures also see what earlier ones left in shared state, such as the static models
    // and the loaded table skins.
    CGallery gallery(out, check, scalePercent, only, part, parts);
    // The message box exists on Qt Widgets only.
    gallery.take("message_box_ok", "/message_box", Poker::scl::WindowKindWidgets,
                 [] { return makeMessageBox(false, "", nullptr); });
    gallery.take("message_box_question", "/message_box", Poker::scl::WindowKindWidgets,
                 [] { return makeMessageBox(true, "", nullptr); });
    gallery.take("message_box_check", "/message_box", Poker::scl::WindowKindWidgets,
                 [] { return makeMessageBox(true, "gallery.message.check", nullptr); });
    gallery.take("message_box_extra", "/message_box", Poker::scl::WindowKindWidgets,
                 [] { return makeMessageBox(false, "", "gallery.message.extra"); });
    {
        // The idiom is process-wide: it is changed for one picture and put back, or all later
        // windows would be made for a phone.
        const int idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
        gallery.take("message_box_xphone", "/message_box_xphone", Poker::scl::WindowKindWidgets,
                     [] { return makeMessageBox(false, "", nullptr); });
        Poker::cc::setUiIdiom(idiom);
    }
    const CStringUtf8 host("/gallery");
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(host))
    {
        // Six pictures, each state on each back end. The makers capture by reference, which is
        // enough because take() calls them before it returns.
        for (ControlState state : {ControlState::kNormal, ControlState::kDisabled, ControlState::kActive})
        {
            gallery.take(std::string("controls_widgets_") + stateName(state), "/gallery", Poker::scl::WindowKindWidgets,
                         [&] { return makeHost<Poker::gui::CWidgetPokerDialog>(host, state); });
            gallery.take(std::string("controls_quick_") + stateName(state), "/gallery", Poker::scl::WindowKindQuick,
                         [&] { return makeHost<Poker::gui::CQuickPokerDialog>(host, state); });
        }
    }
    else
    {
        Poker::gui::reportSkinGap(Poker::gui::SkinGapKind::kNode, host);
    }
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(host))
    {
        // The connection-lost panel comes from a factory, which has to be installed before the
        // first dialog is told of the loss.
        Poker::forms::installDisconnectPanelFactory();
        // Name and node are the panel's; the dialog under it is built over /gallery, which is why
        // this block asks for that node.
        gallery.take("disconnect_panel_widgets", "/disconnect_panel", Poker::scl::WindowKindWidgets,
                     [&] { return makeDisconnected<Poker::gui::CWidgetPokerDialog>(host); });
        gallery.take("disconnect_panel_quick", "/disconnect_panel", Poker::scl::WindowKindQuick,
                     [&] { return makeDisconnected<Poker::gui::CQuickPokerDialog>(host); });
    }
    // The loader's window as it first shows, where the skin has one (the test skin has none).
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(CStringUtf8("/loader")))
    {
        // Both are given to the window and are static, so that they outlive it and the maker can
        // use them without capturing.
        static Poker::cc::CNetworkClient client;
        static Poker::cc::CSingleInstanceGuard guard{QString()};
        gallery.take("loader", "/loader", Poker::scl::WindowKindWidgets,
                     []
                     {
                         Poker::forms::LoaderSeams seams;
                         seams.warn = [](const CStringUtf8&, const CStringUtf8&) {};
                         auto* window = new Poker::forms::CLoaderMainWindow(
                             client, guard, Poker::forms::LoaderRunSettings(), seams);
                         window->createTopLevel(nullptr);
                         window->setUp(false);
                         return window;
                     });
    }
    // The account dialogs the skin has: the change-password variants, the change-address and
    // the change-e-mail dialogs, on the desktop and, on the back end their nodes ask for, on the phone.
    const int desktopIdiom = Poker::cc::getUiIdiom();
    // The idiom is set before the node names are asked for, as they can depend on it. In each
    // round the change-password dialog gives up to two pictures and the other two dialogs one
    // each; a node the skin lacks is passed over.
    for (const bool phone : {false, true})
    {
        Poker::cc::setUiIdiom(phone ? Poker::cc::kIdiomPhone : desktopIdiom);
        const Poker::gui::CResLoader& loader = Poker::gui::CClientSkinsManager::instance().getResLoader();
        for (const bool expired : {false, true})
        {
            const CStringUtf8 node = Poker::forms::changePasswordNodeName(expired);
            if (!loader.hasNode(node))
                continue;
            // The picture is named after the node without its leading slash, which c_str() + 1
            // skips. getWindowType() works out the back end from the node, with widgets handed in
            // as the fallback.
            gallery.take(node.c_str() + 1, node.c_str(),
                         Poker::gui::getWindowType(loader, node, Poker::scl::WindowKindWidgets),
                         [expired]() -> Poker::scl::IForm* {
                             Poker::forms::IChangePasswordDialog* made = Poker::forms::createChangePasswordDialog(
                                 nullptr, nullptr, expired, CStringUtf8("alice"));
                             made->form()->createDialog(nullptr);
                             return made->form();
                         });
        }
        const CStringUtf8 address = Poker::forms::changeAddressNodeName();
        if (loader.hasNode(address))
            gallery.take(address.c_str() + 1, address.c_str(),
                         Poker::gui::getWindowType(loader, address, Poker::scl::WindowKindWidgets),
                         []() -> Poker::scl::IForm* {
                             Poker::forms::IChangeAddressDialog* made =
                                 Poker::forms::createChangeAddressDialog(nullptr, nullptr);
                             made->form()->createDialog(nullptr);
                             return made->form();
                         });
        const CStringUtf8 email = Poker::forms::changeEmailNodeName();
        if (loader.hasNode(email))
            gallery.take(email.c_str() + 1, email.c_str(),
                         Poker::gui::getWindowType(loader, email, Poker::scl::WindowKindWidgets),
                         []() -> Poker::scl::IForm* {
                             Poker::forms::IChangeEmailDialog* made =
                                 Poker::forms::createChangeEmailDialog(nullptr, nullptr);
                             made->email = "alice@example.com";
                             made->form()->createDialog(nullptr);
                             return made->form();
                         });
    }
    Poker::cc::setUiIdiom(desktopIdiom);
    // The account information dialog where the skin has it, with a profile as the web API gives
    // it (its cards, money records and trophies).
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(CStringUtf8("/account-information-dialog")))
    {
        const CStringUtf8 node("/account-information-dialog");
        gallery.take("account_information", node.c_str(),
                     Poker::gui::getWindowType(Poker::gui::CClientSkinsManager::instance().getResLoader(), node,
                                               Poker::scl::WindowKindWidgets),
                     []() -> Poker::scl::IForm* {
                         Poker::forms::IAccountInformationDialog* made = Poker::forms::showAccountInformationDialog(
                             nullptr, nullptr, 0, 0, CStringUtf8(), CStringUtf8());
                         made->form()->createTopLevel(nullptr);
                         Poker::forms::IAccountInformationPanel* panel = made->accountPanel();
                         if (panel == nullptr)
                             return made->form();
                         // Built as the tree of a reply: naming a child that is not there yet
                         // makes it, so data and attributes come into being here.
                         Poker::cc::CWebServicesDataItem reply;
                         Poker::cc::CWebServicesDataItem& attributes = reply.children["data"].children["attributes"];
                         const std::pair<const char*, const char*> texts[] = {
                             {"nick", "Ada"}, {"status", "Playing the long game"},
                             {"register-stamp", "2021-03-15T10:20:30Z"}, {"favorite-hand", "48;44"},
                             {"best-hand-ever", "48;44;40;36;32"}};
                         for (const auto& [name, value] : texts)
                             attributes.children[name].value = value;
                         attributes.children["biggest-cash-game-pot-won"].children["80"].value = "125000";
                         attributes.children["biggest-tournament-cash"].children["80"].value = "48000";
                         // Named without a value, so that the panel also meets a record that has
                         // no amount.
                         attributes.children["biggest-jackpot-won"];
                         Poker::cc::CWebServicesDataItem& trophy =
                             attributes.children["tournament-trophies"].children["0"];
                         trophy.children["name"].value = "Sunday Major";
                         trophy.children["count"].value = "3";
                         // The reply is handed over directly, with 1 as its request number; the
                         // panel is first made to wait for that number, so that it takes the reply
                         // as its own.
                         panel->pendingRequestId = 1;
                         panel->webServiceRequestDidFinish(nullptr, 37, 1, true, reply);
                         return made->form();
                     });
    }
    // The transfer of real money with a balance of 40 (the amount opens at it) and its
    // confirmation of a found recipient with the skin's default picture, where the skin has them.
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(CStringUtf8("/transfer_real_money")))
    {
        static Poker::cdm::CClientDataModel transferModel{CStringUtf8(), CStringUtf8()};
        Poker::CCurrencyInfo dollar;
        dollar.setId(1);
        dollar.setMt('R');
        dollar.setName("Dollar");
        dollar.setPrec(2);
        dollar.setPrecShow(2);
        dollar.setFlags(Poker::CCurrencyInfo::kActive);
        transferModel.currencies().updateCurrency(dollar);
        // In hundredths, by the two decimals of the currency: 4000 / 100 = 40.
        transferModel.playerState().setBalance('R', 4000);
        gallery.take("transfer_real_money", "/transfer_real_money", Poker::scl::WindowKindWidgets,
                     []() -> Poker::scl::IForm* {
                         auto* made = new Poker::forms::CTransferRealMoneyDialog(&transferModel, nullptr);
                         made->setAutoDelete(false);
                         made->createTopLevel(nullptr);
                         return made;
                     });
        if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(
                CStringUtf8("/transfer_real_money_confirmation")))
            gallery.take("transfer_real_money_confirmation", "/transfer_real_money_confirmation",
                         Poker::scl::WindowKindWidgets, []() -> Poker::scl::IForm* {
                             Poker::CPlayerInfoLight recipient;
                             recipient.m_id = 77;
                             recipient.m_avatar = 1234;
                             recipient.m_nick = "Bob";
                             auto* made = new Poker::forms::CTransferRealMoneyConfirmationDialog(
                                 &transferModel, nullptr, recipient, 1234, CStringUtf8("for lunch"));
                             made->setAutoDelete(false);
                             made->createTopLevel(nullptr);
                             return made;
                         });
    }
    // The VIP status of a level-2 player with 120 points against levels from 0, 500 and 2000
    // points, where the skin has it.
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(CStringUtf8("/vip_status")))
    {
        static Poker::cdm::CClientDataModel vipModel{CStringUtf8(), CStringUtf8()};
        Poker::CCurrencyInfo points;
        points.setId(3);
        points.setMt('A');
        points.setName("VIP points");
        points.setPrec(2);
        points.setPrecShow(2);
        points.setDecimalSep(".");
        points.setDigitGroupSep(",");
        points.setFlags(Poker::CCurrencyInfo::kActive);
        vipModel.currencies().updateCurrency(points);
        // 12000 hundredths are 120 points. The level is given on its own and not derived here: 120
        // lies under the 500 at which level 2 begins in the table below.
        vipModel.playerState().setBalance('A', 12000);
        vipModel.playerState().setPlayerRate(2);
        // The levels are given in two places: with their thresholds in the model's mini config,
        // parsed from this text, and with their names in the global list set after it. Both number
        // them 1 to 3 and use the same keys, and have to agree.
        zad::base::xml::CXmlDocument config;
        config.parse(CStringUtf8("<mini-config><custom-options/><rate-table>"
                                 "<rate-item level=\"1\" amount-from=\"0\" name=\"pr.bronze\"/>"
                                 "<rate-item level=\"2\" amount-from=\"500\" name=\"pr.silver\"/>"
                                 "<rate-item level=\"3\" amount-from=\"2000\" name=\"pr.gold\"/>"
                                 "</rate-table></mini-config>"));
        vipModel.miniConfig().load(config.root());
        ::PlayerRate.setItems({{1, "pr.bronze", "Bronze"}, {2, "pr.silver", "Silver"}, {3, "pr.gold", "Gold"}});
        // The amounts are written with the points' currency while the dialog is drawn; the other
        // money types keep the source they had.
        struct PointsSource : Poker::ICurrencyInfoSource
        {
            // Answers for the money type 'A' from the VIP model and passes any other on to the
            // source there was before; without one it answers false.
            bool getCurrencyInfo(Poker::CCurrencyInfo& info, int moneyType, const CStringUtf8& a,
                                 const CStringUtf8& b) override
            {
                if (moneyType == 'A')
                {
                    info = vipModel.currencies().currencyByMoneyType('A');
                    return true;
                }
                return previous != nullptr && previous->getCurrencyInfo(info, moneyType, a, b);
            }
            bool getExchangeRate(Poker::CCurrencyExchangeRateInfo& rate, int from, int to) override
            {
                return previous != nullptr && previous->getExchangeRate(rate, from, to);
            }
            // Read when pointsSource is made, that is before the holder is changed below, so it
            // still is the earlier source. It serves for passing questions on and for putting that
            // source back.
            Poker::ICurrencyInfoSource* previous = CCurrencySourceHolder::source();
        } pointsSource;
        // The holder keeps the first source it is given: it is emptied before each change.
        CCurrencySourceHolder::setSource(nullptr);
        CCurrencySourceHolder::setSource(&pointsSource);
        gallery.take("vip_status", "/vip_status", Poker::scl::WindowKindWidgets, []() -> Poker::scl::IForm* {
            auto* made = new Poker::forms::CVipStatusDialog(&vipModel, nullptr);
            made->setAutoDelete(false);
            made->createTopLevel(nullptr);
            return made;
        });
        // Put back before pointsSource goes out of scope with this block, or the holder would keep
        // the address of a dead object. The dialog is gone by now, since take() deletes it before
        // returning.
        CCurrencySourceHolder::setSource(nullptr);
        CCurrencySourceHolder::setSource(pointsSource.previous);
    }
    // The responsible gaming dialog at each of its pages, and on phones at its first, where the
    // skin has it.
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(CStringUtf8("/responsible_gaming")))
    {
        using Poker::forms::CResponsibleGamingDialog;
        const std::pair<const char*, std::int32_t> pages[] = {
            {"cash_tables", CResponsibleGamingDialog::kCashTableId},
            {"tournaments", CResponsibleGamingDialog::kTournamentBuyInId},
            {"deposits", CResponsibleGamingDialog::kDepositId},
            {"break", CResponsibleGamingDialog::kFreezeGamingId},
            {"session", CResponsibleGamingDialog::kSessionLimitId}};
        for (const auto& page : pages)
        {
            const std::int32_t id = page.second;
            gallery.take(std::string("responsible_gaming_") + page.first, "/responsible_gaming",
                         Poker::scl::WindowKindWidgets, [id]() -> Poker::scl::IForm* {
                             auto* made = new CResponsibleGamingDialog(nullptr, nullptr);
                             made->setAutoDelete(false);
                             made->createTopLevel(nullptr);
                             // The page is opened by a click on its own button once the window
                             // exists, so the picture shows what a player gets and not a state set
                             // from outside.
                             made->onClick(made->button(id));
                             return made;
                         });
        }
        const int idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
        gallery.take("responsible_gaming_xphone", "/responsible_gaming_xphone", Poker::scl::WindowKindWidgets,
                     []() -> Poker::scl::IForm* {
                         auto* made = new CResponsibleGamingDialog(nullptr, nullptr);
                         made->setAutoDelete(false);
                         made->createTopLevel(nullptr);
                         return made;
                     });
        Poker::cc::setUiIdiom(idiom);
    }
    // The lobby's view-filter dialogs, each with a radio and a box checked: the cash tables of a
    // Hold'em list (pot types) and of a Chinese-poker list (scoring kinds), the tournaments and
    // the Sit&Go lists (the edit for the players, as without a data model).
    {
        using namespace Poker::forms;
        using Poker::utils::TTFilterTables;
        // A copy of the process-wide filter: what is chosen here stays out of the filter that is
        // set up for the main menu pages later. Static, because the dialogs take its address and
        // the makers capture nothing.
        static TTFilterTables tables = TTFilterTables::instance();
        tables.m_hideFull = true;
        tables.m_potTypeAdvancedOption = 'U';
        static TTFilterTables chinese = TTFilterTables::chineseInstance();
        chinese.m_potTypeAdvancedOption = 'T';
        chinese.m_hideEmpty = true;
        static Poker::utils::TTFilterTournaments tournaments = Poker::utils::TTFilterTournaments::instance();
        tournaments.m_potTypes = {'P'};
        tournaments.m_showReg = true;
        tournaments.m_baseTimeouts = {480};
        const std::pair<const char*, std::function<CViewFilterSkinnableDialogBase*()>> filterDialogs[] = {
            {"tables_view_filters", [] { return new CTablesViewFilterSkinnableDialog(nullptr, nullptr, &tables, 'H'); }},
            {"tables_view_filters_chinese",
             [] { return new CTablesViewFilterSkinnableDialog(nullptr, nullptr, &chinese, 'N'); }},
            {"tournaments_view_filters",
             [] { return new CTournamentsViewFilterSkinnableDialog(nullptr, nullptr, &tournaments); }},
            {"sit-and-go_view_filters",
             [] { return new CSitAndGoViewFilterSkinnableDialog(nullptr, nullptr, false, &tournaments); }},
        };
        // The Chinese-poker and rapid table bars on windows of their own, a box ticked on each;
        // the game-type caption takes the built-in converters' texts.
        initValueTextConverters();
        static TTFilterTables bars = TTFilterTables::instance();
        bars.m_hideFull = true;
        bars.m_gameTypes = {'H', 'O'};
        const std::pair<const char*, std::function<CTablesFilterPanel*()>> filterBars[] = {
            {"chinese_tables_filter_panel", [] { return new CChineseTablesFilterPanel(nullptr, nullptr, {}); }},
            {"rapid_tables_filter_panel", [] { return new CRapidTableFilterPanel(nullptr, nullptr, {}); }},
        };
        for (const auto& [name, make] : filterBars)
        {
            if (!Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(CStringUtf8("/") + name))
                continue;
            // make is a name from a structured binding, which a C++17 lambda cannot portably
            // capture as such; make = make copies the function into the lambda.
            gallery.take(name, std::string("/") + name, Poker::scl::WindowKindWidgets,
                         [make = make]() -> Poker::scl::IForm* {
                             CTablesFilterPanel* bar = make();
                             bar->createTopLevel(nullptr);
                             bar->setFilter(&bars);
                             return bar;
                         });
        }
        for (const auto& [name, make] : filterDialogs)
        {
            // The node's name is asked of a dialog, so one is made just for that and not shown; it
            // is freed at the end of the round. The picture's dialog is a second one from the same
            // function, which therefore has to make a new dialog on each call.
            std::unique_ptr<CViewFilterSkinnableDialogBase> probe(make());
            const CStringUtf8 node = probe->getSkinNodeName();
            if (!Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(node))
                continue;
            gallery.take(name, node.c_str(), Poker::scl::WindowKindWidgets, [make = make]() -> Poker::scl::IForm* {
                CViewFilterSkinnableDialogBase* made = make();
                made->createTopLevel(nullptr);
                return made;
            });
        }
    }
    // The player's tournament lists where the skin has them, with four registered tournaments.
    {
        const Poker::gui::CResLoader& loader = Poker::gui::CClientSkinsManager::instance().getResLoader();
        using ListMaker = std::function<Poker::scl::IForm*()>;
        // The factories answer interfaces of the lists, so each answer is cast to a form. A failed
        // cast gives null, and take() then notes the picture as not built.
        const std::pair<const char*, ListMaker> lists[] = {
            {"/dlg-mytournaments",
             [] {
                 return dynamic_cast<Poker::scl::IForm*>(Poker::forms::IMyTournamentsDialog::createInstance(
                     &playerTournamentsModel(), nullptr, nullptr, CStringUtf8("/dlg-mytournaments")));
             }},
            {"/dlg_my_spin_tournaments",
             [] {
                 return dynamic_cast<Poker::scl::IForm*>(Poker::forms::IMySpinTournamentsDialog::createInstance(
                     &playerTournamentsModel(), nullptr, nullptr, CStringUtf8("/dlg_my_spin_tournaments")));
             }},
            {"/dlg_unregister_from_tournaments",
             [] {
                 return dynamic_cast<Poker::scl::IForm*>(Poker::forms::IUnregisterFromTournamentsDialog::createInstance(
                     &playerTournamentsModel(), nullptr, nullptr, 0, CStringUtf8("/dlg_unregister_from_tournaments")));
             }},
        };
        // The lists' money texts and money-type rule read the formatter's model.
        Poker::utils::setFormatterModel(&playerTournamentsModel());
        for (const auto& [node, make] : lists)
        {
            if (!loader.hasNode(CStringUtf8(node)))
                continue;
            // node + 1 skips the slash: /dlg-mytournaments becomes tournaments_dlg-mytournaments.
            gallery.take(std::string("tournaments_") + (node + 1), node, Poker::scl::WindowKindWidgets,
                         [make = make]() -> Poker::scl::IForm* {
                             Poker::scl::IForm* form = make();
                             if (form != nullptr)
                                 form->createTopLevel(nullptr);
                             return form;
                         });
        }
        // The formatter's model is process-wide, so it is taken away again once these lists are
        // drawn.
        Poker::utils::setFormatterModel(nullptr);
    }
    // The ticket dialogs where the skin has them: the player's tickets (one usable and checked,
    // one expired, one without a tournament yet), a ticket's tournaments and a redemption.
    {
        const Poker::gui::CResLoader& loader = Poker::gui::CClientSkinsManager::instance().getResLoader();
        const auto message = [](const char* type) {
            const auto* descriptor = Poker::CMessageFactory::instance().findDescriptor(CStringUtf8(type));
            return Poker::CMessageFactory::instance().createMessage(nullptr, descriptor->type());
        };
        // A reply to the dialog's own request, as the data model hands it over.
        const auto deliver = [](Poker::gui::IPokerDialog& dialog, std::unique_ptr<Poker::CMessage> request,
                                std::unique_ptr<Poker::CMessage> reply) {
            // Addressed to the dialog by its sink pointer and carrying request and reply together,
            // so that the dialog can match the reply to what it asked.
            Poker::cdm::CNotification notification(10, static_cast<Poker::cc::IQueuedNotificationSink*>(&dialog));
            notification.setRequest(std::move(request));
            notification.setMessage(std::move(reply));
            dialog.handleNotification(notification);
        };
        // Only what differs is given; the rest follows from the number: ticket 5 gets the amount
        // 1100 * 5 = 5500 and is the only convertible one.
        const auto ticket = [](std::uint32_t id, const char* name, const char* expires) {
            Poker::CGrantTicketInfo t;
            t.m_id = id;
            t.m_name = name;
            t.m_status = 'A';
            t.m_amount = 1100 * static_cast<std::int64_t>(id);
            t.m_expirationDate = expires;
            t.m_moneyType = 'R';
            t.m_isConvertible = id == 5;
            return t;
        };
        // The ticket's number stands in the request, not in the reply: the same two tournaments
        // are answered for whichever ticket is asked about.
        const auto tournaments = [&](Poker::gui::IPokerDialog& dialog, std::uint32_t ticketId) {
            auto request = message("GetTournamentsListForGrantTicket");
            request->uintHolder("grantTicketId").setValue(ticketId);
            auto reply = message("TournamentsListForGrantTicket");
            auto& rows = reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CTournamentInfo>::Holder>("tournaments");
            for (const auto& [id, name] : {std::pair<std::uint32_t, const char*>{601, "Sunday Special"}, {602, "Night Owl"}})
            {
                Poker::CTournamentInfo row;
                row.m_id = id;
                row.m_name = name;
                row.m_state = 'A';
                row.m_moneyType = 'R';
                row.m_tournamentType = 'S';
                row.m_start = id == 601 ? "2030-01-05 18:00:00" : "2030-01-06 23:00:00";
                row.m_buyIn = 1000;
                row.m_entryFee = 100;
                row.m_carried25 = 'R';  // the fee is paid in the tournament's money
                rows.append(row);
            }
            deliver(dialog, std::move(request), std::move(reply));
        };
        Poker::utils::setFormatterModel(&playerTournamentsModel());
        if (loader.hasNode(CStringUtf8("/tournament-tickets")))
            gallery.take("tournament_tickets", "/tournament-tickets", Poker::scl::WindowKindWidgets,
                         [&]() -> Poker::scl::IForm* {
                             auto* made = new Poker::forms::CTournamentTicketsDialog(&playerTournamentsModel(), nullptr);
                             made->setAutoDelete(false);
                             made->createTopLevel(nullptr);
                             // The list of tickets comes first and the tournaments after it, as
                             // they belong to tickets already listed. Tickets 5 and 6 get theirs,
                             // 7 gets no reply and stays without; 6 is the expired one, its date
                             // being in 2020.
                             auto reply = message("GrantTicketListResponse");
                             auto& items =
                                 reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder>("items");
                             items.append(ticket(5, "Daily pass", "2030-01-01 00:00:00"));
                             items.append(ticket(6, "Weekend freeroll", "2020-06-01 00:00:00"));
                             items.append(ticket(7, "Satellite seat", "2031-03-01 00:00:00"));
                             deliver(*made, message("GrantTicketListRequest"), std::move(reply));
                             tournaments(*made, 5);
                             tournaments(*made, 6);
                             return made;
                         });
        if (loader.hasNode(CStringUtf8("/select-ticket-tournament")))
            gallery.take("select_ticket_tournament", "/select-ticket-tournament", Poker::scl::WindowKindWidgets,
                         [&]() -> Poker::scl::IForm* {
                             auto* made = new Poker::forms::CSelectTicketTournamentDialog(
                                 &playerTournamentsModel(), nullptr, ticket(5, "Daily pass", "2030-01-01 00:00:00"));
                             made->setAutoDelete(false);
                             made->createTopLevel(nullptr);
                             // The dialog was opened for ticket 5, so the request that goes with
                             // the reply has to name 5 as well.
                             tournaments(*made, 5);
                             return made;
                         });
        // The invitation of a found player: the invitable tournaments of the cache, the first selected.
        if (loader.hasNode(CStringUtf8("/invite-player-to-tournament")))
            gallery.take("invite_player_to_tournament", "/invite-player-to-tournament", Poker::scl::WindowKindWidgets,
                         [&]() -> Poker::scl::IForm* {
                             auto* made = new Poker::forms::CInvitePlayerToTournamentDialog(
                                 &playerTournamentsModel(), nullptr, 77, CStringUtf8("bob"));
                             made->setAutoDelete(false);
                             made->createTopLevel(nullptr);
                             made->handleNotification(Poker::cdm::CNotification(36, 0u));
                             return made;
                         });
        if (loader.hasNode(CStringUtf8("/ticket-redemption-result")))
            gallery.take("ticket_redemption_result", "/ticket-redemption-result", Poker::scl::WindowKindWidgets,
                         [&]() -> Poker::scl::IForm* {
                             auto* made = new Poker::forms::CTicketRedemptionResultDialog(
                                 &playerTournamentsModel(), nullptr, ticket(5, "Daily pass", "2030-01-01 00:00:00"),
                                 CStringUtf8("The ticket's value has been added to your balance."));
                             made->setAutoDelete(false);
                             made->createTopLevel(nullptr);
                             return made;
                         });
        // The wallet pop-up on both back ends and the lobby's cashier corner.
        for (const std::int32_t kind : {Poker::scl::WindowKindWidgets, Poker::scl::WindowKindQuick})
            if (loader.hasNode(CStringUtf8("/wallet_panel")))
                gallery.take(kind == Poker::scl::WindowKindWidgets ? "wallet_panel" : "wallet_panel_quick",
                             "/wallet_panel", kind, [&, kind]() -> Poker::scl::IForm* {
                                 // One maker for both back ends: kind is captured by value, the
                                 // rest by reference. A panel is no dialog, so its own form is
                                 // made the top-level window; a null panel or form is handed on
                                 // and the picture counts as not built.
                                 auto* made = dynamic_cast<Poker::gui::IPokerPanel*>(Poker::forms::createWalletPanel(
                                     kind, &playerTournamentsModel(), nullptr, nullptr, nullptr, CStringUtf8()));
                                 Poker::scl::IForm* form = made != nullptr ? made->panelForm() : nullptr;
                                 if (form == nullptr)
                                     return nullptr;
                                 form->setAutoDelete(false);
                                 form->createTopLevel(nullptr);
                                 return form;
                             });
        if (loader.hasNode(CStringUtf8("/cashier_button_panel")))
            gallery.take("cashier_button_panel", "/cashier_button_panel", Poker::scl::WindowKindWidgets,
                         [&]() -> Poker::scl::IForm* {
                             auto* made = new Poker::forms::CCashierButtonPanel(&playerTournamentsModel(), nullptr);
                             made->setAutoDelete(false);
                             made->createTopLevel(nullptr);
                             return made;
                         });
        Poker::utils::setFormatterModel(nullptr);
    }
    // The web-page dialogs the skin has, without a page, on the back end their nodes ask for.
    for (const char* node : {"/bannered", "/bannered_quick", "/restore-password", "/tfa_settings", "/zorvic"})
    {
        const Poker::gui::CResLoader& loader = Poker::gui::CClientSkinsManager::instance().getResLoader();
        if (!loader.hasNode(CStringUtf8(node)))
            continue;
        // Asked for each node, so one of these windows may come out with Qt Quick and the next
        // with widgets.
        const std::int32_t kind = Poker::gui::getWindowType(loader, CStringUtf8(node), Poker::scl::WindowKindWidgets);
        gallery.take(std::string("web_page_") + (node + 1), node, kind, [node]() -> Poker::scl::IForm* {
            Poker::forms::IBanneredFormBase* made = Poker::forms::createBanneredDialog(
                nullptr, nullptr, CStringUtf8(node), CStringUtf8(), nullptr, CStringUtf8(), nullptr);
            Poker::scl::IForm& form = made->bannerForm();
            form.setAutoDelete(false);
            form.createTopLevel(nullptr);
            return &form;
        });
    }
    // The web cashier (its exit and refresh buttons), the cash-in and cash-out windows and the
    // verification dialog, without a page.
    {
        const Poker::gui::CResLoader& loader = Poker::gui::CClientSkinsManager::instance().getResLoader();
        if (loader.hasNode(CStringUtf8("/web-cashier")))
            gallery.take("web_page_web-cashier", "/web-cashier", Poker::scl::WindowKindWidgets, []() -> Poker::scl::IForm* {
                auto* made = new Poker::forms::CCashierHTMLDialogImpl<Poker::forms::CWidgetBanneredDialog>(
                    nullptr, nullptr, 4, CStringUtf8("Ada"));
                made->setAutoDelete(false);
                made->createTopLevel(nullptr);
                return made;
            });
        for (const char* node : {"/cash-in", "/cash-out"})
        {
            if (!loader.hasNode(CStringUtf8(node)))
                continue;
            gallery.take(std::string("web_page_") + (node + 1), node, Poker::scl::WindowKindWidgets,
                         [node]() -> Poker::scl::IForm* {
                             // Both kinds share a base class, so one pointer serves for either.
                             // The node is compared as a std::string, since == on two char
                             // pointers would compare addresses and not the text.
                             Poker::forms::CRealMoneyWebDialog* made = nullptr;
                             if (std::string(node) == "/cash-in")
                                 made = new Poker::forms::CBuyRealMoneyWebDialog(nullptr, nullptr, CStringUtf8());
                             else
                                 made = new Poker::forms::COutRealMoneyWebDialog(nullptr, nullptr, CStringUtf8());
                             made->setAutoDelete(false);
                             made->createTopLevel(nullptr);
                             return made;
                         });
        }
        if (loader.hasNode(CStringUtf8("/user-verification")))
            gallery.take("web_page_user-verification", "/user-verification", Poker::scl::WindowKindWidgets,
                         []() -> Poker::scl::IForm* {
                             // The factory's answer is cast to a form; null goes back to take(),
                             // which marks the picture as not built and goes on.
                             auto* form = dynamic_cast<Poker::scl::IForm*>(
                                 Poker::forms::createVerificationHTMLDialog(nullptr, nullptr));
                             if (form == nullptr)
                                 return nullptr;
                             form->createTopLevel(nullptr);
                             return form;
                         });
    }
    // The window of a promotion picked in the lobby's list, without a page.
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(
            Poker::forms::ISelectedPromoDialog::skinNode()))
    {
        const std::int32_t kind =
            Poker::gui::getWindowType(Poker::gui::CClientSkinsManager::instance().getResLoader(),
                                      Poker::forms::ISelectedPromoDialog::skinNode(), Poker::scl::WindowKindWidgets);
        gallery.take("selected_promo", "/selected_promo_dialog", kind, []() -> Poker::scl::IForm* {
            Poker::forms::ISelectedPromoDialog* made = Poker::forms::ISelectedPromoDialog::createInstance(
                nullptr, nullptr, CStringUtf8("17"), CStringUtf8("Summer Freeroll"));
            Poker::scl::IForm& form = made->dialogForm();
            form.setAutoDelete(false);
            form.createTopLevel(nullptr);
            return &form;
        });
    }
    // The registration and social sign-in dialogs, without a page.
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(CStringUtf8("/create-new-account")))
        gallery.take("web_page_create-new-account", "/create-new-account", Poker::scl::WindowKindWidgets,
                     []() -> Poker::scl::IForm* {
                         auto* form = dynamic_cast<Poker::scl::IForm*>(Poker::forms::createNewAccountHTMLDialog(
                             nullptr, nullptr, CStringUtf8(), CStringUtf8(), false));
                         if (form == nullptr)
                             return nullptr;
                         form->setAutoDelete(false);
                         form->createTopLevel(nullptr);
                         return form;
                     });
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(CStringUtf8("/oauth-login")))
        gallery.take("web_page_oauth-login", "/oauth-login", Poker::scl::WindowKindWidgets, []() -> Poker::scl::IForm* {
            auto* form = dynamic_cast<Poker::scl::IForm*>(
                Poker::forms::createOAuthAuthenticationDialog(nullptr, nullptr, nullptr, CStringUtf8("/oauth-login")));
            if (form == nullptr)
                return nullptr;
            form->setAutoDelete(false);
            form->createTopLevel(nullptr);
            return form;
        });
    // The single-page web dialogs, without a page.
    {
        using Maker = std::function<Poker::scl::IForm*()>;
        // The last steps of each maker below in one place: a null form is handed on as it is, any
        // other is kept from deleting itself and made a window.
        const auto asShownForm = [](Poker::scl::IForm* form) -> Poker::scl::IForm* {
            if (form == nullptr)
                return nullptr;
            form->setAutoDelete(false);
            form->createTopLevel(nullptr);
            return form;
        };
        // The makers hold asShownForm by reference; it lives until the end of this block, and the
        // pictures are taken before that.
        const std::pair<const char*, Maker> singlePages[] = {
            {"/avatar_mngr",
             [&] {
                 return asShownForm(dynamic_cast<Poker::scl::IForm*>(
                     Poker::forms::createAvatarManagerHTMLDialog(nullptr, nullptr, 0)));
             }},
            {"/referral_program",
             [&] {
                 return asShownForm(
                     dynamic_cast<Poker::scl::IForm*>(Poker::forms::createReferralProgramHTMLDialog(nullptr, nullptr)));
             }},
            {"/context_banner_dialog",
             [&] {
                 return asShownForm(dynamic_cast<Poker::scl::IForm*>(
                     Poker::forms::createContextBannerDialog(nullptr, nullptr, CStringUtf8())));
             }},
        };
        for (const auto& [node, make] : singlePages)
            if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(CStringUtf8(node)))
                gallery.take(std::string("web_page_") + (node + 1), node, Poker::scl::WindowKindWidgets, make);
    }
    // The hands history window as it first opens, its lists empty and no room behind it.
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(
            CStringUtf8(Poker::forms::CHandHistoryDialog::kNode)))
    {
        gallery.take("hands_history", Poker::forms::CHandHistoryDialog::kNode, Poker::scl::WindowKindWidgets,
                     []() -> Poker::scl::IForm* {
                         Poker::forms::CHandHistoryDialog* made =
                             Poker::forms::CHandHistoryDialog::instance(nullptr, nullptr);
                         if (made != nullptr)
                             made->setAutoDelete(false);
                         return made;
                     });
    }
    // The club game results as they first open, and with a table's players opened under its row.
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(
            CStringUtf8(Poker::forms::CGameResultsDialog::kNode)))
    {
        gallery.take("game_results", Poker::forms::CGameResultsDialog::kNode, Poker::scl::WindowKindWidgets,
                     []() -> Poker::scl::IForm* {
                         Poker::forms::CGameResultsDialog* made =
                             Poker::forms::CGameResultsDialog::instance(nullptr, nullptr);
                         if (made != nullptr)
                             made->setAutoDelete(false);
                         return made;
                     });
        gallery.take("game_results_details", Poker::forms::CGameResultsDialog::kNode,
                     Poker::scl::WindowKindWidgets, []() -> Poker::scl::IForm* {
                         Poker::forms::CGameResultsDialog* made =
                             Poker::forms::CGameResultsDialog::instance(nullptr, nullptr);
                         if (made == nullptr || made->panel() == nullptr)
                             return made;
                         made->setAutoDelete(false);
                         // Runs inside the maker, so the rows are in place when take() shows the
                         // window.
                         showClubResults(*made->panel());
                         return made;
                     });
    }
    // The hand look-up by number, as the lobby opens it.
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(CStringUtf8("/search-hand")))
    {
        gallery.take("hand_by_number", "/search-hand", Poker::scl::WindowKindWidgets, []() -> Poker::scl::IForm* {
            Poker::forms::IHandNumberDialog* made =
                Poker::forms::IHandNumberDialog::createInstance(nullptr, nullptr, nullptr, "/search-hand");
            Poker::scl::IForm* form = made != nullptr ? made->form() : nullptr;
            if (form != nullptr)
                form->createTopLevel(nullptr);
            return form;
        });
    }
    // The hands-history saving options as the lobby opens them, and the same node drawn with Qt
    // Quick, where the skin has the dialog's own node.
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(CStringUtf8("/dlg-hands-history")))
    {
        static Poker::cdm::CClientDataModel optionsModel{CStringUtf8(), CStringUtf8()};
        // Given to the model before a dialog is made, so that both pictures open with the same
        // options set.
        optionsModel.setHandHistoryOptions(true, "/home/player/Documents/Vantor Poker/Hand histories/", 30);
        gallery.take("hands_history_options", "/dlg-hands-history", Poker::scl::WindowKindWidgets,
                     []() -> Poker::scl::IForm* {
                         Poker::forms::IHandsHistoryDialog* made = Poker::forms::IHandsHistoryDialog::createInstance(
                             &optionsModel, nullptr, nullptr, CStringUtf8());
                         Poker::scl::IForm* form = made != nullptr ? made->form() : nullptr;
                         if (form != nullptr)
                             form->createTopLevel(nullptr);
                         return form;
                     });
        gallery.take("hands_history_options_quick", "/dlg-hands-history", Poker::scl::WindowKindQuick,
                     []() -> Poker::scl::IForm* {
                         auto* made = new Poker::forms::CHandsHistoryDialogImpl<Poker::gui::CQuickPokerDialog>(
                             &optionsModel, nullptr, nullptr, CStringUtf8());
                         made->createTopLevel(nullptr);
                         return made;
                     });
    }
    // The table themes page's one-kind choosers on both back ends, with the content's skin lists.
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(CStringUtf8("/select_card_face_skin_panel")))
    {
        // Looks through the content folder for the skins to choose from, so it has to come before
        // a panel is made.
        Poker::gui::scanSkinCatalogues(CStringUtf8(content.toUtf8().constData()));
        const struct
        {
            const char* name;
            const char* node;
            std::int32_t kind;
            std::int32_t skinType;
        } choosers[] = {{"select_skin_card_face", "/select_card_face_skin_panel", Poker::scl::WindowKindWidgets,
                         Poker::forms::ISelectSkinPanel::kCardFaces},
                        {"select_skin_background_quick", "/select_background_skin_panel", Poker::scl::WindowKindQuick,
                         Poker::forms::ISelectSkinPanel::kTableBackground}};
        for (const auto& chooser : choosers)
        {
            gallery.take(chooser.name, chooser.node, chooser.kind, [&chooser]() -> Poker::scl::IForm* {
                Poker::forms::CSelectSkinPanelArgs args;
                args.kind = chooser.kind;
                args.skinType = chooser.skinType;
                args.initialIndex = 0;
                Poker::gui::IPokerPanel* made = Poker::forms::makeSelectSkinPanel(args);
                if (made == nullptr)
                    return nullptr;
                made->panelForm()->createTopLevel(nullptr);
                return made->panelForm();
            });
        }
    }
    // The main menu's table skin manager (table kinds, then card kinds) and skin selection lists,
    // on both back ends, with the content's skin lists.
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(CStringUtf8("/table_skin_manager")))
    {
        // Scanned again, since the block above is passed over when the skin lacks its node.
        Poker::gui::scanSkinCatalogues(CStringUtf8(content.toUtf8().constData()));
        // Every table on the first skin of each kind, as a program starts without saved choices.
        const auto first = [](const Poker::gui::CSkinsList& list) {
            return list.skins().empty() ? CStringUtf8() : list.skins().front().path;
        };
        // Loads a skin only into a registry that has no manager under the null key yet, so a skin
        // loaded earlier is left alone. An empty folder, from a list without skins, loads nothing.
        const auto load = [](auto& registry, const CStringUtf8& folder) {
            if (!folder.empty() && registry.findManager(nullptr) == nullptr)
                registry.getOrCreate(nullptr).loadSkin(folder);
        };
        load(Poker::gui::CClientTableSkinsManager::instance(), first(Poker::gui::CTableSkinsManager::availableSkins()));
        load(Poker::gui::CClientTableBackgroundSkinsManager::instance(),
             first(Poker::gui::CTableBackgroundSkinsManager::availableSkins()));
        load(Poker::gui::CClientFeltSkinsManager::instance(), first(Poker::gui::CFeltSkinsManager::availableSkins()));
        load(Poker::gui::CClientCardsSkinsManager::instance(), first(Poker::gui::CCardsSkinsManager::availableSkins()));
        load(Poker::gui::CClientCardBackSkinsManager::instance(), first(Poker::gui::CCardBackSkinsManager::availableSkins()));
        const struct
        {
            const char* name;
            std::int32_t kind;
            std::set<std::int32_t> kinds;
        } managers[] = {{"table_skin_manager", Poker::scl::WindowKindWidgets, {0, 1}},
                        {"table_skin_manager_cards_quick", Poker::scl::WindowKindQuick, {2, 3}}};
        for (const auto& manager : managers)
        {
            gallery.take(manager.name, "/table_skin_manager", manager.kind, [&manager]() -> Poker::scl::IForm* {
                // Filled from the loop's manager; further down the same name stands for the panel
                // and hides the loop's one.
                Poker::forms::CTableSkinManagerPanelArgs args;
                args.kind = manager.kind;
                args.skinTypes = manager.kinds;
                Poker::gui::IPokerPanel* made = Poker::forms::makeTableSkinManagerPanel(args);
                if (made == nullptr)
                    return nullptr;
                made->panelForm()->createTopLevel(nullptr);
                // The second skin of the lower kind picked: the preview shows it, Save waits.
                auto* manager = dynamic_cast<Poker::forms::CTableSkinManagerPanel*>(made);
                // Each step is checked: two choosers, the second of the expected type, and a
                // second slot in it. Where one is missing, the picture is taken without a choice.
                // Index 1 is the second in both cases, as both count from 0.
                if (manager != nullptr && manager->choosers().size() == 2)
                    if (auto* chooser = dynamic_cast<Poker::forms::CSelectSkinPanel*>(manager->choosers()[1]);
                        chooser != nullptr && chooser->slotCount() > 1)
                        chooser->checkBox(1).setChecked(true, true);
                return made->panelForm();
            });
        }
        const struct
        {
            const char* name;
            const char* node;
            std::int32_t kind;
            bool cards;
        } lists[] = {{"skin_selection", "/skin_selection_panel", Poker::scl::WindowKindWidgets, false},
                     {"skin_cards_selection_quick", "/skin_cards_selection_panel", Poker::scl::WindowKindQuick, true}};
        for (const auto& list : lists)
        {
            gallery.take(list.name, list.node, list.kind, [&list]() -> Poker::scl::IForm* {
                // cards decides which of the two lists is made and has to fit the node named for
                // the picture, which only goes into the summary.
                auto* made = dynamic_cast<Poker::gui::IPokerPanel*>(
                    Poker::forms::createSkinSelectionPanel(list.kind, nullptr, nullptr, false, list.cards, nullptr));
                if (made == nullptr)
                    return nullptr;
                made->panelForm()->createTopLevel(nullptr);
                return made->panelForm();
            });
        }
    }
    // The tables layout dialogs as a table window's layout menu opens them: the name in save and
    // rename mode, and three saved layouts with the current one marked.
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(CStringUtf8("/tables_layout_management")))
    {
        for (const bool rename : {false, true})
            gallery.take(rename ? "tables_layout_name_rename" : "tables_layout_name", "/tables_layout_name",
                         Poker::scl::WindowKindWidgets, [rename]() -> Poker::scl::IForm* {
                             auto* made = new Poker::forms::CTablesLayoutNameDialog(nullptr, nullptr, nullptr, rename);
                             made->setLayoutName(rename ? "Evening" : "");
                             made->createTopLevel(nullptr);
                             return made;
                         });
        // These statics build on each other in this order: the store lies in the temporary folder,
        // the layouts use host and store, the edits use layouts and store. At exit they go in
        // reverse, so the folder is removed only after its users are gone.
        static CGalleryLayoutHost layoutHost;
        static QTemporaryDir layoutFolder;
        static const CStringUtf8 layoutStore((layoutFolder.path() + "/layouts.ini").toUtf8().constData());
        static Poker::cc::CTableLayouts layouts(layoutHost, layoutStore);
        static Poker::cc::CTableLayoutEdits edits(layouts, layoutStore);
        {
            // Writes three saved layouts, with layoutKey() giving the keys so that they match
            // those the layouts look for. The settings object lives only in this block, so it is
            // gone before a layout is loaded from the file.
            Poker::cc::CSettings settings(layoutStore);
            for (const char* name : {"Evening", "Two screens", "Morning"})
                settings.setInt(layouts.layoutKey(CStringUtf8(name) + "/Table0/x"), 40);
            settings.setInt(layouts.layoutKey("Two screens/Table0/w"), 640);
        }
        // After the settings are written, as it reads them; it makes Two screens the current
        // layout, the one marked in the picture.
        layouts.loadTablePlacement("Two screens");
        gallery.take("tables_layout_management", "/tables_layout_management", Poker::scl::WindowKindWidgets,
                     []() -> Poker::scl::IForm* {
                         auto* made = new Poker::forms::CTablesLayoutManagementDialog(nullptr, nullptr, nullptr, edits);
                         made->createTopLevel(nullptr);
                         return made;
                     });
    }
    // The lobby with the preview of a selected table, where the skin lays the preview out (its
    // container has a content panel) and the content folder has the table skins.
    const QString tableSkins = content + "skins/table/base";
    if (Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode(
            CStringUtf8("/mainlobby/game-table-preview-container-panel/content_panel")) &&
        QDir(tableSkins).exists())
    {
        const auto folder = [&content](const char* category) {
            return CStringUtf8((content + "skins/" + category + "/base").toUtf8().constData());
        };
        // Loaded without the test used for the skin manager above: whatever skins that block left
        // are replaced by the base ones, so these pictures do not depend on it.
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(folder("table"));
        Poker::gui::CClientTableBackgroundSkinsManager::instance().getOrCreate(nullptr).loadSkin(
            folder("table_background"));
        Poker::gui::CClientFeltSkinsManager::instance().getOrCreate(nullptr).loadSkin(folder("felt"));
        Poker::gui::CClientCardsSkinsManager::instance().getOrCreate(nullptr).loadSkin(folder("cards"));
        Poker::gui::CClientCardBackSkinsManager::instance().getOrCreate(nullptr).loadSkin(folder("card_back"));
        // The kind handed to the maker, the kind given to take() and the template's base have to
        // name the same back end; the same goes for the pictures that follow.
        gallery.take("lobby_table_preview", "/mainlobby", Poker::scl::WindowKindWidgets,
                     [] { return makeLobbyPreview<Poker::gui::CWidgetPokerDialog>(Poker::scl::WindowKindWidgets); });
        gallery.take("lobby_table_preview_quick", "/mainlobby", Poker::scl::WindowKindQuick,
                     [] { return makeLobbyPreview<Poker::gui::CQuickPokerDialog>(Poker::scl::WindowKindQuick); });
        // The rummy node is looked for in the table skin just loaded, not in the client skin,
        // since the table window is laid out from it.
        if (Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).getResLoader().hasNode(
                CStringUtf8("/table_rummy")))
        {
            // The maker's arguments in turn are pause, results, split and progress tab. The first
            // two pictures, with none set, show the hand at the client's turn.
            gallery.take("rummy_table", "/table_rummy", Poker::scl::WindowKindWidgets,
                         [] { return makeRummyTable<Poker::forms::CWidgetTableDialogRummy>(false); });
            gallery.take("rummy_table_quick", "/table_rummy", Poker::scl::WindowKindQuick,
                         [] { return makeRummyTable<Poker::forms::CQuickTableDialogRummy>(false); });
            gallery.take("rummy_table_pause_quick", "/table_rummy", Poker::scl::WindowKindQuick,
                         [] { return makeRummyTable<Poker::forms::CQuickTableDialogRummy>(true); });
            // The node in the summary is the panel's; the window drawn is again the whole rummy
            // table with the panel on it.
            gallery.take("rummy_results", "/table_rummy_results", Poker::scl::WindowKindWidgets,
                         [] { return makeRummyTable<Poker::forms::CWidgetTableDialogRummy>(false, true); });
            gallery.take("rummy_results_quick", "/table_rummy_results", Poker::scl::WindowKindQuick,
                         [] { return makeRummyTable<Poker::forms::CQuickTableDialogRummy>(false, true); });
            gallery.take("rummy_manual_split", "/table_manual_split", Poker::scl::WindowKindWidgets,
                         [] { return makeRummyTable<Poker::forms::CWidgetTableDialogRummy>(false, true, true); });
            gallery.take("rummy_manual_split_quick", "/table_manual_split", Poker::scl::WindowKindQuick,
                         [] { return makeRummyTable<Poker::forms::CQuickTableDialogRummy>(false, true, true); });
            // The last number picks the tab: 14001 the discards, 14002 the results, 14003 the
            // scoreboard. Only the scoreboard is drawn on both back ends, the other two on one
            // each.
            gallery.take("rummy_progress_discards", "/table_rummy_gameprogress", Poker::scl::WindowKindWidgets,
                         [] { return makeRummyTable<Poker::forms::CWidgetTableDialogRummy>(false, false, false, 14001); });
            gallery.take("rummy_progress_results_quick", "/table_rummy_gameprogress", Poker::scl::WindowKindQuick,
                         [] { return makeRummyTable<Poker::forms::CQuickTableDialogRummy>(false, false, false, 14002); });
            gallery.take("rummy_progress_scoreboard", "/table_rummy_gameprogress", Poker::scl::WindowKindWidgets,
                         [] { return makeRummyTable<Poker::forms::CWidgetTableDialogRummy>(false, false, false, 14003); });
            gallery.take("rummy_progress_scoreboard_quick", "/table_rummy_gameprogress", Poker::scl::WindowKindQuick,
                         [] { return makeRummyTable<Poker::forms::CQuickTableDialogRummy>(false, false, false, 14003); });
        }
        // The casino game window on the table skin's layout, without a page.
        if (Poker::gui::CTableSkinsManager* tables = Poker::gui::CClientTableSkinsManager::instance().find(nullptr);
            tables != nullptr && tables->getResLoader().hasNode(CStringUtf8("/casino-game")))
            gallery.take("web_page_casino-game", "/casino-game", Poker::scl::WindowKindWidgets,
                         []() -> Poker::scl::IForm* {
                auto* form = dynamic_cast<Poker::scl::IForm*>(Poker::forms::createCasinoGameHTMLDialog(
                    nullptr, nullptr, nullptr, CStringUtf8("7"), CStringUtf8("Roulette"), true));
                if (form == nullptr)
                    return nullptr;
                form->setAutoDelete(false);
                form->createTopLevel(nullptr);
                return form;
            });
        // A table's mini games window on the table skin's layout, without its table or a page.
        if (Poker::gui::CTableSkinsManager* tables = Poker::gui::CClientTableSkinsManager::instance().find(nullptr);
            tables != nullptr && tables->getResLoader().hasNode(CStringUtf8("/casino-mini-games")))
            gallery.take("web_page_casino-mini-games", "/casino-mini-games", Poker::scl::WindowKindWidgets,
                         []() -> Poker::scl::IForm* {
                auto* form = new Poker::forms::CCasinoMiniGamesDialog(nullptr, nullptr, nullptr, 'R');
                form->setAutoDelete(false);
                form->createTopLevel(nullptr);
                return form;
            });
    }
    // The main menu's lobby filter pages, with Hold'em chosen for the cash tables and a few
    // tournament choices to show.
    {
        initValueTextConverters();
        // These are the process-wide filters themselves and not copies like those given to the
        // filter dialogs. No picture outside this block comes after the change, so none of the
        // others sees these choices.
        Poker::utils::tablesGameType() = 'H';
        Poker::utils::TTFilterTables::instance().m_gameTypes = {'H'};
        Poker::utils::TTFilterTables::instance().m_maxPlayers = {6, 9};
        Poker::utils::TTFilterTournaments::instance().m_baseTimeouts = {300, 0xFFFFFFFFu};
        Poker::utils::TTFilterSitAngGoTournaments::instance().m_gameTypes = {'H', 'O'};
        // Page numbers of the main menu; each gives two pictures, as in main_menu_page_10 and
        // main_menu_page_10_quick.
        for (const std::int32_t page : {10, 12, 13, 47, 18})
        {
            const std::string name = "main_menu_page_" + std::to_string(page);
            gallery.take(name, "/mainmenu_plain", Poker::scl::WindowKindWidgets, [page] {
                return makeMainMenuPage<Poker::gui::CWidgetPokerDialog>(Poker::scl::WindowKindWidgets, page);
            });
            gallery.take(name + "_quick", "/mainmenu_plain", Poker::scl::WindowKindQuick, [page] {
                return makeMainMenuPage<Poker::gui::CQuickPokerDialog>(Poker::scl::WindowKindQuick, page);
            });
        }
        // Page 6 on the full menu node instead of the plain one, and with widgets only: the
        // warning described at makeMainMenuPage() comes on the Quick back end.
        gallery.take("main_menu_account", "/mainmenu", Poker::scl::WindowKindWidgets, [] {
            return makeMainMenuPage<Poker::gui::CWidgetPokerDialog>(Poker::scl::WindowKindWidgets, 6, "/mainmenu");
        });
        // The banners' web pages go with the events their deletion posted, before the web profile.
        spin(200);
        // processEvents() does not delete objects given to deleteLater() while no event loop was
        // entered, and main() enters none. They are deleted by asking for this kind of event by
        // name; otherwise they would live on past the pictures into the program's end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return gallery.finish();
}
