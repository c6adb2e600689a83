#pragma once
#include <QString>

#include <ostream>

// GoogleTest prints a QString as its text, so a failed comparison shows the two texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
