/*
 * Shows one tournament's details from a copy of its record: labels, level table, prize table,
 * future prize table and trophy pictures. The labels and levels are filled from the copy at once;
 * then the lobby data and the prizes are requested, and their replies and later changes arrive
 * through dispatchNotification. The grids hold no data of their own but ask the dialog for row
 * counts, texts, colours, fonts and icons, so changed rows must be followed by a resort. Trophies
 * take a separate path: a web service answer maps places to picture addresses, which are
 * downloaded one after the other and drawn once decoded.
 */
#include "tournaments/lobby/tournament_info_dialog.h"

#include <algorithm>
#include <limits>
#include <string>

#include <QBuffer>
#include <QImageReader>
#include <QSize>
#include <QUrl>

#include "app/core_app_manager.h"
#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "base/str_format.h"
#include "base/xml/xml_elem.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/levels_config.h"
#include "scl/control.h"
#include "scl/image.h"
#include "scl/static.h"
#include "services/notification_sink.h"
#include "tournaments/lobby/prize_distribution_comparator.h"
#include "tournaments/lobby/tournament_lobby_app.h"
#include "tournaments/lobby/tournament_lobby_rules.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

// Given to controls that have no id of their own.
constexpr std::int32_t kInfoDialogNoId = -1;
// The type of the request whose reply carries both prize tables; dispatchNotification picks the
// reply out by it.
constexpr std::uint32_t kInfoDialogPrizeDistributionRequest = 195;
// Flag bit 20 of the record; it adds the rapid text to the game label.
constexpr std::uint32_t kInfoDialogRapidFlag = 1u << 20;
constexpr const char* kInfoDialogCaption = "Vantor Poker";

zad::base::logging::CLogger g_infoDialogLogger("GUI.TournamentInfo");

using PrizeRows = Poker::CVectorFieldDescriptor<Poker::CTournamentPrizeDistribution>::Holder;
using FuturePrizeRows = Poker::CVectorFieldDescriptor<Poker::CTournamentFuturePrizeDistribution>::Holder;

CStringUtf8 infoDialogMoney(std::int64_t amount, std::int32_t moneyType)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

CStringUtf8 tournamentInfoDialogDecimal(std::uint64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

// A pointer alone is not enough: a label whose window was not created, or is gone, counts as
// having none.
bool infoDialogHasWindow(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// The empty text is refused explicitly, since all_of is true for an empty range. Comparing with
// '0' and '9' keeps the test independent of the locale.
bool isDecimal(const CStringUtf8& text)
{
    return !text.empty() &&
           std::all_of(text.c_str(), text.c_str() + text.size(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Runs parallel to m_labels: the control at an index belongs to the node at the same index. A node
// used with applyStatic must be listed here, because the control found for it is dereferenced.
const char* const CTournamentInfoDialog::kLabelNodes[kLabelCount] = {
    "/st_tournament_info",     "/lblinfotournname",           "/lblinfotourncomment",
    "/label_betting_structure", "/label_prize_schedule",      "/label_future_prize_schedule",
    "/label_starting_chips",   "/label_starting_chips_value", "/label_gametype_value",
    "/label_buyin",            "/label_buyin_value",          "/label_minplayers",
    "/label_minplayers_value", "/label_maxplayers",           "/label_maxplayers_value",
    "/label_table_size",       "/label_table_size_value",     "/label_prize_pool",
    "/label_prize_pool_val",   "/label_playing_time",         "/label_playing_time_value",
    "/label_tournament_info",  "/label_late_registration",    "/label_rebuy",
    "/label_addon",
};

// The record is copied, so the dialog can replace its copy on a change without touching the
// caller's. The controls are only created here; setupControls later ties them to the skin nodes.
CTournamentInfoDialog::CTournamentInfoDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                             const Poker::CTournamentInfoEx& record)
    : CWidgetPokerDialog(model, pump, nullptr, false), m_record(record)
{
    setAutoDelete(false);
    for (auto& control : m_labels)
        control.reset(Poker::scl::IStatic::createInstance(kind(), nullptr));
    m_closeButton.reset(Poker::scl::IButton::createInstance(kind(), this, false, false));
    // When the application services are of another type, there is neither requestor nor client and
    // the dialog simply fetches no trophies.
    if (auto* manager = dynamic_cast<Poker::cc::CCoreAppManager*>(appServices()))
    {
        m_requestor = manager->getWebServicesRequestor();
        m_client = manager->getNetworkClient();
    }
    // Paired with removeEventsSink in the destructor; without that the requestor would keep a
    // pointer to a destroyed dialog.
    if (m_requestor != nullptr)
        m_requestor->addEventsSink(this);
}

CTournamentInfoDialog::~CTournamentInfoDialog()
{
    zad::base::callGuarded("CTournamentInfoDialog::~CTournamentInfoDialog", [this] {
        if (m_requestor != nullptr)
            m_requestor->removeEventsSink(this);
        // A picture still on its way would report to nobody: it is cancelled, and its
        // completion, which arrives before cancelRequest returns, starts nothing new.
        m_pendingDownloads.clear();
        if (m_downloadRunning && m_client != nullptr)
            m_client->cancelRequest(this);
        m_downloadRunning = false;
    });
    // The list windows go while the members and overrides of this class still exist, so a grid
    // that calls back during its destruction still finds its rows.
    for (Poker::scl::CGrid* list : {&m_levelsList, &m_prizesList, &m_futurePrizesList})
    {
        if (list->isValid())
            list->destroyWindow();
    }
}

// Compares the text, not the pointers, so any equal string literal finds its label. An unknown
// node gives null, which updateInfoText allows for.
Poker::scl::IStatic* CTournamentInfoDialog::label(const char* node) const
{
    for (std::size_t i = 0; i < kLabelCount; ++i)
    {
        if (CStringUtf8(kLabelNodes[i]) == CStringUtf8(node))
            return m_labels[i].get();
    }
    return nullptr;
}

CStringUtf8 CTournamentInfoDialog::localized(const char* key) const
{
    return getString(CStringUtf8(key));
}

// ---- Layout

void CTournamentInfoDialog::applyStatic(const char* node, std::int32_t id, const CStringUtf8& text)
{
    // The control is used without a null test: `node` must be one of kLabelNodes.
    getResLoader().applyStaticProperties(this, id, getSkinNodeName() + node, 0, text, *label(node));
}

void CTournamentInfoDialog::applyList(Poker::scl::CGrid& list, const char* node, std::int32_t id,
                                      const char* headerPrefix)
{
    getResLoader().applyListProperties(this, id, getSkinNodeName() + node, 0, list);
    localizeGridCaptions(headerPrefix, list);
}

// Both colours start at 0, the value the cell colour methods read as "not configured". A skin
// without the node, or with only one of the attributes, thus leaves the other colour off.
void CTournamentInfoDialog::readRebuyColours()
{
    m_rebuyTextColor = 0;
    m_rebuyBackgroundColor = 0;
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 path = getSkinNodeName() + "/lst_level/rebuy-item";
    if (!loader.hasNode(path))
        return;
    CStringUtf8 text;
    if (loader.tryGetAttribute(path, "color", text) && !text.empty())
        m_rebuyTextColor = Poker::gui::parseSkinColor(text);
    // Emptied so that the text colour read above cannot be taken for the background.
    text = CStringUtf8();
    if (loader.tryGetAttribute(path, "bg-color", text) && !text.empty())
        m_rebuyBackgroundColor = Poker::gui::parseSkinColor(text);
}

void CTournamentInfoDialog::setupControls()
{
    // The base sets up its part first; the controls below are placed on that dialog.
    CWidgetPokerDialog::setupControls();
    setText(localized("dlg.tournament-info.caption"));
    applyStatic("/st_tournament_info", kInfoDialogNoId, localized("dlg.tournament-info.st-tournament-info"));
    applyStatic("/lblinfotournname", kInfoDialogNoId, CStringUtf8());
    applyStatic("/lblinfotourncomment", kInfoDialogNoId, CStringUtf8());
    // Read before the levels list is applied, so the colours are ready when its cells ask for
    // them.
    readRebuyColours();
    applyList(m_levelsList, "/lst_level", kLevelsListId, "dlg.tournament-info.lst-level.hdr.");
    applyList(m_prizesList, "/lst_prize", kPrizesListId, "dlg.tournament-info.lst-prize.hdr.");

    // The trophy column asks the room for its pictures.
    const zad::base::xml::CXmlElem prizes = getResLoader().findNode(getSkinNodeName() + "/lst_prize");
    std::vector<zad::base::xml::CXmlElem> columns;
    prizes.children("col", columns);
    for (const zad::base::xml::CXmlElem& column : columns)
    {
        // Pictures are requested only if the skin has the column; otherwise no web request is made
        // at all.
        if (column.attribute("id").value() != "trophy")
            continue;
        // Setup may run again, so what an earlier answer left is dropped first. requestTrophies
        // also replaces the awaited request id, so an older answer still on its way is ignored.
        m_pendingDownloads.clear();
        m_knownAddresses.clear();
        m_trophyPlaces.clear();
        m_trophyImages.clear();
        requestTrophies();
        // Without the attribute the height keeps its present value; a negative one becomes 0.
        if (column.hasAttribute("icons-height"))
            m_iconHeight = std::max(column.attribute("icons-height").value().toInt32(), 0);
        // The first trophy column is enough, and stopping here prevents a second request.
        break;
    }

    applyList(m_futurePrizesList, "/lst_future_prize", kFuturePrizesListId, "dlg.tournament-info.lst-future-prize.hdr.");
    struct Fixed
    {
        const char* node;
        std::int32_t id;
        const char* key;  // null: filled by updateInfoText
    };
    // Together with the three labels applied above, this table covers every node of kLabelNodes.
    static const Fixed statics[] = {
        {"/label_betting_structure", 10204, "dlg.tournament-info.lbl-betting-structure"},
        {"/label_prize_schedule", 10205, "dlg.tournament-info.lbl-prize-schedule"},
        {"/label_future_prize_schedule", kInfoDialogNoId, "dlg.tournament-info.lbl-future-prize-schedule"},
        {"/label_starting_chips", 10206, "dlg.tournament-info.lbl-starting-chips"},
        {"/label_starting_chips_value", 10207, nullptr},
        {"/label_gametype_value", 10208, nullptr},
        {"/label_buyin", 10209, nullptr},
        {"/label_buyin_value", 10210, nullptr},
        {"/label_minplayers", 10211, "dlg.tournament-info.lbl-min-players"},
        {"/label_minplayers_value", 10212, nullptr},
        {"/label_maxplayers", 10213, "dlg.tournament-info.lbl-max-players"},
        {"/label_maxplayers_value", 10214, nullptr},
        {"/label_table_size", 10216, "dlg.tournament-info.lbl-table-size"},
        {"/label_table_size_value", 10217, nullptr},
        {"/label_prize_pool", kInfoDialogNoId, nullptr},
        {"/label_prize_pool_val", 10215, nullptr},
        {"/label_playing_time", kInfoDialogNoId, nullptr},
        {"/label_playing_time_value", kInfoDialogNoId, nullptr},
        {"/label_tournament_info", 10218, nullptr},
        {"/label_late_registration", 10219, nullptr},
        {"/label_rebuy", 10220, nullptr},
        {"/label_addon", 10221, nullptr},
    };
    for (const Fixed& item : statics)
    {
        const CStringUtf8 node(item.node);
        // The playing time labels may be absent from a skin. Skipping them leaves them without a
        // window, and updateInfoText passes over such labels.
        const bool optional = node == "/label_playing_time" || node == "/label_playing_time_value";
        if (optional && !controlHasSkinNode(node, label(item.node)->staticWindow()))
            continue;
        applyStatic(item.node, item.id, item.key != nullptr ? localized(item.key) : CStringUtf8());
    }
    getResLoader().applyButtonProperties(this, 0, getSkinNodeName() + "/btn_close", 0x0A,
                                         localized("common-string.button.close"), *m_closeButton, CStringUtf8(), true);
}

// Fills the dialog in two steps: what the record and the configuration already give is shown at
// once, and then fresher data is requested. A base class that fails to initialise ends the dialog
// before any request goes out.
void CTournamentInfoDialog::initDialog()
{
    try
    {
        CWidgetPokerDialog::initDialog();
    }
    catch (const std::exception& error)
    {
        zad::base::callGuarded("CTournamentInfoDialog::initDialog", [&] {
            // The exception's text serves as the key of the message shown.
            showWarning(getString(CStringUtf8(error.what())), kInfoDialogCaption);
            // The window may not exist after a failed start, hence the test before closing.
            if (isValid())
                close(0);
        });
        return;
    }
    zad::base::callGuarded("CTournamentInfoDialog::initDialog", [this] {
        // The labels and levels come first, so the dialog is readable even while no reply has
        // arrived or no application object exists.
        updateInfoText();
        loadLevelRows();
        if (ITournamentLobbyApp* app = tournamentLobbyApp())
        {
            // Cast to the very base that dispatchNotification compares with: in an object with
            // several bases the pointers to them can differ.
            auto* requester = static_cast<Poker::cc::IQueuedNotificationSink*>(this);
            app->requestTournamentLobbyInfo(m_record.m_id, requester);
            app->requestTournamentPrizes(m_record.m_id, requester);
        }
    });
}

// Rebuilds the level rows from the mini-config for this record. Without a data model the table
// stays empty.
void CTournamentInfoDialog::loadLevelRows()
{
    m_levels.clear();
    if (Poker::cdm::CClientDataModel* model = sink().dataModel())
    {
        const Poker::CLevelsConfig config = model->miniConfig().levelsConfig();
        // The cap bounds the table whatever count the configuration gives.
        const std::uint32_t count = std::min(config.levelCount(m_record), kMaxLevelRows);
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const Poker::LevelStakes stakes = config.levelStakes(i, m_record);
            // Levels are stored from 0 as the highlight and rebuy tests expect; levelCellText adds
            // the 1 when it shows them.
            m_levels.push_back(CTournamentLevelRow{stakes.smallBlind, stakes.ante, static_cast<std::int32_t>(i)});
        }
    }
    if (m_levelsList.isValid())
    {
        // The rows were just replaced in level order, so the list has to apply its chosen column
        // again.
        m_levelsList.resort();
        m_levelsList.setFocus();
    }
}

void CTournamentInfoDialog::onSessionLost()
{
    close(0);
}

void CTournamentInfoDialog::onClick(Poker::scl::IButton*)
{
}

// ---- Labels

void CTournamentInfoDialog::updateInfoText()
{
    const Poker::CTournamentInfoEx& r = m_record;
    // Looks up a label's window and gives null if the skin left it out or it is not valid. Both
    // helpers below rest on this, so every label can be set without asking whether it exists.
    auto window = [this](const char* node) -> Poker::scl::IWindow* {
        Poker::scl::IStatic* control = label(node);
        Poker::scl::IWindow* shown = control != nullptr ? control->staticWindow() : nullptr;
        return infoDialogHasWindow(shown) ? shown : nullptr;
    };
    auto set = [&](const char* node, const CStringUtf8& text) {
        if (Poker::scl::IWindow* target = window(node))
            target->setText(text);
    };
    // A label without a window counts as hidden, since its value cannot be read anywhere either.
    auto hidden = [&](const char* node) {
        Poker::scl::IWindow* target = window(node);
        return target == nullptr || target->isHidden();
    };
    const std::int32_t mt = r.m_moneyType;

    // 1. The caption line.
    const CTournamentCaptionParts parts = tournamentCaptionParts(r, *this);
    set("/lblinfotournname", zad::base::strFormat(localized("dlg.tournament-lobby.info-tourn-caption"), parts.name,
                                                  parts.buyIn, parts.state, parts.start));

    // 2. What the hidden game and buy-in values cannot show.
    const CStringUtf8 buyIn = Poker::utils::tournamentInfoBuyInText(r);
    // The info line makes up for labels the user cannot see: with both values hidden it names game
    // and buy-in, with only the game hidden it names the game. In the remaining cases, also when
    // just the buy-in is hidden, it shows the buy-in.
    CStringUtf8 info;
    if (hidden("/label_gametype_value") && hidden("/label_buyin_value"))
        info = Poker::utils::tournamentInfoGameAndBuyInText(r);
    else if (hidden("/label_gametype_value"))
        info = Poker::utils::tournamentGameText(r);
    else
        info = buyIn;
    set("/label_tournament_info", zad::base::strFormat(localized("dlg.tournament-info.lbl-tourn-info"), info));

    // 3. The comment; the record brings none of its own.
    const CStringUtf8 comment;
    set("/lblinfotourncomment", tournamentCommentText(comment));
    // Tool tips belong to IControl, not to IStatic, so the label is cast across and skipped if it
    // is no such control.
    if (window("/lblinfotourncomment") != nullptr)
    {
        if (auto* control = dynamic_cast<Poker::scl::IControl*>(label("/lblinfotourncomment")))
            control->setToolTip(tournamentCommentToolTip(comment));
    }

    // 4. The game.
    CStringUtf8 game = ::GameType.item(r.m_gameType).text;
    if ((r.m_flags & kInfoDialogRapidFlag) != 0)
        game += localized("dlg.tournament-lobby.info-tourn-game.rapid");
    // A limit of 3 without the re-entry flag is announced as 3 entries. With the flag it becomes 2
    // re-entries, because the first entry is none; the test for 0 below keeps the unsigned
    // subtraction from wrapping.
    if (r.m_maxEntries > 1 && (r.m_flags & kReEntryFlag) == 0)
        game += getStringWithArg("dlg.tournament-lobby.info-tourn-game.multi-entry", r.m_maxEntries);
    if ((r.m_flags & kReEntryFlag) != 0)
        game += getStringWithArg("dlg.tournament-lobby.info-tourn-game.re-entry",
                                 r.m_maxEntries > 0 ? r.m_maxEntries - 1 : 0u);
    set("/label_gametype_value", game);

    // 5 to 7. Buy-in, starting chips, prize pool.
    set("/label_buyin", zad::base::strFormat(localized("dlg.tournament-info.lbl-buy-in"), buyIn));
    set("/label_buyin_value", buyIn);
    set("/label_starting_chips_value", infoDialogMoney(r.m_startFunds, 'T'));
    // One text for both prize pool labels; each puts it into a format of its own.
    const CStringUtf8 pool = Poker::utils::spinAndGoPrizeText(r);
    set("/label_prize_pool", zad::base::strFormat(localized("dlg.tournament-info.lbl-prize-pool"), pool));
    set("/label_prize_pool_val", zad::base::strFormat(localized("dlg.tournament-info.lbl-prize-pool-val"), pool));

    // 8. Playing time.
    const CStringUtf8 none = localized("common-string.none-value");
    // A limit of 0 is shown as the "none" text instead of as a period of no length.
    if (r.m_playingTimeLimit != 0)
    {
        // The limit is cut to the largest signed value before the cast, since a greater one would
        // not fit and could come out negative.
        const CStringUtf8 period = Poker::utils::formatDateTimePeriod(
            *this, static_cast<std::int32_t>(std::min<std::uint32_t>(r.m_playingTimeLimit, std::numeric_limits<std::int32_t>::max())),
            false);
        set("/label_playing_time", zad::base::strFormat(localized("dlg.tournament-info.lbl-playing-time"), period));
        set("/label_playing_time_value",
            zad::base::strFormat(localized("dlg.tournament-info.lbl-playing-time-val"), period));
    }
    else
    {
        set("/label_playing_time", zad::base::strFormat(localized("dlg.tournament-info.lbl-playing-time"), none));
        set("/label_playing_time_value", none);
    }

    // 9. Player counts and the table size.
    const CStringUtf8 count = localized("dlg.tournament-info.lbl-num-players-val");
    set("/label_minplayers_value", zad::base::strFormat(count, tournamentInfoDialogDecimal(r.m_minPlrs)));
    set("/label_maxplayers_value", zad::base::strFormat(count, tournamentInfoDialogDecimal(r.m_maxPl)));
    set("/label_table_size_value", zad::base::strFormat(count, tournamentInfoDialogDecimal(r.m_tblSize)));

    // 10. Late registration.
    if (r.m_tournamentType == 'S' && r.m_lateRegistrationTimeLimit != 0)
        set("/label_late_registration",
            zad::base::strFormat(localized("dlg.tournament-info.late-registration"),
                                 Poker::utils::formatDateTimePeriod(
                                     *this,
                                     static_cast<std::int32_t>(std::min<std::uint32_t>(
                                         r.m_lateRegistrationTimeLimit, std::numeric_limits<std::int32_t>::max())),
                                     false)));
    else
        set("/label_late_registration", localized("dlg.tournament-info.no-late-registration"));

    // 11, 12. Rebuys and add-ons.
    struct Offer
    {
        const char* node;
        bool offered;
        const char* key;
        // Optional: used only when there is a fee and the texts contain this key.
        const char* feeKey;
        const char* noneKey;
        std::int64_t cost;
        std::int64_t chips;
        std::int64_t fee;
    };
    // Rebuy and add-on differ only in flags, keys and amounts, so both go through the same loop.
    const Offer offers[] = {
        {"/label_rebuy", (r.m_flags & (kRebuysFlag | kDoubleRebuyFlag)) != 0, "dlg.tournament-info.rebuy",
         "dlg.tournament-info.rebuy-fee", "dlg.tournament-info.no-rebuy", r.m_rebuyChipsCost, r.m_rebuyChipsAmount,
         r.m_rebuyFee},
        {"/label_addon", (r.m_flags & kAddonFlag) != 0, "dlg.tournament-info.addon", "dlg.tournament-info.addon-fee",
         "dlg.tournament-info.no-addon", r.m_addonChipsCost, r.m_addonChipsAmount, r.m_addonFee},
    };
    // Each label gets a text in either case, so an offer that is gone after a change of the record
    // does not leave its old text behind.
    for (const Offer& offer : offers)
    {
        if (!offer.offered)
        {
            set(offer.node, localized(offer.noneKey));
            continue;
        }
        const CStringUtf8 title = localized(offer.key);
        const CStringUtf8 cost = infoDialogMoney(offer.cost, mt);
        const CStringUtf8 chips = infoDialogMoney(offer.chips, 'T');
        CStringUtf8 text;
        // Three forms are possible. With a fee and a text for it, title, cost, fee and chips are
        // all named. Failing that, a title containing "%1" is itself the format and takes cost and
        // chips. A plain title such as "Rebuy" with a cost of $10 gives "Rebuy: $10", without the
        // chips.
        if (offer.fee != 0 && hasString(offer.feeKey))
            text = zad::base::strFormat(localized(offer.feeKey), title, cost, infoDialogMoney(offer.fee, mt), chips);
        else if (std::string(title.c_str(), title.size()).find("%1") != std::string::npos)
            text = zad::base::strFormat(title, cost, chips);
        else
            text = zad::base::strFormat(CStringUtf8("%1: %2"), title, cost);
        set(offer.node, text);
    }
}

// ---- Notifications

void CTournamentInfoDialog::dispatchNotification(const Poker::cdm::CNotification& notification)
{
    // The dialog reacts only while its window is valid, but the base class is handed every
    // notification, including those handled here.
    if (isValid())
    {
        if (notification.type() == Poker::cdm::NTRequestReply)
        {
            const Poker::CMessage* request = notification.request();
            const Poker::CMessage* reply = notification.message();
            // The requester is compared as well as the type, so a reply to the same kind of
            // request from another window does not replace this dialog's prizes.
            if (request != nullptr && reply != nullptr && request->type() == kInfoDialogPrizeDistributionRequest &&
                notification.requester() == static_cast<Poker::cc::IQueuedNotificationSink*>(this))
                onPrizeDistribution(*reply);
        }
        else if (notification.type() == Poker::cdm::NTTournamentChanged && notification.objectId() == m_record.m_id)
        {
            // The copy is renewed before the labels are written from it. Without a data model the
            // old copy stays and the labels are merely written again.
            if (Poker::cdm::CClientDataModel* model = sink().dataModel())
                m_record = model->tournaments().getTournamentInfo(m_record.m_id);
            updateInfoText();
        }
    }
    CWidgetPokerDialog::dispatchNotification(notification);
}

// Takes both prize tables from the reply. The received rows are references into the reply, so they
// are copied into the members before it goes.
void CTournamentInfoDialog::onPrizeDistribution(const Poker::CMessage& reply)
{
    // Both fields are read before anything changes: a wrong holder leaves the lists as they were.
    const std::vector<Poker::CTournamentPrizeDistribution>& received =
        reply.holderAs<PrizeRows>("distributionTable").values();
    const std::vector<Poker::CTournamentFuturePrizeDistribution>& future =
        reply.holderAs<FuturePrizeRows>("futurePrizeDistributionTable").values();
    std::vector<Poker::CTournamentPrizeDistribution> rows;
    // The same test as in loadPrizeRows, so rows without any prize are not listed here either.
    for (const Poker::CTournamentPrizeDistribution& row : received)
    {
        if (rowCarriesPrize(row))
            rows.push_back(row);
    }
    // Both members change together, before either list is told, so a redraw cannot mix an old
    // table with a new one.
    m_prizes = std::move(rows);
    m_futurePrizes = future;
    if (m_prizesList.isValid())
        m_prizesList.resort();
    if (m_futurePrizesList.isValid())
        m_futurePrizesList.resort();
}

// ---- Lists

std::int32_t CTournamentInfoDialog::getRowCount(Poker::scl::CGrid& grid)
{
    // Grids count rows in signed 32 bits; a larger size is cut to the limit instead of turning
    // negative.
    auto count = [](std::size_t n) {
        return static_cast<std::int32_t>(std::min<std::size_t>(n, std::numeric_limits<std::int32_t>::max()));
    };
    if (&grid == &m_levelsList)
        return count(m_levels.size());
    if (&grid == &m_prizesList)
        return count(m_prizes.size());
    if (&grid == &m_futurePrizesList)
        return count(m_futurePrizes.size());
    return 0;
}

// Recognises the list by its address and answers from the matching rows. A row outside the rows
// held at present gives an empty text, not an access past the end.
CStringUtf8 CTournamentInfoDialog::getCellText(Poker::scl::CGrid& grid, std::int32_t row, const CStringUtf8& column)
{
    if (row < 0)
        return CStringUtf8();
    const auto index = static_cast<std::size_t>(row);
    if (&grid == &m_levelsList && index < m_levels.size())
        return levelCellText(m_levels[index], column, m_record, true);
    if (&grid == &m_prizesList && index < m_prizes.size())
    {
        const Poker::CTournamentPrizeDistribution& prize = m_prizes[index];
        // Only the prize cell of a row with the special prize needs the text prepared below; the
        // rest goes straight to the shared function.
        if (!prize.m_specialPrize || column != "prize")
            return prizeCellText(prize, column, m_record, *this);
        // The tournament's own description comes before the general text.
        const CStringUtf8 special = !m_record.m_specialPrizeDescription.empty()
                                        ? m_record.m_specialPrizeDescription
                                        : localized("pokerformatter.special-prize");
        // With no money in the row the special text stands alone, as prizeCellText would put a
        // zero main amount in front of it.
        if (prize.m_mainPrizeAmount == 0 && prize.m_secondPrizeAmount == 0 && prize.m_fiftyFiftyPrizePer100Chips == 0)
            return special;
        // The text is passed by pointer and is needed only for the duration of the call.
        return prizeCellText(prize, column, m_record, *this, &special);
    }
    if (&grid == &m_futurePrizesList && index < m_futurePrizes.size())
    {
        const Poker::CTournamentFuturePrizeDistribution& future = m_futurePrizes[index];
        if (column == "prize-places")
            return tournamentInfoDialogDecimal(future.m_numPrizePlaces);
        if (column != "entrants")
            return CStringUtf8();
        // A lower bound of 0 is shown as 2 entrants, and the upper bound is raised to at least the
        // lower. So 0 to 1 becomes 2 to 2 and shows "2", while 0 to 5 shows "2 - 5".
        const std::uint32_t from = future.m_playersFrom == 0 ? 2 : future.m_playersFrom;
        const std::uint32_t to = std::max(future.m_playersTo, from);
        if (from == to)
            return tournamentInfoDialogDecimal(from);
        // The largest 32-bit number marks an open end and is shown as a word.
        if (to == std::numeric_limits<std::uint32_t>::max())
            return zad::base::strFormat(CStringUtf8("%1 - %2"), tournamentInfoDialogDecimal(from),
                                        localized("dlg.tournament-info.lst-future-prize.max"));
        return zad::base::strFormat(CStringUtf8("%1 - %2"), tournamentInfoDialogDecimal(from), tournamentInfoDialogDecimal(to));
    }
    return CStringUtf8();
}

// Prize cells can hold texts taken from the record, such as the ticket's name or the special prize
// description, so they are shown as plain text and not read as markup.
bool CTournamentInfoDialog::isCellMarkup(Poker::scl::CGrid& grid, std::int32_t, const CStringUtf8&)
{
    return &grid != &m_prizesList;
}

// Finds the one level row to be coloured as the end of the rebuy period. Without the rebuy flag, a
// level time or a time limit there is none; the zero test on the level time also guards the
// division below.
bool CTournamentInfoDialog::isRebuyRow(const CTournamentLevelRow& row) const
{
    const std::uint32_t levelTime = m_record.m_lvlTime;
    if ((m_record.m_flags & kRebuysFlag) == 0 || levelTime == 0 || m_record.m_rebuyTimeLimit == 0)
        return false;
    // The last level that still takes rebuys: the limit in levels, rounded up.
    const std::uint32_t limit = m_record.m_rebuyTimeLimit;
    // With levels of 600 seconds and a limit of 1500, 1500 / 600 is 2 with 300 left over, so the
    // result is 3 and the row with level 2, shown as 3, is coloured.
    const std::uint64_t lastLevel = std::uint64_t{limit / levelTime} + (limit % levelTime != 0 ? 1 : 0);
    // The sign is tested before the cast, because a negative level would turn into a huge unsigned
    // number.
    return row.level >= 0 && std::uint64_t(row.level) + 1 == lastLevel;
}

// Cheap tests come first: another list, no colour from the skin or a row out of range keep the
// default without looking at the record.
std::uint32_t CTournamentInfoDialog::getCellTextColor(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t,
                                                      std::uint32_t defaultColor)
{
    if (&grid != &m_levelsList || m_rebuyTextColor == 0 || row < 0 || static_cast<std::size_t>(row) >= m_levels.size())
        return defaultColor;
    return isRebuyRow(m_levels[static_cast<std::size_t>(row)]) ? m_rebuyTextColor : defaultColor;
}

// Independent of the text colour: a skin may configure either one alone.
std::uint32_t CTournamentInfoDialog::getCellBackgroundColor(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t,
                                                            std::uint32_t defaultColor)
{
    if (&grid != &m_levelsList || m_rebuyBackgroundColor == 0 || row < 0 ||
        static_cast<std::size_t>(row) >= m_levels.size())
        return defaultColor;
    return isRebuyRow(m_levels[static_cast<std::size_t>(row)]) ? m_rebuyBackgroundColor : defaultColor;
}

Poker::scl::CFontDescription CTournamentInfoDialog::getCellFont(Poker::scl::CGrid& grid, std::int32_t,
                                                                std::int32_t column,
                                                                const Poker::scl::CFontDescription& defaultFont)
{
    // One column in each list is set in bold; a grid that is none of the three has no such column.
    const char* boldColumn = &grid == &m_levelsList       ? "bets"
                             : &grid == &m_prizesList       ? "prize"
                             : &grid == &m_futurePrizesList ? "prize-places"
                                                            : nullptr;
    // The column arrives as an index, so the name is resolved in the grid itself, which keeps this
    // right when a skin orders its columns differently.
    if (boldColumn == nullptr || column != grid.columnIndex(boldColumn))
        return defaultFont;
    Poker::scl::CFontDescription bold = defaultFont;
    bold.setBold(true);
    return bold;
}

// Sorts the rows themselves, not an index over them, so a row number means the same entry in every
// other grid method only until the next sort.
void CTournamentInfoDialog::sortRows(Poker::scl::CGrid& grid, const CStringUtf8& column, bool ascending)
{
    if (&grid == &m_levelsList)
        std::sort(m_levels.begin(), m_levels.end(), CLevelRowsSortContext(column, ascending, m_record.m_gameType));
    else if (&grid == &m_prizesList)
    {
        // Trophies have no order. Sorting by them is skipped altogether, because an unstable sort
        // with all rows equal could still shuffle them.
        if (column != "trophy" && !m_prizes.empty())
            sortPrizeRows(m_prizes, column, ascending);
    }
    else if (&grid == &m_futurePrizesList)
        std::sort(m_futurePrizes.begin(), m_futurePrizes.end(),
                  [&](const Poker::CTournamentFuturePrizeDistribution& a,
                      const Poker::CTournamentFuturePrizeDistribution& b) {
                      return compareFuturePrizeRows(a, b, column, ascending);
                  });
}

// Names the trophy for a row without supplying its image: the icon's name is the picture's
// address, and adjustCellIcon puts in the image under that name.
std::vector<Poker::scl::CGridCellData> CTournamentInfoDialog::getCellIcons(Poker::scl::CGrid& grid, std::int32_t row,
                                                                           const CStringUtf8& column)
{
    std::vector<Poker::scl::CGridCellData> items;
    if (&grid != &m_prizesList || column != "trophy" || row < 0 || static_cast<std::size_t>(row) >= m_prizes.size())
        return items;
    // Trophies are keyed by places counted from 1, the records from 0. A row for places 4 to 6 has
    // placeFrom 3 and gets the trophy of place 4.
    const std::int64_t place = std::int64_t{m_prizes[static_cast<std::size_t>(row)].m_placeFrom} + 1;
    // The map's keys are signed 32-bit numbers, so a larger place cannot be in it and must not be
    // cut down to a wrong key.
    if (place > std::numeric_limits<std::int32_t>::max())
        return items;
    const auto found = m_trophyPlaces.find(static_cast<std::int32_t>(place));
    if (found != m_trophyPlaces.end())
        items.push_back(Poker::scl::CGridCellData{found->second, nullptr, CStringUtf8()});
    return items;
}

// Supplies the downloaded picture, scaled to the skin's icon height. Until the picture is there
// the icon is left as it came.
void CTournamentInfoDialog::adjustCellIcon(Poker::scl::CGrid& grid, std::int32_t, const CStringUtf8& column,
                                           Poker::scl::CGridCellData& icon)
{
    if (&grid != &m_prizesList || column != "trophy")
        return;
    const auto found = m_trophyImages.find(icon.name);
    // The height is tested because it is the divisor of the width below.
    if (found == m_trophyImages.end() || found->second == nullptr || found->second->height() <= 0)
        return;
    const Poker::scl::CImage& image = *found->second;
    const std::int64_t height = m_iconHeight;
    // Keeps the proportions: a 200 x 100 picture at height 32 becomes 200 * 32 / 100 = 64 wide.
    // The product is formed in 64 bits so it cannot overflow.
    const std::int64_t width = std::int64_t{image.width()} * height / image.height();
    // A new image is filled, so the stored one keeps its full size for later calls.
    auto scaled = std::make_shared<Poker::scl::CImage>();
    image.scaled(static_cast<std::int32_t>(std::min<std::int64_t>(width, Poker::scl::CImage::kMaxSide)),
                 static_cast<std::int32_t>(std::min<std::int64_t>(height, Poker::scl::CImage::kMaxSide)), *scaled);
    icon.image = std::move(scaled);
}

// ---- Trophies

void CTournamentInfoDialog::requestTrophies()
{
    // Cleared first: if there is no requestor, the id stays 0, which means that no answer is
    // awaited.
    m_trophiesRequest = {0, CStringUtf8()};
    if (m_requestor == nullptr)
        return;
    Poker::cc::CWebServicesDataItem params;
    params.children["tournamentId"] = Poker::cc::CWebServicesDataItem(tournamentInfoDialogDecimal(m_record.m_id));
    m_trophiesRequest = m_requestor->sendRequest(kTrophiesRequest, params, 0, 0);
}

// Accepts only a complete https address with a host and without user name or password. Strict mode
// refuses malformed text instead of repairing it, and QUrl lower-cases the scheme, so "HTTPS"
// passes too.
bool CTournamentInfoDialog::isFetchableAddress(const CStringUtf8& address)
{
    const QUrl url(QString::fromUtf8(address.c_str(), static_cast<int>(address.size())), QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() && url.userInfo().isEmpty();
}

void CTournamentInfoDialog::webServiceRequestDidFinish(Poker::cc::CWebServicesRequestor*, int, int requestId, bool,
                                                       const Poker::cc::CWebServicesDataItem& result)
{
    // The requestor reports to its sinks, so answers to other requests can arrive here; only the
    // awaited id is taken.
    if (m_trophiesRequest.first == 0 || static_cast<std::uint32_t>(requestId) != m_trophiesRequest.first)
        return;
    // Forgotten before the answer is read, so a repeated report of the same id is ignored even if
    // reading fails half way.
    m_trophiesRequest = {0, CStringUtf8()};
    zad::base::callGuarded("CTournamentInfoDialog::webServiceRequestDidFinish", [&] {
        const Poker::cc::CWebServicesDataItem* data = result.find("data");
        // An answer without data adds no trophies.
        if (data == nullptr)
            return;
        for (const auto& [key, element] : data->children)
        {
            // Only the elements of a list count.
            if (!isDecimal(key) || element.getString("type") != "tournament-trophy")
                continue;
            const Poker::cc::CWebServicesDataItem* attributes = element.find("attributes");
            if (attributes == nullptr)
                continue;
            const std::int32_t place = attributes->getInt("place");
            const CStringUtf8 address = attributes->getString("trophy");
            if (!isFetchableAddress(address))
            {
                g_infoDialogLogger.log(zad::base::logging::kLevelWarn, "A trophy address that is not https is left out");
                continue;
            }
            // Several places may share one picture; its address is queued only the first time and
            // fetched once.
            const bool known = std::find(m_knownAddresses.begin(), m_knownAddresses.end(), address) != m_knownAddresses.end();
            if (!known)
            {
                // At the limit, a new address is dropped together with its place, while places
                // that reuse a known address are still added.
                if (m_knownAddresses.size() >= kMaxTrophyAddresses)
                    continue;
                m_knownAddresses.push_back(address);
                m_pendingDownloads.push_back(address);
            }
            // emplace keeps an existing entry, so the first trophy named for a place wins over
            // later ones.
            m_trophyPlaces.emplace(place, address);
        }
    });
    // Starts the chain; every later download is started by requestDidFinish.
    downloadNextTrophy();
}

// Runs one download at a time, since m_downloading and m_downloadBody have room for just one. Does
// nothing while one is running, when the queue is empty or without a client.
void CTournamentInfoDialog::downloadNextTrophy()
{
    if (m_downloadRunning || m_pendingDownloads.empty() || m_client == nullptr)
        return;
    // The address stays in the queue until requestDidFinish removes it; the copy here names the
    // download if that call brings no request.
    m_downloading = m_pendingDownloads.front();
    m_downloadBody.clear();
    auto* request = new Poker::cc::CNetworkRequest(Poker::cc::CNetworkRequest::kGet, m_downloading);
    request->maxBytes = kMaxTrophyBytes;
    // Set before the request is handed over: should the completion arrive inside executeRequest,
    // setting it afterwards would leave it true and block the queue.
    m_downloadRunning = true;
    m_client->executeRequest(request, this, false);
}

bool CTournamentInfoDialog::requestDataReceived(Poker::cc::CNetworkClient*, Poker::cc::CNetworkRequest*, bool ok,
                                                const char* data, int length)
{
    // The bytes are copied, as the buffer belongs to the caller. A failed, empty or oversized
    // piece is not stored, and an empty body is what requestDidFinish treats as no picture.
    if (ok && data != nullptr && length > 0 && length <= kMaxTrophyBytes)
        m_downloadBody = QByteArray(data, length);
    return true;
}

// Ends one download and starts the next. Whatever became of the picture, its address leaves the
// queue, so a failure is not tried again and the queue gets shorter each time.
void CTournamentInfoDialog::requestDidFinish(Poker::cc::CNetworkClient*, Poker::cc::CNetworkRequest* request, bool ok,
                                             const CStringUtf8&)
{
    // Must be cleared before downloadNextTrophy is called at the end, which would otherwise return
    // at once.
    m_downloadRunning = false;
    const CStringUtf8 address = request != nullptr ? request->url : m_downloading;
    m_pendingDownloads.erase(std::remove(m_pendingDownloads.begin(), m_pendingDownloads.end(), address),
                             m_pendingDownloads.end());
    // Taken out of the member, which is then reset, so the next download cannot pick up these
    // bytes.
    const QByteArray body = std::move(m_downloadBody);
    m_downloadBody = QByteArray();
    zad::base::callGuarded("CTournamentInfoDialog::requestDidFinish", [&] {
        if (!ok || body.isEmpty())
            return;
        // The size from the header first: a huge picture is not decoded at all.
        QByteArray copy = body;
        // QBuffer wants a pointer to a byte array that may be changed, hence the copy of the const
        // body.
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        // A header that gives no size is refused too, because then the limit could not be checked
        // before decoding.
        if (!size.isValid() || size.width() > kMaxTrophySide || size.height() > kMaxTrophySide)
            return;
        auto image = std::make_shared<Poker::scl::CImage>();
        if (!image->loadFromData(body.constData(), static_cast<std::size_t>(body.size())) || image->isNull())
            return;
        // Stored under its address, the same name that getCellIcons gives the icon.
        m_trophyImages[address] = std::move(image);
        // The prizes may have been drawn without this picture, so the list is refreshed to ask for
        // its icons again.
        if (m_prizesList.isValid())
            m_prizesList.resort();
    });
    // Outside the guarded block, so a picture that was refused or could not be read does not hold
    // up the ones behind it.
    downloadNextTrophy();
}

}  // namespace Poker::forms
