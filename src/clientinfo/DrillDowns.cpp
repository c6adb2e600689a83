/*
 * Turns the fixed drill-down table into query-window requests. where builds the shared FROM and
 * WHERE tail from a DrillDown's constant table and condition, with the client code always bound as
 * ?1. The existence check, the window's statement and its sum all reuse that tail, so they cover
 * the same rows; holding requests follow the same pattern for the demat window.
 */
#include "clientinfo/DrillDowns.h"

namespace vantora::clientinfo {

namespace {

// Positions: 14 columns, dates day first and amounts with two decimals.
const char* const kPositionColumns =
    "INSTR, SYMBOL, EXPDATE AS EXP_DATE, STRIK_PRIC, OPTION_TYP, QTY, AVGRATE AS AVG_RATE, CLRATE AS CL_RATE, "
    "PROFIT AS PROFIT_, SPANRATE AS SPAN_RATE, SPANMARGIN AS SPAN_MARGIN, MARGINEXPO AS MARGIN_EXPO, "
    "OPTIONMTM AS OPTION_MTM, GROSSEXPO AS GROSS_EXPO";
// One format per column of kPositionColumns, in the same order; EXP_DATE is the third column and
// shows day first.
const std::vector<CellFormat> kPositionFormats = {
    CellFormat::Default, CellFormat::Default, CellFormat::DayFirstDate, CellFormat::Default, CellFormat::Default,
    CellFormat::Default, CellFormat::Fixed2,  CellFormat::Fixed2,       CellFormat::Fixed2,  CellFormat::Fixed2,
    CellFormat::Fixed2,  CellFormat::Fixed2,  CellFormat::Fixed2,       CellFormat::Fixed2};

// Securities and stock: the rate with two decimals and the value of the quantity at that rate;
// stock adds the holding account.
const char* const kValueColumns = "ISIN_NO, SYMBOL, SEC_TYPE, QTY, RATE AS RATE_, QTY * RATE AS VALUE";
// Six formats for the six value columns; the stock window's extra SEG column falls beyond them and
// shows its default text.
const std::vector<CellFormat> kValueFormats = {CellFormat::Default, CellFormat::Default, CellFormat::Default,
                                               CellFormat::Default, CellFormat::Fixed2,  CellFormat::Default};

QString where(const DrillDown& d)
{
    // Only the constant table and condition text are spliced in; the client's code never enters
    // the text.
    return QStringLiteral(" FROM %1 WHERE CLIENT = ?1 AND %2").arg(QLatin1String(d.table), QLatin1String(d.rows));
}

} // namespace

QString drillDownExistsSql(const DrillDown& d)
{
    // LIMIT 1 keeps the check to one row, so a single step() answers whether any row exists.
    return QStringLiteral("SELECT 1") + where(d) + QStringLiteral(" LIMIT 1");
}

QueryRequest drillDownRequest(const DrillDown& d, const QString& code)
{
    QueryRequest r;
    r.values = {code};
    const QString order = QStringLiteral(" ORDER BY ") + QLatin1String(d.order);
    if (d.window == QueryWindow::Position) {
        r.statement = QStringLiteral("SELECT ") + QLatin1String(kPositionColumns) + where(d) + order;
        r.formats = kPositionFormats;
        return r;
    }
    // Stock windows append the holding account as SEG; security windows do not.
    const bool stock = d.window == QueryWindow::StockValue;
    r.statement = QStringLiteral("SELECT ") + QLatin1String(kValueColumns) +
                  (stock ? QStringLiteral(", CLIENTID AS SEG") : QString()) + where(d) + order;
    r.formats = kValueFormats;
    // The total repeats the row filter without the order and binds the same single value.
    r.sumStatement = QStringLiteral("SELECT SUM(QTY * RATE) AS VALUE") + where(d);
    return r;
}

QString drillDownCaption(const DrillDown& d, const QString& code)
{
    if (!d.caption)
        return QString();
    const QString caption = QString::fromLatin1(d.caption);
    // A caption with %1 gets the code, e.g. "Position File - %1 - FO" with A100 gives "Position
    // File - A100 - FO"; one without, such as "Stock FONSE", is kept as written.
    return caption.contains(QLatin1String("%1")) ? caption.arg(code) : caption;
}

QueryRequest holdingRequest(const QString& clientId)
{
    QueryRequest r;
    // Inner joins: a holding row whose ISIN or account type has no match in ISIN or ACTYPE is left
    // out.
    r.statement = QStringLiteral(
        "SELECT p.ISIN_NO AS Isin, i.SCRIP AS Scrip, i.SEC_TYPE AS Sec_type, p.QTY AS Qty, t.AC_DESC AS Ac_Type, "
        "p.MKTTYPE AS MktTyp, p.SETTLENO AS Settlment FROM PR_HOLDPWA p, ISIN i, ACTYPE t "
        "WHERE p.CLIENTID = ?1 AND i.ISIN = p.ISIN_NO AND p.AC_TYPE = t.AC_TYPE ORDER BY i.SCRIP");
    r.values = {clientId};
    return r;
}

QString holdingCaption(const QString& clientId)
{
    return QStringLiteral("Holding - ") + clientId;
}

} // namespace vantora::clientinfo
