// The avatars of the table window base with the test client skin: a player's downloaded picture,
// the default avatar with the player's initials where the picture is hidden (the player's option,
// an anonymous table), and the download request a reload posts. A process of its own: it loads
// the client skin.

#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

#include "datamodel/notification.h"
#include "gui/avatars.h"
#include "gui/skins_manager.h"
#include "tests/support/test_skin.h"
#include "tests/table/window/table_dialog_test_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_base_avatar_test
{

namespace
{

using namespace tablewindowtest;

const QColor kPictureColour(0xff, 0x00, 0xff);

// Player 555's downloaded picture; nobody else has one.
class Store : public Poker::gui::IAvatarStore
{
public:
    explicit Store(const QString& file) : m_file(file) {}
    CStringUtf8 createDirectoryPath(const CStringUtf8& relative, bool) override
    {
        return QString::fromUtf8(relative.c_str()).contains(QStringLiteral("555")) ? CStringUtf8(m_file.toUtf8().constData())
                                                                                   : CStringUtf8();
    }

private:
    QString m_file;
};

class TableDialogBaseAvatarTest : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        zad::test::ensureSceneApplication();
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        ASSERT_TRUE(folder.isValid());
        picture = folder.filePath(QStringLiteral("555.png"));
        QPixmap pixmap(40, 40);
        pixmap.fill(kPictureColour);
        ASSERT_TRUE(pixmap.save(picture));
        store = std::make_unique<Store>(picture);
        Poker::gui::setAvatarStore(store.get());
    }
    void TearDown() override { Poker::gui::setAvatarStore(nullptr); }

    template <typename B>
    void check()
    {
        for (const bool anonymous : {false, true})
        {
            SCOPED_TRACE(anonymous ? "anonymous table" : "open table");
            Poker::CTableInfo info = tableInfo();
            info.m_flags = anonymous ? 0x40u : 0u;
            PlayedTable<B> t(false, info);
            auto state = std::make_shared<Poker::CClientGameState>(zad::test::kLayoutSeats);
            state->tableId = kTable;
            state->tableState = 1;
            state->clientIdx = 0;
            for (std::uint32_t seat : {0u, 3u, 5u})
            {
                Poker::CClientSeat& s = state->seats[seat];
                s.id = 100 + seat;
                s.nk = seat == 0 ? "me" : seat == 3 ? "cy" : "ed";
                s.cash = 500;
                s.flags = 0x2;
                s.avt = seat == 5 ? 0 : 555;
            }
            t.window->gameData()->setGameState(state);
            // Avatars over the seat's picture, where the grab shows them.
            for (auto& [id, tpl] : t.window->data().seatTemplates)
            {
                (void)id;
                tpl.own.avatarTopOnSeat = true;
                tpl.others.avatarTopOnSeat = true;
            }
            ITableDialogBase& w = *t.window;
            w.parseGraphicData(true);
            auto centre = [&](int seat) {
                const Poker::scl::CImage& avatar = t.window->data().seats[static_cast<std::size_t>(seat)].pictureA;
                return avatar.isNull() ? QColor() : avatar.pixmap().toImage().pixelColor(avatar.width() / 2, avatar.height() / 2);
            };
            w.updateAllSeatAvatars(false);
            // The client's own picture is never hidden by the table.
            EXPECT_EQ(centre(0), kPictureColour);
            EXPECT_EQ(centre(3) == kPictureColour, !anonymous);
            // No picture: the default avatar with the initials.
            EXPECT_TRUE(centre(5).isValid());
            EXPECT_NE(centre(5), kPictureColour);
            EXPECT_TRUE(t.window->data().seats[4].pictureA.isNull());

            // The player's option hides the picture.
            w.setPlayerAvatarHidden(103, true);
            w.updateSeatAvatar(3, true);
            EXPECT_NE(centre(3), kPictureColour);
            EXPECT_TRUE(centre(3).isValid());
            EXPECT_NE(t.window->scene()->seatItems(3)->item(CStringUtf8("playersAvatarImage")), nullptr);
            t.window->scene()->showWinnerPopups(false);
            keepPicture(zad::test::grabScene(*t.window->scene()), std::string("table_dialog_base_avatars_") +
                                                                      (anonymous ? "anonymous_" : "open_") +
                                                                      (GetParam() ? "quick" : "widgets"));

            // A reload asks for the download, except for a stranger at an anonymous table.
            while (t.model.notifications().take())
            {
            }
            w.reloadSeatAvatar(3, true);
            w.reloadSeatAvatar(0, false);
            w.reloadSeatAvatar(44, true);
            std::vector<std::pair<std::uint32_t, std::int32_t>> requests;
            while (auto note = t.model.notifications().take())
                if (note->type() == ITableDialogBase::kAvatarRequestNotification)
                    requests.emplace_back(note->objectId(), note->intParam());
            std::vector<std::pair<std::uint32_t, std::int32_t>> expected;
            if (!anonymous)
                expected.emplace_back(555u, 1);
            expected.emplace_back(555u, 0);
            EXPECT_EQ(requests, expected);
        }
    }

    QTemporaryDir folder;
    QString picture;
    std::unique_ptr<Store> store;
};

TEST_P(TableDialogBaseAvatarTest, PicturesInitialsAndDownloadRequests)
{
    if (GetParam())
        check<Poker::gui::CQuickPokerDialog>();
    else
        check<Poker::gui::CWidgetPokerDialog>();
}

INSTANTIATE_TEST_SUITE_P(BothBases, TableDialogBaseAvatarTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Quick" : "Widgets"; });

}  // namespace

}  // namespace zad_table_dialog_base_avatar_test
