#pragma once
#include <QByteArray>
#include <QString>

namespace vantora {

// Windows-1252, the single-byte text of every file the program reads or writes.
// Characters outside the code page become '?'.
QByteArray toCp1252(const QString& text);
QString fromCp1252(const QByteArray& bytes);

} // namespace vantora
