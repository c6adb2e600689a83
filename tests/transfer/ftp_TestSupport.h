#pragma once
#include "transfer/ftp/CFtp.h"

#include <QCoreApplication>
#include <QStringList>

#include <tuple>
#include <vector>

namespace vantora::test {

// The block loops serve the event loop, so the client's tests run inside an application.
inline void ensureApp()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "transfer_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// Everything a client raises, in order: "status:<text>", "error:<text>",
// "progress:<percent>/<bytes>/<size>", "completed".
struct FtpEvents {
    QObject context; // disconnects the recorders when the log goes before the client
    QStringList all;
    std::vector<std::tuple<int, double, double>> progress;

    void attach(CFtp& ftp)
    {
        QObject::connect(&ftp, &CFtp::StatusMsg, &context, [this](QString m) { all << QStringLiteral("status:") + m; });
        QObject::connect(&ftp, &CFtp::ErrorMsg, &context, [this](QString e) { all << QStringLiteral("error:") + e; });
        QObject::connect(&ftp, &CFtp::TransferProgress, &context, [this](int p, double b, double s) {
            progress.emplace_back(p, b, s);
            all << QStringLiteral("progress:%1/%2/%3").arg(p).arg(b).arg(s);
        });
        QObject::connect(&ftp, &CFtp::TransferCompleted, &context, [this] { all << QStringLiteral("completed"); });
    }
    QStringList only(const QString& kind) const
    {
        QStringList out;
        for (const QString& e : all) {
            if (e.startsWith(kind + QLatin1Char(':')))
                out << e.mid(kind.size() + 1);
            else if (e == kind)
                out << e;
        }
        return out;
    }
    QStringList statuses() const { return only(QStringLiteral("status")); }
    QStringList errors() const { return only(QStringLiteral("error")); }
    int completed() const { return static_cast<int>(only(QStringLiteral("completed")).size()); }
    void clear()
    {
        all.clear();
        progress.clear();
    }
};

} // namespace vantora::test
