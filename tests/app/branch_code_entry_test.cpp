/*
 * Checks how a typed branch code is padded and accepted. Encrypted branch databases are made in
 * the DATA folder of a temporary home with the password from the settings. An accepted entry
 * records the code and opens that branch's connection, replacing any earlier one. A refused entry
 * returns one critical message and leaves the earlier code and connection as they were. The
 * process-wide WorkingState starts empty, and closing its connection is allowed at any time.
 */
#include "TempHome.h"
#include "app/core/BranchCodeEntry.h"
#include "branch/BranchDatabase.h"
#include "branch/WorkingState.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

using namespace vantora;

namespace {
void makeBranchDb(const QString& path)
{
    auto d = db::Database::openOrCreate(path, AppSettings::load().dbPassword);
    d.exec("CREATE TABLE FR (NAME TEXT)");
}
} // namespace

// Codes shorter than three characters get leading zeros whatever their characters are, longer ones
// are left as they are, and an empty code stays empty.
TEST(BranchCodeEntry, PadsShortCodes)
{
    const std::pair<QString, QString> cases[] = {
        {"7", "007"}, {"12", "012"}, {"123", "123"}, {"1234", "1234"}, {"", ""}, {"a", "00a"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(padBranchCode(in), out) << in.toStdString();
}

TEST(BranchCodeEntry, OpensTheBranchDatabaseFromTheProgramsDataFolder)
{
    test::TempHome home;
    // The two files differ in the case of their names, and the expected connection path keeps the
    // name as the file was made.
    makeBranchDb(home.path("DATA/VANT012.MDB"));
    makeBranchDb(home.path("DATA/vant007.mdb"));
    WorkingState state;
    ASSERT_TRUE(enterBranchCode(state, "12").accepted);
    EXPECT_EQ(state.BranchCode, 12);
    // The second entry is accepted while a connection is already open, and it ends with the 007
    // database.
    const BranchCodeEntryOutcome out = enterBranchCode(state, "7"); // the open connection is replaced
    EXPECT_TRUE(out.accepted);
    EXPECT_TRUE(out.messages.empty());
    EXPECT_EQ(out.padded, "007");
    EXPECT_EQ(state.BranchCode, 7);
    ASSERT_TRUE(state.BranchConn.isOpen());
    EXPECT_EQ(state.BranchConn.path(), home.path("DATA/vant007.mdb"));
    // The shared connection keeps the branch's pages that the reports read again.
    auto cache = state.BranchConn.prepare("PRAGMA cache_size");
    ASSERT_TRUE(cache.step());
    // A negative cache_size is a size in KiB, so the connection must carry the branch page cache
    // size that enterBranchCode sets.
    EXPECT_EQ(cache.getInt(0), -kBranchPageCacheKib);
}

// One refused entry: its test name, the typed text, the padding expected back and a piece of the
// single message.
struct RefuseCase {
    const char* name;
    QString text;
    QString padded;
    const char* messagePart;
    friend void PrintTo(const RefuseCase& c, std::ostream* os) { *os << c.name; }
};
class BranchCodeEntryRefuses : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(BranchCodeEntryRefuses, WithAMessageAndTheStateUntouched)
{
    test::TempHome home;
    makeBranchDb(home.path("DATA/VANT012.MDB"));
    WorkingState state;
    // A good entry comes first, so the test can show that the refusal leaves code 12 and the open
    // connection in place.
    ASSERT_TRUE(enterBranchCode(state, "012").accepted);
    const BranchCodeEntryOutcome out = enterBranchCode(state, GetParam().text);
    EXPECT_FALSE(out.accepted);
    EXPECT_EQ(out.padded, GetParam().padded);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].style, vbCritical);
    EXPECT_TRUE(out.messages[0].text.contains(GetParam().messagePart)) << out.messages[0].text.toStdString();
    EXPECT_EQ(state.BranchCode, 12);
    EXPECT_TRUE(state.BranchConn.isOpen());
}

// Padding happens before the check: "1e" becomes "01e" and " 5" becomes "0 5", and both are still
// refused as not three digits. "5" is padded to a valid code but has no database file, so it is
// refused with a different message.
INSTANTIATE_TEST_SUITE_P(Table, BranchCodeEntryRefuses,
                         ::testing::Values(RefuseCase{"Letter", "1e", "01e", "three digit"},
                                           RefuseCase{"Empty", "", "", "three digit"},
                                           RefuseCase{"FourDigits", "1234", "1234", "three digit"},
                                           RefuseCase{"Blank", " 5", "0 5", "three digit"},
                                           RefuseCase{"NoDatabase", "5", "005", "does not exist"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorkingState, StartsEmptyWithAnUnopenedConnection)
{
    test::TempHome home;
    // workingState() returns the same object every time.
    EXPECT_EQ(&workingState(), &workingState()); // one state for the whole run
    WorkingState state;
    EXPECT_EQ(state.BranchCode, 0);
    EXPECT_TRUE(state.SegCode.isEmpty());
    EXPECT_FALSE(state.BranchConn.isOpen());
    // Closing a connection that was never opened raises no error.
    state.closeBranchConn(); // closing an unopened connection does nothing
    EXPECT_FALSE(state.BranchConn.isOpen());
    makeBranchDb(home.path("DATA/VANT012.MDB"));
    ASSERT_TRUE(enterBranchCode(state, "012").accepted);
    EXPECT_TRUE(state.BranchConn.isOpen());
    state.closeBranchConn();
    EXPECT_FALSE(state.BranchConn.isOpen());
}
