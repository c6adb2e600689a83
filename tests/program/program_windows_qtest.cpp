// The program as put together: every window name it opens is registered by a library, and
// every window's typed handles match the controls it builds.
#include "WindowHome.h"

#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowNames.h"
#include "program/ProgramWindows.h"

#include <QSet>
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
};

} // namespace

QTEST_MAIN(ProgramWindowsTest)
#include "program_windows_qtest.moc"
