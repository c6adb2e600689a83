/*
 * Read-only access to one branch's holding database. open finds the file, opens it with the key
 * and checks for the branch's table, whose quoted name the constructor stores for every later
 * SELECT. Rows are keyed by the pair Client_Id and Name, and either may be null. clients lists the
 * distinct pairs, client reads the whole view for a pair, balance reads the first row's balance
 * line, and findId looks up a typed id. openForViewer wraps open, taking the branch from the
 * parameter file and turning any failure into error text.
 */
#include "holdings/HoldingBook.h"

#include "accountsdb/loader/Schema.h"
#include "branch/BranchCode.h"
#include "branch/ParamFile.h"
#include "holdings/HoldingTable.h"
#include "holdings/HoldingTexts.h"
#include "platform/Files.h"
#include "platform/Home.h"
#include "transfer/ArchiveName.h"

#include <QFileInfo>

#include <limits>

namespace vantora::holdings {

namespace {

// This keeps a NULL column distinct from an empty string.
std::optional<QString> optText(const db::Statement& s, int col)
{
    return s.isNull(col) ? std::nullopt : std::optional(s.getText(col));
}

// The pair's rows: a missing id or name matches a row without one.
constexpr const char* kPairCondition = " WHERE Client_Id IS ?1 AND Name IS ?2";

// A missing part is bound as NULL so that "IS ?" in kPairCondition matches rows whose column is
// NULL, which "=" would not.
void bindEntry(db::Statement& s, const ClientEntry& who)
{
    if (who.id)
        s.bind(1, *who.id);
    else
        s.bindNull(1);
    if (who.name)
        s.bind(2, *who.name);
    else
        s.bindNull(2);
}

// Columns 0..3 of the statement: fas_bal, crdr, date, time.
BalanceLine balanceLineOf(const db::Statement& s)
{
    // A NULL crdr or time becomes an empty text.
    return {quickBalanceText(s.getOptDouble(0)), optText(s, 1).value_or(QString()), dayText(optText(s, 2)),
            optText(s, 3).value_or(QString())};
}

} // namespace

HoldingBook::HoldingBook(db::Database db, QString branch)
    : db_(std::move(db)),
      branch_(std::move(branch)),
      quoted_(loader::quoteIdent(holdingTableName(branch_).toStdString()))
{
}

HoldingBook HoldingBook::open(const QString& dataDir, const QString& branch, const QString& key)
{
    const auto file = databaseFileName(ArchiveKind::Holding, branch);
    // The file name is derived from the branch code and is absent when the code is not valid.
    if (!file)
        throw db::Error(ParamFile::badBranchCodeMessage(branch).toStdString());
    // An empty path means no such file in the folder, in any form findInFolder accepts.
    const QString path = findInFolder(dataDir, *file);
    if (path.isEmpty())
        throw db::Error(QStringLiteral("The holding database %1 is not there yet: download the holding file first.")
                            .arg(*file)
                            .toStdString());
    db::Database db = db::Database::openReadOnly(path, key);
    // The viewer reads its clients' pages again and again as the user moves through the lists.
    db.setPageCache(kPageCacheKib);
    const QString table = holdingTableName(branch);
    // Checking for the table here means later queries can rely on it being present.
    if (!db.tableExists(table.toStdString()))
        throw db::Error(QStringLiteral("%1 has no table %2.").arg(QFileInfo(path).fileName(), table).toStdString());
    return HoldingBook(std::move(db), branch);
}

std::optional<HoldingBook> HoldingBook::openForViewer(QString* error)
{
    QString why;
    // Without a branch code there is nothing to open, so the reason goes to the caller.
    const auto branch = ParamFile::readBranchCode(&why);
    if (!branch) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    try {
        return open(Home::data(), *branch, db::settingsKey());
    } catch (const db::Error& e) {
        // When the error says another key was involved, the text also tells the user how to
        // rebuild with the current password.
        if (error)
            *error = e.text() + (e.otherKey() ? QStringLiteral("\nHOLDING, DOWNLOAD builds it anew with the password "
                                                               "in Settings.ini.")
                                              : QString());
    }
    return std::nullopt;
}

std::vector<ClientEntry> HoldingBook::clients(ListOrder order)
{
    // Under SQLite's ascending order, pairs with a NULL id or name sort first.
    const std::string sql = "SELECT DISTINCT Client_Id, Name FROM " + quoted_ +
                            (order == ListOrder::ById ? " ORDER BY Client_Id" : " ORDER BY Name");
    std::vector<ClientEntry> out;
    db::Statement s = db_.prepare(sql);
    while (s.step()) {
        ClientEntry e;
        if (!s.isNull(0))
            e.id = s.getInt(0);
        e.name = optText(s, 1);
        out.push_back(std::move(e));
    }
    return out;
}

std::optional<ClientView> HoldingBook::client(const ClientEntry& who)
{
    // There is one row per holding. The client-level fields are read from the first row in scode,
    // rowid order.
    db::Statement s = db_.prepare("SELECT fas_bal, crdr, date, time, SecondName, ThirdName, PAN1, PAN2, PAN3, "
                                  "CSTATUS, Isin_no, scode, status, qty FROM " +
                                  quoted_ + kPairCondition + " ORDER BY scode, rowid");
    bindEntry(s, who);
    // A pair with no rows gives no view at all.
    if (!s.step())
        return std::nullopt;
    ClientView v;
    v.balance = balanceText(s.getOptDouble(0));
    v.drCr = optText(s, 1).value_or(QString());
    v.side = v.drCr == QLatin1String("CR")   ? BalanceSide::Credit
             : v.drCr == QLatin1String("DR") ? BalanceSide::Debit
                                             : BalanceSide::Neither;
    v.date = dayText(optText(s, 2));
    v.time = optText(s, 3).value_or(QString());
    v.secondName = optText(s, 4).value_or(QString());
    v.thirdName = optText(s, 5).value_or(QString());
    // A missing first PAN shows kNotSubmitted. The second and third PANs are read only when that
    // holder's name is not blank.
    v.pan1 = optText(s, 6).value_or(QString::fromLatin1(kNotSubmitted));
    if (!v.secondName.trimmed().isEmpty())
        v.pan2 = optText(s, 7).value_or(QString());
    if (!v.thirdName.trimmed().isEmpty())
        v.pan3 = optText(s, 8).value_or(QString());
    v.clientStatus = optText(s, 9).value_or(QString());
    // The shown flags test the untrimmed names, so a name made only of spaces is shown even though
    // its PAN is not read.
    v.secondNameShown = !v.secondName.isEmpty();
    v.thirdNameShown = !v.thirdName.isEmpty();
    // A do-while loop is used because the first row was already stepped to and read above.
    do {
        HoldingLine line;
        line.isin = optText(s, 10).value_or(QString());
        line.script = optText(s, 11).value_or(QString());
        const auto status = optText(s, 12);
        line.status = status.value_or(QString());
        // Only the exact status "Beneficiary" marks a line as beneficiary.
        line.beneficiary = status && *status == QLatin1String("Beneficiary");
        line.qty = quantityText(s.getOptDouble(13));
        v.lines.push_back(std::move(line));
    } while (s.step());
    return v;
}

std::optional<BalanceLine> HoldingBook::balance(const ClientEntry& who)
{
    db::Statement s =
        db_.prepare("SELECT fas_bal, crdr, date, time FROM " + quoted_ + kPairCondition + " ORDER BY rowid LIMIT 1");
    bindEntry(s, who);
    if (!s.step())
        return std::nullopt;
    return balanceLineOf(s);
}

std::optional<FoundClient> HoldingBook::findId(const QString& typed)
{
    const auto id = parseId(typed);
    if (!id)
        return std::nullopt;
    db::Statement s = db_.prepare("SELECT fas_bal, crdr, date, time, Name FROM " + quoted_ +
                                  " WHERE Client_Id = ?1 ORDER BY rowid LIMIT 1");
    s.bind(1, *id);
    if (!s.step())
        return std::nullopt;
    FoundClient f;
    // The entry's id is the parsed value, not one read back from the row.
    f.entry.id = id;
    f.entry.name = optText(s, 4);
    f.line = balanceLineOf(s);
    return f;
}

std::optional<int64_t> HoldingBook::parseId(const QString& typed)
{
    // For example, " +42 " gives 42, "-7" gives -7, while "", "-", "12a" and "3000000000" (above
    // the int32 range) give nothing.
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+'))
        i = 1;
    if (i == t.size())
        return std::nullopt;
    // After the optional sign, only ASCII digits are let through.
    for (int k = i; k < t.size(); ++k) {
        if (t[k] < QLatin1Char('0') || t[k] > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return v;
}

} // namespace vantora::holdings
