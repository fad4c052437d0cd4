/*
 * Runs the player note collection against real XML files in a temporary folder. Each test drives
 * the collection through loading, adding, deleting the file or switching the player, and then
 * looks at the notes, the remembered file path and the changed state. The contents are flattened
 * into one string, so a single comparison covers fields, number of notes and order.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/exception.h"
#include "services/player_notes.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_player_notes_test
{

using Poker::cc::CPlayerNote;
using Poker::cc::CPlayerNotes;
using zad::base::CStringUtf8;

namespace
{

class PlayerNotesTest : public testing::Test
{
protected:
    // Each call truncates and rewrites the same path, so a later call replaces the file that an
    // earlier load came from. The local QFile closes on return, which puts the text on disk before
    // the caller loads it.
    CStringUtf8 writeFile(const char* text)
    {
        const QString path = m_folder.path() + "/PlayerNotes.xml";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return CStringUtf8(path.toUtf8().constData());
    }

    // "id:nick:note:modified" per note, in the collection's order.
    static std::string describe(const CPlayerNotes& notes)
    {
        std::string text;
        // The expected strings rely on ascending ids, whatever order the notes arrived in. A note
        // without a modified stamp ends in a bare colon, as in "1:a:x:".
        for (const CPlayerNote* note : notes.notes())
        {
            if (!text.empty())
                text += ' ';
            text += std::to_string(note->id()) + ":" + note->nick().c_str() + ":" + note->note().c_str() +
                    ":" + note->modified().c_str();
        }
        return text;
    }

    static std::unique_ptr<CPlayerNote> note(std::uint32_t id, const char* text)
    {
        return std::make_unique<CPlayerNote>(id, "nick", text);
    }

    QTemporaryDir m_folder;
};

TEST_F(PlayerNotesTest, FileGivesEveryChildOfTheRootAsANote)
{
    // Player 30 stands before player 10 here, yet 10 comes first in the result. The element name
    // plays no part: "anything" is read like "note", and only the comment is skipped.
    const CStringUtf8 path = writeFile(
        "<?xml version='1.0'?>\n"
        "<notes>\n"
        "  <note id='30' nick='carol' note='bluffs' modified='2020-01-01 10:00:00'/>\n"
        "  <anything id='10' nick='alice' note='first'/>\n"
        "  <!-- a comment is no note -->\n"
        "  <note id='10' nick='alice' note='second' modified='m'/>\n"
        "</notes>\n");
    CPlayerNotes notes;
    // Added before the load to show that loading replaces the collection instead of merging into
    // it.
    notes.add(note(99, "dropped"));
    notes.loadFile(path);
    // A later element for the same player replaces the earlier one.
    EXPECT_EQ(describe(notes), "10:alice:second:m 30:carol:bluffs:2020-01-01 10:00:00");
    EXPECT_TRUE(notes.hasFile());
    EXPECT_EQ(notes.filePath(), path);
    EXPECT_FALSE(notes.anyChanged());
    ASSERT_NE(notes.find(30), nullptr);
    EXPECT_EQ(notes.find(30)->nick(), CStringUtf8("carol"));
    EXPECT_EQ(notes.find(99), nullptr);
}

TEST_F(PlayerNotesTest, BadFileKeepsWhatWasReadAndNoPath)
{
    struct Row
    {
        const char* name;
        const char* text;
        // What describe() gives after the failed load.
        const char* kept;
    };
    // Reading stops at the first bad note: note 1 stays and the good note 3 behind the bad one is
    // not reached. A document that does not parse gives no notes at all, although its first
    // element is well formed.
    const Row rows[] = {
        {"note without text",
         "<notes><n id='1' nick='a' note='x'/><n id='2' nick='b'/><n id='3' nick='c' note='z'/></notes>",
         "1:a:x:"},
        {"bad id", "<notes><n id='1' nick='a' note='x'/><n id='two' nick='b' note='y'/></notes>", "1:a:x:"},
        {"malformed", "<notes><n id='1' nick='a' note='x'/>", ""},
        {"no root", "<?xml version='1.0'?>", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CPlayerNotes notes;
        // A good load comes first so that the object holds a note and a path. Note 7 and the path
        // must both be gone after the failure.
        notes.loadFile(writeFile("<notes><n id='7' nick='old' note='old'/></notes>"));
        ASSERT_TRUE(notes.hasFile());
        EXPECT_THROW(notes.loadFile(writeFile(row.text)), zad::base::EException);
        EXPECT_EQ(describe(notes), row.kept);
        EXPECT_FALSE(notes.hasFile());
    }

    CPlayerNotes notes;
    EXPECT_THROW(notes.loadFile(CStringUtf8((m_folder.path() + "/missing.xml").toUtf8().constData())),
                 zad::base::EException);
    EXPECT_FALSE(notes.hasFile());
}

TEST_F(PlayerNotesTest, AddReplacesTheNoteOnTheSamePlayer)
{
    CPlayerNotes notes;
    EXPECT_TRUE(notes.isEmpty());
    notes.add(note(5, "first"));
    notes.add(note(3, "other"));
    notes.add(note(5, "second"));
    EXPECT_EQ(describe(notes), "3:nick:other: 5:nick:second:");
    // Neither adding nor replacing counts as an edit; setNote() on a held note does.
    EXPECT_FALSE(notes.anyChanged());

    notes.find(3)->setNote("edited");
    EXPECT_TRUE(notes.anyChanged());
    // The collection's answer follows the flags of its notes, so clearing the one edited note is
    // enough.
    notes.find(3)->clearChanged();
    EXPECT_FALSE(notes.anyChanged());

    notes.clear();
    EXPECT_TRUE(notes.isEmpty());
}

TEST_F(PlayerNotesTest, DeleteFileForgetsThePathOnlyWhenTheFileIsGone)
{
    CPlayerNotes notes;
    // With no file loaded there is nothing to delete, and the answer is false.
    EXPECT_FALSE(notes.deleteFile());

    const CStringUtf8 path = writeFile("<notes><n id='1' nick='a' note='x'/></notes>");
    notes.loadFile(path);
    ASSERT_TRUE(QFile::remove(QString::fromUtf8(path.c_str())));
    // Someone else removed it: the removal fails and the path stays for the next try.
    EXPECT_FALSE(notes.deleteFile());
    EXPECT_TRUE(notes.hasFile());

    // Writes to the same path again, so the variable path still names the file that is deleted
    // next.
    notes.loadFile(writeFile("<notes><n id='1' nick='a' note='x'/></notes>"));
    EXPECT_TRUE(notes.deleteFile());
    EXPECT_FALSE(notes.hasFile());
    EXPECT_FALSE(QFileInfo::exists(QString::fromUtf8(path.c_str())));
    // The notes themselves stay.
    EXPECT_EQ(describe(notes), "1:a:x:");
}

TEST_F(PlayerNotesTest, NewPlayerDropsTheNotesUnlessAFileIsToBeUploaded)
{
    CPlayerNotes notes;
    EXPECT_EQ(notes.playerId(), 0);
    notes.add(note(1, "x"));
    // Setting the id already held, 0 here and 42 further down, is no change of player and keeps
    // the notes.
    notes.setPlayerId(0);
    EXPECT_FALSE(notes.isEmpty());
    notes.setPlayerId(42);
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_EQ(notes.playerId(), 42);

    notes.add(note(2, "y"));
    notes.setPlayerId(42);
    EXPECT_FALSE(notes.isEmpty());

    notes.loadFile(writeFile("<notes><n id='1' nick='a' note='x'/></notes>"));
    // The change from 0 to 42 emptied the collection. This one keeps the notes because the load
    // left a file path behind.
    notes.setPlayerId(43);
    EXPECT_EQ(describe(notes), "1:a:x:");
    EXPECT_EQ(notes.playerId(), 43);
}

}  // namespace

}  // namespace zad_player_notes_test
