#pragma once
// Windows in a benchmark: drawn on an offscreen screen, whose notes (no raise(), ...) stay quiet.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace vantora::bench {

// Call before the QApplication is made.
inline void offscreenQuietly()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtWarningMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}

} // namespace vantora::bench
