/*
 * Runs data-driven statement cases, one per folder under balances/statements. loadCase fills a
 * fresh BranchDb and the request map from the folder's files. writeCase turns the request into a
 * combined or balance statement call, and the written file must match expected.txt byte for byte.
 */
#include "BranchDbFixture.h"
#include "ExpectedFile.h"
#include "balances/BalanceStatement.h"
#include "balances/CombinedBalances.h"
#include "balances/CombinedStatement.h"
#include "platform/Files.h"

#include <QDir>
#include <QMap>

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::balances;

namespace {

// A case folder holds request.txt (key=value lines; a combined statement's option=NSE|BSE|FO
// names the segment it is headed for, NSE when left out), accounts.txt (the ACMFAS rows, in the order
// they are stored: acno|name|clb|segment|branch|ason|phone, an empty clb or ason stored as null)
// and expected.txt.
struct StatementCase {
    // Key-value pairs from request.txt: ason, statement, option, segment and branch.
    QMap<QString, QString> request;
    QString folder;
};

QString casePath(const QString& folder, const char* file)
{
    return test::testDataPath(QStringLiteral("balances/statements/%1/%2").arg(folder, QLatin1String(file)));
}

bool loadCase(const QString& folder, test::BranchDb& b, StatementCase* c, QString* error)
{
    c->folder = folder;
    QStringList lines;
    // lines is read again for accounts.txt, so request.txt must be parsed before that second read.
    if (!readTextLines(casePath(folder, "request.txt"), &lines, error))
        return false;
    for (const QString& l : lines)
        if (l.contains(QLatin1Char('=')))
            c->request[l.section(QLatin1Char('='), 0, 0)] = l.section(QLatin1Char('='), 1);
    if (!readTextLines(casePath(folder, "accounts.txt"), &lines, error))
        return false;
    for (const QString& l : lines) {
        // Blank lines and lines starting with '#' are skipped.
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = l.split(QLatin1Char('|'));
        // Exactly seven fields are required, so a '|' inside a name fails the case with the
        // offending line.
        if (f.size() != 7) {
            *error = QStringLiteral("bad line in %1: %2").arg(folder, l);
            return false;
        }
        b.add(test::Acct{f[0], f[1], f[2].isEmpty() ? std::nullopt : std::optional<double>(f[2].toDouble()), f[3],
                         f[4].toDouble(), f[5].isEmpty() ? QString() : f[5], f[6]});
    }
    return true;
}

bool writeCase(test::BranchDb& b, const StatementCase& c, const QString& out, QString* error)
{
    // ason must be ISO yyyy-MM-dd; any other text gives an invalid date.
    const QDate asOn = QDate::fromString(c.request.value(QStringLiteral("ason")), Qt::ISODate);
    const QString kind = c.request.value(QStringLiteral("statement"));
    if (kind == QLatin1String("combined")) {
        // Any option other than BSE or FO, a misspelt one included, heads the statement for NSE.
        const QString option = c.request.value(QStringLiteral("option"), QStringLiteral("NSE"));
        const CombinedSegment segment = option == QLatin1String("BSE") ? CombinedSegment::Bse
                                        : option == QLatin1String("FO") ? CombinedSegment::Fo
                                                                        : CombinedSegment::Nse;
        // The window puts the lowest branch code in debit after BRANCH:.
        return writeCombinedStatement(b.db(), {asOn, debitBranchRange(b.db()).from, out, segment}, error);
    }
    BalanceStatementRequest r;
    // Every kind other than combined and credit, an absent one included, writes a debit statement.
    r.side = kind == QLatin1String("credit") ? StatementSide::Credit : StatementSide::Debit;
    r.segCode = c.request.value(QStringLiteral("segment"));
    // toInt gives 0 for a missing or non-numeric branch.
    r.branchCode = c.request.value(QStringLiteral("branch")).toInt();
    r.asOn = asOn;
    r.path = out;
    return writeBalanceStatement(b.db(), r, error);
}

} // namespace

TEST(StatementFiles, EachCaseWritesItsExpectedFile)
{
    const QStringList folders =
        QDir(test::testDataPath(QStringLiteral("balances/statements"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // At least eight folders are required, so an empty or missing data folder cannot pass with
    // zero cases.
    ASSERT_GE(folders.size(), 8);
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        test::BranchDb b;
        StatementCase c;
        QString error;
        ASSERT_TRUE(loadCase(folder, b, &c, &error)) << error.toStdString();
        // Each case writes its own C:\<folder>.TXT, mapped under the home root.
        const QString out = Home::fromWindowsPath(QStringLiteral("C:\\") + folder + QStringLiteral(".TXT"));
        ASSERT_TRUE(writeCase(b, c, out, &error)) << error.toStdString();
        // compareWithExpected returns an empty string on a match. Comparing as std::string prints
        // the difference when it fails.
        EXPECT_EQ(test::compareWithExpected(out, casePath(folder, "expected.txt")).toStdString(), "");
    }
}
