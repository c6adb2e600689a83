// A key typed in a message box is the box's alone. Over the login, the parameter window, the
// ledger window and the client screen, each key that the window under the box would act on were
// the box not a window of its own (its Esc, Enter, the login's Ctrl+G, an Alt+letter) reaches
// the box's own control, no window under it taking it first: Esc answers a box of one button as
// that button, and nothing else changes meanwhile.
#include "GeneratedBranch.h"
#include "ProgramRoads.h"
#include "RealBoxes.h"
#include "WindowHome.h"
#include "WindowTest.h"

#include "app/core/Version.h"
#include "app/core/VersionRecord.h"
#include "app/windows/LoginWindow.h"
#include "app/windows/Program.h"
#include "app/windows/SegmentMenu.h"
#include "branch/WorkingState.h"
#include "platform/Db.h"
#include "platform/Settings.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Navigation.h"
#include "platform/forms/WindowNames.h"
#include "program/ProgramWindows.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>

using namespace vantora;

namespace {

// The windows shown, by name.
QStringList shownWindows()
{
    QStringList names;
    for (const forms::Form* f : forms::Form::allForms())
        if (f->isVisible() && f->rootIfLoaded() && !f->rootIfLoaded()->window()->isHidden())
            names << f->name();
    std::sort(names.begin(), names.end());
    return names;
}

// One window with a box of its own: how it is reached, what raises the box and which windows
// stand once the box is answered.
struct Scene {
    QString box;
    std::function<bool()> reach;
    std::function<void()> raise;
    QStringList after;
};

Scene sceneNamed(const QString& name, const QString& client)
{
    const QStringList atTheLogin{win::frmMainLogin};
    if (name == QLatin1String("login, no user name"))
        return {QStringLiteral("User Name Not Empty"), test::startAtTheLogin,
                [] { test::key(Qt::Key_L, Qt::AltModifier); }, atTheLogin};
    if (name == QLatin1String("login, wrong user name"))
        return {QStringLiteral("User Name Invalid"), test::startAtTheLogin,
                [] {
                    test::type(QStringLiteral("nobody"));
                    test::key(Qt::Key_Return);
                },
                atTheLogin};
    if (name == QLatin1String("login, welcome"))
        return {QStringLiteral("Welcome To Vantora"), test::startAtTheLogin,
                [] {
                    test::typeTheLogin("demo");
                    test::key(Qt::Key_L, Qt::AltModifier);
                },
                {win::MDIForm1, win::frmMain}};
    if (name == QLatin1String("parameters, no user name"))
        return {QStringLiteral("Invalid User Name"),
                test::atTheParametersWithoutAUserName,
                [] { test::key(Qt::Key_S, Qt::AltModifier); },
                {win::frmMainLogin, win::frmParam}};
    if (name == QLatin1String("ledger, no such account"))
        return {QStringLiteral("NO RECORD FOUND"),
                test::atTheLedgerRequest,
                [] {
                    test::type(QStringLiteral("ZZ999"));
                    test::key(Qt::Key_Return);
                },
                {win::FORM44, win::FRMSAB, win::MDIForm1, win::frmDownloadFAS, win::frmMain}};
    // The client screen, F2: the client has no demat holdings.
    return {QStringLiteral("Holding Not Available In this Account"),
            [client] { return test::atTheClientScreen(client); },
            [] { test::key(Qt::Key_F2); },
            {win::FRMCINFO, win::MDIForm1, win::frmDownloadFAS, win::frmMain}};
}

// A generated branch whose clients hold nothing in the depository; the client screen's F2 then
// says so in a box. The client of the house depository named is the margin client.
QString buildBranchWithoutHoldings(const test::TempHome& home)
{
    bool built = false;
    const samplegen::SampleSummary generated = test::buildGeneratedBranch(home, test::smallBranch(), &built);
    if (!built)
        return {};
    auto d = db::Database::openExisting(home.path(QStringLiteral("DATA/VANT012.mdb")), AppSettings::load().dbPassword);
    d.exec("DELETE FROM PR_HOLDPWA");
    return QString::fromStdString(generated.marginClient);
}

// Copies every file below `from` to the same place below `to`.
bool copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString copy = to + file.mid(from.size());
        if (!QDir().mkpath(QFileInfo(copy).path()) || !QFile::copy(file, copy))
            return false;
    }
    return true;
}

} // namespace

class BoxKeysTest : public QObject {
    Q_OBJECT

    // The branch, built once; each row works on a copy of its home.
    std::unique_ptr<test::TempHome> built_;
    QString builtHome_;
    QString client_;

private slots:
    void initTestCase()
    {
        built_ = std::make_unique<test::TempHome>();
        client_ = buildBranchWithoutHoldings(*built_);
        QVERIFY(!client_.isEmpty());
        builtHome_ = built_->root();
    }

    void aKeyTypedInABoxActsOnTheBoxAlone_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("answers"); // the key answers the box (as its one button)
        struct Key {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            bool answers;
        };
        const Key esc{"Esc", Qt::Key_Escape, Qt::NoModifier, true};
        const Key enter{"Enter", Qt::Key_Return, Qt::NoModifier, true};
        const Key ctrlG{"Ctrl+G", Qt::Key_G, Qt::ControlModifier, false};
        const Key altX{"Alt+X", Qt::Key_X, Qt::AltModifier, false};
        // The keys the window under the box acts on: Enter and an Alt+letter in any window; Esc
        // where the window has an Esc; Ctrl+G in the login's key preview. A box over an MDI
        // child stands over the main window, which has neither.
        const struct {
            const char* scene;
            std::initializer_list<Key> keys;
        } scenes[] = {
            {"login, no user name", {esc, enter, ctrlG, altX}},
            {"login, wrong user name", {esc, enter, ctrlG, altX}},
            {"login, welcome", {esc, enter, ctrlG, altX}},
            {"parameters, no user name", {esc, enter, altX}},
            {"ledger, no such account", {enter, altX}},
            {"client screen, F2", {enter, altX}},
        };
        for (const auto& s : scenes) {
            for (const Key& k : s.keys)
                QTest::addRow("%s, %s", s.scene, k.name)
                    << QString::fromLatin1(s.scene) << int(k.key) << int(k.modifiers) << k.answers;
        }
    }
    void aKeyTypedInABoxActsOnTheBoxAlone()
    {
        QFETCH(QString, scene);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, answers);
        test::WindowHome home;
        QVERIFY(copyFolder(builtHome_, home.root()));
        int ends = 0;
        registerProgram();
        app::setProgramEndHandler([&] { ++ends; });
        QString error;
        QVERIFY2(VersionRecord::write(runningVersion(), QDate(2025, 1, 1), &error), qPrintable(error));
        const Scene s = sceneNamed(scene, client_);

        test::RealBoxes boxes;
        QVERIFY2(s.reach(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
        const QStringList before = shownWindows();
        bool reached = false;
        QStringList whileStanding;
        boxes.at(
            s.box,
            [&](QMessageBox* box) { reached = test::typeInBox(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers)); },
            [&] { whileStanding = shownWindows(); });
        s.raise();
        QTRY_VERIFY2(boxes.found, qPrintable(boxes.texts.join(QLatin1Char('|'))));

        QVERIFY2(reached, "a window under the box took the key");
        QCOMPARE(boxes.stoodAfterAct, !answers);
        if (!answers)
            QCOMPARE(whileStanding, before);
        QCOMPARE(ends, 0);
        QStringList after = s.after;
        after.sort();
        QCOMPARE(shownWindows().join(QLatin1Char(' ')), after.join(QLatin1Char(' '))); // as its button leaves them
        workingState().closeBranchConn();
        app::setProgramEndHandler([] {});
    }
};

QTEST_MAIN(BoxKeysTest)
#include "box_keys_qtest.moc"
