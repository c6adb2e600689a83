/*
 * Issues keys that are unique regardless of letter case by appending a counter, and remembers each
 * folded key until CLEAR.
 */
#include "transfer/ftp/CUniqueKey.h"

namespace vantora {

QString CUniqueKey::fold(const QString& key)
{
    return key.toCaseFolded();
}

void CUniqueKey::CLEAR()
{
    mCol.clear();
}

QString CUniqueKey::UniqueKey(const QString& str)
{
    QString key = str;
    int n = 0;
    for (;;) {
        const QString folded = fold(key);
        if (!mCol.contains(folded)) {
            mCol.insert(folded, str);
            return key;
        }
        ++n;
        // With "a" and "a000001" already taken, a third "a" gets "a000002".
        key = str + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
    }
}

} // namespace vantora
