// Two copies of the real program on one home: the second says who holds the home and ends, and
// the lock of a copy that was killed is taken over by the next start.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>

namespace {

class HomeLockTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    QString home() const { return dir_.filePath(QStringLiteral("home")); }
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
        start(first);
        QVERIFY(waitFor([&] { return holder() == first.processId(); }));
        QVERIFY(waitFor([&] { return QFile::exists(home() + QStringLiteral("/Settings.ini")); }));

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
};

} // namespace

QTEST_GUILESS_MAIN(HomeLockTest)
#include "home_lock_qtest.moc"
