/*
 * Runs a query window's request against the database and turns the answer into a QueryOutcome.
 * runQuery refuses any request whose statements or values mention LOGIN. Otherwise it opens a
 * guarded reader and prepares the main statement. readExtras then fills the value windows' total
 * and valuation date, or the holding window's time stamp. Only after that are the rows stepped,
 * with each column converted by valueOf. Any db::Error raised along the way discards the rows and
 * becomes a message. cellText turns one stored value into the grid's text for a column format.
 */
#include "clientinfo/QueryRun.h"

#include "platform/DateText.h"
#include "platform/QueryGuard.h"
#include "reports/ValueText.h"

#include <sqlite3.h>

namespace vantora::clientinfo {

namespace {

// Statements that mention LOGIN anywhere, in any letter case, are never run; nor values that do.
bool mentionsLogin(const QueryRequest& request)
{
    // The sum statement is checked for every window, even one that never runs it.
    if (db::mentionsLogin(request.statement) || db::mentionsLogin(request.sumStatement))
        return true;
    for (const QString& v : request.values) {
        if (db::mentionsLogin(v))
            return true;
    }
    return false;
}

// Maps the column's storage kind to a QVariant: Null to an invalid QVariant, Integer to qlonglong,
// Real to double. Any other kind is read as text.
QVariant valueOf(const db::Statement& st, int col)
{
    switch (st.kind(col)) {
    case db::Statement::Kind::Null:
        return QVariant();
    case db::Statement::Kind::Integer:
        return QVariant::fromValue<qlonglong>(st.getInt(col));
    case db::Statement::Kind::Real:
        return st.getDouble(col);
    default:
        return st.getText(col);
    }
}

// The first value of the first row of a fixed statement; nothing when there is no row.
std::optional<QVariant> firstValue(db::GuardedReader& reader, const char* sql)
{
    auto st = reader.select(QLatin1String(sql));
    if (!reader.step(st))
        return std::nullopt;
    return valueOf(st, 0);
}

QString textOf(const QVariant& v)
{
    return v.isValid() ? cellText(v, CellFormat::Default) : QString();
}

// The extra line of the window, read before the grid is touched. Throws db::Error.
void readExtras(db::GuardedReader& reader, QueryWindow window, const QueryRequest& request, QueryOutcome& out)
{
    if (window == QueryWindow::SecurityValue || window == QueryWindow::StockValue) {
        // The sum statement is bound to the same values as the main statement.
        db::Statement sum = reader.select(request.sumStatement, request.values);
        // No rows to add up is a total of nothing.
        const bool row = reader.step(sum);
        // A missing row or a NULL sum gives "0.00"; a sum of 1234.5 gives "1234.50".
        out.total = fixed2Text(row && !sum.isNull(0) ? sum.getDouble(0) : 0.0);
        const std::optional<QVariant> date = firstValue(reader, "SELECT SECUVALDATE FROM DN_ALLPARAM ORDER BY rowid LIMIT 1");
        // A first row that is not there: the engine's answer to the read was "done" (101).
        if (!date)
            throw db::Error("There is no valuation date: the table DN_ALLPARAM is empty.", SQLITE_DONE);
        out.valuationDate = textOf(*date);
    } else if (window == QueryWindow::Holding) {
        // Only the first stored row counts. DATEFROM is reformatted as a date and time, while
        // TIME1 is shown as its plain cell text.
        auto st = reader.select(QStringLiteral("SELECT DATEFROM, TIME1 FROM LASTHOLDINGTIME ORDER BY rowid LIMIT 1"));
        if (!reader.step(st))
            throw db::Error("There is no time stamp of the last holding load: the table LASTHOLDINGTIME is empty.",
                            SQLITE_DONE);
        out.holdingStamp = QStringLiteral("Holding as On Date->") + dayMonthYearTimeOfIso(textOf(valueOf(st, 0))) +
                           QStringLiteral(" Time->") + textOf(valueOf(st, 1));
    }
}

} // namespace

QString cellText(const QVariant& value, CellFormat format)
{
    if (!value.isValid())
        return QString();
    // Only doubles and 64-bit integers count as numbers; valueOf yields qlonglong for integers.
    // Text that looks numeric is still text here.
    const bool number = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong;
    switch (format) {
    // Fixed2 applies only to numbers. A text value falls through to the default below.
    case CellFormat::Fixed2:
        if (number)
            return fixed2Text(value.toDouble());
        break;
    // DayFirstDate applies only to non-numbers, so a number stored in a date column keeps its
    // default text.
    case CellFormat::DayFirstDate:
        if (!number)
            return dayMonthYearOfIso(value.toString());
        break;
    case CellFormat::Default:
        break;
    }
    // Default: doubles go through numberText (up to 15 significant digits), and everything else
    // through toString, e.g. the integer 42 gives "42".
    if (value.typeId() == QMetaType::Double)
        return numberText(value.toDouble());
    return value.toString();
}

QueryOutcome runQuery(const ConnectionProvider& provider, QueryWindow window, const QueryRequest& request,
                      const db::KeepGoing& keepGoing, const db::QueryBounds& bounds)
{
    QueryOutcome out;
    // A refused request never opens a connection, and the outcome carries only the message.
    if (mentionsLogin(request)) {
        out.message = Message{QStringLiteral("Invalid Login")};
        return out;
    }
    try {
        db::GuardedReader reader(provider.connection().readOnlyTwin(), bounds, keepGoing);
        // The main statement is prepared first, so a statement the guard rejects fails before the
        // extra reads. The extras run before any row is stepped, so a missing valuation date or
        // time stamp fails the whole run.
        db::Statement st = reader.select(request.statement, request.values);
        readExtras(reader, window, request, out);
        QueryResult result;
        result.formats = request.formats;
        for (int i = 0; i < st.columnCount(); ++i)
            result.headers << st.columnName(i).toUpper();
        while (reader.step(st)) {
            std::vector<QVariant> row;
            row.reserve(static_cast<std::size_t>(result.headers.size()));
            for (int i = 0; i < result.headers.size(); ++i)
                row.push_back(valueOf(st, i));
            result.rows.push_back(std::move(row));
        }
        // With no rows, total, valuationDate or holdingStamp may already be set by readExtras, and
        // they are returned alongside the message.
        if (result.rows.empty()) {
            out.message = Message{QStringLiteral(" Not any data selected for you for this Data"), vbOKOnly,
                                  QStringLiteral("No Data Found")};
            return out;
        }
        out.result = std::move(result);
    } catch (const db::Error& e) {
        // Extra fields set before the failure stay in the outcome; only the rows are dropped.
        out.result.reset();
        // An interrupted read (SQLITE_INTERRUPT) becomes the stopped-query message. Any other
        // failure is shown with its text and code.
        out.message = e.code() == SQLITE_INTERRUPT ? queryStopped() : numberedError(e.text(), e.code());
    }
    return out;
}

} // namespace vantora::clientinfo
