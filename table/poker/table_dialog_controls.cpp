// The poker table window's own controls from the skin: each skin load places them, gives them
// their ids, texts and start styles, keeps only those the table needs, and rebuilds the panels
// (table_dialog_panels.cpp). Also the routing of the window's own check boxes and the fast-fold
// re-entry of joinGame.

#include <string>

#include <QCursor>

#include "base/exception.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/core/game_parameters.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "gui/res_loader.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/static.h"
#include "scl/window.h"
#include "services/club_purchasing_service.h"
#include "table/gamedata/game_data_helper.h"
#include "table/poker/table_dialog_impl.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kControlsFastFoldTableFlag = 0x100;
constexpr std::uint32_t kInsuranceTableFlag = 0x4000;
constexpr std::uint32_t kRabbitHuntingTableFlag = 0x20000;
constexpr std::int32_t kReturnPointsId = 41713;
constexpr std::int32_t kRabbitHuntingId = 11764;
constexpr std::int32_t kInsuranceBoxId = 11773;
constexpr std::uint32_t kHidden = 0x40;

// One row of the own control list: node, id, text key and start style.
struct ControlRow
{
    const char* node;
    std::int32_t id;
    const char* text;
    std::uint32_t style;
};

// A node that a skin may lack: the control keeps what it had and the set-up goes on.
template <typename Step>
void ignoringMissingNode(Step&& step)
{
    try
    {
        step();
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }
}

}  // namespace

template <typename B>
void CTableDialogImpl<B>::destroyForGood(Poker::scl::CControlBitmap* control)
{
    if (control == nullptr)
        return;
    m_destroyedControls.insert(control);
    if (ITableDialogCommon::isLive(control))
        ITableDialogCommon::windowOf(control)->destroyWindow();
}

template <typename B>
void CTableDialogImpl<B>::setupTableControls()
{
    B::setupTableControls();
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    Poker::gui::CResLoader& loader = this->getResLoader();
    const CStringUtf8 root = this->getSkinNodeName();
    auto* form = static_cast<Poker::scl::IWindow*>(this);
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const std::int32_t game = helper->gameParameters().gameType();
    const bool chinese = Poker::gui::CGameDataHelper::isChineseGameType(game);
    const bool anteOnly = table.m_gameAnteType == 'D' || game == 'K';

#define ZAD_POKER_CONTROL_ROW(kind, member, node, id, text, style) \
    [[maybe_unused]] const ControlRow member##Row{node, id, text, style};
    ZAD_POKER_TABLE_CONTROLS(ZAD_POKER_CONTROL_ROW)
#undef ZAD_POKER_CONTROL_ROW
    auto textOf = [&](const char* key) { return *key != '\0' ? this->getString(CStringUtf8(key)) : CStringUtf8(); };
    auto box = [&](Poker::scl::ICheckBox* control, const ControlRow& row)
    { loader.setupCheckBox(form, row.id, root + row.node, row.style, textOf(row.text), control); };
    auto label = [&](Poker::scl::IStatic* control, const ControlRow& row, const CStringUtf8& text)
    { loader.setupStatic(form, row.id, root + row.node, row.style, text, control); };
    auto button = [&](Poker::scl::IButton* control, const ControlRow& row)
    { loader.setupButton(form, row.id, root + row.node, row.style, textOf(row.text), control, CStringUtf8(), 1); };
    auto hasNode = [&](const char* node) { return loader.hasNode(root + node); };

    cardArrangementOn = chinese;

    // Sitting out at the next big blind means nothing where no big blind is dealt.
    if (!chinese && !anteOnly && !isDestroyedForGood(m_chkSitOutNextBigBlind.get()) &&
        hasNode(m_chkSitOutNextBigBlindRow.node))
        box(m_chkSitOutNextBigBlind.get(), m_chkSitOutNextBigBlindRow);
    else
        destroyForGood(m_chkSitOutNextBigBlind.get());
    box(m_chkAnte.get(), m_chkAnteRow);
    box(m_chkBlind.get(), m_chkBlindRow);
    box(m_chkWaitBigBlind.get(), m_chkWaitBigBlindRow);
    label(m_lblWaitBigBlindHelp.get(), m_lblWaitBigBlindHelpRow, CStringUtf8());
    box(m_chkMuck.get(), m_chkMuckRow);
    box(m_chkRunItTwice.get(), m_chkRunItTwiceRow);
    ignoringMissingNode([&] { box(m_chkBankUp.get(), m_chkBankUpRow); });
    ignoringMissingNode([&] { box(m_chkStraddle.get(), m_chkStraddleRow); });
    box(m_chkCheckFold.get(), m_chkCheckFoldRow);
    box(m_chkFold.get(), m_chkFoldRow);

    Poker::scl::IButton* points = this->m_btnReturnPoints.get();
    if (points != nullptr && !isDestroyedForGood(points))
    {
        if (this->hasSkinNode("/btn-return-points", ITableDialogCommon::windowOf(points)))
            loader.setupButton(form, kReturnPointsId, root + "/btn-return-points", kHidden,
                               this->getString(CStringUtf8("dlg.table.btn-return-points")), points, CStringUtf8(), 1);
        else
            destroyForGood(points);
    }

    setupRabbitHuntingButton(loader, root);

    if ((table.m_flags & kInsuranceTableFlag) != 0)
    {
        Poker::scl::ICheckBox* insurance = this->m_chkInsurance.get();
        if (insurance != nullptr && hasNode("/chk-insurance"))
            loader.setupCheckBox(form, kInsuranceBoxId, root + "/chk-insurance", kHidden,
                                 this->getString(CStringUtf8("dlg.table.chk-insurance")), insurance);
        setupInsuranceStatusPanel(loader);
    }

    Poker::scl::ICheckBox* discard = m_chkAutoDiscard.get();
    if (table.m_gameType == 'J' && discard != nullptr && !isDestroyedForGood(discard))
    {
        if (this->hasSkinNode(m_chkAutoDiscardRow.node, ITableDialogCommon::windowOf(discard)))
            box(discard, m_chkAutoDiscardRow);
        else
            destroyForGood(discard);
    }

    box(m_chkCheckCallAny.get(), m_chkCheckCallAnyRow);
    box(m_chkCheckCall.get(), m_chkCheckCallRow);
    ignoringMissingNode(
        [&]
        {
            button(m_btnBankUpInfo.get(), m_btnBankUpInfoRow);
            if (ITableDialogCommon::isLive(m_btnBankUpInfo.get()))
                ITableDialogCommon::windowOf(m_btnBankUpInfo.get())->setCursor(QCursor(Qt::PointingHandCursor));
        });
    if (table.m_potType == 'F')
        box(m_chkBetRaiseAny.get(), m_chkBetRaiseAnyRow);
    box(m_chkBetRaise.get(), m_chkBetRaiseRow);
    ignoringMissingNode([&] { box(m_chkStandPat.get(), m_chkStandPatRow); });

    setupJackpotDisplay(loader, root);

    ignoringMissingNode([&] { label(m_lblBankUpBackground.get(), m_lblBankUpBackgroundRow, CStringUtf8()); });
    ignoringMissingNode([&] { label(m_lblBankUpMultiplier.get(), m_lblBankUpMultiplierRow, CStringUtf8()); });
    ignoringMissingNode([&] { label(m_lblBankUpJackpot.get(), m_lblBankUpJackpotRow, CStringUtf8()); });
    ignoringMissingNode([&] { label(m_lblDrawsRemained.get(), m_lblDrawsRemainedRow, CStringUtf8()); });
    ignoringMissingNode(
        [&]
        {
            const char* hint = game == 'J' ? "dlg.table.draw-hint-pineapple" : "dlg.table.draw-hint";
            label(m_lblDrawHint.get(), m_lblDrawHintRow, this->getString(CStringUtf8(hint)));
        });

    if (chinese)
    {
        box(m_chkSortCardsNone.get(), m_chkSortCardsNoneRow);
        box(m_chkSortCardsSuit.get(), m_chkSortCardsSuitRow);
        box(m_chkSortCardsValue.get(), m_chkSortCardsValueRow);
        ignoringMissingNode([&] { button(m_btnToggleSortCards.get(), m_btnToggleSortCardsRow); });
        button(m_btnClearFront.get(), m_btnClearFrontRow);
        button(m_btnClearMiddle.get(), m_btnClearMiddleRow);
        button(m_btnClearBack.get(), m_btnClearBackRow);
        if (table.m_chineseContinuousPlay == 'D' && hasNode(m_chkAutoConfirmRow.node))
            box(m_chkAutoConfirm.get(), m_chkAutoConfirmRow);
        if (!helper->isPreview())
            setupChinesePanels(loader, root);
    }

    setupStakeControls(loader, root);
}

template <typename B>
void CTableDialogImpl<B>::setupRabbitHuntingButton(Poker::gui::CResLoader& loader, const CStringUtf8& root)
{
    Poker::scl::IButton* button = this->m_btnRabbitHunting.get();
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (button == nullptr || helper == nullptr || !loader.hasNode(root + "/btn-rabbit-hunting"))
        return;
    if (const Poker::cc::CClubPurchasingService* service = clubPurchasingService())
    {
        // The service's cached list: no request goes out here.
        const Poker::cc::CClubPurchasingProducts products = service->getProductsOf(CStringUtf8("R"));
        if (!products.empty())
            rabbitHuntingProduct = products.front();
    }
    auto* form = static_cast<Poker::scl::IWindow*>(this);
    loader.setupButton(form, kRabbitHuntingId, root + "/btn-rabbit-hunting", kHidden, CStringUtf8(), button,
                       CStringUtf8(), 1);
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    CStringUtf8 caption = this->getString(CStringUtf8("dlg.table.btn-rabbit-hunting"));
    if ((table.m_flags & kRabbitHuntingTableFlag) != 0)
    {
        const Poker::cdm::CClientDataModel* model = helper->dataModel();
        const bool fastPurchasing = model != nullptr && model->miniConfig().values().UseRabbitHuntingFastPurchasing;
        auto withPrice = [&](std::int64_t price)
        {
            return this->getStringWithArg(
                CStringUtf8("dlg.table.btn-rabbit-hunting-with-price"),
                Poker::utils::formatAmountInCurrentCurrency(price, table.m_moneyType, true, true, false));
        };
        if (fastPurchasing && rabbitHuntingProduct != nullptr)
        {
            std::int64_t price = 0;
            // The price is the web API's text.
            try
            {
                price = rabbitHuntingProduct->price.toInt64(10);
            }
            catch (const zad::base::EException& error)
            {
                const std::string text = "afterLoadSkin (get price of rabbit hunting) tableId=" +
                                         std::to_string(table.m_id) + ", error=" + error.what();
                ITableDialogCommon::tableImplLogger().log(zad::base::logging::kLevelWarn, text.c_str());
                price = 0;
            }
            caption = withPrice(price);
        }
        else if (table.m_rabbitHuntingPrice > 0)
        {
            caption = withPrice(table.m_rabbitHuntingPrice);
        }
    }
    ITableDialogCommon::windowOf(button)->setText(caption);
}

template <typename B>
void CTableDialogImpl<B>::onCheckBox(Poker::scl::ICheckBox* box)
{
    if (box == nullptr)
        return;
    if (box == m_chkSortCardsNone.get() || box == m_chkSortCardsSuit.get() || box == m_chkSortCardsValue.get())
        onSortCardsBoxClicked(box);
    else if (box == m_chkBankUp.get())
        return;
    else if (box == m_chkAutoConfirm.get())
        sendAutoConfirm();
    else if (box == this->m_chkInsurance.get())
        sendInsurance();
    else if (box == m_chkStraddle.get())
    {
        this->setAutoStraddle(box->isChecked());
        // The straddle state goes to the room with the option.
        sendAutoStraddle();
    }
    else
        B::onCheckBox(box);
}

template <typename B>
void CTableDialogImpl<B>::joinGame()
{
    B::joinGame();
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = helper != nullptr ? helper->dataModel() : nullptr;
    if (model == nullptr)
        return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    if (table.m_tour != 0 || (table.m_flags & kControlsFastFoldTableFlag) == 0)
        return;
    std::uint32_t entry = 0;
    if (!this->ownFirstLeftEntry(entry) && !this->ownExtraEntryIndex(entry))
        return;
    if (entry >= table.m_ffMaxEntries)
        return;
    model->fastFoldReentryTableId = table.m_id;
    model->fastFoldReentryEntry = entry;
    const CStringUtf8 password = model->tables().getTablePassword(table.m_id);
    model->requestSelectTable(table.m_id, entry, password, static_cast<Poker::gui::IPokerDialog*>(this));
}

#define ZAD_INSTANTIATE_POKER_TABLE_CONTROLS(B)                                                                  \
    template void CTableDialogImpl<B>::destroyForGood(Poker::scl::CControlBitmap*);                              \
    template void CTableDialogImpl<B>::setupTableControls();                                                     \
    template void CTableDialogImpl<B>::setupRabbitHuntingButton(Poker::gui::CResLoader&, const CStringUtf8&);    \
    template void CTableDialogImpl<B>::onCheckBox(Poker::scl::ICheckBox*);                                       \
    template void CTableDialogImpl<B>::joinGame();
ZAD_INSTANTIATE_POKER_TABLE_CONTROLS(CWidgetTableDialogCommon)
ZAD_INSTANTIATE_POKER_TABLE_CONTROLS(CQuickTableDialogCommon)
#undef ZAD_INSTANTIATE_POKER_TABLE_CONTROLS

}  // namespace Poker::forms
