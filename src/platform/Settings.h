#pragma once
#include <QString>
#include <QStringList>

namespace vantora {

// <home>/Settings.ini (owner-only): the values that must not be written into the program,
// each with its built-in default, plus the few settings of this platform.
struct AppSettings {
    QString dbPassword = QStringLiteral("tubrek");          // key of the accounts and receipt databases
    QString anonymousFtpPassword = QStringLiteral("drusk"); // FTP password when no user is given
    QString testServer = QStringLiteral("ftp.vantorastocks.in");
    QString testUser = QStringLiteral("vantest");
    QString testPassword = QStringLiteral("KELTAB");
    QStringList serverList = {QStringLiteral("ftp.vantorastocks.in"), QStringLiteral("ftp2.vantorastocks.in"),
                              QStringLiteral("203.0.113.10"), QStringLiteral("203.0.113.11")};
    int ftpPort = 21;
    QString printCommand = QStringLiteral("lp -o raw");
    QString calculatorCommand = QStringLiteral("gnome-calculator");
    bool dayFirst = true; // order of day and month in input dates such as 05/04/2026

    // Reads the file; writes it with the defaults first when it is missing.
    static AppSettings load();
    static QString path();
};

} // namespace vantora
