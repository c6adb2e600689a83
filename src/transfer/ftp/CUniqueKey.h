#pragma once
#include <QHash>
#include <QString>

namespace vantora {

// Hands out collection keys that are unique without regard to letter case: the first use of a
// text keeps the text, later uses get a six-digit counter appended (000001, 000002, ...).
class CUniqueKey {
public:
    void CLEAR();
    QString UniqueKey(const QString& str);

    // Case-folded form under which keys are compared.
    static QString fold(const QString& key);

private:
    QHash<QString, QString> mCol; // folded key -> the text it was made from
};

} // namespace vantora
