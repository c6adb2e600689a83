#include "transfer/windows/LauncherMenu.h"

#include "branch/ParamFile.h"
#include "platform/Files.h"
#include "platform/Home.h"
#include "platform/forms/Controls.h"
#include "transfer/windows/ShowByName.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

#include <utility>

namespace vantora {

namespace {

constexpr int kMargin = 240;      // between the window's edge and the frame
constexpr int kButtonHeight = 495;
constexpr int kButtonStep = 600;  // from one button's top to the next
constexpr int kFirstTop = 360;

} // namespace

LauncherMenu::LauncherMenu(Design design)
    : Form(QString::fromLatin1(design.name)), design_(std::move(design))
{
    setMdiChild(true);
    setKeyPreview(true);
}

void LauncherMenu::buildUi(QWidget* root)
{
    root->setWindowTitle(QString::fromLatin1(design_.caption));
    const std::vector<Button>& list = design_.buttons;
    const int inner = design_.width - 2 * kMargin;

    auto* shape = forms::makeControl<QFrame>(root, "Shape1");
    shape->setFrameShape(QFrame::Box);
    forms::placeTwips(shape, kMargin - 120, kFirstTop - 120, inner + 240,
                      static_cast<int>(list.size() - 1) * kButtonStep + kButtonHeight + 240);

    QList<QWidget*> order;
    int top = kFirstTop;
    for (const Button& b : list) {
        QPushButton* w = forms::styledButton(root, b.name, b.caption, design_.face);
        forms::placeTwips(w, kMargin, top, inner, kButtonHeight);
        w->setEnabled(b.enabled);
        onClick(w, [this, click = b.click] { click(*this); });
        order << w;
        top += kButtonStep;
    }
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void LauncherMenu::formLoad()
{
    setSizeTwips(design_.height, design_.width);
    centre(design_.extraTop);
    if (design_.viewKind) {
        // A branch code that names no database (or no Param.txt) leaves the button disabled.
        const auto branch = ParamFile::readBranchCode(nullptr);
        setViewFromDatabase(branch.value_or(QString()));
    }
}

QPushButton* LauncherMenu::button(const char* name)
{
    return ctl<QPushButton>(name);
}

void LauncherMenu::setViewFromDatabase(const QString& branch)
{
    if (!design_.viewKind || !design_.viewButton)
        return;
    const auto name = databaseFileName(*design_.viewKind, branch);
    const bool exists = name && existsAnyCase(Home::dataFile(*name));
    button(design_.viewButton)->setEnabled(exists);
}

bool LauncherMenu::formKeyPress(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        unload();
        return true;
    }
    return false;
}

void LauncherMenu::exitToMainMenu()
{
    unload();
    showFormNamed(QStringLiteral("frmMain"));
}

void refreshLauncherView(ArchiveKind kind, const QString& branch)
{
    const QString name = kind == ArchiveKind::Holding ? QStringLiteral("frmHoldingDownload")
                                                      : QStringLiteral("frmRecDownload");
    if (auto* launcher = qobject_cast<LauncherMenu*>(loadedFormNamed(name)))
        launcher->setViewFromDatabase(branch);
}

} // namespace vantora
