// Checks of a built database (accounts, holding, receipt) against its table definitions and the input files it was
// built from. Each check returns what it found wrong, one line per problem, so a test shows
// every faulty table and column at once instead of stopping at the first.
#pragma once
#include "accountsdb/loader/Schema.h"
#include "accountsdb/loader/TableDef.h"
#include "platform/Db.h"

#include <QByteArray>
#include <QDebug>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantora::test {

inline QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

inline QString ident(const std::string& name)
{
    return QLatin1Char('"') + qs(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The lines of input file `name` in `dir` (found without regard to letter case), CR LF removed;
// nothing when the file is not there.
inline std::optional<QList<QByteArray>> inputLines(const QString& dir, const std::string& name)
{
    const QDir d(dir);
    for (const QString& entry : d.entryList(QDir::Files)) {
        if (entry.compare(qs(name), Qt::CaseInsensitive) != 0)
            continue;
        QFile f(d.filePath(entry));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        QList<QByteArray> lines = f.readAll().split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        for (QByteArray& line : lines) {
            if (line.endsWith('\r'))
                line.chop(1);
        }
        return lines;
    }
    return std::nullopt;
}

inline QStringList fieldsOfLine(const QByteArray& line)
{
    return QString::fromLatin1(line).split(QLatin1Char(','));
}

// What a column should hold for one field: a number, or one of a few texts (an empty date
// field becomes the day of the build, which may be either side of midnight).
struct ExpectedCell {
    bool isNull = false;
    bool isNumber = false;
    double number = 0;
    QStringList texts;

    QString show() const
    {
        if (isNull)
            return QStringLiteral("<null>");
        return isNumber ? QString::number(number, 'g', 17) : texts.join(QStringLiteral(" or "));
    }
};

inline QString trimBlanks(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

// What the column's rule makes of `field`; nothing when this check cannot tell (a date that is
// not written year first, a number that does not read). `emptyIsNull`: the table reads an
// empty field as no value.
inline std::optional<ExpectedCell> expectedCell(const loader::ColumnDef& column, const QString& field,
                                                const QStringList& buildDays, bool emptyIsNull = false)
{
    using loader::ColumnType;
    using loader::Rule;
    ExpectedCell cell;
    QString text = field;
    const bool blank = trimBlanks(field).isEmpty();
    if (emptyIsNull && field.isEmpty()) {
        cell.isNull = true;
        return cell;
    }
    switch (column.rule) {
    case Rule::None:
        return std::nullopt;
    case Rule::T:
        text = field.isEmpty() ? QStringLiteral(" ") : field;
        break;
    case Rule::TT:
        text = trimBlanks(field);
        if (text.isEmpty())
            text = QStringLiteral(" ");
        break;
    case Rule::N:
    case Rule::Z:
        if (field.isEmpty())
            text = QStringLiteral("0");
        break;
    case Rule::DI:
    case Rule::DU:
        if (field.isEmpty()) {
            cell.texts = buildDays;
            return cell;
        }
        text = field.left(10);
        break;
    case Rule::BT:
        if (blank)
            text = QStringLiteral(" ");
        break;
    case Rule::BN:
        if (blank)
            text = QStringLiteral("0");
        break;
    case Rule::BD:
        if (blank) {
            cell.texts = buildDays;
            return cell;
        }
        text = field.left(10);
        break;
    case Rule::HMS: {
        if (blank) {
            cell.isNull = true;
            return cell;
        }
        bool ok = false;
        const qlonglong n = field.trimmed().toLongLong(&ok);
        if (!ok || n < 0)
            return std::nullopt;
        const QString digits = QString::number(n).rightJustified(6, QLatin1Char('0'));
        text = digits.left(digits.size() - 4) + QLatin1Char(':') + digits.mid(digits.size() - 4, 2) +
               QLatin1Char(':') + digits.right(2);
        break;
    }
    }
    switch (column.type) {
    case ColumnType::Text:
        cell.texts = {text};
        return cell;
    case ColumnType::Double: {
        bool ok = false;
        cell.isNumber = true;
        cell.number = text.toDouble(&ok);
        return ok ? std::optional(cell) : std::nullopt;
    }
    case ColumnType::Date: {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (!d.isValid())
            return std::nullopt;
        cell.texts = {d.toString(Qt::ISODate)};
        return cell;
    }
    case ColumnType::Long:
    case ColumnType::Integer: {
        bool ok = false;
        cell.isNumber = true;
        cell.number = std::nearbyint(text.toDouble(&ok));
        return ok ? std::optional(cell) : std::nullopt;
    }
    }
    return std::nullopt;
}

// Fails the running test with every problem logged (QtTest shortens long failure texts).
inline bool reportProblems(const QStringList& problems)
{
    for (const QString& p : problems)
        qWarning("%s", qPrintable(p));
    return problems.isEmpty();
}

inline int64_t countOf(db::Database& db, const QString& sql, QStringList& problems)
{
    try {
        db::Statement s = db.prepare(sql.toStdString());
        return s.step() ? s.getInt(0) : -1;
    } catch (const db::Error& e) {
        problems << sql + QStringLiteral(": ") + e.text();
        return -1;
    }
}

// The table exists with its columns, and every loaded column holds what its type and rule allow:
// text never empty (an empty field is one blank), trimmed text without outer blanks (unless it is
// that one blank), numbers stored as REAL, dates as real calendar days written YYYY-MM-DD.
inline QStringList columnProblems(db::Database& db, const loader::TableDef& table)
{
    using loader::ColumnType;
    using loader::Rule;
    QStringList problems;
    const QString name = qs(table.name);
    if (!db.tableExists(table.name))
        return {name + QStringLiteral(": missing")};
    int64_t columns = 0;
    try {
        db::Statement s = db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(ident(table.name)).toStdString());
        while (s.step())
            ++columns;
    } catch (const db::Error& e) {
        problems << name + QStringLiteral(": ") + e.text();
    }
    if (columns != static_cast<int64_t>(table.columns.size()))
        problems << QStringLiteral("%1: %2 columns, expected %3").arg(name).arg(columns).arg(table.columns.size());

    for (const loader::ColumnDef& c : table.columns) {
        if (c.rule == Rule::None)
            continue;
        const QString col = ident(c.name);
        QString bad;
        switch (c.type) {
        case ColumnType::Text:
            bad = QStringLiteral("typeof(%1) <> 'text' OR %1 = ''").arg(col);
            if (c.rule == Rule::TT)
                bad += QStringLiteral(" OR (%1 <> ' ' AND %1 <> trim(%1, ' '))").arg(col);
            break;
        case ColumnType::Double:
            bad = QStringLiteral("typeof(%1) <> 'real'").arg(col);
            break;
        case ColumnType::Long:
        case ColumnType::Integer:
            bad = QStringLiteral("typeof(%1) <> 'integer'").arg(col);
            break;
        case ColumnType::Date:
            // '+0 days' carries an impossible day over (02-30 -> 03-02), so it no longer matches.
            bad = QStringLiteral("typeof(%1) <> 'text' OR %1 NOT GLOB "
                                 "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' OR date(%1, '+0 days') IS NOT %1")
                      .arg(col);
            break;
        }
        // A column that may be left without a value is checked where it has one.
        if (table.emptyFieldIsNull || c.rule == Rule::HMS)
            bad = QStringLiteral("%1 IS NOT NULL AND (%2)").arg(col, bad);
        const int64_t n = countOf(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(ident(table.name), bad),
                                  problems);
        if (n != 0)
            problems << QStringLiteral("%1.%2: %3 rows where %4").arg(name, qs(c.name)).arg(n).arg(bad);
    }
    return problems;
}

// Line 1 of the table's input file is in the table as its rules make it, once for every time
// the file holds that line. Rows are looked up by the table's first index.
inline QStringList firstLineProblems(db::Database& db, const loader::TableDef& table, const QString& dir,
                                     const QStringList& buildDays)
{
    const QString name = qs(table.name);
    const auto lines = inputLines(dir, table.file);
    if (!lines || lines->isEmpty())
        return {name + QStringLiteral(": no lines in ") + qs(table.file)};
    const QStringList fields = fieldsOfLine(lines->first());
    if (fields.size() != static_cast<qsizetype>(table.columns.size()))
        return {QStringLiteral("%1: line 1 has %2 fields for %3 columns").arg(name).arg(fields.size()).arg(
            table.columns.size())};
    std::vector<ExpectedCell> expected;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const auto cell =
            expectedCell(table.columns[i], fields[static_cast<qsizetype>(i)], buildDays, table.emptyFieldIsNull);
        if (!cell)
            return {QStringLiteral("%1.%2: cannot tell what \"%3\" becomes")
                        .arg(name, qs(table.columns[i].name), fields[static_cast<qsizetype>(i)])};
        expected.push_back(*cell);
    }
    const int64_t copies = lines->count(lines->first());

    QStringList selected;
    for (const loader::ColumnDef& c : table.columns)
        selected << ident(c.name);
    QStringList where;
    std::vector<size_t> keys;
    if (!table.indexes.empty()) {
        for (const std::string& k : table.indexes.front().columns) {
            for (size_t i = 0; i < table.columns.size(); ++i) {
                if (qs(table.columns[i].name).compare(qs(k), Qt::CaseInsensitive) == 0 && !expected[i].isNull &&
                    (expected[i].isNumber || expected[i].texts.size() == 1)) {
                    keys.push_back(i);
                    where << QStringLiteral("%1 = ?%2").arg(ident(table.columns[i].name)).arg(keys.size());
                }
            }
        }
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selected.join(QStringLiteral(", ")), ident(table.name));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));

    int64_t matches = 0;
    QStringList firstDiffs;
    bool anyRow = false;
    try {
        db::Statement s = db.prepare(sql.toStdString());
        for (size_t k = 0; k < keys.size(); ++k) {
            const ExpectedCell& e = expected[keys[k]];
            if (e.isNumber)
                s.bind(static_cast<int>(k + 1), e.number);
            else
                s.bind(static_cast<int>(k + 1), e.texts.first());
        }
        while (s.step()) {
            QStringList diffs;
            for (size_t i = 0; i < table.columns.size(); ++i) {
                const int col = static_cast<int>(i);
                const ExpectedCell& e = expected[i];
                const bool same = e.isNull     ? s.isNull(col)
                                  : e.isNumber ? (!s.isNull(col) && s.getDouble(col) == e.number)
                                               : (!s.isNull(col) && e.texts.contains(s.getText(col)));
                if (!same)
                    diffs << QStringLiteral("%1 is \"%2\", expected \"%3\"")
                                 .arg(qs(table.columns[i].name),
                                      s.isNull(col) ? QStringLiteral("<null>") : s.getText(col), e.show());
            }
            if (diffs.isEmpty())
                ++matches;
            else if (!anyRow)
                firstDiffs = diffs;
            anyRow = true;
        }
    } catch (const db::Error& e) {
        return {sql + QStringLiteral(": ") + e.text()};
    }
    if (matches == copies)
        return {};
    QStringList problems{QStringLiteral("%1: %2 rows hold line 1 of %3, expected %4")
                             .arg(name)
                             .arg(matches)
                             .arg(qs(table.file))
                             .arg(copies)};
    if (!anyRow)
        problems << name + QStringLiteral(": no row with the key of line 1");
    for (const QString& d : firstDiffs)
        problems << name + QStringLiteral(".") + d;
    return problems;
}

// Every line of the table's input file against the table's rows in the order they were added
// (a file without empty lines): the same number, each cell as the column's rule makes its field.
inline QStringList rowsMatchLines(db::Database& db, const loader::TableDef& table, const QString& dir,
                                  const QStringList& buildDays)
{
    const QString name = qs(table.name);
    const auto lines = inputLines(dir, table.file);
    if (!lines)
        return {name + QStringLiteral(": no file ") + qs(table.file)};
    const auto columns = loader::loadedColumns(table);
    QStringList selected;
    for (const loader::ColumnDef* c : columns)
        selected << ident(c->name);
    QStringList problems;
    int64_t rowCount = 0;
    try {
        db::Statement s = db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                         .arg(selected.join(QStringLiteral(", ")), ident(table.name))
                                         .toStdString());
        while (s.step()) {
            const qsizetype n = static_cast<qsizetype>(rowCount++);
            if (n >= lines->size() || problems.size() >= 5)
                continue;
            const QStringList fields = fieldsOfLine(lines->at(n));
            for (size_t i = 0; i < columns.size(); ++i) {
                const int col = static_cast<int>(i);
                const auto e = expectedCell(*columns[i], fields.value(static_cast<qsizetype>(i)), buildDays,
                                            table.emptyFieldIsNull);
                if (!e) {
                    problems << QStringLiteral("%1 line %2: cannot tell what %3 becomes").arg(name).arg(n + 1).arg(
                        qs(columns[i]->name));
                    continue;
                }
                const bool same = e->isNull     ? s.isNull(col)
                                  : e->isNumber ? (!s.isNull(col) && s.getDouble(col) == e->number)
                                                : (!s.isNull(col) && e->texts.contains(s.getText(col)));
                if (!same)
                    problems << QStringLiteral("%1 line %2: %3 is \"%4\", expected \"%5\"")
                                    .arg(name)
                                    .arg(n + 1)
                                    .arg(qs(columns[i]->name), s.isNull(col) ? QStringLiteral("<null>") : s.getText(col),
                                         e->show());
            }
        }
    } catch (const db::Error& e) {
        return {name + QStringLiteral(": ") + e.text()};
    }
    if (rowCount != lines->size())
        problems << QStringLiteral("%1: %2 rows for %3 lines").arg(name).arg(rowCount).arg(lines->size());
    return problems;
}

// The seed rows, compared as a set.
inline QStringList seedProblems(db::Database& db, const loader::TableDef& table)
{
    QStringList expected;
    for (const auto& row : table.seedRows) {
        QStringList cells;
        for (const std::string& v : row)
            cells << qs(v);
        expected << cells.join(QLatin1Char('|'));
    }
    QStringList selected;
    for (const loader::ColumnDef& c : table.columns)
        selected << ident(c.name);
    QStringList actual;
    try {
        db::Statement s = db.prepare(QStringLiteral("SELECT %1 FROM %2")
                                         .arg(selected.join(QStringLiteral(", ")), ident(table.name))
                                         .toStdString());
        while (s.step()) {
            QStringList cells;
            for (int i = 0; i < s.columnCount(); ++i)
                cells << s.getText(i);
            actual << cells.join(QLatin1Char('|'));
        }
    } catch (const db::Error& e) {
        return {qs(table.name) + QStringLiteral(": ") + e.text()};
    }
    expected.sort();
    actual.sort();
    if (actual == expected)
        return {};
    return {QStringLiteral("%1 holds [%2], expected [%3]")
                .arg(qs(table.name), actual.join(QStringLiteral("; ")), expected.join(QStringLiteral("; ")))};
}

} // namespace vantora::test
