/*
 * Tests loadSegmentMenu. It reads the branch code from Param.txt and opens DATA/VANT<code>.MDB
 * with the database key from Settings.ini. When that works it sets the WorkingState's BranchCode
 * and BranchConn and returns the main caption. makeBranchDb creates a database with one marker row
 * in table FR, and marker reads that row back, so a test can tell which file a connection is open
 * on. When the load is refused, the outcome carries a critical message and the state keeps its
 * earlier branch and connection.
 */
#include "TempHome.h"
#include "app/core/SegmentMenuLoad.h"
#include "platform/Settings.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vantora;

namespace {
const Version kRunning{1, 0, 1};

// Creates the database at path with key and adds table FR holding one row, marker.
void makeBranchDb(const QString& path, const QString& key, const char* marker)
{
    auto d = db::Database::openOrCreate(path, key);
    d.exec("CREATE TABLE FR (NAME TEXT)");
    auto st = d.prepare("INSERT INTO FR VALUES (?)");
    st.bind(1, marker).run();
}

// Returns the first name in FR, or an empty string when the table has no row.
QString marker(db::Database& d)
{
    auto st = d.prepare("SELECT NAME FROM FR");
    return st.step() ? st.getText(0) : QString();
}
} // namespace

// The database is created as vant012.mdb in lower case, and the load is still expected to open it.
// BranchCode then holds the number 12, not the text "012".
TEST(SegmentMenuLoad, OpensTheBranchDatabaseAndWritesTheCaption)
{
    test::TempHome home;
    home.write("Param.txt", test::paramFileBytes("u", "p", "s", "012", "F", "NORTH   "));
    makeBranchDb(home.path("DATA/vant012.mdb"), AppSettings::load().dbPassword, "012");
    WorkingState state;
    const SegmentMenuLoadOutcome out = loadSegmentMenu(state, kRunning);
    ASSERT_TRUE(out.opened) << out.message->text.toStdString();
    EXPECT_FALSE(out.message);
    EXPECT_EQ(out.mainCaption,
              "NORTH   " + QString(35, ' ') + "VANTORA STOCKS PVT LTD" + QString(30, ' ') + "VER NO. 1.0.0.1");
    EXPECT_EQ(state.BranchCode, 12);
    ASSERT_TRUE(state.BranchConn.isOpen());
    EXPECT_EQ(marker(state.BranchConn), "012");
}

// A second load after Param.txt changes to code 013 switches the connection to VANT013.MDB, so
// nothing from the first load sticks.
TEST(SegmentMenuLoad, EveryLoadReopensOnTheFileBranch)
{
    test::TempHome home;
    const QString key = AppSettings::load().dbPassword;
    makeBranchDb(home.path("DATA/VANT012.MDB"), key, "012");
    makeBranchDb(home.path("DATA/VANT013.MDB"), key, "013");
    home.write("Param.txt", test::paramFileBytes("u", "p", "s", "012", "F", "N"));
    WorkingState state;
    ASSERT_TRUE(loadSegmentMenu(state, kRunning).opened);
    home.write("Param.txt", test::paramFileBytes("u", "p", "s", "013", "F", "N"));
    ASSERT_TRUE(loadSegmentMenu(state, kRunning).opened);
    EXPECT_EQ(state.BranchCode, 13);
    EXPECT_EQ(marker(state.BranchConn), "013");
}

struct FailCase {
    const char* name;
    QByteArray param;        // empty: no Param.txt
    const char* dbFile;      // made below DATA when set
    const char* dbKey;       // its key; null: the key of Settings.ini
    const char* messagePart; // what the message must say
    friend void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }
};

class SegmentMenuRefuses : public ::testing::TestWithParam<FailCase> {};

// The state starts on branch 99 with VANT099.MDB open. Each refused load must leave both the
// number and that connection as they were.
TEST_P(SegmentMenuRefuses, WithAClearMessageAndTheStateUntouched)
{
    const FailCase& c = GetParam();
    test::TempHome home;
    const QString key = AppSettings::load().dbPassword;
    if (!c.param.isEmpty())
        home.write("Param.txt", c.param);
    if (c.dbFile)
        makeBranchDb(home.path(QString("DATA/") + c.dbFile), c.dbKey ? QString(c.dbKey) : key, "x");
    // VANT099.MDB is made in every case, so the branch being loaded has only the database file the
    // case names, or none.
    makeBranchDb(home.path("DATA/VANT099.MDB"), key, "099");

    WorkingState state;
    state.BranchCode = 99;
    state.replaceBranchConn(db::Database::openExisting(home.path("DATA/VANT099.MDB"), key));

    const SegmentMenuLoadOutcome out = loadSegmentMenu(state, kRunning);
    EXPECT_FALSE(out.opened);
    ASSERT_TRUE(out.message);
    EXPECT_EQ(out.message->style, vbCritical);
    EXPECT_TRUE(out.message->text.contains(c.messagePart)) << out.message->text.toStdString();
    EXPECT_EQ(state.BranchCode, 99);
    ASSERT_TRUE(state.BranchConn.isOpen());
    EXPECT_EQ(marker(state.BranchConn), "099");
    EXPECT_EQ(QFile::exists(home.path("Param.txt")), !c.param.isEmpty()); // never created
}

// " 012 " is refused although VANT012.MDB exists, because the code is not trimmed before the
// three-digit check. "../" is refused by the same check. ShortParamFile has five lines, one fewer
// than six.
INSTANTIATE_TEST_SUITE_P(
    Table, SegmentMenuRefuses,
    ::testing::Values(
        FailCase{"NoParamFile", {}, nullptr, nullptr, "missing"},
        FailCase{"ShortParamFile", "USERNAME u\r\nPASSWORD  p\r\nIP ADDRESS s\r\nBRAN_CODE 012\r\nFTP FOLDER F\r\n",
                 "VANT012.MDB", nullptr, "incomplete"},
        FailCase{"BlanksAroundCode", test::paramFileBytes("u", "p", "s", " 012 ", "F", "N"), "VANT012.MDB", nullptr,
                 "not three digits"},
        FailCase{"TwoDigitCode", test::paramFileBytes("u", "p", "s", "12", "F", "N"), nullptr, nullptr,
                 "not three digits"},
        FailCase{"CodeWithPath", test::paramFileBytes("u", "p", "s", "../", "F", "N"), nullptr, nullptr,
                 "not three digits"},
        FailCase{"NoDatabase", test::paramFileBytes("u", "p", "s", "012", "F", "N"), nullptr, nullptr,
                 "does not exist"},
        FailCase{"WrongKey", test::paramFileBytes("u", "p", "s", "012", "F", "N"), "VANT012.MDB", "otherkey",
                 "cannot be opened"}),
    [](const auto& info) { return std::string(info.param.name); });
