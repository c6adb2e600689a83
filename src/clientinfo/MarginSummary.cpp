/*
 * Builds the balance-with-margin summary for a typed code. loadMarginSummary reads the client's
 * first DN_MAIN_FAS row and the first DN_ALLPARAM row into column maps, readBlock turns each
 * kBlocks entry into two-decimal figures, totals and a bill date, and availableDrillDowns checks
 * each button's rows. A missing amount or bill date throws Unshowable, which the load catches and
 * turns into one critical message, so no partial summary is returned.
 */
#include "clientinfo/MarginSummary.h"

#include "platform/DateText.h"
#include "reports/Formatters.h"
#include "reports/ValueText.h"

#include <map>

namespace vantora::clientinfo {

using reports::Money;

namespace {

// A row of a block: one DN_MAIN_FAS column, or the sum of two (the BSE F&O margin).
using RowColumns = std::vector<const char*>;

struct BlockColumns {
    std::vector<RowColumns> balance;
    std::vector<RowColumns> margin;
    const char* billDate; // column of DN_ALLPARAM
    bool grouped;
};

// Entry order follows MarginBlockId; a margin row with two columns shows their sum, and only the
// BSE F&O block is not grouped.
const std::array<BlockColumns, kMarginBlockCount> kBlocks{{
    {{{"FOCURRBAL"}, {"FOSECUVAL"}}, {{"FOCMDVAL1"}, {"FOCMDVAL2"}}, "FOBILLDATE", true},
    {{{"FBCURRBAL"}, {"FBSECUVAL"}}, {{"FBCMDVAL3", "FBCMDVAL4"}}, "FOBSEBILLDATE", false},
    {{{"FCCURRBAL"}, {"FCSECUVAL"}}, {{"FCVAL3"}, {"FCVAL4"}, {"FCMARGIN"}}, "FOCOMBILLDATE", true},
    {{{"MCCURRBAL"}, {"MCSECUVAL"}}, {{"MCVAL3"}, {"MCMARGIN"}}, "MCXBILLDATE", true},
}};

// Why a run stops before it shows anything.
struct Unshowable {
    // Thrown inside readBlock or the load and caught in loadMarginSummary; it never leaves this
    // file.
    QString text;
};

// A value of a first row: its number where it has one, its text for the dates.
struct Cell {
    std::optional<double> number;
    QString text;
};
using Row = std::map<QString, std::optional<Cell>>; // column name in upper case -> value (Null: none)

std::optional<Row> firstRow(db::Statement& st)
{
    if (!st.step())
        return std::nullopt;
    Row row;
    for (int i = 0; i < st.columnCount(); ++i) {
        std::optional<Cell> cell;
        if (!st.isNull(i)) {
            const auto kind = st.kind(i);
            const bool number = kind == db::Statement::Kind::Real || kind == db::Statement::Kind::Integer;
            // Stored numbers are read directly and text goes through numberFromText, which may
            // give nothing; the text is kept either way for dates and the caption.
            cell = Cell{number ? std::optional<double>(st.getDouble(i)) : numberFromText(st.getText(i)), st.getText(i)};
        }
        // Keys are upper-cased so the upper-case names of kBlocks match whatever case the table's
        // columns use.
        row[st.columnName(i).toUpper()] = cell;
    }
    return row;
}

double amountOf(const Row& row, const char* column, const QString& code)
{
    const auto it = row.find(QLatin1String(column));
    // A missing column, a Null and a text with no number all count as no amount.
    if (it == row.end() || !it->second || !it->second->number)
        throw Unshowable{QStringLiteral("The balance with margin of %1 cannot be shown: %2 holds no amount.")
                             .arg(code, QLatin1String(column))};
    return *it->second->number;
}

// A row's figure as its label shows it: the stored amounts added, then taken to two decimals.
Money rowFigure(const Row& row, const RowColumns& columns, const QString& code)
{
    double sum = 0;
    for (const char* c : columns)
        sum += amountOf(row, c, code);
    // The raw sum is taken to cents once before it becomes Money, so FBCMDVAL3 and FBCMDVAL4 are
    // added first and rounded together, not one by one.
    return Money::fromUnits(roundedCents(sum) * (Money::kUnitsPerRupee / 100));
}

Money total(const std::vector<Money>& figures)
{
    Money sum;
    for (Money m : figures)
        sum += m;
    return sum;
}

MarginBlock readBlock(const Row& fas, const Row& dates, const BlockColumns& columns, const QString& code)
{
    MarginBlock b;
    for (const RowColumns& r : columns.balance)
        b.balance.push_back(rowFigure(fas, r, code));
    for (const RowColumns& r : columns.margin)
        b.margin.push_back(rowFigure(fas, r, code));
    b.totalA = total(b.balance);
    b.totalB = total(b.margin);
    // E.g. balance rows 1000.00 and 250.50 give A 1250.50; a margin row of 1300.00 gives B
    // 1300.00; net -49.50 is a shortage.
    b.net = b.totalA - b.totalB;
    b.grouped = columns.grouped;
    const auto date = dates.find(QLatin1String(columns.billDate));
    // A blank or Null bill date stops the whole run, not only this block.
    if (date == dates.end() || !date->second || date->second->text.trimmed().isEmpty())
        throw Unshowable{QStringLiteral("The balance with margin of %1 cannot be shown: the bill date %2 is empty.")
                             .arg(code, QLatin1String(columns.billDate))};
    b.billDate = dayMonthYearOfIso(date->second->text);
    return b;
}

std::array<bool, kDrillDownCount> availableDrillDowns(db::Database& db, const QString& code)
{
    std::array<bool, kDrillDownCount> available{};
    for (std::size_t i = 0; i < kDrillDowns.size(); ++i) {
        // One existence query per button in kDrillDowns order, so available[i] goes with
        // kDrillDowns[i].
        auto st = db.prepare(drillDownExistsSql(kDrillDowns[i]).toStdString());
        st.bind(1, code);
        available[i] = st.step();
    }
    return available;
}

} // namespace

QString MarginBlock::tag() const
{
    // Padded so both tags are nine characters wide.
    return shortage() ? QStringLiteral("Shortage ") : QStringLiteral("Excess   ");
}

QString MarginBlock::amountText(Money amount) const
{
    if (grouped)
        return reports::FormatAmount(amount, 20, 1, 2);
    // The ungrouped block scales its units down to whole cents and shows them through centsText.
    return centsText(amount.units() / (Money::kUnitsPerRupee / 100));
}

MarginOutcome loadMarginSummary(db::Database& db, const QString& typedCode)
{
    MarginOutcome out;
    out.code = typedCode.trimmed().toUpper();
    // The code is trimmed and upper-cased before binding, so " a100 " finds A100.
    auto fasSt = db.prepare("SELECT * FROM DN_MAIN_FAS WHERE CLIENT = ?1 ORDER BY rowid LIMIT 1");
    fasSt.bind(1, out.code);
    const auto fas = firstRow(fasSt);
    // No FAS row is not a failure: the caption and message are set and the summary stays empty.
    if (!fas) {
        out.caption = QStringLiteral("Fas with Margin = NOT FOUND IN MASTER");
        out.message = Message{QStringLiteral("Details Not Found for ") + out.code};
        return out;
    }
    try {
        auto datesSt = db.prepare("SELECT * FROM DN_ALLPARAM ORDER BY rowid LIMIT 1");
        const auto dates = firstRow(datesSt);
        if (!dates)
            throw Unshowable{QStringLiteral("The balance with margin cannot be shown: the table DN_ALLPARAM of bill "
                                            "dates is empty.")};
        MarginSummary s;
        const auto name = fas->find(QStringLiteral("CLIENTDES"));
        // A Null name leaves the caption ending in " : ".
        s.caption = QStringLiteral("Fas with Margin   - Client : ") + out.code + QStringLiteral(" : ") +
                    (name != fas->end() && name->second ? name->second->text : QString());
        for (std::size_t i = 0; i < kBlocks.size(); ++i)
            s.blocks[i] = readBlock(*fas, *dates, kBlocks[i], out.code);
        s.available = availableDrillDowns(db, out.code);
        // The summary is assigned only after every block and every button check has succeeded.
        out.summary = std::move(s);
    } catch (const Unshowable& u) {
        out.message = Message{u.text, vbCritical, QStringLiteral("Fas with Margin")};
    }
    return out;
}

} // namespace vantora::clientinfo
