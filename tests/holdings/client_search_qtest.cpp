// The client holding viewer (frmClientSearch), driven by keys over a small built database.
#include "HoldingsFixture.h"
#include "WindowHome.h"
#include "WindowTest.h"

#include "holdings/models/HoldingGridModel.h"
#include "holdings/windows/ClientSearchWindow.h"
#include "holdings/windows/HoldingsForms.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace vantora;
using holdings::ClientSearchWindow;
using holdings::ListOrder;

namespace {

// One holding of a client whose details every line repeats: name, id, balance, side, second
// name, first PAN, second PAN and status.
struct Client {
    // Each field is the raw bytes that holding() places at a fixed field index of the line; an
    // empty value leaves that field empty in the file.
    QByteArray name, id, balance, side, second, pan1, pan2, status;
};

// Fields 2 and 4 are fixed to one ISIN and a quantity of 100, so only the client, the script and
// the holding status vary between lines. Field 13 (the build's ThirdName) is forced empty. Every
// field not overridden keeps the value that plainLine gives it.
QByteArray holding(const Client& c, const QByteArray& script, const QByteArray& holdingStatus)
{
    return test::holdingLine({{0, c.name}, {1, c.id}, {2, "INE000A01011"}, {3, script}, {4, "100"}, {5, holdingStatus},
                              {10, c.balance}, {11, c.side}, {12, c.second}, {13, ""}, {14, c.pan1}, {15, c.pan2},
                              {17, c.status}});
}

// Ravi has a second name but no first PAN. The window shows the missing PAN as NOT SUBMITTED,
// beside the second PAN.
const Client kRavi{"Ravi", "101", "0.5", "CR", "Meena", "", "MEEPK1111A", "ACTIVE"};
// O'Brien brings an apostrophe in the name, a negative debit balance and no second name, so the
// second-name label and the second PAN stay empty.
const Client kObrien{"O'Brien", "102", "-1234.5", "DR", "", "OBRPK2222B", "", "DORMANT"};
// Anil's side XX is neither CR nor DR, so the balance is left in the window's own colour rather
// than blue or red.
const Client kAnil{"Anil", "103", "0.25", "XX", "", "ANIPK3333C", "", "ACTIVE"};

// Reads the WindowText role of the widget's palette, so it sees only colours set through the
// palette.
QColor textColour(QWidget* w)
{
    return w->palette().color(QPalette::WindowText);
}

// Lists the combo's entries in their shown order, which changes when the window switches between
// id and name order.
QStringList itemsOf(QComboBox* c)
{
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

// Joins grid columns 1 and 2 (script and holding status) of each row with '|', so a whole grid
// compares as one list.
QStringList gridRows(ClientSearchWindow& w)
{
    QStringList rows;
    for (int r = 0; r < w.ClientGrid->rows(); ++r)
        rows << w.ClientGrid->text(r, 1) + QLatin1Char('|') + w.ClientGrid->text(r, 2);
    return rows;
}

} // namespace

// Every test starts from a fresh home and database made by init(), and works on the one registered
// instance of the window.
class ClientSearchTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that cleanup() can destroy each test's temporary home before the next
    // init() makes another.
    std::unique_ptr<test::WindowHome> home_;

    // Comes from the form registry, so every call gives the same window, loaded by showForm and
    // unloaded by Escape.
    ClientSearchWindow& window() { return forms::form<ClientSearchWindow>(); }

    // Any build warning fails the test, so every line handed in must store all of its values.
    void writeDatabase(const std::vector<QByteArray>& lines)
    {
        test::writeHoldingFiles(*home_, lines);
        const auto r = test::buildHolding(*home_);
        QVERIFY2(r.ok && r.warnings.isEmpty(), qPrintable(r.message + r.warnings.join('\n')));
    }

private slots:
    // The forms are registered once for the whole run; forms::form finds the window only after
    // this.
    void initTestCase() { holdings::registerHoldingsForms(); }
    void init()
    {
        // Param.txt names branch 012, which is why the window reads HOLD012.mdb from DATA.
        home_ = std::make_unique<test::WindowHome>();
        home_->write(QStringLiteral("Param.txt"), test::paramFileBytes("u", "p", "h", "012", "BR012", "ANDHERI"));
        // Ravi has two holdings, to test grouping and script order. Anil's status is a lower-case
        // "beneficiary", to test that the colour test is exact.
        writeDatabase({holding(kRavi, "ZETA LTD", "Beneficiary"), holding(kObrien, "BETA LTD", "Beneficiary"),
                       holding(kRavi, "ALPHA LTD", "Pledged"), holding(kAnil, "GAMMA LTD", "beneficiary")});
    }
    // Dropping the home between tests means no database or Param.txt carries over.
    void cleanup() { home_.reset(); }

    void opensOnTheIdListWithNothingSelected()
    {
        forms::MsgBoxSeam seam;
        ClientSearchWindow& w = window();
        QVERIFY(test::showForm(w));
        QCOMPARE(w.caption(), QStringLiteral("Client Holding Detail"));
        QCOMPARE(w.heightTwips(), 6660);
        QCOMPARE(w.widthTwips(), 10920);
        QCOMPARE(w.BranchCode, QStringLiteral("012"));
        QCOMPARE(test::focusedName(), QStringLiteral("Combo1"));
        // Ids come in ascending order, and the name list stays aligned with them entry for entry.
        QCOMPARE(itemsOf(w.Combo1), (QStringList{"101", "102", "103"}));
        QCOMPARE(itemsOf(w.Combo2), (QStringList{"Ravi", "O'Brien", "Anil"}));
        // With nothing selected, nothing has been looked up, so the balance keeps its "0"
        // placeholder and the grid has no rows.
        QCOMPARE(w.Combo1->currentIndex(), -1);
        QCOMPARE(w.Combo1->currentText(), QString());
        QCOMPARE(w.Combo2->currentText(), QString());
        QCOMPARE(w.lblFasBal->text(), QStringLiteral("0"));
        QCOMPARE(w.lblDate->text(), QStringLiteral("Date"));
        QCOMPARE(w.CSTATUS->text(), QStringLiteral("STATUS"));
        // Label4 appears only once a client with a second name is shown.
        QVERIFY(!w.Label4->isVisible());
        QCOMPARE(textColour(w.Label1), ClientSearchWindow::kBlue);
        QCOMPARE(textColour(w.lblTime), ClientSearchWindow::kBlue);
        QCOMPARE(textColour(w.PAN1), ClientSearchWindow::kPurple);
        QCOMPARE(textColour(w.CSTATUS), ClientSearchWindow::kPurple);
        QCOMPARE(w.ClientGrid->rows(), 0);
        QCOMPARE(w.ClientGrid->cols(), 4);
        // The seam records every message box, so an empty list means the window opened without an
        // error.
        QVERIFY(seam.boxes().isEmpty());
    }

    void arrowKeysWalkTheIdListAndShowEachClient()
    {
        forms::MsgBoxSeam seam;
        ClientSearchWindow& w = window();
        QVERIFY(test::showForm(w));

        // From no selection, Down selects the first id, and that runs the full display for the
        // 101/Ravi pair.
        test::key(Qt::Key_Down);
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("101"));
        QCOMPARE(w.Combo2->currentText(), QStringLiteral("Ravi"));
        // The full display gives the balance 0.5 two decimals and a leading zero.
        QCOMPARE(w.lblFasBal->text(), QStringLiteral("0.50"));
        QCOMPARE(w.lblDrCr->text(), QStringLiteral("CR"));
        for (QWidget* l : {static_cast<QWidget*>(w.lblFasBal), static_cast<QWidget*>(w.lblDrCr),
                           static_cast<QWidget*>(w.lblBalanceLine)})
            QCOMPARE(textColour(l), ClientSearchWindow::kBlue);
        // The plain line's date 2024-01-31 and time 93015 come back as day-first text and as
        // hh:mm:ss.
        QCOMPARE(w.lblDate->text(), QStringLiteral("31/01/2024"));
        QCOMPARE(w.lblTime->text(), QStringLiteral("09:30:15"));
        QCOMPARE(w.lblSecondName->text(), QStringLiteral("Meena"));
        QVERIFY(w.Label4->isVisible());
        // An empty first PAN reads NOT SUBMITTED. The second PAN shows because the client has a
        // second name.
        QCOMPARE(w.PAN1->text(), QStringLiteral("NOT SUBMITTED"));
        QCOMPARE(w.PAN2->text(), QStringLiteral("MEEPK1111A"));
        QCOMPARE(w.CSTATUS->text(), QStringLiteral("ACTIVE"));
        // Rows are in script order, so ALPHA LTD comes before ZETA LTD even though ZETA's line was
        // written first.
        QCOMPARE(gridRows(w), (QStringList{"ALPHA LTD|Pledged", "ZETA LTD|Beneficiary"}));
        const auto* model = w.gridModel();
        // The Pledged row is red and the Beneficiary row is blue.
        QCOMPARE(model->data(model->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
        QCOMPARE(model->data(model->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));

        // The next client replaces everything: no second name, so no second PAN either.
        test::key(Qt::Key_Down);
        QCOMPARE(w.Combo2->currentText(), QStringLiteral("O'Brien"));
        // A DR balance turns the figure red; the -1234.5 of the line shows with two decimals.
        QCOMPARE(w.lblFasBal->text(), QStringLiteral("-1234.50"));
        QCOMPARE(textColour(w.lblFasBal), ClientSearchWindow::kRed);
        QCOMPARE(w.lblSecondName->text(), QString());
        QVERIFY(!w.Label4->isVisible());
        QCOMPARE(w.PAN1->text(), QStringLiteral("OBRPK2222B"));
        QCOMPARE(w.PAN2->text(), QString());
        QCOMPARE(w.CSTATUS->text(), QStringLiteral("DORMANT"));
        QCOMPARE(gridRows(w), QStringList{"BETA LTD|Beneficiary"});

        // A side that is neither CR nor DR leaves the balance line in the window's colour.
        test::key(Qt::Key_Down);
        QCOMPARE(w.lblFasBal->text(), QStringLiteral("0.25"));
        QVERIFY(textColour(w.lblFasBal) != ClientSearchWindow::kRed);
        QVERIFY(textColour(w.lblFasBal) != ClientSearchWindow::kBlue);
        // Anil's lower-case "beneficiary" does not equal "Beneficiary", so its row is red as well.
        QCOMPARE(model->data(model->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));

        // At the end of the list the key moves nothing: only the quick refresh shows.
        test::key(Qt::Key_Down);
        // Down at the last entry leaves 103 selected and runs only the quick refresh. The quick
        // format drops the leading zero, so 0.25 becomes ".25".
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("103"));
        QCOMPARE(w.lblFasBal->text(), QStringLiteral(".25"));

        // Up moves to a new entry, so the full display runs again. -1234.50 has no leading zero to
        // drop, so both formats agree.
        test::key(Qt::Key_Up);
        QCOMPARE(w.Combo2->currentText(), QStringLiteral("O'Brien"));
        QCOMPARE(w.lblFasBal->text(), QStringLiteral("-1234.50"));
        QVERIFY(seam.boxes().isEmpty());
    }

    void theNameBoxOrdersByNameAndShowsTheSecondClient()
    {
        forms::MsgBoxSeam seam;
        ClientSearchWindow& w = window();
        QVERIFY(test::showForm(w));

        // Alt+N focuses the name box and refills both lists in name order, with ids following
        // their names (103, 102, 101).
        test::key(Qt::Key_N, Qt::AltModifier);
        QCOMPARE(test::focusedName(), QStringLiteral("Combo2"));
        QCOMPARE(w.order(), ListOrder::ByName);
        QCOMPARE(itemsOf(w.Combo2), (QStringList{"Anil", "O'Brien", "Ravi"}));
        QCOMPARE(itemsOf(w.Combo1), (QStringList{"103", "102", "101"}));
        // After the switch both boxes stand on the second entry, O'Brien, whose balance is shown.
        QCOMPARE(w.Combo1->currentIndex(), 1);
        QCOMPARE(w.Combo2->currentIndex(), 1);
        QCOMPARE(w.lblFasBal->text(), QStringLiteral("-1234.50"));

        // Picking a name selects its id, and the display follows.
        test::key(Qt::Key_Down);
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("101"));
        QCOMPARE(w.lblSecondName->text(), QStringLiteral("Meena"));

        // Back in the id box: the lists are in id order again, with nothing selected.
        test::key(Qt::Key_C, Qt::AltModifier);
        QCOMPARE(test::focusedName(), QStringLiteral("Combo1"));
        QCOMPARE(w.order(), ListOrder::ById);
        QCOMPARE(w.Combo1->currentIndex(), -1);
        QCOMPARE(w.lblSecondName->text(), QStringLiteral("Meena"));

        // Leaving a box puts the grid on its first row.
        test::key(Qt::Key_I, Qt::AltModifier);
        QCOMPARE(test::focusedName(), QStringLiteral("ClientGrid"));
        QCOMPARE(w.ClientGrid->row(), 0);
        QCOMPARE(w.ClientGrid->col(), 0);
        QVERIFY(seam.boxes().isEmpty());
    }

    // Alt with a letter that is no access key of the window types nothing into CLIENT ID.
    void anAltLetterThatNamesNothingTypesNothing()
    {
        forms::MsgBoxSeam seam;
        ClientSearchWindow& w = window();
        QVERIFY(test::showForm(w));
        QCOMPARE(test::focusedName(), QStringLiteral("Combo1"));
        test::type(QStringLiteral("10"));
        test::key(Qt::Key_V, Qt::AltModifier);
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("10"));
        QCOMPARE(test::focusedName(), QStringLiteral("Combo1"));
        QVERIFY(seam.boxes().isEmpty());
    }

    // Columns: the typed text, the expected message box text (empty for no box), and the expected
    // client name (empty for no client shown).
    void enterLooksUpATypedId_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box"); // empty: none
        QTest::addColumn<QString>("name");
        QTest::newRow("an id of the table") << "102" << "" << "O'Brien";
        QTest::newRow("blanks around it") << " 103 " << "" << "Anil";
        QTest::newRow("an id not in the table") << "999" << "Client ID Not Found In Database" << "";
        QTest::newRow("not a number") << "10x" << "Client ID Not Found In Database" << "";
        // A typed text with quotes is just another unknown id: it gets the same message and leaves
        // the display empty.
        QTest::newRow("a quote") << "1' OR '1'='1" << "Client ID Not Found In Database" << "";
        // Enter on an empty box raises no message and shows nothing.
        QTest::newRow("nothing typed") << "" << "" << "";
    }
    void enterLooksUpATypedId()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, name);
        forms::MsgBoxSeam seam;
        ClientSearchWindow& w = window();
        QVERIFY(test::showForm(w));

        test::type(typed);
        test::key(Qt::Key_Return);

        if (box.isEmpty()) {
            QVERIFY(seam.boxes().isEmpty());
        } else {
            QCOMPARE(seam.texts(), QStringList{box});
            QCOMPARE(seam.boxes()[0].style, 16);
            QCOMPARE(seam.boxes()[0].title, QStringLiteral("Error"));
        }
        if (name.isEmpty()) {
            // Without a match, the balance keeps its "0" placeholder and the grid stays empty.
            QCOMPARE(w.lblFasBal->text(), QStringLiteral("0"));
            QCOMPARE(w.ClientGrid->rows(), 0);
        } else {
            // The typed id's entry is selected, so the display runs for that pair.
            QCOMPARE(w.Combo1->currentText(), typed.trimmed());
            QCOMPARE(w.Combo2->currentText(), name);
            // O'Brien and Anil each have one holding in the fixture, hence one grid row.
            QCOMPARE(w.ClientGrid->rows(), 1);
        }
        // After the message box, focus is back in the id box, and the lists have not been
        // reordered.
        QCOMPARE(test::focusedName(), QStringLiteral("Combo1"));
        QCOMPARE(w.order(), ListOrder::ById); // the box did not refill the lists on its return
    }

    void fewClientsAndEmptyValuesShowWithoutError()
    {
        // One client without a name or an id's second holder; then a table without rows.
        for (const bool one : {true, false}) {
            // The one line has no name, balance, side or time, but keeps the plain line's id 2.
            // The second pass builds a table with no rows at all.
            writeDatabase(one ? std::vector<QByteArray>{test::holdingLine({{0, ""}, {10, ""}, {11, ""}, {7, ""}})}
                              : std::vector<QByteArray>{});
            forms::MsgBoxSeam seam;
            ClientSearchWindow& w = window();
            QVERIFY(test::showForm(w));
            // The keys walk both boxes in both orders; neither a single blank entry nor empty
            // lists may raise a message box.
            test::key(Qt::Key_N, Qt::AltModifier);
            test::key(Qt::Key_Down);
            test::key(Qt::Key_C, Qt::AltModifier);
            test::key(Qt::Key_Down);
            QVERIFY2(seam.boxes().isEmpty(), qPrintable(seam.texts().join('\n')));
            QCOMPARE(w.ClientGrid->rows(), one ? 1 : 0);
            if (one) {
                QCOMPARE(w.Combo2->currentText(), QString());
                // A missing balance shows as empty text, not as the "0" placeholder, and a missing
                // time shows nothing.
                QCOMPARE(w.lblFasBal->text(), QString());
                QCOMPARE(w.lblTime->text(), QString());
            }
            // Escape unloads the form, so the next pass's showForm loads it from the new database.
            test::key(Qt::Key_Escape);
            QVERIFY(!w.isLoaded());
        }
    }

    void noDatabaseOrParamTxtIsAMessageAndNoWindow_data()
    {
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QString>("says");
        // The path is relative to the home, which keeps the database under DATA.
        QTest::newRow("no holding database") << "DATA/HOLD012.mdb" << "HOLD012.mdb";
        QTest::newRow("no Param.txt") << "Param.txt" << "Param.txt";
    }
    void noDatabaseOrParamTxtIsAMessageAndNoWindow()
    {
        QFETCH(QString, remove);
        QFETCH(QString, says);
        // The file goes before the window is shown, so the failure happens during loading.
        QVERIFY(QFile::remove(home_->path(remove)));
        forms::MsgBoxSeam seam;
        ClientSearchWindow& w = window();
        // show() is called directly rather than showForm, because loading is expected to fail.
        w.show();
        QCOMPARE(seam.boxes().size(), 1);
        // The single message names whichever file is missing.
        QVERIFY2(seam.boxes()[0].text.contains(says), qPrintable(seam.boxes()[0].text));
        QCOMPARE(seam.boxes()[0].style, 16);
        QVERIFY(!w.isLoaded());
        // When the database was the file removed, opening the window did not create it. When
        // Param.txt was removed, the database is still there.
        QVERIFY(!QFile::exists(home_->path(QStringLiteral("DATA/HOLD012.mdb"))) || remove == "Param.txt");
    }

    void escClosesAndTheNextOpeningReadsAfresh()
    {
        forms::MsgBoxSeam seam;
        ClientSearchWindow& w = window();
        QVERIFY(test::showForm(w));
        // A client is shown first, so the next opening has state it could wrongly keep.
        test::key(Qt::Key_Down);
        test::key(Qt::Key_Escape);
        QVERIFY(!w.isLoaded());

        // Rebuilt while the window is closed, now with Anil alone.
        writeDatabase({holding(kAnil, "GAMMA LTD", "Beneficiary")});
        QVERIFY(test::showForm(w));
        // The list holds only 103, so the lists are read afresh on every load.
        QCOMPARE(itemsOf(w.Combo1), QStringList{"103"});
        // Nothing is selected after reopening, so the balance is back to its "0" placeholder.
        QCOMPARE(w.lblFasBal->text(), QStringLiteral("0"));
    }
};

// QTest's main runs the slots in order, calling init() and cleanup() around each test.
QTEST_MAIN(ClientSearchTest)
#include "client_search_qtest.moc"
