#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "base/exception.h"
#include "services/player_note.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_player_note_test
{

using Poker::cc::CPlayerNote;
using zad::base::CStringUtf8;

namespace
{

TEST(PlayerNote, KeyIsThePrefixAndTheId)
{
    EXPECT_EQ(CPlayerNote::keyPrefix(), CStringUtf8("player_note_"));
    EXPECT_EQ(CPlayerNote(4711, "bob", "tight").key(), CStringUtf8("player_note_4711"));
    EXPECT_EQ(CPlayerNote(4294967295u, "", "").key(), CStringUtf8("player_note_4294967295"));
    EXPECT_EQ(CPlayerNote().key(), CStringUtf8("player_note_0"));
}

TEST(PlayerNote, XmlTextHasTheHeaderAndOneElementWithAttributesInOrder)
{
    CPlayerNote note(4711, "Zoë & \"Co\"", "calls <light>\nfolds big");
    note.setModified("2026-01-02 03:04:05");
    EXPECT_EQ(std::string(note.toXml().c_str()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<player-note id=\"4711\" nick=\"Zoë &amp; &quot;Co&quot;\" note=\"calls "
              "&lt;light&gt;&#10;folds big\" "
              "modified=\"2026-01-02 03:04:05\"/>");
    EXPECT_EQ(std::string(CPlayerNote().toXml().c_str()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<player-note id=\"0\" nick=\"\" note=\"\" modified=\"\"/>");
}

TEST(PlayerNote, XmlTextRoundTrips)
{
    struct Row
    {
        std::uint32_t id;
        const char* nick;
        const char* note;
        const char* modified;
    };
    const Row rows[] = {
        {1, "a", "b", "2026-12-14 01:02:03"},
        {4294967295u, "", "", ""},
        {77, "Zoë ♠", "line one\nline two\r\n\ttabbed 'quoted' \"double\" & <tag>", "x"},
        {5, "  spaced  ", "  ", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.note);
        CPlayerNote written(row.id, row.nick, row.note);
        written.setModified(row.modified);
        CPlayerNote read;
        read.readXmlText(written.toXml());
        EXPECT_EQ(read.id(), row.id);
        EXPECT_EQ(read.nick(), CStringUtf8(row.nick));
        EXPECT_EQ(read.note(), CStringUtf8(row.note));
        EXPECT_EQ(read.modified(), CStringUtf8(row.modified));
        EXPECT_FALSE(read.changed());
    }
}

TEST(PlayerNote, ReadingTakesTheRootElementAndRefusesWhatIsMissingOrMalformed)
{
    enum class Fails
    {
        No,
        Attribute,
        Conversion,
        Xml
    };
    struct Row
    {
        const char* text;
        Fails fails;
        std::uint32_t id;
        const char* nick;
        const char* note;
        const char* modified;
    };
    const Row rows[] = {
        {"", Fails::No, 0, "", "", ""},
        {"<player-note id='12' nick='n' note='t' modified='m'/>", Fails::No, 12, "n", "t", "m"},
        {"<player-note id='12' nick='n' note='t'/>", Fails::No, 12, "n", "t", ""},
        // The root's name is not checked.
        {"<other modified='' note='t' nick='n' id=' 9'><child id='3'/></other>", Fails::No, 9, "n", "t", ""},
        {"<player-note nick='n' note='t'/>", Fails::Attribute, 0, "", "", ""},
        {"<player-note id='1' note='t'/>", Fails::Attribute, 0, "", "", ""},
        {"<player-note id='1' nick='n'/>", Fails::Attribute, 0, "", "", ""},
        {"<player-note id='x12' nick='n' note='t'/>", Fails::Conversion, 0, "", "", ""},
        {"<player-note id='-1' nick='n' note='t'/>", Fails::Conversion, 0, "", "", ""},
        {"<player-note id='4294967296' nick='n' note='t'/>", Fails::Conversion, 0, "", "", ""},
        {"<player-note id='' nick='n' note='t'/>", Fails::Conversion, 0, "", "", ""},
        {"<player-note id='1' nick='n' note='t'", Fails::Xml, 0, "", "", ""},
        {"   ", Fails::Xml, 0, "", "", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        CPlayerNote note(55, "old", "old note");
        note.setModified("old time");
        note.addPendingSave();
        note.addPendingSave();
        switch (row.fails)
        {
            case Fails::No:
                EXPECT_NO_THROW(note.readXmlText(row.text));
                EXPECT_EQ(note.id(), row.id);
                EXPECT_EQ(note.nick(), CStringUtf8(row.nick));
                EXPECT_EQ(note.note(), CStringUtf8(row.note));
                EXPECT_EQ(note.modified(), CStringUtf8(row.modified));
                break;
            case Fails::Attribute:
                EXPECT_THROW(note.readXmlText(row.text), zad::base::xml::EAttributeNotFound);
                break;
            case Fails::Conversion:
                EXPECT_THROW(note.readXmlText(row.text), zad::base::EConversionException);
                break;
            case Fails::Xml:
                EXPECT_THROW(note.readXmlText(row.text), zad::base::xml::EXmlException);
                break;
        }
        EXPECT_FALSE(note.changed());
        // Saves in flight belong to the option, not to its text.
        EXPECT_EQ(note.pendingSaves(), 2);
    }
}

TEST(PlayerNote, OnlyADifferentTextMarksTheNoteChanged)
{
    const std::function<void(CPlayerNote&, const char*)> setters[] = {
        [](CPlayerNote& n, const char* t) { n.setNote(t); },
        [](CPlayerNote& n, const char* t) { n.setModified(t); },
    };
    for (const auto& set : setters)
    {
        CPlayerNote note(1, "nick", "");
        set(note, "");
        EXPECT_FALSE(note.changed());
        set(note, "text");
        EXPECT_TRUE(note.changed());
        note.clearChanged();
        set(note, "text");
        EXPECT_FALSE(note.changed());
        set(note, "Text");
        EXPECT_TRUE(note.changed());
        // The same text again leaves a changed note changed.
        set(note, "Text");
        EXPECT_TRUE(note.changed());
    }
    CPlayerNote note(1, "nick", "kept");
    note.setNote("new");
    EXPECT_EQ(note.note(), CStringUtf8("new"));
}

TEST(PlayerNote, PendingSavesNeverGoBelowZero)
{
    CPlayerNote note;
    EXPECT_EQ(note.pendingSaves(), 0);
    EXPECT_EQ(note.removePendingSave(), 0);
    EXPECT_EQ(note.addPendingSave(), 1);
    EXPECT_EQ(note.addPendingSave(), 2);
    EXPECT_EQ(note.removePendingSave(), 1);
    EXPECT_EQ(note.removePendingSave(), 0);
    EXPECT_EQ(note.removePendingSave(), 0);
    EXPECT_EQ(note.addPendingSave(), 1);
}

}  // namespace

}  // namespace zad_player_note_test
