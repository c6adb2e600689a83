#pragma once
// Input lines for a table definition of the database builds: a plain value per field by the
// type of the column it feeds, with overrides by field number. For tests that link the loader.
#include "accountsdb/loader/Schema.h"
#include "accountsdb/loader/TableDef.h"

#include <QByteArray>
#include <QList>

#include <map>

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

} // namespace vantora::test
