/*
 * Turns command texts from Settings.ini into argument lists and runs them as outside programs
 * without a shell. The print and calculator builders split a setting into words and check it,
 * returning an empty list and a message when it cannot be used. runCommand runs a list without
 * waiting and reports its end once through a callback, while startDetached lets a program run on
 * its own. A list is built first and then handed to one of the two runners.
 */
#include "reports/commands/OutsideCommand.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

namespace vantora::reports {

namespace {

// Decoded in the local 8-bit encoding and trimmed, then only the first line is kept, so "\n bad
// option\nusage" gives "bad option".
QString firstLine(const QByteArray& bytes)
{
    const QString text = QString::fromLocal8Bit(bytes).trimmed();
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// A name containing a slash is taken as a path and must be executable; a bare name must be found
// on PATH. An empty name never counts.
bool onPath(const QString& program)
{
    return !program.isEmpty() &&
           (program.contains(QLatin1Char('/')) ? QFileInfo(program).isExecutable()
                                                : !QStandardPaths::findExecutable(program).isEmpty());
}

} // namespace

QStringList printCommandFor(const QString& setting, const QString& file, QString* error)
{
    QStringList command = QProcess::splitCommand(setting);
    const QFileInfo fi(file);
    // The file is checked before the setting, so a missing report is reported even when no command
    // is set.
    if (file.trimmed().isEmpty() || !fi.isFile()) {
        if (error)
            *error = QStringLiteral("Nothing printed: the report %1 does not exist.").arg(file);
        return {};
    }
    if (command.isEmpty()) {
        if (error)
            *error = QStringLiteral("Nothing printed: no print command is set in %1.").arg(QStringLiteral("Settings.ini"));
        return {};
    }
    command.append(fi.absoluteFilePath());
    return command;
}

QStringList calculatorCommandFor(const QString& setting, QString* error)
{
    const QStringList configured = QProcess::splitCommand(setting);
    // Only the program word is checked; the setting's other words are kept as they are given.
    if (!configured.isEmpty() && onPath(configured.first()))
        return configured;
    // Tried in this order; the first one found is run with no arguments.
    static const char* const known[] = {"gnome-calculator", "kcalc", "galculator", "mate-calc",
                                        "qalculate-gtk",    "qalculate-qt", "xcalc"};
    for (const char* name : known)
        if (onPath(QLatin1String(name)))
            return {QLatin1String(name)};
    if (error)
        *error = QStringLiteral("No calculator was found. Set the calculator command in Settings.ini.");
    return {};
}

void runCommand(const QStringList& command, std::function<void(const QString& failure)> done)
{
    if (command.isEmpty()) {
        done(QStringLiteral("No command to run."));
        return;
    }
    // The process outlives the window that asked for it; it deletes itself once it has ended.
    auto* process = new QProcess;
    process->setProgram(command.first());
    process->setArguments(command.mid(1));
    // Standard input comes from the null device, so the program cannot wait on input.
    process->setStandardInputFile(QProcess::nullDevice());
    const QString name = command.first();
    // The shared flag lets done run only once, even when both a start failure and an end signal
    // arrive.
    auto reported = std::make_shared<bool>(false);
    auto report = [process, reported, done](const QString& failure) {
        if (*reported)
            return;
        *reported = true;
        process->deleteLater();
        done(failure);
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [process, name, report](QProcess::ProcessError e) {
        // Only a failure to start is reported here; every ended run is reported from the finished
        // signal.
        if (e == QProcess::FailedToStart)
            report(QStringLiteral("Cannot start %1: %2").arg(name, process->errorString()));
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, name, report](int code, QProcess::ExitStatus status) {
                         // Standard error is read only after the end, and just its first line goes
                         // into the message.
                         const QString err = firstLine(process->readAllStandardError());
                         if (status == QProcess::CrashExit)
                             report(QStringLiteral("%1 stopped before it had finished.").arg(name));
                         else if (code != 0)
                             report(QStringLiteral("%1 failed (exit code %2)%3").arg(name).arg(code).arg(
                                 err.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + err));
                         else
                             report(QString());
                     });
    process->start();
}

bool startDetached(const QStringList& command, QString* error)
{
    if (!command.isEmpty() && QProcess::startDetached(command.first(), command.mid(1)))
        return true;
    if (error)
        *error = QStringLiteral("Cannot start %1.").arg(command.value(0));
    return false;
}

} // namespace vantora::reports
