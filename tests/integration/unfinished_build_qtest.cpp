// A second download of a generated branch whose build does not complete, through the download
// windows and the real builds, every box answered by real input: the question refused by No, by
// Esc or by its close box, a build that fails on a broken line, and a database the program
// cannot write. None leaves an unpacked text file in DATA (they hold every client's name,
// address, bank and PAN unencrypted); the archive stays, and the database is as it was. The
// database that cannot be written is said before anything is fetched.
#include "DownloadWindows.h"
#include "ExpectedFile.h"
#include "GeneratedBranch.h"
#include "RealBoxes.h"
#include "RefusedFolder.h"
#include "ServedBranch.h"
#include "WindowTest.h"

#include "platform/Home.h"
#include "platform/forms/MsgBox.h"
#include "samplegen/ArchiveWriter.h"
#include "samplegen/SampleBranch.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace vantora;
using test::fsPath;

namespace {

QStringList dataEntries()
{
    return QDir(Home::data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// How the clerk answers the Yes/No question of the build.
enum class Answer { Yes, No, Esc, CloseBox };

// How the clerk answers the Yes/No question of the build, by real input; every other box is
// answered by its button.
void answerQuestion(test::RealBoxes& boxes, Answer answer)
{
    boxes.at([](const QMessageBox* box) { return box->button(QMessageBox::Yes) != nullptr; },
             [answer](QMessageBox* box) {
                 switch (answer) {
                 case Answer::Yes:
                     test::click(box->button(QMessageBox::Yes));
                     break;
                 case Answer::No:
                     test::click(box->button(QMessageBox::No));
                     break;
                 case Answer::Esc:
                     test::typeInBox(box, Qt::Key_Escape, Qt::NoModifier);
                     break;
                 case Answer::CloseBox:
                     box->windowHandle()->close();
                     break;
                 }
             });
}

// How the second download ends.
enum class Ending { Refused, Failed, Unwritable };

struct Kind {
    ArchiveKind kind;
    QString archive, database;
    QString filesFolder; // of the generated files, below the home's "generated"
    QString brokenFile;  // the file whose line 3 a failed build meets, in its first field
};

Kind kindOf(ArchiveKind kind)
{
    const bool receipt = kind == ArchiveKind::Receipt;
    return {kind, *archiveFileName(kind, QStringLiteral("012")), *databaseFileName(kind, QStringLiteral("012")),
            receipt ? QStringLiteral("/receipt") : QString(),
            kind == ArchiveKind::Holding ? QStringLiteral("HOLD012.txt") : QStringLiteral("TRANFAS.txt")};
}

} // namespace

class UnfinishedBuildEndToEnd : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::ServedBranch> served_;

    QString generated() const { return served_->home.path(QStringLiteral("generated")); }

    samplegen::SampleSummary serve(ArchiveKind kind)
    {
        const samplegen::ArchiveChoice choice{kind == ArchiveKind::Accounts, kind == ArchiveKind::Holding,
                                              kind == ArchiveKind::Receipt};
        return samplegen::writeSampleArchives(test::smallBranch(), fsPath(served_->folderOnServer()), choice,
                                              fsPath(generated()));
    }

    // The archive served again with line 3 of one file broken in its first field: a number that
    // is none, or a name whose quote no line closes.
    void serveBroken(const Kind& k, const samplegen::SampleSummary& summary)
    {
        const QString folder = generated() + k.filesFolder;
        QByteArray bytes = test::fileBytes(folder + QLatin1Char('/') + k.brokenFile);
        qsizetype at = 0;
        for (int line = 1; line < 3; ++line)
            at = bytes.indexOf('\n', at) + 1;
        const qsizetype end = bytes.indexOf(',', at);
        const QByteArray first = bytes.mid(at, end - at);
        bytes.replace(at, end - at, k.kind == ArchiveKind::Holding ? '"' + first : QByteArray("12x"));
        QFile f(folder + QLatin1Char('/') + k.brokenFile);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        std::vector<std::string> names;
        if (k.kind == ArchiveKind::Accounts) {
            names = samplegen::inputFileNames();
        } else if (k.kind == ArchiveKind::Holding) {
            names = {"HOLD012.txt"};
        } else {
            for (const auto& [name, lines] : summary.receiptFiles)
                names.push_back(name);
        }
        samplegen::writeArchive(fsPath(served_->folderOnServer() + QLatin1Char('/') + k.archive), fsPath(folder), names,
                                test::smallBranch().asOn);
    }

    static bool pressStart(ArchiveKind kind)
    {
        if (!test::showForm(test::downloadWindowOf(kind)))
            return false;
        test::key(Qt::Key_S, Qt::AltModifier);
        return true;
    }

private slots:
    // The download windows and the three real builders behind them.
    void initTestCase() { test::registerDownloadsAndBuilders(); }
    void init()
    {
        served_ = std::make_unique<test::ServedBranch>();
        QVERIFY2(served_->server.started(), qPrintable(served_->server.error()));
    }
    void cleanup() { served_.reset(); }

    void leavesNoUnpackedFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("ending");
        QTest::addColumn<int>("answer");
        const int accounts = int(ArchiveKind::Accounts), holding = int(ArchiveKind::Holding),
                  receipt = int(ArchiveKind::Receipt);
        const int refused = int(Ending::Refused), failed = int(Ending::Failed), unwritable = int(Ending::Unwritable);
        // The accounts build asks when the database does not open with the password; the holding
        // and receipt builds ask before they replace theirs.
        QTest::newRow("accounts, another password, No") << accounts << refused << int(Answer::No);
        QTest::newRow("accounts, another password, Esc") << accounts << refused << int(Answer::Esc);
        QTest::newRow("accounts, another password, close box") << accounts << refused << int(Answer::CloseBox);
        QTest::newRow("accounts, a broken line") << accounts << failed << int(Answer::Yes);
        QTest::newRow("accounts, a read-only database") << accounts << unwritable << int(Answer::Yes);
        QTest::newRow("holding, kept by No") << holding << refused << int(Answer::No);
        QTest::newRow("holding, kept by Esc") << holding << refused << int(Answer::Esc);
        QTest::newRow("holding, a broken line") << holding << failed << int(Answer::Yes);
        QTest::newRow("holding, a read-only database") << holding << unwritable << int(Answer::Yes);
        QTest::newRow("receipt, kept by the close box") << receipt << refused << int(Answer::CloseBox);
        QTest::newRow("receipt, a broken line") << receipt << failed << int(Answer::Yes);
        QTest::newRow("receipt, a read-only database") << receipt << unwritable << int(Answer::Yes);
    }
    void leavesNoUnpackedFile()
    {
        QFETCH(int, kind);
        QFETCH(int, ending);
        QFETCH(int, answer);
        const Kind k = kindOf(ArchiveKind(kind));
        const samplegen::SampleSummary summary = serve(k.kind);
        {
            forms::MsgBoxSeam seam;
            QVERIFY(pressStart(k.kind));
        }
        QCOMPARE(dataEntries(), QStringList{k.database});
        const QString database = Home::dataFile(k.database);
        const QByteArray built = test::fileBytes(database);
        std::unique_ptr<test::NoPermissionOverride> noOverride;
        if (Ending(ending) == Ending::Refused && k.kind == ArchiveKind::Accounts)
            served_->home.write(QStringLiteral("Settings.ini"), "[database]\r\npassword=another one\r\n");
        if (Ending(ending) == Ending::Failed)
            serveBroken(k, summary);
        if (Ending(ending) == Ending::Unwritable) {
            QVERIFY(QFile::setPermissions(database, QFile::ReadOwner));
            noOverride = std::make_unique<test::NoPermissionOverride>();
        }
        const QStringList before = dataEntries();
        test::RealBoxes boxes;
        answerQuestion(boxes, Answer(answer));

        QVERIFY(pressStart(k.kind));

        QStringList expected = before;
        if (Ending(ending) != Ending::Unwritable)
            expected << k.archive; // where a build that did not complete keeps it
        expected.sort();
        const QString seen = boxes.texts.join(QLatin1Char('\n'));
        const QStringList after = dataEntries();
        QVERIFY2(after == expected, qPrintable(after.join(QLatin1Char(',')) + QLatin1Char('\n') + seen));
        QCOMPARE(test::fileBytes(database), built);
        if (Ending(ending) == Ending::Unwritable) {
            QCOMPARE(boxes.texts.size(), 1); // no "Connected": the server was never asked
            QVERIFY2(boxes.texts[0].startsWith(QStringLiteral("The database %1 cannot be written").arg(database)),
                     qPrintable(boxes.texts[0]));
        } else if (Ending(ending) == Ending::Failed) {
            const QString where = k.brokenFile + QStringLiteral(" line 3");
            QVERIFY2(boxes.texts.filter(where).size() == 1, qPrintable(seen));
        } else {
            const QStringList questions = boxes.texts.filter(QRegularExpression(QStringLiteral("anew|Override")));
            QVERIFY2(questions.size() == 1, qPrintable(seen));
        }
    }
};

QTEST_MAIN(UnfinishedBuildEndToEnd)
#include "unfinished_build_qtest.moc"
