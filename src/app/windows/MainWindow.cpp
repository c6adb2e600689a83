#include "app/windows/MainWindow.h"

#include "app/core/MainCaption.h"
#include "app/windows/ParameterWindow.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QVBoxLayout>

namespace vantora::app {

namespace {
const QLatin1String kCompany(kCompanyName);
}

MainWindow::MainWindow() : Form(QString::fromLatin1(kName)) {}

QMdiArea* MainWindow::area()
{
    return ctl<QMdiArea>("mdiArea");
}

void MainWindow::buildUi(QWidget* root)
{
    root->setWindowTitle(kCompany);
    auto* outer = new QVBoxLayout(root);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = forms::makeControl<QMainWindow>(root, "mainFrame");
    frame->setWindowFlags(Qt::Widget);
    outer->addWidget(frame);

    auto* central = new QWidget(frame);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* mdi = forms::makeControl<QMdiArea>(central, "mdiArea");
    // A closed child hands the focus back to the one used before it (the launcher behind a
    // download window), not to the oldest child.
    mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    column->addWidget(mdi, 1);

    // The company strip: white on navy along the bottom edge.
    auto* strip = forms::makeControl<QWidget>(central, "Picture1");
    strip->setFixedHeight(forms::twips(255));
    forms::setBackColour(strip, QColor(0, 0, 128));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(forms::twips(120), 0, forms::twips(120), 0);
    auto* company = forms::makeControl<QLabel>(strip, "Label1");
    company->setText(kCompany);
    auto* slogan = forms::makeControl<QLabel>(strip, "Label2");
    slogan->setText(QStringLiteral("Your partner in every market, every day"));
    for (QLabel* l : {company, slogan}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
    }
    row->addWidget(company);
    row->addStretch(1);
    row->addWidget(slogan);
    column->addWidget(strip);

    frame->setCentralWidget(central);
    root->resize(1024, 720);
}

void MainWindow::formLoad()
{
    // Reading the parameter window's branch name loads that window when a save had unloaded it.
    ParameterWindow& params = forms::form<ParameterWindow>();
    const QString branchName = params.txtBranchName()->text();
    setCaption(mainWindowLoadCaption(branchName, params.version()));
}

void MainWindow::formUnload()
{
    state().closeBranchConn();
}

} // namespace vantora::app
