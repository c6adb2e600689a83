/*
 * Checks the pure naming rules of the transfer code. archiveFileName and databaseFileName build
 * VANT, HOLD or RCPT names from a kind and a branch code; the table accepts three-digit codes and
 * refuses short, long, lettered, padded, path-like and empty ones, and the two functions must
 * accept and refuse together. entryNameProblem judges an archive entry from both its raw bytes and
 * its decoded text and returns the phrase that ends a refusal, printableEntryName makes a name
 * safe to show, and isTextEntryName picks out the .txt files to unpack.
 */
#include "transfer/ArchiveName.h"
#include "transfer/unpack/EntryName.h"

#include <gtest/gtest.h>

using namespace vantora;

TEST(ArchiveName, BuildsNamesOnlyFromACheckedBranchCode)
{
    struct Case {
        ArchiveKind kind;
        const char* branch;
        const char* archive;  // nullptr: refused
        const char* database;
    };
    // Refused codes are listed with null names, so the loop expects both optionals to be empty for
    // them.
    const Case cases[] = {
        {ArchiveKind::Accounts, "012", "VANT012.zip", "VANT012.mdb"},
        {ArchiveKind::Holding, "012", "HOLD012.zip", "HOLD012.mdb"},
        {ArchiveKind::Receipt, "999", "RCPT999.zip", "RCPT999.mdb"},
        {ArchiveKind::Accounts, "12", nullptr, nullptr},
        {ArchiveKind::Accounts, "0123", nullptr, nullptr},
        {ArchiveKind::Holding, "01a", nullptr, nullptr},
        {ArchiveKind::Holding, " 12", nullptr, nullptr},
        {ArchiveKind::Receipt, "../", nullptr, nullptr},
        {ArchiveKind::Receipt, "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto archive = archiveFileName(c.kind, QString::fromLatin1(c.branch));
        const auto database = databaseFileName(c.kind, QString::fromLatin1(c.branch));
        // The database name is checked under the same code, so a code one function takes and the
        // other refuses fails here.
        if (c.archive) {
            ASSERT_TRUE(archive.has_value()) << c.branch;
            EXPECT_EQ(*archive, QLatin1String(c.archive));
            ASSERT_TRUE(database.has_value()) << c.branch;
            EXPECT_EQ(*database, QLatin1String(c.database));
        } else {
            EXPECT_FALSE(archive.has_value()) << c.branch;
            EXPECT_FALSE(database.has_value()) << c.branch;
        }
    }
}

TEST(EntryName, AcceptsPlainNamesAndRefusesPathsAndControls)
{
    struct Case {
        QByteArray raw;
        const char* problem;  // "" when the name is fine
    };
    // Each problem text is the phrase that the unpacker's refusals end with, as in "the entry
    // \"../evil.txt\" names a folder or a drive."
    const Case cases[] = {
        {"ACMFAS.txt", ""},
        {"acm fas.TXT", ""},
        {"\x84" "BER.txt", ""},  // CP437 letter
        {"", "has no name"},
        {".", "names a folder"},
        {"..", "has \"..\" in its name"},
        {"a..b.txt", "has \"..\" in its name"},
        {"../x.txt", "names a folder or a drive"},
        {"/x.txt", "names a folder or a drive"},
        {"a\\x.txt", "names a folder or a drive"},
        {"D:x.txt", "names a folder or a drive"},
        {"x\tx.txt", "has a control character in its name"},
        {"x\x7fx.txt", "has a control character in its name"},
    };
    for (const Case& c : cases) {
        // Every name is passed raw and decoded; all but the CP437 case decode byte for byte as
        // Latin-1, which leaves control bytes visible in both forms.
        const QString decoded = c.raw == QByteArray("\x84" "BER.txt") ? QString::fromUtf8("äBER.txt")
                                                                     : QString::fromLatin1(c.raw);
        // An empty result means the name is accepted; otherwise the first problem found is
        // returned, so "../x.txt" reports the folder, not the "..".
        EXPECT_EQ(entryNameProblem(c.raw, decoded), QLatin1String(c.problem)) << c.raw.constData();
    }
    // A control character that only shows once decoded (C1 range).
    EXPECT_EQ(entryNameProblem("x\xc2\x85x.txt", QString::fromUtf8("x\xc2\x85x.txt")),
              QLatin1String("has a control character in its name"));
    // Each control character becomes "?": "a\nb\x01.txt" turns into "a?b?.txt", so a refusal
    // message never carries a raw newline.
    EXPECT_EQ(printableEntryName(QString::fromLatin1("a\nb\x01.txt")), QLatin1String("a?b?.txt"));
}

TEST(EntryName, TakesOnlyTextFiles)
{
    // The .txt suffix matches in any case.
    for (const char* name : {"A.txt", "B.TXT", "c.TxT"})
        EXPECT_TRUE(isTextEntryName(QLatin1String(name))) << name;
    // The suffix must end the name exactly: a later ".exe", a trailing space, the longer ".text"
    // or a bare "txt" with no dot all fail.
    for (const char* name : {"A.txt.exe", "PKUNZIP.EXE", "txt", "a.text", "A.txt "})
        EXPECT_FALSE(isTextEntryName(QLatin1String(name))) << name;
}
