/*
 * Test windows for the form layer. ProbeForm builds two line edits, a label tied to the second,
 * and a GO button. Its public fields count each hook the form layer calls: load, unload, click,
 * press, the Alt+Z shortcut and unload requests while busy. Tests can plug in behaviour through
 * onLoad, onGo and preview, and can block closing with refuseClose. OtherForm counts its
 * constructions, and HostForm gives a main window with an MDI area. Both ProbeForm and HostForm
 * add their name to the shared unloadOrder list when they unload.
 */
#pragma once
// Small windows for the form layer's tests: two fields, a button and a counter of everything
// the form layer calls.
#include "PlainMdiHost.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QVBoxLayout>

#include <functional>

namespace vantora::test {

// The names of the forms whose unload handlers ran, in order.
inline QStringList unloadOrder;

class ProbeForm : public forms::Form {
public:
    static constexpr const char* kName = "frmProbe";
    explicit ProbeForm(const QString& name = QString::fromLatin1(kName)) : Form(name) {}

    // Members that must outlive the widgets.
    int loads = 0;
    int unloads = 0;
    int goClicks = 0;
    int goPresses = 0;
    int shortcutHits = 0; // Alt+Z, a shortcut of the window
    int checks = 0;
    int cancels = 0;
    bool allowLeave = true;
    bool refuseClose = false;
    QString kept;
    std::function<void()> onLoad;
    std::function<void()> onGo;
    std::function<bool(QKeyEvent*)> preview;

    // The names looked up here must match the ones given to makeControl and makeButton in buildUi.
    QLineEdit* txtA() { return ctl<QLineEdit>("txtA"); }
    QLineEdit* txtB() { return ctl<QLineEdit>("txtB"); }
    QPushButton* cmdGo() { return ctl<QPushButton>("cmdGo"); }
    QLabel* lblB() { return ctl<QLabel>("lblB"); }

protected:
    void buildUi(QWidget* root) override
    {
        auto* layout = new QVBoxLayout(root);
        auto* a = forms::makeControl<QLineEdit>(root, "txtA");
        auto* label = forms::makeControl<QLabel>(root, "lblB");
        label->setText(QStringLiteral("&Branch"));
        auto* b = forms::makeControl<QLineEdit>(root, "txtB");
        // With the buddy set, the & in "&Branch" makes Alt+B move focus to txtB, not to the label.
        label->setBuddy(b);
        auto* go = forms::makeButton(root, "cmdGo", QStringLiteral("&GO"));
        layout->addWidget(a);
        layout->addWidget(label);
        layout->addWidget(b);
        layout->addWidget(go);
        // The label is left out, so Tab goes from txtA to txtB to GO.
        forms::setTabOrder({a, b, go});
        onClick(go, [this] {
            ++goClicks;
            if (onGo)
                onGo();
        });
        // This is counted apart from goClicks because pressed fires when the button goes down,
        // before any click is made.
        QObject::connect(go, &QPushButton::pressed, this, [this] { ++goPresses; });
        // The shortcut belongs to root, so it fires only while this form's window is active.
        auto* altZ = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Z), root);
        QObject::connect(altZ, &QShortcut::activated, this, [this] { ++shortcutHits; });
    }
    void formLoad() override
    {
        ++loads;
        if (onLoad)
            onLoad();
    }
    void formUnload() override
    {
        ++unloads;
        unloadOrder << name();
    }
    bool queryUnload(UnloadMode) override { return !refuseClose; }
    // With no preview set, this returns false and the key counts as not handled.
    bool formKeyPress(QKeyEvent* e) override { return preview && preview(e); }
    void unloadRequestedWhileBusy() override { ++cancels; }
};

// A second window type for the registry.
class OtherForm : public forms::Form {
public:
    static constexpr const char* kName = "frmOther";
    // The count is shared by every OtherForm and nothing here resets it, so tests compare it
    // before and after a step.
    static inline int made = 0;
    OtherForm() : Form(QString::fromLatin1(kName)) { ++made; }

protected:
    void buildUi(QWidget* root) override { forms::makeButton(root, "cmdOk", QStringLiteral("&OK")); }
};

// A main window: its area holds the MDI children.
class HostForm : public forms::Form {
public:
    static constexpr const char* kName = "MDIProbe";
    HostForm() : Form(QString::fromLatin1(kName)) {}
    QMdiArea* area() { return ctl<QMdiArea>("area"); }

protected:
    void buildUi(QWidget* root) override
    {
        auto* layout = new QVBoxLayout(root);
        layout->addWidget(forms::makeControl<QMdiArea>(root, "area"));
        root->resize(800, 600);
    }
    // The host logs to the same unloadOrder list, so one list shows whether it unloaded before or
    // after its children.
    void formUnload() override { unloadOrder << name(); }
};

} // namespace vantora::test
