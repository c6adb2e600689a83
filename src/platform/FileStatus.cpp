/*
 * Turns errno values into the system's words and builds failures whose message gains a verb and a
 * file name on request.
 */
#include "platform/FileStatus.h"

#include <cstring>

namespace vantora {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

FileStatus FileStatus::ofErrno(int number)
{
    return refused(systemReason(number), number);
}

FileStatus FileStatus::refused(const QString& reason, int number)
{
    FileStatus s;
    s.failed_ = true;
    s.number_ = number;
    s.reason_ = reason;
    s.message_ = reason;
    return s;
}

FileStatus FileStatus::named(const QString& verb, const QString& file) const
{
    FileStatus s = *this;
    if (failed_)
        s.message_ = QStringLiteral("%1 %2: %3").arg(verb, file, reason_);
    return s;
}

} // namespace vantora
