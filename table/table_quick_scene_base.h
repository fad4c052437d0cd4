#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>

class QQmlContext;
class QQmlEngine;
class QQuickItem;
class QQuickWidget;

namespace Poker::scl
{
class CQuickControl;
class CQuickStatic;
class CWidgetControl;
class IForm;
class IWindow;
}  // namespace Poker::scl

namespace Poker
{
class CTablePlayerInfo;
}

namespace Poker::gui
{

class CSceneItemsHolder;
class CTableGraphicsDataBase;
class IPokerDialog;
class ITableQuickSceneEvents;

// The Qt Quick scene that draws one table inside a table-like window (live table, replay,
// preview): the item of the compiled-in "QtTableScene.qml" under a root item of its own, in a
// QQuickWidget of its own in a Widgets window or under the window's content item in a Qt Quick
// window. It reads the window's drawing data and shows it through items holders (one for the
// table, one per seat); the background layers are composed once into one static item at z 0.
//
// Every scene of the process shares one QML engine and one compiled component, made on first use
// and kept until the process ends. The window creates the scene with new, calls initScene once,
// and deletes it; the window and the drawing data are borrowed and outlive it. The window must
// implement ITableQuickSceneEvents. GUI thread only.
class CTableQuickSceneBase : public QObject
{
    Q_OBJECT

public:
    // The top animation layer: popups and moving items stack from here up.
    static constexpr std::int32_t kTopAnimationZ = INT_MAX - 2000;
    static constexpr std::uint8_t kNoSeat = 255;
    // Table flag bits under which the jackpot logo belongs to the background.
    static constexpr std::uint32_t kJackpotLogoFlags = 0x5001808u;
    static constexpr const char* kSceneUrl = "qrc:///table/scene/private/Qml/QtTableScene.qml";

    CTableQuickSceneBase(IPokerDialog* dialog, CTableGraphicsDataBase* data);
    ~CTableQuickSceneBase() override;

    // Builds the view and the scene item, composes the background and draws everything once.
    // zad::base::xml::EXmlException when the scene's QML cannot be made.
    void initScene();
    QQuickItem* createScene();
    void paintTableBackground();
    // Reads the background layers from their files again, then composes them.
    void reloadTableBackground();
    // The redraw after every change of the drawing data: the player records copied afresh, the
    // winner popups kept only in game states 2 and 3 (the winner seat only in 2), then everything
    // drawn again.
    void showWinnerPopups(bool repaint);
    // Replaces the copies of the data model's records of the players at this table (tool tips and
    // stickers read them); none without a game data helper or a data model.
    void refreshPlayerInfos();
    const std::vector<Poker::CTablePlayerInfo>& playerInfos() const { return m_playerInfos; }
    // The holder of a seat (game-state order), made on demand up to the table's seat count;
    // null for a seat outside the table.
    CSceneItemsHolder* seatItems(int seat);
    QPoint mapFromGlobalPos(QPoint global) const;
    QPoint mapFromDialog(QPoint p) const;
    void repaintScene();

    virtual void clearScene();
    // Removes the seat's items; cards ("HiddenCard", "ShownCard", "MixedCard") stay unless
    // withCards, other win-chance items unless withWinChance.
    virtual void clearSeat(int seat, bool withWinChance, bool withCards);
    // Draws every element from the drawing data; the table scenes fill it in.
    virtual void redrawAll() {}

    static std::int32_t topAnimationZ() { return kTopAnimationZ; }

    // The shared engine and component (null before the first scene).
    static QQmlEngine* sharedEngine();
    static bool hasSharedComponent();
    // How many times the shared component was compiled in this process.
    static int componentCompilations();
    // Tests load another scene file; an empty text restores the real one. The shared component
    // is dropped so that the next scene compiles the file named.
    static void setSceneUrlOverride(const QString& url);

    IPokerDialog* dialog() const { return m_dialog; }
    CTableGraphicsDataBase* graphicsData() const { return m_graphicsData; }
    QQuickItem* sceneItem() const;
    QQuickItem* rootItem() const;
    Poker::scl::CQuickControl* sceneControl() const { return m_sceneControl.get(); }
    Poker::scl::CWidgetControl* widgetControl() const { return m_widgetControl.get(); }
    // The QQuickWidget of a Widgets window's scene, else null.
    QQuickWidget* quickWidget() const;
    Poker::scl::CQuickStatic* backgroundStatic() const { return m_backgroundStatic.get(); }
    CSceneItemsHolder* tableItems() const { return m_tableItems.get(); }
    std::size_t seatHolderCount() const { return m_seatItemSets.size(); }
    std::uint8_t winnerSeat() const { return m_winnerSeat; }
    void setWinnerSeat(std::uint8_t seat) { m_winnerSeat = seat; }
    int pendingSeatShift() const { return m_pendingSeatShift; }
    bool animationRunning() const { return m_animationRunning; }
    int animationKind() const { return m_animationKind; }

protected:
    Poker::scl::IForm* form() const;
    Poker::scl::IWindow* window() const;
    ITableQuickSceneEvents* events() const;
    std::unique_ptr<CSceneItemsHolder> makeHolder() const;

private:
    IPokerDialog* m_dialog;
    CTableGraphicsDataBase* m_graphicsData;
    std::unique_ptr<Poker::scl::CWidgetControl> m_widgetControl;
    // Guarded as plain objects, so that this header needs no Qt Quick header.
    QPointer<QObject> m_quickWidget;
    QPointer<QObject> m_rootItem;
    QPointer<QObject> m_sceneItem;
    std::unique_ptr<Poker::scl::CQuickControl> m_sceneControl;
    std::unique_ptr<Poker::scl::CQuickStatic> m_backgroundStatic;
    std::unique_ptr<CSceneItemsHolder> m_tableItems;
    std::vector<std::unique_ptr<CSceneItemsHolder>> m_seatItemSets;
    std::vector<Poker::CTablePlayerInfo> m_playerInfos;
    int m_pendingSeatShift = INT_MIN;
    QQmlContext* m_sceneContext = nullptr;
    bool m_animationRunning = false;
    int m_animationKind = 0;
    std::uint8_t m_winnerSeat = kNoSeat;
    QTimer m_controlTimer;
};

}  // namespace Poker::gui
