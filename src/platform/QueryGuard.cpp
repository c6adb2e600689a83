#include "platform/QueryGuard.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace vantora::db {

namespace {

[[noreturn]] void refuse(const QString& why, int code = SQLITE_AUTH)
{
    throw Error(why.toStdString(), code);
}

} // namespace

bool mentionsLogin(const QString& text)
{
    return text.contains(QLatin1String("LOGIN"), Qt::CaseInsensitive);
}

Statement prepareSelect(Database& db, const QString& sql, const QStringList& values)
{
    static const QRegularExpression select(QStringLiteral(R"(^\s*select\b)"), QRegularExpression::CaseInsensitiveOption);
    if (!select.match(sql).hasMatch())
        refuse(QStringLiteral("Only a SELECT statement can be run here."));
    Statement st = db.prepare(sql.toStdString());
    if (st.hasTrailingText())
        refuse(QStringLiteral("Only a single SELECT statement can be run here."));
    if (!st.isReadOnly())
        refuse(QStringLiteral("Only a statement that reads the database can be run here."));
    if (st.parameterCount() != values.size())
        refuse(QStringLiteral("The statement takes %1 values, but %2 were given.")
                   .arg(st.parameterCount())
                   .arg(values.size()),
               SQLITE_RANGE);
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values[i]);
    return st;
}

} // namespace vantora::db
