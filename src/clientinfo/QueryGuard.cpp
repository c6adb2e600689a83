/*
 * Screens statements before a query window runs them: mentionsLogin rejects any request whose text
 * or values contain LOGIN, and prepareSelect lets through only a single read-only SELECT whose
 * parameter count matches the values, binding them in order.
 */
#include "clientinfo/QueryGuard.h"

#include <QRegularExpression>

namespace vantora::clientinfo {

bool mentionsLogin(const QueryRequest& request)
{
    // A substring test, so names such as LOGIN_ID or LastLogins match as well.
    const auto has = [](const QString& text) { return text.contains(QLatin1String("LOGIN"), Qt::CaseInsensitive); };
    if (has(request.statement) || has(request.sumStatement))
        return true;
    for (const QString& v : request.values) {
        if (has(v))
            return true;
    }
    return false;
}

std::optional<db::Statement> prepareSelect(db::Database& db, const QString& sql, const QStringList& values,
                                           QString* refusal)
{
    // Leading blanks are allowed; the word boundary keeps a word such as SELECTED from passing.
    static const QRegularExpression select(QStringLiteral(R"(^\s*select\b)"), QRegularExpression::CaseInsensitiveOption);
    if (!select.match(sql).hasMatch()) {
        *refusal = QStringLiteral("Only a SELECT statement can be shown here.");
        return std::nullopt;
    }
    db::Statement st = db.prepare(sql.toStdString());
    // A second statement after the first, e.g. "SELECT 1; DELETE ...", is refused before anything
    // runs.
    if (st.hasTrailingText()) {
        *refusal = QStringLiteral("Only a single SELECT statement can be shown here.");
        return std::nullopt;
    }
    if (!st.isReadOnly()) {
        *refusal = QStringLiteral("Only a statement that reads the database can be shown here.");
        return std::nullopt;
    }
    // E.g. a statement with only ?1 and two values is refused with "takes 1 values, but 2 were
    // given".
    if (st.parameterCount() != values.size()) {
        *refusal = QStringLiteral("The statement takes %1 values, but %2 were given.")
                       .arg(st.parameterCount())
                       .arg(values.size());
        return std::nullopt;
    }
    // Values go to ?1, ?2 ... in list order.
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values[i]);
    return st;
}

} // namespace vantora::clientinfo
