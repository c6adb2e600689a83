#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace vantora {

// <home>/Settings.ini (owner-only): the values that must not be written into the program,
// each with its built-in default, plus the few settings of this platform.
struct AppSettings {
    QString dbPassword = QStringLiteral("tubrek");          // key of every branch database; none opens without one
    // Why there is no key, when the file gives none that can be used (it cannot be read, or its
    // password holds a control character): dbPassword is then empty. An empty password in the
    // file leaves this empty too; the refusal of an empty key says that case (db::requireKey).
    QString dbPasswordRefusal;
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

    // Reads the file afresh, as a person on Windows writes it (see readSettings), which is only
    // ever a plain file of at most 1 MB (a pipe is never waited on). A missing file is written
    // with the defaults, and a file that lacks keys gets them added; what a person wrote is never
    // rewritten. A built-in value stands only where the file has no line for its key, or with a
    // notice where what is written cannot be used; the built-in password only where the file
    // has no password line at all. A file that cannot be read is left as it is: the first time
    // in a run it gives the built-in settings without a key (dbPasswordRefusal says why); once
    // the file has been read, what was read last serves until it can be read again. A file of
    // text without a [section] or a key (another file, say) is never written into and gives,
    // with a notice, the built-in settings, or once the file has been read, what was read last;
    // one of blanks alone is filled as a missing one is.
    static AppSettings load();
    static QString path();
    // What loads have had to tell the user since the last call, for the start; each text is
    // said once a run. The box of lines left out names the first few and counts the others, and
    // says which keys were added in their place with their built-in values (never a value); a
    // character that cannot be seen is shown by its code point ("<U+FEFF>").
    static QStringList takeNotices();
    // From now on what a load has to tell is shown by `show` as it arises (the program's box);
    // until then it waits for takeNotices(). An empty function goes back to waiting.
    static void showNoticesWith(std::function<void(const QString&)> show);
};

} // namespace vantora
