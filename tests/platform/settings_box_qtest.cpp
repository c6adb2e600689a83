// The start's boxes of what Settings.ini leaves out, shown as the program shows them: however
// many lines or however long a name, each box fits on the screen. A picture of each goes to
// <build>/window-pictures for a person to look at.
#include "TempHome.h"

#include "platform/Settings.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace vantora;

namespace {

// Appends count copies of line to head, each with "%1" replaced by its index; for example, 2
// copies of "k%1=v\n" add "k0=v\nk1=v\n".
QByteArray repeated(const QByteArray& head, int count, const char* line)
{
    QByteArray text = head;
    for (int i = 0; i < count; ++i)
        text += QByteArray(line).replace("%1", QByteArray::number(i));
    return text;
}

} // namespace

class SettingsBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Each row is a whole Settings.ini that keeps a valid password and adds many lines, or one
    // long name, that the start must report.
    void everyBoxFitsOnTheScreen_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray head = "[database]\npassword=mine\n";
        QTest::newRow("240 keys the program does not read") << repeated(head, 240, "unknown_key_%1=v\n");
        QTest::newRow("1,000 lines that are no setting") << repeated(head, 1000, "not a setting %1\n");
        QTest::newRow("240 lines setting a key again") << repeated(head, 240, "password=again\n");
        QTest::newRow("240 sections the program does not read") << repeated(head, 240, "[unknown_section_%1]\n");
        QTest::newRow("a name of 5,000 letters") << head + QByteArray(5000, 'n') + "=v\n";
    }

    void everyBoxFitsOnTheScreen()
    {
        QFETCH(QByteArray, file);
        test::TempHome home;
        home.write(QStringLiteral("Settings.ini"), file);
        (void)AppSettings::load();
        const QStringList notices = AppSettings::takeNotices();
        QVERIFY(!notices.isEmpty());
        const QRect screen = QApplication::primaryScreen()->availableGeometry();
        int shown = 0;
        for (const QString& text : notices) {
            QRect frame;
            // A zero timer runs once events are processed, which here happens while the box is
            // open. If no QMessageBox is the active modal widget, frame stays invalid and the
            // check below fails. Pressing Return closes the box so MsgBox returns.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                frame = box->frameGeometry();
                QDir().mkpath(QStringLiteral(VANTORA_PICTURES_DIR));
                // Named after the row's tag with dashes for spaces and the box's count within the
                // row, as in settings-box-a-name-of-5,000-letters-1.png.
                box->grab().save(QStringLiteral(VANTORA_PICTURES_DIR "/settings-box-%1-%2.png")
                                     .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'))
                                     .arg(++shown));
                QTest::keyClick(box, Qt::Key_Return);
            });
            forms::MsgBox(text, vbCritical, QStringLiteral("Error"));
            QVERIFY2(frame.isValid(), "the box was shown");
            // frameGeometry includes the window frame, so the whole box must fit in the screen's
            // available area.
            QVERIFY2(frame.height() <= screen.height() && frame.width() <= screen.width(),
                     qPrintable(QStringLiteral("a box of %1x%2 on a screen of %3x%4")
                                    .arg(frame.width())
                                    .arg(frame.height())
                                    .arg(screen.width())
                                    .arg(screen.height())));
        }
    }
};

// QTEST_MAIN makes the QApplication that the screen and modal widget need; the moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(SettingsBoxTest)
#include "settings_box_qtest.moc"
