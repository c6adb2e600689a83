// The program as put together: every window name it opens is registered by a library, every
// window's typed handles match the controls it builds, and its windows show the program's own
// icon, the one the desktop entry names.
#include "WindowHome.h"

#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowNames.h"
#include "program/ProgramWindows.h"

#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QtTest>

using namespace vantora;

namespace {

// Windows whose subsystem is not in the program yet. A library that adds one takes it off.
const QSet<QString> kNotYetBuilt = {
};

class ProgramWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindowNameIsRegisteredAndBuildsItsControls()
    {
        test::WindowHome home;
        forms::MsgBoxSeam boxes;
        registerProgram();
        for (const char* name : win::kAllWindows) {
            const QString n = QString::fromLatin1(name);
            forms::Form* f = forms::formByName(n);
            if (kNotYetBuilt.contains(n)) {
                QVERIFY2(!f, qPrintable(n + " is built now: take it off the list of windows not yet built"));
                continue;
            }
            QVERIFY2(f, qPrintable(n + " is not registered"));
            QCOMPARE(f->name(), n);
            QCOMPARE(f->checkControls(), QString());
        }
    }

    // Drawn from the copy built into the program, as the installed icon is drawn: none need be
    // installed for the windows to show it.
    void theWindowsShowTheProgramsIcon()
    {
        test::WindowHome home;
        registerProgram();
        QSvgRenderer installed(QStringLiteral(VANTORA_SOURCE_DIR "/share/" VANTORA_APP_ID ".svg"));
        QVERIFY(installed.isValid());
        QWidget window;
        for (const int side : {16, 32, 48, 256}) {
            QImage drawn(side, side, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            installed.render(&painter);
            painter.end();
            const QImage shown = window.windowIcon().pixmap(side).toImage();
            QVERIFY2(!shown.isNull(), "the window shows no icon of the program's");
            QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
        }
    }
};

} // namespace

QTEST_MAIN(ProgramWindowsTest)
#include "program_windows_qtest.moc"
