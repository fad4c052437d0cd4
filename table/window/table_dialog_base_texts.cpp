// The table-level texts of the table window base: caption and window title, the drawing data's
// table information texts, the background name, the pause information and its countdown, the
// table id text, the info tip, the window buttons and the control paths of the table skin.

#include <string>

#include "app/ui_idiom.h"
#include "config/core/game_parameters.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/form.h"
#include "scl/info_tip.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/scene/table_quick_scene_base.h"
#include "table/window/table_dialog_base.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::gui
{

namespace
{

using zad::base::CStringUtf8;

// Bit of the table's m_flags that updatePauseInfo passes on to isPausedType, where it takes two
// pause types out of the paused set.
constexpr std::uint32_t kBaseTextsFastFoldTable = 0x100;
// Bit of a seat's flags. While it is set, updatePauseInfo does not treat a seat with no cash as a
// reason to show the pause text.
constexpr std::uint32_t kSeatHoldsFunds = 0x80;

// The whole integer is compared, not its low byte, so 0x141 does not match 'A'. The terminator
// ends the loop before it is compared, so 0 is never in a list.
bool inList(std::int32_t value, const char* letters)
{
    for (const char* p = letters; *p != '\0'; ++p)
        if (value == static_cast<unsigned char>(*p))
            return true;
    return false;
}

// Points games and mixed games name no limit: their tables' pot letter is the room's own mark,
// not a betting structure. Classic Chinese poker ('N') is a points game as much as the open-face
// ones, as the money dialogs' game line has it.
bool isMixedOrChineseCaption(std::int32_t gameType)
{
    // For these letters makeCaptionBase uses the game's text alone. The list is separate from
    // isMixedTable: 'N' is in it without being mixed, while a table with another letter and a
    // mixed-game name is mixed and still shows its limit.
    return inList(gameType, "#AFILMNUVW");
}

// Plain digits without grouping, used for ids and counts. Money goes through amount instead.
CStringUtf8 decimal(std::uint64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

// Every occurrence of `from` replaced.
CStringUtf8 replaceAll(const CStringUtf8& text, const std::string& from, const CStringUtf8& to)
{
    std::string out(text.c_str(), text.size());
    const std::string with(to.c_str(), to.size());
    // The search resumes behind the inserted text, so a replacement that contains the placeholder
    // itself is not expanded again. The placeholder must not be empty, because an empty one is
    // found at every position and the loop would not end.
    for (std::size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + with.size()))
        out.replace(at, from.size(), with);
    return CStringUtf8(out.c_str(), out.size());
}

// "%1" and "%2" replaced in one pass; another character after '%' is kept, a trailing '%' dropped.
CStringUtf8 baseTextsFillTwo(const CStringUtf8& format, const CStringUtf8& first, const CStringUtf8& second)
{
    // Inserted values are never scanned, so a table name containing "%2" comes through unchanged.
    // "%1 of %2" with 3 and 9 gives "3 of 9", and "%%" gives a single "%".
    const std::string f(format.c_str(), format.size());
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i)
    {
        if (f[i] != '%')
        {
            out += f[i];
            continue;
        }
        if (i + 1 >= f.size())
            break;
        const char next = f[++i];
        if (next == '1')
            out.append(first.c_str(), first.size());
        else if (next == '2')
            out.append(second.c_str(), second.size());
        else
            out += next;
    }
    return CStringUtf8(out.c_str(), out.size());
}

// The line break is written even when one side is empty: an empty first text with "Hand 5" gives a
// break followed by "Hand 5".
CStringUtf8 joinLines(const CStringUtf8& first, const CStringUtf8& second)
{
    return baseTextsFillTwo("%1\n%2", first, second);
}

// Callers choose the currency: tournament blinds and antes are passed with 'T', a cash table's
// stakes and ante with the table's own m_moneyType.
CStringUtf8 amount(std::int64_t value, std::int32_t moneyType)
{
    return Poker::utils::formatAmountInCurrentCurrency(value, moneyType, true, true, false);
}

// Either sign is enough, the '#' game letter or a non-empty mixed-game name. The result selects
// the caption format, while isMixedOrChineseCaption decides whether the limit is named.
bool isMixedTable(const Poker::CTableInfoPermanent& info)
{
    return info.m_gameType == '#' || !info.m_mixedGameTypeName.empty();
}

// The short skin name of a converter key when the skin has it, else the converter's text.
CStringUtf8 shortEnum(const CSkinLS& skin, const CValueTextConverter& converter, std::int32_t value)
{
    // The item's key becomes the last part of the skin string's name: a key "abc" is looked up as
    // "dlg.table.label-short-enum.abc". The item's own text is the fallback, so a skin need only
    // define the names it wants shortened.
    const CValueTextConverterItem item = converter.item(value);
    CStringUtf8 text;
    if (skin.findString(baseTextsFillTwo("dlg.table.label-short-enum.%1", item.key, CStringUtf8()), text))
        return text;
    return item.text;
}

}  // namespace

// ---- Caption ----

CStringUtf8 ITableDialogBase::makeCaptionBase() const
{
    // Returns an empty text until both the game data and the dialog exist. updateTableCaption
    // builds on this result and adds the hand, stakes and ante lines.
    const IPokerDialog* dialog = tableDialog();
    if (m_gameData == nullptr || dialog == nullptr)
        return {};
    const Poker::CTableInfoPermanent& info = m_gameData->tableInfo();
    const CStringUtf8 game = ::GameType.item(info.m_gameType).text;
    const CStringUtf8 limit = ::PotType.item(info.m_potType).text;
    const CStringUtf8 base = isMixedOrChineseCaption(info.m_gameType) ? game : baseTextsFillTwo("%1 %2", game, limit);
    // tableName takes a full CTableInfo, so a temporary one is filled with just the name and the
    // id. The other fields keep their initial values.
    Poker::CTableInfo named;
    named.m_name = info.m_name;
    named.m_id = info.m_id;
    const CStringUtf8 name = Poker::utils::tableName(named);
    const bool mixed = isMixedTable(info);
    // Tournament tables return from this block and never reach the cash formats below. A table
    // that is not mixed shows its name alone, without game and limit.
    if (m_gameData->isTournamentTable())
    {
        if (mixed)
            return baseTextsFillTwo(dialog->getString("dlg.table.window-caption.base.mixed-tournament-table"), name,
                           base);
        return name;
    }
    CStringUtf8 format;
    // Tried before the phone and tablet rule, so a skin with this string gives mixed cash tables
    // the same caption on every device.
    if (mixed && dialog->findString("dlg.table.window-caption.base.mixed-cash-table", format))
        return baseTextsFillTwo(format, name, base);
    // The presence of the string works as a switch on phones and tablets: mixed tables are
    // formatted with it, the others get an empty caption. Elsewhere, or without the string, the
    // general base format applies.
    if ((Poker::cc::isPhoneIdiom() || Poker::cc::isTabletIdiom()) &&
        dialog->findString("dlg.table.window-caption.use-only-mixed-table", format))
        return mixed ? baseTextsFillTwo(format, name, base) : CStringUtf8();
    return baseTextsFillTwo(dialog->getString("dlg.table.window-caption.base"), name, base);
}

// Builds one multi-line caption and feeds it to three places in turn: the drawing data, the scene
// and the window title. A missing graphics object or scene only skips its own step, but without
// game data or dialog nothing is updated.
void ITableDialogBase::updateTableCaption()
{
    IPokerDialog* dialog = tableDialog();
    if (m_gameData == nullptr || dialog == nullptr)
        return;
    const Poker::CTableInfoPermanent& info = m_gameData->tableInfo();
    const bool tournament = m_gameData->isTournamentTable();
    const bool hasId = info.m_id != 0;
    const bool mixed = isMixedTable(info);
    const CClientGameStateBase* state = drawnState();
    // Zero means that no hand is known, either because there is no drawn state or because its id
    // is still 0. The general caption then leaves out its hand line.
    const std::uint32_t gameId = state != nullptr ? state->gameId : 0;
    Poker::cdm::CClientDataModel* model = m_gameData->dataModel();

    CStringUtf8 caption;
    CStringUtf8 newFormat;
    // True only for a tournament table whose skin has the new format, and the same call fills
    // newFormat. The flag is needed again at the end, where it keeps the extended title format
    // from being applied.
    const bool tournamentCaption =
        tournament && dialog->findString("dlg.table.window-caption.tournament-table.new", newFormat);
    if (tournamentCaption)
    {
        const Poker::CTournamentInfoEx tour = model != nullptr
                                                  ? model->tournaments().getTournamentInfo(info.m_tour)
                                                  : Poker::CTournamentInfoEx();
        const auto& block = m_gameData->tournamentState();
        // The entry fee counts only when positive and the bounty only when the tournament uses
        // one. A buy-in of 100 with a fee of 10 and a bounty of 50 shows as 160.
        std::int64_t buyIn = tour.m_buyIn + (tour.m_entryFee > 0 ? tour.m_entryFee : 0);
        if (tour.m_bntyUseBounty != 0)
            buyIn += tour.m_bntyBountyValue;
        // The format decides what is visible, because a placeholder it does not contain simply has
        // no effect. The blinds and the ante come from the game data's tournament state, whereas
        // the stakes label further down reads the model's state block.
        caption = newFormat;
        caption = replaceAll(caption, "{tournament-name}", Poker::utils::tournamentDisplayName(tour));
        caption = replaceAll(caption, "{hand-id}", decimal(gameId));
        caption = replaceAll(caption, "{buy-in}", amount(buyIn, tour.m_moneyType));
        caption = replaceAll(caption, "{small-blind}", amount(block.currentBlind, 'T'));
        caption = replaceAll(caption, "{big-blind}", amount(block.currentBigBlind, 'T'));
        caption = replaceAll(caption, "{ante}", amount(block.currentAnte, 'T'));
        caption = replaceAll(caption, "{table-id}", decimal(info.m_id));
    }
    else
    {
        // Without a table id the base caption and the hand line are skipped, so the caption starts
        // out empty.
        if (hasId)
        {
            caption = makeCaptionBase();
            // Only mixed cash tables pass their base caption through windowCaption. Tournament
            // captions and single-game ones are used as makeCaptionBase returned them.
            if (!tournament && mixed)
                caption = m_gameData->windowCaption(*dialog, caption);
        }
        CStringUtf8 handFormat;
        if (hasId && gameId != 0 && dialog->findString("dlg.table.tablegraphics.hand", handFormat))
        {
            // Both kinds of skin string work. "Hand %1" takes the number in place, and a string
            // without "%1", such as "Hand", gets it appended as "Hand 123".
            const std::string f(handFormat.c_str(), handFormat.size());
            const CStringUtf8 hand = f.find("%1") != std::string::npos
                                         ? baseTextsFillTwo(handFormat, decimal(gameId), {})
                                         : baseTextsFillTwo("%1 %2", handFormat, decimal(gameId));
            CStringUtf8 full;
            if (dialog->findString("dlg.table.window-caption.full.hand-num", full))
                caption = baseTextsFillTwo(full, hand, {});
            else
                caption = joinLines(caption, hand);
        }
        CStringUtf8 stakes;
        // Stakes lines are for single-game cash tables. The ante line sits inside this block, so
        // it depends on the stakes string being present as well as on a positive ante.
        if (!tournament && !mixed && dialog->findString("dlg.table.window-caption.base.stakes", stakes))
        {
            caption = joinLines(caption, baseTextsFillTwo(stakes, m_gameData->stakesText(*dialog), {}));
            if (info.m_ante > 0)
                caption = joinLines(caption, baseTextsFillTwo(dialog->getString("dlg.table.window-caption.base.ante"),
                                                     amount(info.m_ante, info.m_moneyType), {}));
        }
    }

    if (m_graphicsData != nullptr)
    {
        // These texts start empty and are all handed to the drawing data below whatever branch
        // ran, so a value that no longer applies is cleared and not left over from an earlier
        // call.
        CStringUtf8 stakes;
        CStringUtf8 club;
        CStringUtf8 place;
        CStringUtf8 playersAndPrizes;
        CStringUtf8 gamePot;
        CStringUtf8 restriction;
        if (tournament)
        {
            // Without a model a default state block is used, so the label is still built, from the
            // default blind values.
            const auto block = model != nullptr ? model->tournaments().getTournamentStateBlock(info.m_tour)
                                                : Poker::cdm::CTournamentStateBlock();
            // Chinese games show one amount, the current blind. The other games show the pair of
            // small and big blind.
            if (Poker::CGameParameters::isChineseGame(info.m_gameType))
                stakes = baseTextsFillTwo(dialog->getString("common-string.table-stakes-chinese-fmt-ext"),
                                 amount(block.currentBlind, 'T'), {});
            else
                stakes = baseTextsFillTwo(dialog->getString("dlg.table.label-table-stakes"),
                                 amount(block.currentBlind, 'T'), amount(block.currentBigBlind, 'T'));
            const Poker::CTournamentInfoEx tour = model != nullptr
                                                      ? model->tournaments().getTournamentInfo(info.m_tour)
                                                      : Poker::CTournamentInfoEx();
            // A first choice only: if the table itself names a club, the club block below
            // overwrites this name.
            if (tour.m_club != 0 && model != nullptr)
                club = model->clubs().getClubInfo(tour.m_club).m_name;
            if (model != nullptr)
            {
                const auto status =
                    model->getPlayerTournamentStatus(info.m_tour, m_gameData->playerEntryIdx());
                place = baseTextsFillTwo(dialog->getString("dlg.table.label-table-place-player"),
                                CStringUtf8(std::to_string(status.playerPlace).c_str()), {});
            }
            const std::uint32_t registered = tour.m_plrs[1];
            // The comparison guards the unsigned subtraction. 100 registered and 37 kicked leave
            // 63, while a kicked count that has run ahead of the registered one gives 0 and not a
            // huge wrapped number.
            const std::uint32_t left =
                registered > tour.m_numPlayersKicked ? registered - tour.m_numPlayersKicked : 0;
            const std::size_t tables =
                model != nullptr ? model->tournaments().getTournamentTableIds(info.m_tour).size() : 0;
            playersAndPrizes = baseTextsFillTwo(dialog->getString("dlg.table.label-table-num-players-and-prizes"),
                                       decimal(left), decimal(tables));
        }
        else if (hasId)
        {
            // Same choice as for tournaments, but the amounts are the table's fixed blinds in its
            // own money type.
            if (Poker::CGameParameters::isChineseGame(info.m_gameType))
                stakes = baseTextsFillTwo(dialog->getString("common-string.table-stakes-chinese-fmt-ext"),
                                 amount(info.m_blinds[0], info.m_moneyType), {});
            else
                stakes = baseTextsFillTwo(dialog->getString("dlg.table.label-table-stakes"),
                                 amount(info.m_blinds[0], info.m_moneyType),
                                 amount(info.m_blinds[1], info.m_moneyType));
        }
        if (hasId)
            gamePot = baseTextsFillTwo(dialog->getString("dlg.table.label-table-game-pot-type"),
                              shortEnum(*dialog, ::GameType, info.m_gameType),
                              shortEnum(*dialog, ::PotType, info.m_potType));
        if (info.m_club != 0)
        {
            const bool ip = info.m_ipRestrictionMode == 'E';
            const bool gps = info.m_gpsRestrictionMode == 'E';
            // The combined case has to be tested first, otherwise a table with both restrictions
            // would show only one of them. With neither mode at 'E' the key stays null and the
            // restriction text stays empty.
            const char* key = ip && gps ? "dlg.table.label-table-gps-ip-restriction"
                              : ip      ? "dlg.table.label-table-ip-restriction"
                              : gps     ? "dlg.table.label-table-gps-restriction"
                                        : nullptr;
            if (key != nullptr)
                restriction = dialog->getString(key);
            if (model != nullptr)
                club = model->clubs().getClubInfo(info.m_club).m_name;
        }
        // The first text is decorated only for a table with an id. The second is the undecorated
        // caption in either case.
        m_graphicsData->setTableCaptionTexts(hasId ? decorateCaption(caption) : caption, caption);
        m_graphicsData->setTableNameText(hasId ? info.m_name : CStringUtf8());
        m_graphicsData->setTableStakesText(stakes);
        m_graphicsData->setClubNameText(club);
        m_graphicsData->setTablePlacePlayerText(place);
        m_graphicsData->setTablePlayersAndPrizesText(playersAndPrizes);
        m_graphicsData->setTableGameTypeText(gamePot);
        m_graphicsData->setTableRestrictionText(restriction);
    }
    // Comes after the setters so that the new texts are already in the drawing data when the scene
    // draws the table information.
    if (m_scene != nullptr)
        m_scene->drawTableInfo();

    // The window title: one line.
    Poker::scl::IWindow* window = tableWindow();
    if (window == nullptr || !window->isValid())
        return;
    // The caption joins its parts with line breaks, and each one becomes a space here: "Table A",
    // break, "Hand 5" turns into "Table A Hand 5".
    std::string line(caption.c_str(), caption.size());
    for (char& c : line)
        if (c == '\n')
            c = ' ';
    const CStringUtf8 oneLine(line.c_str(), line.size());
    CStringUtf8 title = oneLine;
    CStringUtf8 extended;
    if (!tournamentCaption && dialog->findString("dlg.table.window-caption.table-name-extended", extended))
    {
        CStringUtf8 current;
        CStringUtf8 next;
        // Both blind strings must exist before the blind levels replace the caption in the
        // extended title. If either is missing, or at a cash table, the one-line caption follows
        // the table name instead.
        if (tournament && dialog->findString("dlg.table.window-caption.table-current-blind", current) &&
            dialog->findString("dlg.table.window-caption.table-next-blind", next))
            title = baseTextsFillTwo(extended, info.m_name, blindLevelsText("%1 %2; %3 %4", current, next));
        else
            title = baseTextsFillTwo(extended, info.m_name, oneLine);
    }
    // The title is written only when it differs from the one shown, so repeated updates with
    // unchanged data leave the window alone.
    CStringUtf8 shown;
    window->getText(shown);
    if (shown != title)
        window->setText(title);
}

CStringUtf8 ITableDialogBase::getBackgroundName() const
{
    if (m_gameData == nullptr || !m_gameData->isTournamentTable())
        return "background";
    // A Spin&Go: type 'P', or a Sit&Go whose prize is drawn (distribution 'P'), as the room
    // deals them.
    const Poker::CTournamentInfoEx tournament = m_gameData->getTournamentInfo();
    // Tested before the final-table check, so a table of this kind keeps its own background even
    // when it is also the final table.
    if (tournament.m_tournamentType == 'P' ||
        (tournament.m_tournamentType == 'G' && tournament.m_prizeDistribution == 'P'))
        return "background_spin_and_go";
    if (m_gameData->isFinalTournamentTable())
        return "background_final_tournament";
    return "background_tournament";
}

// ---- Pause ----

bool ITableDialogBase::isPausedType(std::int32_t pauseType, bool fastFold)
{
    // These two types never count as a pause, on any kind of table.
    if (pauseType == 'N' || pauseType == 'x')
        return false;
    // On fast-fold tables 'K' and 'F' are not pauses either. The same 'K' at an ordinary table
    // returns true, and other letters are unaffected by the flag.
    return !(fastFold && (pauseType == 'K' || pauseType == 'F'));
}

// Picks a string by table kind and pause type and puts the formatted duration into its "%1".
// pauseTypeText uses it for the first display and updatePauseCountdown for each tick, so both show
// the same wording.
CStringUtf8 ITableDialogBase::pauseText(std::int32_t pauseType, std::int32_t seconds) const
{
    const IPokerDialog* dialog = tableDialog();
    if (m_gameData == nullptr || dialog == nullptr)
        return {};
    const char* key = nullptr;
    if (m_gameData->isTournamentTable())
    {
        switch (pauseType)
        {
            case 'Y':
                key = "info-message.table.paused.synchronized";
                break;
            case 'S':
                key = "info-message.table.paused.tournament.sitting";
                break;
            case 'X':
                key = "info-message.table.paused.addon";
                break;
            default:
            {
                Poker::cdm::CClientDataModel* model = m_gameData->dataModel();
                // For a pause type without its own case the tournament's state decides: state 'S'
                // gives the same text as pause type 'S'. Without a model the state is 0 and the
                // general tournament text is used.
                const std::int32_t state =
                    model != nullptr
                        ? model->tournaments().getTournamentInfo(m_gameData->tableInfo().m_tour).m_state
                        : 0;
                key = state == 'S' ? "info-message.table.paused.tournament.sitting"
                                   : "info-message.table.paused.tournament";
                break;
            }
        }
    }
    else
    {
        // The run-it-twice text needs both pause type 'W' and a skin that has the string. Every
        // other cash-table pause uses the breaking text.
        key = pauseType == 'W' && dialog->hasString("info-message.table.paused.run-it-twice-break")
                  ? "info-message.table.paused.run-it-twice-break"
                  : "info-message.table.paused.breaking";
    }
    return baseTextsFillTwo(dialog->getString(key), Poker::utils::formatDuration(seconds, *dialog), {});
}

// The return value says whether the text is to be shown. countdown reports that the text contains
// a running time, which happens only in the default branch, and it is cleared first so that early
// returns leave it false.
bool ITableDialogBase::pauseTypeText(const CClientGameStateBase& state, CStringUtf8& text,
                                     bool& countdown) const
{
    countdown = false;
    const IPokerDialog* dialog = tableDialog();
    if (dialog == nullptr)
        return false;
    switch (state.tablePauseType)
    {
        case 'B':
            // A skin without the add-on text falls back to the pre-tournament break text, the one
            // type 'P' shows.
            text = dialog->stringOr("info-message.table.paused.pre-addon-break",
                                    dialog->getString("info-message.table.paused.pre-tournament-break"));
            return true;
        case 'D':
            text = dialog->getString("info-message.table.paused.tournament-destroy-break");
            return true;
        case 'H':
            text = dialog->getString("info-message.table.paused.tournament-sync-hand-break");
            return true;
        case 'I':
            text = dialog->getString("info-message.table.paused.insurance-offer");
            return true;
        case 'M':
            text = dialog->getString("info-message.table.paused.pre-union-stage-break");
            return true;
        case 'O':
            text = dialog->getString("info-message.table.paused.shootout-break");
            return true;
        case 'P':
            text = dialog->getString("info-message.table.paused.pre-tournament-break");
            return true;
        case 'R':
            text = dialog->getString("info-message.table.paused.pre-synchronized-break");
            return true;
        case 'U':
            text = dialog->getString("info-message.table.paused.pre-rapid-final-stage-break");
            return true;
        case 'r':
            // The one pause type that can return false, and showPauseInfo then hides the window.
            // It also does so when the skin lacks the string.
            return !state.desk.rh() &&
                   dialog->findString("info-message.table.paused.rabbit-hunting-break", text);
        default:
            // A negative number of seconds marks a pause without a known end, so the fixed admin
            // text is used and no countdown is requested.
            if (state.pausedSec < 0)
            {
                text = dialog->getString("info-message.table.paused.admin");
                return true;
            }
            countdown = true;
            text = pauseText(state.tablePauseType, state.pausedSec);
            return true;
    }
}

void ITableDialogBase::showPauseInfo(const CClientGameStateBase& state)
{
    CStringUtf8 text;
    // pauseInfoText has the first say. If it supplies a text, that text and its visibility stand,
    // and the pause type is not consulted.
    bool visible = pauseInfoText(state, text);
    if (text.empty())
    {
        bool countdown = false;
        const bool shown = pauseTypeText(state, text, countdown);
        // Needs a positive time: a pause of 0 seconds shows its text but starts no timer. The
        // clock is started before the timer because each tick reads the remaining seconds from it.
        if (countdown && state.pausedSec > 0 && m_gameData != nullptr)
        {
            m_gameData->startPauseClock();
            startTableTimer(kPauseTimer, kPauseTickMs, true);
        }
        // This can only hide. A false from pauseInfoText is not turned back into true by a text
        // found for the pause type.
        if (!shown)
            visible = false;
    }
    // Checked after the timer has started, so the countdown runs even while there is no usable
    // pause window. The ticks look the window up again themselves.
    Poker::scl::IWindow* pause = m_pauseStatic != nullptr ? m_pauseStatic->staticWindow() : nullptr;
    if (pause == nullptr || !pause->isValid())
        return;
    pause->setText(text);
    pause->setVisible(visible);
}

// Shows the pause window for a paused table or for a club player without cash, and otherwise hides
// and empties it. Replays skip both reasons and always end at the hiding part.
void ITableDialogBase::updatePauseInfo()
{
    if (m_gameData == nullptr)
        return;
    const CClientGameStateBase* state = drawnState();
    if (!m_gameData->isReplay() && state != nullptr)
    {
        const Poker::CTableInfoPermanent& info = m_gameData->tableInfo();
        if (isPausedType(state->tablePauseType, (info.m_flags & kBaseTextsFastFoldTable) != 0))
        {
            showPauseInfo(*state);
            return;
        }
        // Applies to club tables when the player is neither the table's creator nor a club
        // manager. The index check comes last and protects the seat access below, since clientIdx
        // may lie outside the seats.
        if (info.m_club != 0 && !m_gameData->isTableCreator() && !m_gameData->isClientClubManager() &&
            state->clientIdx < state->seats.size())
        {
            const auto& seat = state->seats[state->clientIdx];
            // Both conditions are needed: cash of 0 with the flag set does not bring up the text.
            if ((seat.flags & kSeatHoldsFunds) == 0 && seat.cash <= 0)
            {
                showPauseInfo(*state);
                return;
            }
        }
    }
    Poker::scl::IWindow* pause = m_pauseStatic != nullptr ? m_pauseStatic->staticWindow() : nullptr;
    if (pause == nullptr || !pause->isValid())
        return;
    pause->setVisible(false);
    pause->setText(CStringUtf8());
}

// Runs the countdown that showPauseInfo started. Each call takes the remaining time from the game
// data's clock and does not count down by itself, so a late or lost tick does not shift the time
// shown.
void ITableDialogBase::updatePauseCountdown()
{
    if (m_gameData == nullptr)
        return;
    const std::int32_t seconds = m_gameData->remainingPauseSeconds();
    // At the end the timer is stopped and the clock cleared, but the window is not touched. Hiding
    // it is left to updatePauseInfo.
    if (seconds <= 0)
    {
        stopTableTimer(kPauseTimer);
        m_gameData->clearPauseClock();
        return;
    }
    const CClientGameStateBase* state = drawnState();
    Poker::scl::IWindow* pause = m_pauseStatic != nullptr ? m_pauseStatic->staticWindow() : nullptr;
    // A missing state or window skips just this update. The timer goes on, and a later tick can
    // write the text again.
    if (state == nullptr || pause == nullptr || !pause->isValid())
        return;
    pause->setText(pauseText(state->tablePauseType, seconds));
    pause->setVisible(true);
}

// ---- Table id, info tip, buttons, paths ----

void ITableDialogBase::updateTableIdText()
{
    Poker::scl::IWindow* label = m_tableIdStatic != nullptr ? m_tableIdStatic->staticWindow() : nullptr;
    if (label == nullptr || !label->isValid())
        return;
    label->setText(baseTextsFillTwo(CStringBundle::getGlobalText("dlg.table.tablegraphics.tableid-current"),
                           decimal(tableId()), {}));
    // A label marked as hidden still receives the new text but is not made visible.
    if (!label->isHidden())
        label->setVisible(true);
}

void ITableDialogBase::placeInfoTip(Poker::scl::IInfoTip* infoTip)
{
    // The cast gives null for a null tip as well as for one that is not a window, so the single
    // test below covers both.
    auto* tip = dynamic_cast<Poker::scl::IWindow*>(infoTip);
    Poker::scl::IForm* form = tableForm();
    if (tip == nullptr || !tip->isValid() || m_graphicsData == nullptr || form == nullptr)
        return;
    // Centred over the table-information picture, half a card back below its top, in form
    // coordinates of the window's current scale.
    const Poker::scl::CImageWithPoint& info =
        m_graphicsData->tableImages[CTableGraphicsDataBase::kTableInfoSlot];
    // Taken in design units like the picture's position, so it is scaled together with it below.
    const std::int64_t drop = m_graphicsData->cardBackImage().height() / 2;
    const Poker::scl::CSize design = form->designSize();
    const Poker::scl::IWindow* window = tableWindow();
    const Poker::scl::CPosition client = window != nullptr ? window->clientRect() : Poker::scl::CPosition();
    // Factor from design to client size, separate for each axis. An unknown or zero size gives
    // 1.0, which avoids a division by zero and leaves the design coordinates unscaled.
    const double sx = design.width > 0 && client.width > 0 ? double(client.width) / design.width : 1.0;
    const double sy = design.height > 0 && client.height > 0 ? double(client.height) / design.height : 1.0;
    const Poker::scl::CPosition current = tip->windowRect();
    Poker::scl::CPosition placed = current;
    // The picture's centre is scaled first, then half the tip's real width is taken off. With x
    // 100, width 200, scale 1.5 and a tip 120 wide, the result is (100 + 100) * 1.5 - 60 = 240.
    placed.x = static_cast<std::int32_t>((std::int64_t{info.x} + info.width() / 2) * sx) - current.width / 2;
    // With y 40, a card back 90 high and scale 1.5 this gives (40 + 45) * 1.5 = 127.5, cut to 127.
    // Width and height stay as they were in the current rectangle.
    placed.y = static_cast<std::int32_t>((std::int64_t{info.y} + drop) * sy);
    tip->setWindowRect(placed);
}

void ITableDialogBase::hideInfoTip()
{
    if (auto* tip = dynamic_cast<Poker::scl::IWindow*>(m_infoTip.get()); tip != nullptr && tip->isValid())
        tip->setVisible(false);
}

// A visible tip is closed and the text passed in is ignored. Otherwise the tip is created again
// with this text, so each opening shows what the caller gave.
void ITableDialogBase::toggleInfoTip(const CStringUtf8& text)
{
    auto* tip = dynamic_cast<Poker::scl::IWindow*>(m_infoTip.get());
    Poker::scl::IWindow* window = tableWindow();
    // The tip's own validity is not required here, because an object whose window does not exist
    // yet is what create below is for.
    if (tip == nullptr || window == nullptr || !window->isValid())
        return;
    if (tip->isValid() && tip->isVisible())
    {
        hideInfoTip();
        return;
    }
    // The pause window's rectangle is the starting position, or an empty one if there is no such
    // window. placeInfoTip then moves the tip but keeps the size it has after creation.
    Poker::scl::IWindow* anchor = m_pauseStatic != nullptr ? m_pauseStatic->staticWindow() : nullptr;
    const Poker::scl::CPosition at =
        anchor != nullptr && anchor->isValid() ? anchor->windowRect() : Poker::scl::CPosition();
    m_infoTip->create(window, at, text, Poker::scl::CFontDescription(), 0, kInfoTipId);
    if (tip->isValid())
        tip->setVisible(true);
    // Must follow create, since placing reads the tip's window rectangle and returns early for an
    // invalid window.
    placeInfoTip(m_infoTip.get());
}

void ITableDialogBase::onClick(Poker::scl::IButton* button)
{
    IPokerDialog* dialog = tableDialog();
    if (button == nullptr || dialog == nullptr)
        return;
    auto* control = dynamic_cast<Poker::scl::IWindow*>(button);
    // A button is recognised by its object or by its control id. One that is not a window gets -1
    // and can then match only by its pointer.
    const std::int32_t id = control != nullptr ? control->controlId() : -1;
    if (button == m_leaveButton.get() || id == kLeaveButtonId)
    {
        dialog->postClose(0);
    }
    else if (button == m_orientationButton.get() || id == kOrientationButtonId)
    {
        // The orientation change is posted, not done inside the click. The form's orientation is
        // read when the call runs, so a change made in between is taken into account. The table
        // base and the dialog are captured as plain pointers and must still exist at that time.
        dialog->postDeferredCall(
            [this, dialog]
            {
                Poker::scl::IForm* form = tableForm();
                // Without a form 2 is assumed, so the call below applies 1. A current value of 1
                // switches to 2, and any other value switches to 1.
                const std::int32_t now = form != nullptr ? form->orientation() : 2;
                dialog->ApplyDeviceOrientation(now == 1 ? 2 : 1);
            },
            true);
    }
}

// Joins the dialog's skin node and a control name, adding a slash only if the name does not start
// with one. With node "/table" both "chat" and "/chat" give "/table/chat".
CStringUtf8 ITableDialogBase::controlNodePath(const CStringUtf8& name, bool* variantFound) const
{
    IPokerDialog* dialog = tableDialog();
    const CStringUtf8 node = dialog != nullptr ? dialog->getSkinNodeName() : CStringUtf8();
    const bool absolute = name.startsWith("/");
    // Reset before the lookup, so the caller gets true only when a replay node was really found.
    // Callers that do not need the answer may pass null.
    if (variantFound != nullptr)
        *variantFound = false;
    if (m_gameData != nullptr && m_gameData->isReplay() && dialog != nullptr)
    {
        // In a replay "chat" is first looked for as "/table/replay/chat". The path is used only if
        // the skin has that node, so a skin needs replay nodes just for the controls that differ,
        // and the rest fall through to the normal path.
        const CStringUtf8 replay = node + "/replay" + (absolute ? "" : "/") + name;
        if (dialog->getResLoader().hasNode(replay))
        {
            if (variantFound != nullptr)
                *variantFound = true;
            return replay;
        }
    }
    return node + (absolute ? "" : "/") + name;
}

}  // namespace Poker::gui
