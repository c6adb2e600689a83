/*
 * Checks the table that maps each archive kind to a build function. setBuilder stores or clears an
 * entry, hasBuilder reports whether one is set, and runBuilder calls it and hands back its
 * BuildResult. A kind with no builder, or a builder that throws, comes back as a BuildResult with
 * ok false and a sentence naming the database rather than as an exception. builderInputs turns the
 * name patterns given with a builder into file names for one branch code.
 */
#include "transfer/BuilderHandOver.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vantora;

namespace {

// The table is shared by the whole program: every test leaves it empty.
struct ClearBuilders {
    // Runs at the end of each test, even after a failed assertion, because the destructor runs
    // when the test body returns.
    ~ClearBuilders()
    {
        // Setting an empty builder removes the entry, which is how the first test below makes
        // hasBuilder false for Accounts.
        for (ArchiveKind k : {ArchiveKind::Accounts, ArchiveKind::Holding, ArchiveKind::Receipt})
            setBuilder(k, {});
    }
};

} // namespace

TEST(BuilderHandOver, RunsTheBuilderOfTheRightKind)
{
    ClearBuilders clear;
    int accounts = 0;
    int holding = 0;
    setBuilder(ArchiveKind::Accounts, [&] {
        ++accounts;
        return BuildResult{true, "built", {"line 3 skipped"}};
    });
    setBuilder(ArchiveKind::Holding, [&] {
        ++holding;
        return BuildResult{false, "HOLD.txt line 2", {}};
    });

    // Each kind reaches only its own function, so each counter ends at one.
    const BuildResult a = runBuilder(ArchiveKind::Accounts);
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.message, "built");
    EXPECT_EQ(a.warnings, QStringList{"line 3 skipped"});
    const BuildResult h = runBuilder(ArchiveKind::Holding);
    EXPECT_FALSE(h.ok);
    EXPECT_EQ(h.message, "HOLD.txt line 2");
    EXPECT_EQ(accounts, 1);
    EXPECT_EQ(holding, 1);

    setBuilder(ArchiveKind::Accounts, {});
    EXPECT_FALSE(hasBuilder(ArchiveKind::Accounts));
    EXPECT_TRUE(hasBuilder(ArchiveKind::Holding));
}

TEST(BuilderHandOver, MissingOrThrowingBuilderIsAFailedOutcome)
{
    ClearBuilders clear;
    const BuildResult missing = runBuilder(ArchiveKind::Receipt);
    EXPECT_FALSE(missing.ok);
    // The kind appears twice in the message: in words ("receipt") and as the archive prefix
    // ("RCPT").
    EXPECT_EQ(missing.message, "The receipt database cannot be built: no builder is set up for RCPT archives.");

    setBuilder(ArchiveKind::Accounts, []() -> BuildResult { throw std::runtime_error("disk full"); });
    const BuildResult thrown = runBuilder(ArchiveKind::Accounts);
    EXPECT_FALSE(thrown.ok);
    // The exception's text is appended after the sentence that names the accounts database.
    EXPECT_EQ(thrown.message, "The build of the accounts database failed: disk full");
}

// The files a builder reads, for the run's branch: the download unpacks exactly these.
TEST(BuilderHandOver, InputsNameTheRunsBranch)
{
    ClearBuilders clear;
    setBuilder(ArchiveKind::Holding, Builder([](const BuildProgress&) { return BuildResult{true, {}, {}}; }),
               {"HOLD<branch>.txt"});
    // The <branch> marker in the pattern is replaced by the branch code: HOLD<branch>.txt with
    // "012" becomes HOLD012.txt.
    EXPECT_EQ(builderInputs(ArchiveKind::Holding, "012"), QStringList{"HOLD012.txt"});
    // A kind with no builder has no inputs and yields an empty list.
    EXPECT_EQ(builderInputs(ArchiveKind::Receipt, "012"), QStringList{});
}
