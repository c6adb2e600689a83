/*
 * Picks the smallest unit in which the value stays below 1000 units, then writes it with 2, 1 or 0
 * decimals so that about three digits show.
 */
#include "transfer/ftp/ByteSizeText.h"

namespace vantora::ftp {

QString formatByteSize64(quint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    static const char* const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    // Wide arithmetic keeps bytes times 100 and 1000 times a unit from overflowing 64 bits.
    __extension__ typedef unsigned __int128 Wide;
    for (int u = 0; u < 6; ++u) {
        const Wide unit = Wide(1) << (10 * (u + 1));
        const bool last = u == 5;
        int decimals;
        if (Wide(bytes) < 10 * unit)
            decimals = 2;
        else if (Wide(bytes) < 100 * unit)
            decimals = 1;
        else if (Wide(bytes) < 1000 * unit || last)
            decimals = 0;
        else
            continue;
        const Wide scale = decimals == 2 ? 100 : decimals == 1 ? 10 : 1;
        // 1536 bytes: unit 1024, 2 decimals, 153600 / 1024 = 150, whole 1, fraction 50, giving
        // "1.50 KB".
        const quint64 scaled = static_cast<quint64>(Wide(bytes) * scale / unit); // cut, not rounded
        const quint64 whole = scaled / static_cast<quint64>(scale);
        QString text = QString::number(whole);
        if (decimals > 0) {
            const quint64 frac = scaled % static_cast<quint64>(scale);
            // The fraction is zero-padded: scaled 105 gives "1.05", not "1.5".
            text += QLatin1Char('.') + QStringLiteral("%1").arg(frac, decimals, 10, QLatin1Char('0'));
        }
        return text + QLatin1Char(' ') + QLatin1String(units[u]);
    }
    return {};
}

} // namespace vantora::ftp
