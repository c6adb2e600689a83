#pragma once
// Input files for the table definitions of the database builds: a plain value per field by the
// type of the column it feeds, with overrides by field number; lines written as Windows-1252
// bytes with CR LF. For tests that link the loader.
#include "accountsdb/loader/Schema.h"
#include "accountsdb/loader/TableDef.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <map>
#include <vector>

namespace vantora::test {

inline QByteArray plainLine(const loader::TableDef& table, const std::map<int, QByteArray>& overrides = {},
                            int extraFields = 0)
{
    QList<QByteArray> fields;
    const auto columns = loader::loadedColumns(table);
    for (size_t i = 0; i < columns.size(); ++i) {
        const loader::ColumnDef& c = *columns[i];
        QByteArray v;
        switch (c.type) {
        case loader::ColumnType::Text:
            v = c.width >= 2 ? "x" + QByteArray::number(static_cast<int>(i)) : "x";
            if (v.size() > c.width)
                v = v.left(c.width);
            break;
        case loader::ColumnType::Double:
            v = QByteArray::number(static_cast<int>(i) + 1) + ".5";
            break;
        case loader::ColumnType::Long:
        case loader::ColumnType::Integer:
            v = QByteArray::number(static_cast<int>(i) + 1);
            break;
        case loader::ColumnType::Date:
            v = "2024-01-31";
            break;
        }
        if (c.rule == loader::Rule::HMS)
            v = "93015";
        fields << v;
    }
    for (const auto& [k, v] : overrides)
        fields[k] = v;
    for (int i = 0; i < extraFields; ++i)
        fields << "extra" + QByteArray::number(i);
    return fields.join(',');
}

// Writes the file anew, each line ended by CR LF.
inline void writeLines(const QString& path, const std::vector<QByteArray>& lines)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const QByteArray& l : lines)
        f.write(l + "\r\n");
}

// Stands in for a downloaded archive that the build deletes: an empty zip's end record.
inline void writeArchiveStandIn(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("PK\x05\x06", 4);
}

// The input files of a build's loaded tables: file name -> its lines, one plain line per file
// unless a test says otherwise.
class TableFiles {
public:
    explicit TableFiles(const std::vector<loader::TableDef>& tables)
    {
        for (const auto& t : tables) {
            if (t.loaded())
                lines_[QString::fromStdString(t.file)] = {plainLine(t)};
        }
    }
    std::vector<QByteArray>& operator[](const QString& file) { return lines_[file]; }
    void remove(const QString& file) { lines_.erase(file); }
    // Writes every file into `dir` (under `rename`'s spelling where given).
    void write(const QString& dir, const std::map<QString, QString>& rename = {}) const
    {
        QDir().mkpath(dir);
        for (const auto& [name, lines] : lines_) {
            const auto r = rename.find(name);
            writeLines(dir + QLatin1Char('/') + (r == rename.end() ? name : r->second), lines);
        }
    }

private:
    std::map<QString, std::vector<QByteArray>> lines_;
};

} // namespace vantora::test
