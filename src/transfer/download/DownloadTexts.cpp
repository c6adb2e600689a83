/*
 * Formats the download window's texts. Sizes in kilobytes are rounded to two decimals with ties
 * going to the even neighbour. Numbers are printed with up to 15 significant digits and the system
 * decimal point. Dates use the system short date followed by a 24-hour time.
 */
#include "transfer/download/DownloadTexts.h"

#include <QLocale>

#include <cfenv>
#include <cmath>

namespace vantora::download {

// For example, 0.125 becomes 12.5 after scaling, rounds to 12 and gives 0.12. The caller's
// rounding mode is restored afterwards.
double roundHalfEven2(double value)
{
    // nearbyint follows the rounding mode; to nearest, a half to the even neighbour.
    const int mode = std::fegetround();
    if (mode != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value * 100.0) / 100.0;
    if (mode != FE_TONEAREST)
        std::fesetround(mode);
    return rounded;
}

QString generalNumber(double value)
{
    return generalNumber(value, QLocale::system().decimalPoint());
}

QString generalNumber(double value, const QString& decimalPoint)
{
    // Zero, infinities and NaN are all shown as "0".
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    // 'g' with 15 digits drops trailing zeros, so 1.20 prints as "1.2". Very large or very small
    // values may print in exponent form.
    QString text = QString::number(value, 'g', 15);
    // With a decimal point of ",", the value 1.21 prints as "1,21".
    if (decimalPoint != QLatin1String("."))
        text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

QString generalDateText(const QDateTime& when)
{
    const QLocale locale = QLocale::system();
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           when.time().toString(QStringLiteral("HH:mm:ss"));
}

QString existingArchiveQuestion(const QString& archiveName, const QDateTime& modified)
{
    return QStringLiteral("File ") + archiveName + QStringLiteral(" Dated: ") + generalDateText(modified) +
           QStringLiteral(" already exists, download anyway?");
}

QString receivedKilobytesText(double bytesReceived)
{
    // For example, 1234 bytes is 1.205… KB, which rounds to 1.21.
    return generalNumber(roundHalfEven2(bytesReceived / 1024.0));
}

QString totalKilobytesText(double totalKb, const QString& archiveName)
{
    return QStringLiteral("KiloByte Of ") + generalNumber(totalKb) + QStringLiteral(" From ") + archiveName;
}

QString testKilobytesText(double kilobytes)
{
    return QStringLiteral("Total : ") + generalNumber(kilobytes) + QStringLiteral(" kilo bytes received");
}

bool reportsConnected(const QString& status)
{
    // The match ignores case, so "CONNECTED" also counts.
    return status.contains(QLatin1String("Connected"), Qt::CaseInsensitive);
}

} // namespace vantora::download
