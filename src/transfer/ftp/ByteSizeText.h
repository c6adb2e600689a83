#pragma once
#include <QString>
#include <QtGlobal>

namespace vantora::ftp {

// A byte count as the shell's short size text: "532 bytes", "1.50 KB", "14.6 MB", "100 GB".
// Three significant digits, cut rather than rounded; units KB, MB, GB, TB, PB, EB of 1024.
QString formatByteSize64(quint64 bytes);

} // namespace vantora::ftp
