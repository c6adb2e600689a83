/*
 * Exercises the encrypted database wrapper. The tests cover opening with a key, refusing empty or
 * wrong keys without touching any file, and transactions that roll back unless committed. They
 * also cover read-only openings, the read-only twin, and RepeatedText sharing equal texts read row
 * by row. Each test builds its files inside a TempHome. Statements are bound by 1-based parameter
 * number and stepped, and their columns are read by 0-based index.
 */
#include "ExpectedFile.h"
#include "TempHome.h"
#include "platform/Db.h"
#include "platform/Settings.h"
#include "platform/RepeatedText.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace vantora;

// openExisting on a path with no file throws instead of making one.
TEST(Db, EncryptedFileNeedsItsKeyAndReadersNeverCreate)
{
    test::TempHome home;
    const QString path = home.path("DATA/t.db");
    EXPECT_THROW(db::Database::openExisting(path, "k"), db::Error);
    {
        // Scoped so the database is closed before its bytes are inspected.
        auto d = db::Database::openOrCreate(path, "secret");
        d.exec("CREATE TABLE t (a TEXT COLLATE NOCASE, b REAL)");
        auto ins = d.prepare("INSERT INTO t VALUES (?1, ?2)");
        // The text is bound as a parameter, so its quotes are stored as data and the table
        // survives. Column a is COLLATE NOCASE, which lets the differently cased lookup below
        // still match.
        ins.bind(1, QString("x'); DROP TABLE t; --")).bind(2, 1.5).run();
    }
    // An encrypted file does not begin with the plain SQLite header.
    EXPECT_FALSE(test::fileBytes(path).startsWith("SQLite format 3"));
    EXPECT_THROW(db::Database::openExisting(path, "wrong"), db::Error);
    EXPECT_THROW(db::Database::openExisting(path, ""), db::Error);
    auto d = db::Database::openExisting(path, "secret");
    auto q = d.prepare("SELECT a, b FROM t WHERE a = ?1");
    q.bind(1, QString("X'); DROP TABLE T; --"));
    ASSERT_TRUE(q.step());
    // Column 1 is the second column of the SELECT, b, which holds 1.5.
    EXPECT_DOUBLE_EQ(q.getDouble(1), 1.5);
}

// No database is opened or made in the clear: an empty key is refused by the name of the
// setting it comes from, before the engine sees the file, so a missing one is not made.
TEST(Db, AnEmptyKeyOpensNothingAndMakesNothing)
{
    test::TempHome home;
    const QString made = home.path("DATA/new.db");
    const QString existing = home.path("DATA/t.db");
    // The file is made with a key, and its bytes are saved to prove that the refused openings
    // leave it unchanged.
    db::Database::openOrCreate(existing, "k").exec("CREATE TABLE t (a REAL)");
    const QByteArray before = test::fileBytes(existing);
    // Each opening pairs a name with a lambda so that one loop tries all four entry points.
    // openReadOnly gets a null QString rather than an empty literal.
    const struct {
        const char* name;
        std::function<db::Database()> open;
    } openings[] = {
        {"openOrCreate, no file", [&] { return db::Database::openOrCreate(made, ""); }},
        {"openOrCreate, a file", [&] { return db::Database::openOrCreate(existing, ""); }},
        {"openExisting", [&] { return db::Database::openExisting(existing, ""); }},
        {"openReadOnly", [&] { return db::Database::openReadOnly(existing, QString()); }},
    };
    for (const auto& o : openings) {
        SCOPED_TRACE(o.name);
        // An opening that returns counts as a failure. A refusal must name the settings file and
        // the password setting.
        try {
            o.open();
            ADD_FAILURE() << "opened without a key";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.text().contains(AppSettings::path() + ", [database] password, is empty"))
                << e.text().toStdString();
        }
        // Checked after every attempt: the new file is never made and the existing bytes never
        // change.
        EXPECT_FALSE(QFileInfo::exists(made));
        EXPECT_EQ(test::fileBytes(existing), before);
    }
}

TEST(Db, TransactionRollsBackUnlessCommitted)
{
    test::TempHome home;
    auto d = db::Database::openOrCreate(home.path("DATA/t.db"), "k");
    d.exec("CREATE TABLE t (a REAL)");
    {
        // This transaction is destroyed without commit, so its row is rolled back.
        db::Transaction tx(d);
        d.exec("INSERT INTO t VALUES (1)");
    }
    {
        db::Transaction tx(d);
        d.exec("INSERT INTO t VALUES (2)");
        tx.commit();
    }
    auto q = d.prepare("SELECT group_concat(a) FROM t");
    ASSERT_TRUE(q.step());
    // Only the committed row is left, so group_concat over the REAL column gives "2.0". A
    // surviving row 1 would give "1.0,2.0".
    EXPECT_EQ(q.getText(0), "2.0");
}

TEST(Db, ReadOnlyOpeningNeitherCreatesNorWrites)
{
    test::TempHome home;
    const QString path = home.path("DATA/r.db");
    // A read-only opening of a missing file throws and leaves no file behind.
    EXPECT_THROW(db::Database::openReadOnly(path, "k"), db::Error);
    EXPECT_FALSE(QFileInfo::exists(path));
    {
        auto d = db::Database::openOrCreate(path, "k");
        d.exec("CREATE TABLE t (a REAL)");
        d.exec("INSERT INTO t VALUES (1)");
    }
    auto r = db::Database::openReadOnly(path, "k");
    auto q = r.prepare("SELECT a FROM t");
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.getDouble(0), 1.0);
    // A write through a read-only handle throws.
    EXPECT_THROW(r.exec("INSERT INTO t VALUES (2)"), db::Error);
    EXPECT_THROW(db::Database::openReadOnly(path, "wrong"), db::Error);
}

// A text column read row by row: a text equal to the row before's is that row's text, shared;
// any other (an empty text after a null included) is read anew, and the conversion runs once
// for each run of equal texts.
TEST(Db, RepeatedTextsAreSharedAndChangesReadAnew)
{
    test::TempHome home;
    auto d = db::Database::openOrCreate(home.path("DATA/t.db"), "k");
    d.exec("CREATE TABLE t (n INTEGER, a TEXT)");
    d.exec("INSERT INTO t VALUES (1, 'CAF\xc3\x89'), (2, 'CAF\xc3\x89'), (3, NULL), (4, ''), (5, ''), (6, NULL), "
           "(7, 'x'), (8, 'X')");
    // Static so the lambda can count conversions without capturing anything.
    static int conversions = 0;
    // plain reads the column as it is; lower runs its conversion on each text it reads anew.
    db::RepeatedText plain;
    db::RepeatedText lower([](const QString& s) {
        ++conversions;
        return s.isNull() ? QStringLiteral("<null>") : s.toLower();
    });
    auto q = d.prepare("SELECT a FROM t ORDER BY n");
    QStringList plainTexts, lowerTexts;
    QList<bool> nulls, shared;
    QString before;
    while (q.step()) {
        const QString& text = plain.read(q, 0);
        // A row counts as shared only when its QString points at the same buffer as the previous
        // row's, not merely equal text. An empty previous text is excluded.
        shared << (!before.isEmpty() && text.constData() == before.constData());
        before = text;
        plainTexts << text;
        nulls << text.isNull();
        lowerTexts << lower.read(q, 0);
    }
    EXPECT_EQ(plainTexts, (QStringList{QString::fromUtf16(u"CAF\u00c9"), QString::fromUtf16(u"CAF\u00c9"), "", "", "",
                                       "", "x", "X"}));
    // The NULL rows come back as null QStrings, distinct from the empty texts beside them.
    EXPECT_EQ(nulls, (QList<bool>{false, false, true, false, false, true, false, false}));
    // Only row 2 is shared, as it repeats row 1. Row 5 repeats row 4, but the empty-text check
    // leaves it out.
    EXPECT_EQ(shared, (QList<bool>{false, true, false, false, false, false, false, false}));
    EXPECT_EQ(lowerTexts, (QStringList{QString::fromUtf16(u"caf\u00e9"), QString::fromUtf16(u"caf\u00e9"), "<null>", "",
                                       "", "<null>", "x", "x"}));
    // Six conversions: of the eight rows, row 2 repeats row 1 and row 5 repeats row 4. The empty
    // text after a NULL, and "X" after "x", are read anew.
    EXPECT_EQ(conversions, 6);
}

// The read-only twin: the same file with the same key, kept while its source is open, reading
// what the source has written since, and never writing itself.
TEST(Db, TheReadOnlyTwinReadsTheSameFileAndNeverWrites)
{
    test::TempHome home;
    const QString path = home.path("DATA/t.db");
    db::Database source;
    // A default-constructed Database has nothing open, so asking for its twin throws.
    EXPECT_THROW(source.readOnlyTwin(), db::Error);
    source = db::Database::openOrCreate(path, "k");
    source.exec("CREATE TABLE t (a REAL)");
    db::Database& twin = source.readOnlyTwin();
    // Every call returns the same twin object.
    EXPECT_EQ(&source.readOnlyTwin(), &twin);
    // Written through the source after the twin exists, and expected to be visible through the
    // twin.
    source.exec("INSERT INTO t VALUES (1)");
    auto q = twin.prepare("SELECT count(*) FROM t");
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.getInt(0), 1);
    q.reset();
    for (const char* write : {"INSERT INTO t VALUES (2)", "DROP TABLE t", "PRAGMA user_version = 3"})
        EXPECT_THROW(twin.exec(write), db::Error) << write;
    auto count = source.prepare("SELECT count(*) FROM t");
    ASSERT_TRUE(count.step());
    // The source still sees one row and user_version 0, so none of the twin's writes took effect.
    EXPECT_EQ(count.getInt(0), 1);
    auto version = source.prepare("PRAGMA user_version");
    ASSERT_TRUE(version.step());
    EXPECT_EQ(version.getInt(0), 0);
}
