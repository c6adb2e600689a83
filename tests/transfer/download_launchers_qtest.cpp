// The launcher menus HOLDING, FAS, RECEIPT and the older DOWNLOAD menu: their design, what
// each button opens (windows of other libraries by name), Esc against EXIT, and the viewing
// button that follows the database file.
#include "WindowHome.h"
#include "WindowTest.h"
#include "download_WindowFixture.h"

#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "transfer/windows/DownloadWindow.h"
#include "transfer/windows/LauncherMenu.h"
#include "transfer/windows/TransferForms.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace vantora;
using test::launcherNamed;

namespace {

// Returns the visibility of the first live form with this name, and false when no form of that
// name exists, so a false result does not tell a hidden form from one never created.
bool visibleNamed(const QString& name)
{
    const QList<forms::Form*> all = forms::Form::allForms();
    for (forms::Form* f : all) {
        if (f->name() == name)
            return f->isVisible();
    }
    return false;
}

} // namespace

// Each test function row runs against a fresh WindowHome built in init and dropped in cleanup;
// form registration and transfer hooks are installed once in initTestCase, before any row.
class LaunchersTest : public QObject {
    Q_OBJECT

private:
    // Recreated for every row by init and reset by cleanup, so files written into it by one row
    // are not seen by the next through this object.
    std::unique_ptr<test::WindowHome> home_;

private slots:
    void initTestCase()
    {
        registerTransferForms();
        installTransferHooks();
    }
    void init()
    {
        home_ = std::make_unique<test::WindowHome>();
        // The branch value written here matches the digits in the database names used below, which
        // is why HOLD012.mdb enables a view button and HOLD013.mdb does not.
        home_->write(QStringLiteral("Param.txt"),
                     test::paramFileBytes(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("127.0.0.1"),
                                          QStringLiteral("012"), QStringLiteral("BR012"), QStringLiteral("X")));
    }
    void cleanup() { home_.reset(); }

    // Heights and widths are in twips, compared through heightTwips and widthTwips.
    void design_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("buttons"); // name=caption, in tab order
        QTest::addColumn<QColor>("face");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        // HOLDING and FAS share the orange face; RECEIPT and DOWNLOAD share the blue one.
        const QColor orange(255, 192, 128), blue(192, 192, 255);
        QTest::newRow("HOLDING") << "frmHoldingDownload" << "HOLDING"
                                 << QStringList{"cmdDownload=&DOWNLOAD", "cmdView=&VIEW HOLDING", "cmdExit=E&XIT"}
                                 << orange << 2805 << 3135;
        QTest::newRow("FAS") << "frmDownloadFAS" << "FAS"
                             << QStringList{"cmdDownload=&DOWNLOAD", "cmdFAS=&FAS", "cmdExit=E&XIT"} << orange << 2805
                             << 2775;
        QTest::newRow("RECEIPT") << "frmRecDownload" << "RECEIPT"
                                 << QStringList{"cmdDownload=&DOWNLOAD", "cmdView=&VIEW RECEIPT", "cmdExit=E&XIT"}
                                 << blue << 3300 << 3135;
        QTest::newRow("DOWNLOAD") << "frmDownload" << "DOWNLOAD"
                                  << QStringList{"cmdHolding=&HOLDING", "cmdViewHolding=&VIEW HOLDING",
                                                 "cmdFAS=&FAS FILE", "cmdBack=&BACK"}
                                  << blue << 3285 << 3015;
    }
    void design()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QStringList, buttons);
        QFETCH(QColor, face);
        QFETCH(int, height);
        QFETCH(int, width);
        LauncherMenu& f = launcherNamed(name);
        QVERIFY(test::showForm(f));
        QCOMPARE(f.caption(), caption);
        QVERIFY(f.hasEscape());
        QVERIFY(f.isMdiChild());
        QCOMPARE(f.heightTwips(), height);
        QCOMPARE(f.widthTwips(), width);
        // findChild searches the whole tree under root, so Shape1 may sit at any depth.
        QVERIFY(f.root()->findChild<QFrame*>(QStringLiteral("Shape1")));
        // Tab walks the buttons in their order (disabled ones are passed over).
        QStringList tabbed;
        for (const QString& b : buttons) {
            // section(0, 0) keeps the text before the first '=', and section(1) keeps everything
            // after it: "cmdView=&VIEW HOLDING" gives "cmdView" and "&VIEW HOLDING", where '&'
            // marks the Alt access letter.
            const QString bName = b.section(QLatin1Char('='), 0, 0);
            // The Latin-1 temporary lives until the end of the full expression, so the char
            // pointer stays valid for the call.
            QPushButton* w = f.button(bName.toLatin1().constData());
            QCOMPARE(w->text(), b.section(QLatin1Char('='), 1));
            // Compared with whatever forms::installedFamily resolves the name to, not with the
            // literal family name.
            QCOMPARE(w->font().family(), forms::installedFamily(QStringLiteral("Times New Roman")));
            QCOMPARE(w->palette().color(QPalette::Button), face);
            // No database file is written in this test, so a view button is expected to be
            // disabled here; for HOLDING the expected order is then cmdDownload, cmdExit.
            if (w->isEnabled())
                tabbed << bName;
        }
        // The first enabled button must already hold focus after showing; Tab is pressed one time
        // fewer than the count of enabled buttons, once for two.
        QStringList seen{test::focusedName()};
        for (int i = 1; i < tabbed.size(); ++i) {
            test::key(Qt::Key_Tab);
            seen << test::focusedName();
        }
        QCOMPARE(seen, tabbed);
    }

    // The access key is stored as int and cast back to Qt::Key when pressed; only DOWNLOAD's FAS
    // FILE row expects the launcher to close.
    void buttonsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<int>("accessKey");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<bool>("launcherStays");
        QTest::newRow("HOLDING, DOWNLOAD") << "frmHoldingDownload" << int(Qt::Key_D) << "frmDownloadHolding" << true;
        QTest::newRow("HOLDING, VIEW HOLDING") << "frmHoldingDownload" << int(Qt::Key_V) << "frmClientSearch" << true;
        QTest::newRow("FAS, DOWNLOAD") << "frmDownloadFAS" << int(Qt::Key_D) << "Form2" << true;
        QTest::newRow("FAS, FAS") << "frmDownloadFAS" << int(Qt::Key_F) << "FRMSDB" << true;
        QTest::newRow("RECEIPT, DOWNLOAD") << "frmRecDownload" << int(Qt::Key_D) << "frmDownloadRec" << true;
        QTest::newRow("RECEIPT, VIEW RECEIPT opens the holding viewer")
            << "frmRecDownload" << int(Qt::Key_V) << "frmClientSearch" << true;
        QTest::newRow("DOWNLOAD, HOLDING") << "frmDownload" << int(Qt::Key_H) << "frmDownloadHolding" << true;
        QTest::newRow("DOWNLOAD, VIEW HOLDING") << "frmDownload" << int(Qt::Key_V) << "frmClientSearch" << true;
        QTest::newRow("DOWNLOAD, FAS FILE") << "frmDownload" << int(Qt::Key_F) << "Form2" << false;
    }
    void buttonsOpenTheirWindows()
    {
        QFETCH(QString, launcher);
        QFETCH(int, accessKey);
        QFETCH(QString, opens);
        QFETCH(bool, launcherStays);
        // The FAS and view buttons open FRMSDB and frmClientSearch, so both names are registered
        // before the press.
        test::registerStandIn(QStringLiteral("FRMSDB"));
        test::registerStandIn(QStringLiteral("frmClientSearch"));
        // Both databases are written so every view button is enabled; a disabled one would ignore
        // its Alt key.
        home_->write(QStringLiteral("DATA/HOLD012.mdb"), "db");
        home_->write(QStringLiteral("DATA/RCPT012.mdb"), "db");
        LauncherMenu& f = launcherNamed(launcher);
        QVERIFY(test::showForm(f));

        // Alt with the letter after '&' in a caption presses that button.
        test::key(Qt::Key(accessKey), Qt::AltModifier);

        QVERIFY(visibleNamed(opens));
        // Loaded and visible must both equal launcherStays, so the launcher is neither left hidden
        // nor unloaded while still shown.
        QCOMPARE(f.isLoaded(), launcherStays);
        QCOMPARE(f.isVisible(), launcherStays);
    }

    void missingWindowsAreNamedAndChangeNothing_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<int>("accessKey");
        QTest::addColumn<QString>("missing");
        QTest::newRow("VIEW HOLDING without a viewer") << "frmHoldingDownload" << int(Qt::Key_V) << "frmClientSearch";
        QTest::newRow("FAS without a segment menu") << "frmDownloadFAS" << int(Qt::Key_F) << "FRMSDB";
        QTest::newRow("EXIT without a main menu") << "frmDownloadFAS" << int(Qt::Key_X) << "frmMain";
        // An empty name means no message box is expected at all.
        QTest::newRow("BACK does nothing") << "frmDownload" << int(Qt::Key_B) << "";
    }
    void missingWindowsAreNamedAndChangeNothing()
    {
        QFETCH(QString, launcher);
        QFETCH(int, accessKey);
        QFETCH(QString, missing);
        forms::MsgBoxSeam boxes;
        // Null factories make these three windows impossible to open, so each press must only
        // report the name.
        forms::registerFactory(QStringLiteral("frmClientSearch"), nullptr);
        forms::registerFactory(QStringLiteral("FRMSDB"), nullptr);
        forms::registerFactory(QStringLiteral("frmMain"), nullptr);
        // Only the holding database is written, enabling VIEW HOLDING so its press reaches the
        // missing viewer.
        home_->write(QStringLiteral("DATA/HOLD012.mdb"), "db");
        LauncherMenu& f = launcherNamed(launcher);
        QVERIFY(test::showForm(f));
        // The count is taken after showing the launcher; a failed open may not leave any new form
        // behind.
        const int formsBefore = forms::Form::allForms().size();

        test::key(Qt::Key(accessKey), Qt::AltModifier);

        QCOMPARE(forms::Form::allForms().size(), formsBefore);
        // EXIT unloads the launcher even when frmMain cannot be opened; every other key leaves it
        // loaded.
        QCOMPARE(f.isLoaded(), accessKey != Qt::Key_X);
        const QStringList expected = missing.isEmpty()
                                         ? QStringList()
                                         : QStringList{QStringLiteral("The window %1 is not part of this program.").arg(missing)};
        // Each row expects at most one box, naming the window that could not be opened.
        QCOMPARE(boxes.texts(), expected);
    }

    void escClosesExitShowsTheMainMenu_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<bool>("exit");
        // frmDownload gets only an Esc row, as its buttons end with BACK, not EXIT.
        for (const char* name : {"frmHoldingDownload", "frmDownloadFAS", "frmRecDownload"}) {
            QTest::addRow("%s, Esc", name) << QString::fromLatin1(name) << false;
            QTest::addRow("%s, EXIT", name) << QString::fromLatin1(name) << true;
        }
        QTest::addRow("frmDownload, Esc") << QStringLiteral("frmDownload") << false;
    }
    void escClosesExitShowsTheMainMenu()
    {
        QFETCH(QString, launcher);
        QFETCH(bool, exit);
        test::registerStandIn(QStringLiteral("frmMain"));
        LauncherMenu& f = launcherNamed(launcher);
        QVERIFY(test::showForm(f));
        if (exit)
            test::key(Qt::Key_X, Qt::AltModifier);
        else
            test::key(Qt::Key_Escape);
        // Esc and EXIT both unload the launcher, but only EXIT leaves frmMain visible.
        QVERIFY(!f.isLoaded());
        QCOMPARE(visibleNamed(QStringLiteral("frmMain")), exit);
    }

    // The view button is enabled only when DATA holds this launcher's own database for the branch
    // in Param.txt, found in any letter case; without Param.txt it stays disabled.
    void viewButtonFollowsTheDatabaseFile_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file"); // written into DATA; empty: none
        QTest::addColumn<bool>("withParam");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("HOLDING, no database") << "frmHoldingDownload" << "cmdView" << "" << true << false;
        QTest::newRow("HOLDING, database") << "frmHoldingDownload" << "cmdView" << "HOLD012.mdb" << true << true;
        QTest::newRow("HOLDING, in other letters") << "frmHoldingDownload" << "cmdView" << "hold012.MDB" << true << true;
        QTest::newRow("HOLDING, another branch's") << "frmHoldingDownload" << "cmdView" << "HOLD013.mdb" << true << false;
        QTest::newRow("HOLDING, no Param.txt") << "frmHoldingDownload" << "cmdView" << "HOLD012.mdb" << false << false;
        QTest::newRow("HOLDING, receipt database only") << "frmHoldingDownload" << "cmdView" << "RCPT012.mdb" << true << false;
        QTest::newRow("RECEIPT, receipt database") << "frmRecDownload" << "cmdView" << "RCPT012.mdb" << true << true;
        QTest::newRow("RECEIPT, holding database only") << "frmRecDownload" << "cmdView" << "HOLD012.mdb" << true << false;
        QTest::newRow("DOWNLOAD, no database") << "frmDownload" << "cmdViewHolding" << "" << true << false;
        QTest::newRow("DOWNLOAD, database") << "frmDownload" << "cmdViewHolding" << "HOLD012.mdb" << true << true;
    }
    void viewButtonFollowsTheDatabaseFile()
    {
        QFETCH(QString, launcher);
        QFETCH(QString, button);
        QFETCH(QString, file);
        QFETCH(bool, withParam);
        QFETCH(bool, enabled);
        if (!file.isEmpty())
            home_->write(QStringLiteral("DATA/") + file, "db");
        // Param.txt was written by init, so it is removed here after the fact.
        if (!withParam)
            QFile::remove(home_->path(QStringLiteral("Param.txt")));
        LauncherMenu& f = launcherNamed(launcher);
        QVERIFY(test::showForm(f));
        // Checked right after showing, so the enabled state is settled by the time the form is
        // shown.
        QCOMPARE(f.button(button.toLatin1().constData())->isEnabled(), enabled);
    }
};

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(LaunchersTest)
#include "download_launchers_qtest.moc"
