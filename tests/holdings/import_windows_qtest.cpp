// The hidden windows that own the holding and receipt builds, as the downloads call them.
#include "HoldingsFixture.h"
#include "WindowHome.h"

#include "holdings/windows/HoldingsForms.h"
#include "holdings/windows/ImportWindows.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "transfer/windows/DownloadWindow.h"

#include <QTest>

#include <memory>

using namespace vantora;
using holdings::HoldingImportWindow;
using holdings::ReceiptImportWindow;

// Each test gets a fresh WindowHome with a Param.txt whose branch field is "012". The form
// registry is filled once for the whole run.
class ImportWindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::WindowHome> home_;

private slots:
    // Registering the holdings forms before any test lets forms::form<...>() find both import
    // windows.
    void initTestCase() { holdings::registerHoldingsForms(); }
    void init()
    {
        home_ = std::make_unique<test::WindowHome>();
        home_->write(QStringLiteral("Param.txt"), test::paramFileBytes("u", "p", "h", "012", "BR012", "ANDHERI"));
    }
    // Dropping home_ after each test removes its directory before the next init writes a new one.
    void cleanup() { home_.reset(); }

    void holdingBuildTakesTheDownloadsBranchAndAsksBeforeReplacing()
    {
        forms::MsgBoxSeam seam;
        // The branch set on the download window is what the holding import must take, as
        // BranchCode shows after the first build.
        forms::form<HoldingDownloadWindow>().DownloadBranch = QStringLiteral("012");
        auto& w = forms::form<HoldingImportWindow>();
        QCOMPARE(w.cmdImport->text(), QStringLiteral("Import"));
        QCOMPARE(w.caption(), QStringLiteral("Import TXT To MDB"));
        test::writeHoldingFiles(*home_, {test::holdingLine({{0, "Old"}})});
        // No database exists yet, so this build replaces nothing and must raise no box.
        QVERIFY(w.ImportToMDB().ok);
        QCOMPARE(w.BranchCode, QStringLiteral("012"));
        QVERIFY(seam.boxes().isEmpty());

        test::writeHoldingFiles(*home_, {test::holdingLine({{0, "New"}})});
        // The database bytes are saved so the declined build can be shown to leave them untouched.
        const QByteArray before = test::fileBytes(test::holdingDb(*home_));
        const BuildResult kept = holdings::holdingBuildForDownload(); // No: the seam's default
        QVERIFY(kept.ok);
        // The prompt's two lines are separated by CRLF and must match exactly.
        QCOMPARE(seam.texts(), QStringList{QStringLiteral("File Already exists!!!\r\nWant to Override?")});
        QCOMPARE(seam.boxes()[0].style, 4);
        QCOMPARE(seam.boxes()[0].title, QStringLiteral("Confirmation"));
        // A declined replace still counts as ok, but the window's LastResult records the refusal.
        QVERIFY(w.LastResult.declined);
        QCOMPARE(test::fileBytes(test::holdingDb(*home_)), before);

        // After a Yes, the build replaces the table, so only the new line's name remains.
        seam.answer(vbYes);
        QVERIFY(holdings::holdingBuildForDownload().ok);
        auto d = db::Database::openExisting(test::holdingDb(*home_), test::kKey);
        QCOMPARE(test::rows(d, "SELECT Name FROM HOLD012"), QStringList{QStringLiteral("New")});
        // Building through the download path never shows the import window.
        QVERIFY(!w.isVisible());
    }

    void receiptBuildReadsParamTxtAndReportsFailures()
    {
        forms::MsgBoxSeam seam;
        auto& w = forms::form<ReceiptImportWindow>();
        test::ReceiptFiles files;
        // Without LOGIN.txt the receipt build must fail and create no database, yet BranchCode is
        // already read from Param.txt.
        files.remove(QStringLiteral("LOGIN.txt"));
        files.write(*home_);

        const BuildResult failed = holdings::receiptBuildForDownload();
        QVERIFY(!failed.ok);
        QVERIFY2(failed.message.contains(QStringLiteral("LOGIN.txt is missing")), qPrintable(failed.message));
        QCOMPARE(w.BranchCode, QStringLiteral("012"));
        QVERIFY(!QFile::exists(test::receiptDb(*home_)));

        // A complete set of files afterwards builds the database without any message box.
        test::ReceiptFiles().write(*home_);
        QVERIFY(holdings::receiptBuildForDownload().ok);
        QVERIFY(QFile::exists(test::receiptDb(*home_)));
        QVERIFY(seam.boxes().isEmpty());
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(ImportWindowsTest)
#include "import_windows_qtest.moc"
