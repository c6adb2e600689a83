// Two copies of the real program on one home: the second says who holds the home and ends, and
// the lock of a copy that was killed is taken over by the next start. A lock file that names
// nobody is taken over once it is old, and anything but a plain file in its place ends the
// start at once with a message that names it.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class HomeLockTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString homeName_ = QStringLiteral("home");

    QString home() const { return dir_.filePath(homeName_); }
    QString lockFile() const { return home() + QStringLiteral("/vantora.lock"); }

    void start(QProcess& p)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VANTORA_HOME"), home());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VANTORA_PROGRAM), QStringList());
        QVERIFY2(p.waitForStarted(10000), qPrintable(p.errorString()));
    }

    // Starts a copy on the home and waits until it holds the home and has written its settings.
    bool startHolder(QProcess& p)
    {
        start(p);
        const qint64 pid = p.processId();
        return waitFor([&] { return holder() == pid; }) &&
               waitFor([&] { return QFile::exists(home() + QStringLiteral("/Settings.ini")); });
    }

    static bool waitFor(const std::function<bool()>& done)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > 20000)
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    // Starts the program and waits for it to end on its own, with a failure, and returns what it
    // said; a start that hangs is ended and fails the test.
    QString endedStart(const char* what)
    {
        QProcess p;
        start(p);
        const bool ended = p.waitForFinished(20000);
        if (!ended) {
            p.kill();
            p.waitForFinished(10000);
        }
        const QString said = QString::fromLocal8Bit(p.readAllStandardError());
        [&] {
            QVERIFY2(ended, qPrintable(QStringLiteral("%1: the start hung").arg(QLatin1String(what))));
            QVERIFY2(p.exitCode() != 0, what);
        }();
        return said;
    }

    // Makes the file's last change `seconds` ago.
    static bool age(const QString& file, int seconds)
    {
        const timespec then{::time(nullptr) - seconds, 0};
        const timespec times[2] = {then, then};
        return ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
    }

    // The pid that the home's lock file names.
    qint64 holder() const
    {
        QFile f(lockFile());
        return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed().toLongLong() : 0;
    }

private slots:
    void secondCopyEndsAndADeadCopysLockIsTakenOver()
    {
        QVERIFY(dir_.isValid());
        QDir().mkpath(dir_.filePath(QStringLiteral("config")));

        // The first copy holds the home and goes on with its start (it writes the settings).
        QProcess first;
        QVERIFY(startHolder(first));

        QProcess second;
        start(second);
        QVERIFY2(second.waitForFinished(20000), "the second copy did not end");
        QVERIFY(second.exitCode() != 0);
        const QString said = QString::fromLocal8Bit(second.readAllStandardError());
        QVERIFY2(said.contains(QString::number(first.processId())), qPrintable(said));
        QVERIFY2(said.contains(home()), qPrintable(said));
        QCOMPARE(first.state(), QProcess::Running);

        first.kill();
        QVERIFY(first.waitForFinished(10000));
        QVERIFY(QFile::exists(lockFile())); // left behind by the killed copy

        QProcess third;
        start(third);
        QVERIFY2(waitFor([&] { return holder() == third.processId(); }), qPrintable(QString::number(holder())));
        QThread::msleep(300);
        QCOMPARE(third.state(), QProcess::Running);
        third.kill();
        QVERIFY(third.waitForFinished(10000));
    }

    // The lock file removed by hand while a copy runs lets no second copy in: the home folder
    // itself stays locked. The second says the program is already running and ends, and what
    // the first is writing stays (nothing swept, no lock file made).
    void aRemovedLockFileLetsNoSecondCopyIn()
    {
        homeName_ = QStringLiteral("home-removed-lock");
        QDir().mkpath(dir_.filePath(QStringLiteral("config")));
        QProcess first;
        QVERIFY(startHolder(first));
        // A file the first copy is replacing, recorded as it records them.
        const QString live = QFileInfo(home()).canonicalFilePath() + QStringLiteral("/.Param.txt.vantora-0a1b2c");
        QFile file(live);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("half written");
        file.close();
        const QString entry = home() + QStringLiteral("/.temporaries/0123456789abcdef");
        QVERIFY(QFile::link(live, entry));
        QVERIFY(QFile::remove(lockFile()));

        const QString said = endedStart("second copy");
        QVERIFY(QFile::exists(live));
        if (QTest::currentTestFailed()) {
            first.kill();
            first.waitForFinished(10000);
            return;
        }
        QVERIFY2(said.contains(QStringLiteral("already running")), qPrintable(said));
        QVERIFY2(said.contains(home()), qPrintable(said));
        // Named as the system names the folder's holder.
        QVERIFY2(said.contains(QStringLiteral("process %1 ").arg(first.processId())), qPrintable(said));
        QVERIFY(QFileInfo(entry).isSymLink());
        QVERIFY(!QFile::exists(lockFile()));
        QCOMPARE(first.state(), QProcess::Running);

        first.kill();
        QVERIFY(first.waitForFinished(10000));
        // Once the first is gone, the next start takes the home and sweeps what it left.
        QProcess third;
        start(third);
        QVERIFY(waitFor([&] { return holder() == third.processId(); }));
        QVERIFY(waitFor([&] { return !QFile::exists(live); }));
        third.kill();
        QVERIFY(third.waitForFinished(10000));
    }

    // A home copied (cp -r) while its program runs: the copy's lock file names that live process,
    // which holds the other folder. Nobody holds the copy's folder, so the copy starts, and the
    // first goes on.
    void aHomeCopiedWhileItsProgramRunsStarts()
    {
        homeName_ = QStringLiteral("home-original");
        QDir().mkpath(dir_.filePath(QStringLiteral("config")));
        QProcess first;
        QVERIFY(startHolder(first));
        const QString original = home();
        homeName_ = QStringLiteral("home-copy");
        QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), original, home()}), 0);
        QCOMPARE(holder(), first.processId());

        QProcess copy;
        start(copy);
        const qint64 copyPid = copy.processId();
        const bool started = waitFor([&] { return holder() == copyPid || copy.state() != QProcess::Running; });
        const QString said = QString::fromLocal8Bit(copy.readAllStandardError());
        const bool running = copy.state() == QProcess::Running;
        for (QProcess* p : {&first, &copy}) {
            p->kill();
            p->waitForFinished(10000);
        }
        QVERIFY(started);
        QVERIFY2(running, qPrintable(said));
        QCOMPARE(holder(), copyPid);
    }

    // Two starts over a killed copy's lock: the one that gets the folder is the holder, and the
    // one refused names it, though the lock file may still name another process when it looks
    // (the winner has not written its name yet). Made certain by putting such a file back under
    // the winner before the second start: the killed copy's, and one that names a live process
    // holding another folder.
    void aRefusedStartNamesTheFoldersHolderNotTheLockFiles()
    {
        QDir().mkpath(dir_.filePath(QStringLiteral("config")));
        // Lives while the test runs, holding nothing of the homes.
        QProcess bystander;
        bystander.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        QVERIFY(bystander.waitForStarted(10000));
        const struct {
            const char* what;
            bool killedCopy; // else the bystander
        } cases[] = {{"the killed copy's lock file", true}, {"a lock file naming a live process of another folder", false}};
        for (const auto& c : cases) {
            homeName_ = QStringLiteral("home-race-") + QString::number(&c - cases);
            QProcess killed;
            QVERIFY(startHolder(killed));
            const qint64 killedPid = killed.processId();
            killed.kill();
            QVERIFY(killed.waitForFinished(10000));
            QFile left(lockFile());
            QVERIFY(left.open(QIODevice::ReadOnly));
            QByteArray named = left.readAll();
            left.close();
            const qint64 stale = c.killedCopy ? killedPid : bystander.processId();
            if (!c.killedCopy)
                named = QByteArray::number(stale) + named.mid(named.indexOf('\n'));

            QProcess winner;
            QVERIFY(startHolder(winner));
            const qint64 winnerPid = winner.processId();
            QVERIFY(QFile::remove(lockFile()));
            QFile put(lockFile());
            QVERIFY(put.open(QIODevice::WriteOnly) && put.write(named) == named.size());
            put.close();
            QCOMPARE(holder(), stale);

            const QString said = endedStart(c.what);
            const bool winnerRuns = winner.state() == QProcess::Running;
            winner.kill();
            winner.waitForFinished(10000);
            if (QTest::currentTestFailed())
                break;
            QVERIFY2(said.contains(QStringLiteral("already running")), qPrintable(said));
            QVERIFY2(said.contains(QStringLiteral("process %1 ").arg(winnerPid)), qPrintable(said));
            QVERIFY2(!said.contains(QStringLiteral("process %1 ").arg(stale)), qPrintable(said));
            QVERIFY(winnerRuns);
        }
        bystander.kill();
        bystander.waitForFinished(10000);
    }

    // What a power cut can leave: an empty lock file, or one of garbage. A copy that is starting
    // holds the folder before it writes its name, so where nobody holds the folder such a file is
    // taken over at once, young or old. (Where folders cannot be locked, a young one is taken for a
    // starting copy: FileLock's own test.)
    void aLockThatNamesNobodyIsTakenOverWhereTheFolderIsFree()
    {
        const struct {
            const char* what;
            QByteArray bytes;
            int age;
        } cases[] = {{"empty", QByteArray(), 60},
                     {"garbage", QByteArray("\x8f\x01garbage\n\xff\r\n"), 60},
                     {"young empty", QByteArray(), 0}};
        for (const auto& c : cases) {
            homeName_ = QStringLiteral("home-unnamed-") + QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('-'));
            QVERIFY(QDir().mkpath(home()));
            QDir().mkpath(dir_.filePath(QStringLiteral("config")));
            QFile lock(lockFile());
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write(c.bytes);
            lock.close();

            QVERIFY(age(lockFile(), c.age));
            QProcess p;
            start(p);
            QVERIFY2(waitFor([&] { return holder() == p.processId(); }), c.what);
            QCOMPARE(p.state(), QProcess::Running);
            p.kill();
            QVERIFY(p.waitForFinished(10000));
        }
    }

    void whatIsNotAPlainFileIsRefusedAtOnceByName()
    {
        const struct {
            const char* what;
            std::function<bool(const QString&)> make;
            QString said;
        } cases[] = {
            {"pipe", [](const QString& f) { return ::mkfifo(QFile::encodeName(f).constData(), 0600) == 0; },
             QStringLiteral("a pipe")},
            {"folder", [](const QString& f) { return QDir().mkdir(f); }, QStringLiteral("a folder")},
            {"dangling link", [this](const QString& f) { return QFile::link(dir_.filePath(QStringLiteral("gone")), f); },
             QStringLiteral("cannot be reached")},
            {"link to a device", [](const QString& f) { return QFile::link(QStringLiteral("/dev/null"), f); },
             QStringLiteral("a device")},
        };
        for (const auto& c : cases) {
            homeName_ = QStringLiteral("home-") + QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('-'));
            QVERIFY(QDir().mkpath(home()));
            QDir().mkpath(dir_.filePath(QStringLiteral("config")));
            QVERIFY2(c.make(lockFile()), c.what);

            const QString said = endedStart(c.what);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(said.contains(lockFile()), qPrintable(said));
            QVERIFY2(said.contains(c.said), qPrintable(said));
            QVERIFY2(!said.contains(QStringLiteral("already running")), qPrintable(said));
            QVERIFY2(!QFile::exists(home() + QStringLiteral("/Settings.ini")), c.what);
        }
    }
};

} // namespace

QTEST_GUILESS_MAIN(HomeLockTest)
#include "home_lock_qtest.moc"
