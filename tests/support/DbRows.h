#pragma once
// Reading back what a test's database and files hold, as plain texts easy to compare.
#include "TempHome.h"
#include "platform/Db.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>

namespace vantora::test {

// All rows of a query, each as its values' texts joined by "|" (NULL as "<null>").
inline QStringList rows(db::Database& d, const std::string& sql)
{
    QStringList out;
    auto st = d.prepare(sql);
    while (st.step()) {
        QStringList r;
        for (int i = 0; i < st.columnCount(); ++i)
            r << (st.isNull(i) ? QStringLiteral("<null>") : st.getText(i));
        out << r.join('|');
    }
    return out;
}

inline QString scalar(db::Database& d, const std::string& sql)
{
    const QStringList r = rows(d, sql);
    return r.isEmpty() ? QStringLiteral("<none>") : r.front();
}

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The names in the home's DATA folder, sorted.
inline QStringList dataFiles(const TempHome& home)
{
    QStringList l = QDir(home.data()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return l;
}

} // namespace vantora::test
