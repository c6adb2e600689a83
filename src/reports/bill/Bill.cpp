/*
 * Reads one client's bill for one settlement and builds the texts of its totals. readBill first
 * runs readTrades, which splits the BR_BILLTRANS rows into trades and deliveries, skips exact
 * repeats and sums the tax lines into sttBuy and sttSell. It then takes the client and charges
 * rows. The text methods and badAmounts read only what readBill stored, and they format amounts
 * through bill::fixed2 and parse them through bill::amountOf.
 */
#include "reports/bill/Bill.h"

#include "reports/bill/BillNumbers.h"

#include <QSet>

namespace vantora::reports {

namespace {

std::string selectList(const QStringList& columns)
{
    // Column names are joined with commas to form the SELECT list, in the same order the rows are
    // then read by position.
    return columns.join(QLatin1Char(',')).toStdString();
}

// Each value of an amount column that is no number, as "COLUMN value".
void noteBad(QStringList* out, const QString& column, const QString& value)
{
    // amountOf treats a blank value as zero, so only text that is present and is not a number is
    // noted.
    if (!bill::amountOf(value))
        out->append(column + QLatin1Char(' ') + value);
}

// These names are in the same order as the values array in badAmounts, which pairs them by index.
const char* const kChargeAmounts[] = {"TUN", "TRANCHG", "STAMPCHG", "SERVCHG", "DMATCHG"};

} // namespace

const QStringList& billTransColumns()
{
    // This order must match the BillTransColumn enum, because records are indexed by those
    // constants and filled by position in readRecord.
    static const QStringList columns = {
        QStringLiteral("TRADE"),    QStringLiteral("TRDE_TIME"), QStringLiteral("ORDER1"),  QStringLiteral("ORDE_TIME"),
        QStringLiteral("SYMBOL"),   QStringLiteral("PQTY"),      QStringLiteral("SQTY"),    QStringLiteral("RATE"),
        QStringLiteral("TBROK"),    QStringLiteral("TPRATE"),    QStringLiteral("TSRATE"),  QStringLiteral("ORDERME"),
        QStringLiteral("FLAGQTY"),  QStringLiteral("SETTLNO"),   QStringLiteral("CLIENT"),  QStringLiteral("SETTLTYPE"),
        QStringLiteral("DELIVERY"), QStringLiteral("SEGCODE"),   QStringLiteral("BRAN_CODE"),
    };
    return columns;
}

bool isSttLine(const BillRecord& record)
{
    // The match ignores case, so "stt:" also counts as a tax line.
    return record[bTRADE].trimmed().compare(QLatin1String("STT:"), Qt::CaseInsensitive) == 0;
}

QString Bill::sttBuyText() const
{
    return sttBuy ? bill::fixed2(*sttBuy) : QString();
}

QString Bill::sttSellText() const
{
    return sttSell ? bill::fixed2(*sttSell) : QString();
}

QString Bill::creditTotalText() const
{
    // The credit total is the sell-side tax sum, shown only when a charges row exists; it is ""
    // when that sum is missing.
    return charges ? sttSellText() : QString();
}

QString Bill::debitTotalText() const
{
    if (!charges || !sttBuy)
        return {};
    Money total = *sttBuy;
    // A blank charge adds zero; any charge that is not a number makes the whole debit total "".
    for (const QString* amount : {&charges->tun, &charges->tranChg, &charges->stampChg, &charges->servChg,
                                  &charges->dmatChg}) {
        const std::optional<Money> m = bill::amountOf(*amount);
        if (!m)
            return {};
        total += *m;
    }
    return bill::fixed2(total);
}

QStringList Bill::badAmounts() const
{
    QStringList bad;
    // Only tax lines are checked, because only their TPRATE and TSRATE feed the sums.
    for (const auto* rows : {&trades, &deliveries}) {
        for (const BillRecord& r : *rows) {
            if (!isSttLine(r))
                continue;
            for (int c : {bTPRATE, bTSRATE})
                noteBad(&bad, billTransColumns()[c], r[static_cast<size_t>(c)]);
        }
    }
    if (charges) {
        const QString* values[] = {&charges->tun, &charges->tranChg, &charges->stampChg, &charges->servChg,
                                   &charges->dmatChg};
        for (size_t i = 0; i < std::size(kChargeAmounts); ++i)
            noteBad(&bad, QLatin1String(kChargeAmounts[i]), *values[i]);
    }
    // The same column and value repeated on several lines are reported once.
    bad.removeDuplicates();
    return bad;
}

namespace {

// A row's columns as text into `r`; returns the whole row as one key, where no value differs
// from the empty text.
QString readRecord(db::Statement& row, BillRecord& r)
{
    QString whole;
    for (int c = 0; c < static_cast<int>(r.size()); ++c) {
        r[static_cast<size_t>(c)] = row.getText(c);
        // A NULL is marked with a separate character in the key, so it never matches an empty
        // text. Each value ends with the unit separator, so "AB","C" and "A","BC" give different
        // keys.
        whole += (row.isNull(c) ? QStringLiteral("\x01") : r[static_cast<size_t>(c)]) + QChar(0x1f);
    }
    return whole;
}

// The tax lines' buy and sell sums; no sums once one of their amounts is no number.
struct SttSums {
    Money buy, sell;
    bool valid = true;

    void add(const BillRecord& r)
    {
        const auto b = bill::amountOf(r[bTPRATE]);
        const auto s = bill::amountOf(r[bTSRATE]);
        // Once one amount fails, valid stays false for the rest of the bill. Rows whose amounts
        // both parse are still added, but the sums are then thrown away.
        valid = valid && b && s;
        if (b && s) {
            buy += *b;
            sell += *s;
        }
    }
};

// The trade and delivery rows of the bill, each row once, and the tax lines' sums.
void readTrades(db::Database& db, const BillKey& key, Bill& bill)
{
    const QStringList& columns = billTransColumns();
    auto trans = db.prepare("SELECT " + selectList(columns) +
                            " FROM BR_BILLTRANS WHERE CLIENT = ?1 AND SETTLNO = ?2 AND SETTLTYPE = ?3 ORDER BY rowid");
    trans.bind(1, key.client).bind(2, key.settlNo).bind(3, key.settlType);
    QSet<QString> seen;
    SttSums stt;
    while (trans.step()) {
        BillRecord r(static_cast<size_t>(columns.size()));
        const QString whole = readRecord(trans, r);
        if (seen.contains(whole))
            continue; // a row that an earlier import added again
        seen.insert(whole);
        // Tax lines are summed before the DELIVERY test, so a tax line with a DELIVERY value other
        // than N or Y still counts in the sums while the row itself is dropped.
        if (isSttLine(r))
            stt.add(r);
        const QString delivery = r[bDELIVERY];
        if (delivery.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
            bill.trades.push_back(std::move(r));
        else if (delivery.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0)
            bill.deliveries.push_back(std::move(r));
    }
    // With no tax lines the sums stay valid at zero; when the sums are invalid, both optionals
    // stay empty.
    if (stt.valid) {
        bill.sttBuy = stt.buy;
        bill.sttSell = stt.sell;
    }
}

std::optional<BillClient> readClient(db::Database& db, const BillKey& key)
{
    auto client = db.prepare("SELECT CLIENTDES, ADD1, ADD2, ADD3, CITY, PIN, PHONE FROM BR_CLIENT WHERE CLIENT = ?1 "
                             "ORDER BY rowid LIMIT 1");
    client.bind(1, key.client);
    if (!client.step())
        return std::nullopt;
    return BillClient{client.getText(0), client.getText(1), client.getText(2), client.getText(3),
                      client.getText(4), client.getText(5), client.getText(6)};
}

std::optional<BillCharges> readCharges(db::Database& db, const BillKey& key)
{
    auto charges = db.prepare("SELECT TURN_PER, TUN, TURNGVAL, EXPR1, TRANCHG, EXPR2, STAMPCHG, SERV_PER, EXPR3, "
                              "SERVCHG, NOENTRIES, EXPR4, DMATCHG, EXPR5, MISCCHG, EXPR6, BILLVAL, BILL_NO, BILL_DATE "
                              "FROM BR_BILLSUMMARY WHERE CLIENT = ?1 AND SETTL_TYPE = ?2 AND SETTL_NO = ?3 "
                              "ORDER BY rowid LIMIT 1");
    // The bind numbers follow the placeholders of this statement, in which the type comes before
    // the number.
    charges.bind(1, key.client).bind(2, key.settlType).bind(3, key.settlNo);
    if (!charges.step())
        return std::nullopt;
    BillCharges c;
    // The pointers follow the SELECT list's column order, so getText(i) fills each field from its
    // own column.
    QString* fields[] = {&c.turnPer, &c.tun,      &c.turnGVal, &c.expr1,   &c.tranChg,   &c.expr2,  &c.stampChg,
                         &c.servPer, &c.expr3,    &c.servChg,  &c.noEntries, &c.expr4,   &c.dmatChg, &c.expr5,
                         &c.miscChg, &c.expr6,    &c.billVal,  &c.billNo,   &c.billDate};
    for (int i = 0; i < static_cast<int>(std::size(fields)); ++i)
        *fields[i] = charges.getText(i);
    return c;
}

} // namespace

Bill readBill(db::Database& db, const BillKey& key)
{
    Bill bill;
    bill.key = key;
    // The trades are read first; the three reads are independent, and a database failure in any of
    // them propagates.
    readTrades(db, key, bill);
    bill.client = readClient(db, key);
    bill.charges = readCharges(db, key);
    return bill;
}

} // namespace vantora::reports
