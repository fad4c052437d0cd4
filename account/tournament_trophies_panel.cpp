/*
 * Fills a list with trophies and downloads their pictures through a queue that runs one request at
 * a time. setTrophies puts the addresses into pendingPictures and calls fetchNext, which starts a
 * request and remembers it in m_current. requestDataReceived keeps the bytes in m_body;
 * requestDidFinish decodes them into pictureCache, refreshes the list and calls fetchNext again.
 * fillCell reads only trophies and the cache, so a name and count can show before their picture.
 * The template class below joins this logic to a Widgets or Quick window.
 */
#include "account/tournament_trophies_panel.h"

#include <QtGlobal>

#include <utility>

#include "app/core_app_manager.h"
#include "base/logging/call_guarded.h"
#include "gui/guarded_init_dialog.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "services/web_services_requestor.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Null when there are no application services or they are of another type; both callers check for
// it.
Poker::cc::CCoreAppManager* tournamentTrophiesPanelCoreApp()
{
    return dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTournamentTrophiesPanel : public B, public ITournamentTrophiesPanel
{
public:
    CTournamentTrophiesPanel(const CStringUtf8& node, Poker::gui::CResLoader* loader, CStringBundleHolder* strings,
                             Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : B(model, pump, nullptr, false), m_node(node), m_loader(loader), m_strings(strings)
    {
        const std::int32_t kind = static_cast<std::int32_t>(B::kind());
        // The list gets this panel as its event receiver, so its cell questions arrive at
        // getCellCount, getSubCellCount and fillCell.
        list.reset(Poker::scl::ITouchedListView::createInstance(kind, this, false));
        header.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    }
    // Both steps must happen here. The network client holds this panel as its listener, so the
    // download is cancelled while the panel is still whole. The list and header belong to the
    // second base class, which is destroyed before B, so the window is taken down while they still
    // exist.
    ~CTournamentTrophiesPanel() override
    {
        stopFetching();
        if (B::isValid())
            B::destroyWindow();
    }

    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return m_node; }
    // A null loader falls back to the back end's own, as getSkinStrings does for null strings.
    Poker::gui::CResLoader& getResLoader() override { return m_loader != nullptr ? *m_loader : B::getResLoader(); }
    CStringBundleHolder& getSkinStrings() const override
    {
        return m_strings != nullptr ? *m_strings : B::getSkinStrings();
    }

    void setupControls() override
    {
        B::setupControls();
        Poker::gui::CResLoader& loader = getResLoader();
        // The list and header are each applied only if the skin has a node for them.
        if (B::controlHasSkinNode("/lst-player-trophies", list->listWindow()))
        {
            loader.applyTouchedListViewProperties(this, -1, m_node + "/lst-player-trophies", 0, *list);
            // On Qt Quick this also decides how fillCell finds its trophy: by row when the list is
            // horizontal.
            list->setHorizontal(true);
        }
        if (B::controlHasSkinNode("/trophies-header", header->staticWindow()))
            loader.applyStaticProperties(this, -1, m_node + "/trophies-header", 0,
                                         B::getString("dlg.account.tournament-trophies"), *header);
    }

    void initDialog() override
    {
        Poker::gui::guardedInitDialog(*this, [this] {
            B::initDialog();
            // Initialising may leave the panel without a valid window, so this is checked before
            // data is exchanged.
            if (B::isValid())
                B::exchangeDialogData(false);
        });
    }

    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("CTournamentTrophiesPanel::onClose", [this] {
            if (!pendingPictures.empty() || m_current != nullptr)
                stopFetching();
        });
        // Stays outside the guarded call, which covers only the cancelling of downloads.
        B::onClose(result);
    }

protected:
    bool isQuick() const override { return B::kind() == Poker::scl::WindowKindQuick; }

private:
    CStringUtf8 m_node;
    Poker::gui::CResLoader* m_loader;
    CStringBundleHolder* m_strings;
};

}  // namespace

// The panel is created with new and returned as a raw pointer, so the caller takes charge of it.
Poker::gui::IPokerPanel* ITournamentTrophiesPanel::createInstance(std::int32_t kind, const CStringUtf8& node,
                                                                  Poker::gui::CResLoader* loader,
                                                                  CStringBundleHolder* strings,
                                                                  Poker::cdm::CClientDataModel* model,
                                                                  Poker::cc::INotificationFeed* pump)
{
    if (kind == 0)
        return new CTournamentTrophiesPanel<Poker::gui::CWidgetPokerPanel>(node, loader, strings, model, pump);
    if (kind == 1)
        return new CTournamentTrophiesPanel<Poker::gui::CQuickPokerPanel>(node, loader, strings, model, pump);
    return nullptr;
}

ITournamentTrophiesPanel::~ITournamentTrophiesPanel() = default;

Poker::cc::CNetworkClient* ITournamentTrophiesPanel::networkClient() const
{
    Poker::cc::CCoreAppManager* app = tournamentTrophiesPanelCoreApp();
    return app != nullptr ? app->getNetworkClient() : nullptr;
}

// Empty when there is no application object or no requestor. fetchNext passes the result to
// isFetchablePictureAddress as the room's own address.
CStringUtf8 ITournamentTrophiesPanel::roomAddress() const
{
    Poker::cc::CCoreAppManager* app = tournamentTrophiesPanelCoreApp();
    Poker::cc::CWebServicesRequestor* requestor = app != nullptr ? app->getWebServicesRequestor() : nullptr;
    return requestor != nullptr ? requestor->baseUrl() : CStringUtf8();
}

void ITournamentTrophiesPanel::stopFetching()
{
    // The queue is emptied before the cancel on purpose: a cancelled request ends in
    // requestDidFinish, which calls fetchNext, and a queue still filled would start the next
    // download.
    pendingPictures.clear();
    if (m_current == nullptr)
        return;
    // The cancelled download finishes before cancelRequest returns and finds nothing to fetch.
    if (Poker::cc::CNetworkClient* client = networkClient())
        client->cancelRequest(this);
    // Needed as well when there is no client, since then no callback has reset it.
    m_current = nullptr;
    m_body.clear();
}

void ITournamentTrophiesPanel::setTrophies(const std::vector<CPlayerTrophyInfo>& list_)
{
    // Callers may pass the panel's own public trophies vector after editing it in place; it then
    // needs no copy.
    if (&list_ != &trophies)
        trophies = list_;
    pictureCache.clear();
    // Must come before the loop below, because it empties pendingPictures.
    stopFetching();
    for (const CPlayerTrophyInfo& trophy : trophies)
        pendingPictures.insert(trophy.trophy);
    if (list)
        list->refresh();
    fetchNext();
}

// Starts at most one download, and does nothing while one is under way. Addresses that may not be
// fetched are dropped until one qualifies or the queue is empty; without a client they are all
// dropped. The chosen address stays in the queue until requestDidFinish removes it.
void ITournamentTrophiesPanel::fetchNext()
{
    if (m_current != nullptr)
        return;
    Poker::cc::CNetworkClient* client = networkClient();
    const CStringUtf8 room = roomAddress();
    while (!pendingPictures.empty())
    {
        const CStringUtf8 address = *pendingPictures.begin();
        if (client == nullptr || !isFetchablePictureAddress(address, room))
        {
            // Only pictures of public https servers (or the room's own) are fetched.
            if (!address.empty())
                qWarning("Trophies: a picture address that is not a public https address is left out");
            pendingPictures.erase(pendingPictures.begin());
            continue;
        }
        auto* request = new Poker::cc::CNetworkRequest(Poker::cc::CNetworkRequest::kGet, address);
        request->maxBytes = kMaxProfilePictureBytes;
        // Set before the request is handed over, so that callbacks are recognised however early
        // they come.
        m_current = request;
        m_body.clear();
        client->executeRequest(request, this, false);
        return;
    }
}

bool ITournamentTrophiesPanel::requestDataReceived(Poker::cc::CNetworkClient*, Poker::cc::CNetworkRequest* request,
                                                   bool ok, const char* data, int length)
{
    // Bytes of another request, a failed one or one over the size cap are not kept. m_body then
    // stays empty, which requestDidFinish treats as no picture. The bytes are copied, and a later
    // call replaces them rather than adding to them.
    if (request == m_current && ok && data != nullptr && length > 0 && length <= kMaxProfilePictureBytes)
        m_body = QByteArray(data, length);
    return true;
}

void ITournamentTrophiesPanel::requestDidFinish(Poker::cc::CNetworkClient*, Poker::cc::CNetworkRequest* request,
                                                bool ok, const CStringUtf8&)
{
    // A request that is no longer current is ignored, so a late finish cannot disturb the download
    // that followed it.
    if (request == nullptr || request != m_current)
        return;
    // The shared state is reset and the address and body are taken into locals first, which leaves
    // the panel ready for the next request whatever the decoding does.
    m_current = nullptr;
    const CStringUtf8 address = request->url;
    QByteArray body = std::move(m_body);
    m_body = QByteArray();
    zad::base::callGuarded("ITournamentTrophiesPanel::requestDidFinish", [&] {
        // Removed on failure too: a picture that does not load is not tried again until
        // setTrophies is called, and the queue moves on.
        pendingPictures.erase(address);
        if (!ok || body.isEmpty())
            return;
        Poker::scl::CImage picture;
        if (!picture.loadFromData(body.constData(), static_cast<std::size_t>(body.size())) || picture.isNull())
            return;
        pictureCache[address] = picture;
        if (list)
            list->refresh();
    });
    // Outside the guarded call, so one bad picture does not hold up the others.
    fetchNext();
}

std::int32_t ITournamentTrophiesPanel::getCellCount(Poker::scl::ITouchedListView*)
{
    return static_cast<std::int32_t>(std::min<std::size_t>(trophies.size(), 0x7FFFFFFF));
}

// On Qt Quick each trophy is a cell of its own with one sub-cell; on Widgets the trophies are the
// sub-cells.
std::int32_t ITournamentTrophiesPanel::getSubCellCount(Poker::scl::ITouchedListView* view)
{
    return isQuick() ? 1 : getCellCount(view);
}

void ITournamentTrophiesPanel::fillCell(Poker::scl::ITouchedListView*, std::int32_t row, std::int32_t subCell, bool,
                                        Poker::scl::CTouchedListViewCellData& data)
{
    const bool byRow = isQuick() && list && list->isHorizontal();
    // On a horizontal Quick list, row 3 with sub-cell 0 is trophy 3; on Widgets it is sub-cell 3,
    // whatever the row. An index outside the list leaves the cell untouched.
    const std::int32_t index = byRow ? row : subCell;
    if (index < 0 || static_cast<std::size_t>(index) >= trophies.size())
        return;
    const CPlayerTrophyInfo& trophy = trophies[static_cast<std::size_t>(index)];
    if (Poker::scl::CTouchedListViewCellItem* item = data.item("trophy"))
    {
        const auto cached = pictureCache.find(trophy.trophy);
        // Without a cached picture the image is left as it is; the refresh after the download
        // gives the cell another chance to be filled.
        if (cached != pictureCache.end())
            item->image = cached->second;
    }
    if (Poker::scl::CTouchedListViewCellItem* item = data.item("name"))
        item->text = trophy.name;
    if (Poker::scl::CTouchedListViewCellItem* item = data.item("count"))
        item->text = CStringUtf8::fromInt32(trophy.count);
}

}  // namespace Poker::forms
