#pragma once
// Small hand-made branch databases for the ledger tests. A case folder holds ACMFAS.txt and
// TRANFAS.txt: a header line naming the columns, then one row a line, fields split by "|"
// and kept as written (blanks included); \N stands for a null. request.txt holds the request
// (account, segment, from, to as key=value lines) and expected.txt the statement it writes.
#include "ExpectedFile.h"
#include "accountsdb/AccountsTables.h"
#include "accountsdb/loader/Schema.h"
#include "platform/Db.h"
#include "platform/Files.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <stdexcept>

namespace vantora::test {

// Creates accounts tables of the build, empty, with their indexes.
inline void createTables(db::Database& db, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const auto* def = accountsdb::accountsTable(QLatin1String(name));
        db.exec(loader::createTableSql(*def));
        for (const auto& index : def->indexes)
            db.exec(loader::createIndexSql(*def, index));
    }
}

// An empty accounts database with the tables the reports read, and their indexes.
inline db::Database makeReportsDatabase(const QString& path)
{
    db::Database db = db::Database::openOrCreate(path, QStringLiteral("tubrek"));
    createTables(db, {"ACMFAS", "TRANFAS", "OB"});
    return db;
}

// Inserts the rows of a "|" table file into the table of the same name.
inline void loadTableFile(db::Database& db, const QString& table, const QString& file)
{
    QStringList lines;
    QString error;
    if (!readTextLines(file, &lines, &error))
        throw std::runtime_error(error.toStdString());
    const QStringList columns = lines.value(0).split(QLatin1Char('|'));
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (").arg(table, columns.join(QLatin1Char(',')));
    for (qsizetype i = 0; i < columns.size(); ++i)
        sql += (i ? QStringLiteral(",?") : QStringLiteral("?")) + QString::number(i + 1);
    sql += QLatin1Char(')');
    auto insert = db.prepare(sql.toStdString());
    for (qsizetype r = 1; r < lines.size(); ++r) {
        if (lines[r].isEmpty())
            continue;
        const QStringList fields = lines[r].split(QLatin1Char('|'));
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QString f = fields.value(i);
            if (f == QLatin1String("\\N"))
                insert.bindNull(static_cast<int>(i + 1));
            else
                insert.bind(static_cast<int>(i + 1), f);
        }
        insert.run();
    }
}

// A case folder under tests/reports/ledger/.
struct LedgerCase {
    QString folder;
    QMap<QString, QString> request;

    explicit LedgerCase(const QString& name) : folder(testDataPath(QStringLiteral("reports/ledger/") + name))
    {
        QStringList lines;
        readTextLines(folder + QStringLiteral("/request.txt"), &lines);
        for (const QString& l : lines)
            if (l.contains(QLatin1Char('=')))
                request.insert(l.section(QLatin1Char('='), 0, 0), l.section(QLatin1Char('='), 1));
    }
    QString file(const QString& name) const { return folder + QLatin1Char('/') + name; }
    QDate date(const QString& key) const { return QDate::fromString(request.value(key), Qt::ISODate); }

    db::Database makeDatabase(const QString& path) const
    {
        db::Database db = makeReportsDatabase(path);
        loadTableFile(db, QStringLiteral("ACMFAS"), file(QStringLiteral("ACMFAS.txt")));
        loadTableFile(db, QStringLiteral("TRANFAS"), file(QStringLiteral("TRANFAS.txt")));
        return db;
    }
};

} // namespace vantora::test
