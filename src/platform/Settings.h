#pragma once
#include <QString>
#include <QStringList>

namespace vantora {

// <home>/Settings.ini (owner-only): the values that must not be written into the program,
// each with its built-in default, plus the few settings of this platform.
struct AppSettings {
    QString dbPassword = QStringLiteral("tubrek");          // key of every branch database; none opens without one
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

    // Reads the file, which is only ever a plain file of at most 1 MB (a pipe is never waited
    // on). A missing file is written with the defaults, and a file that lacks keys gets them
    // added; a complete one is never written. A file that is not a settings file is kept beside
    // as Settings.ini.bad and the defaults take its place. Whatever went wrong is kept for
    // takeNotices(); the values are the defaults wherever the file gave none. A text is the
    // text after "=" as it is written (see literalText), commas and a leading "@" included.
    static AppSettings load();
    static QString path();
    // What loads have had to tell the user since the last call (each text once), for the start.
    static QStringList takeNotices();
};

} // namespace vantora
