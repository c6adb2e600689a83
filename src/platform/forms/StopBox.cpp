#include "platform/forms/StopBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <utility>

namespace vantora::forms {

namespace {

int delayMs = 2000;
StopBox* innermost = nullptr;
// How often a running box serves the event loop.
constexpr int kServeMs = 30;

// The box's window: Esc and the close box stop the work instead of closing it.
class StopWindow : public QWidget {
public:
    explicit StopWindow(std::function<void()> onStop) : onStop_(std::move(onStop)) {}

protected:
    // Enter presses the button that has the focus, as in any box (Stop is its one button).
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
            onStop_();
        else
            QWidget::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        onStop_();
    }
    // A window manager may offer to minimise it whatever its flags say; minimised, the
    // program would look frozen behind its modality. It comes back at once.
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange && isMinimized())
            QTimer::singleShot(0, this, [this] {
                setWindowState(windowState() & ~Qt::WindowMinimized);
                show();
                raise();
                activateWindow();
            });
    }

private:
    std::function<void()> onStop_;
};

} // namespace

void StopBox::setDelayMs(int ms)
{
    delayMs = ms;
}

void StopBox::stopRunning()
{
    for (StopBox* b = innermost; b; b = b->outer_)
        b->stop();
}

StopBox::StopBox(QString text, QWidget* owner)
    : text_(std::move(text)), owner_(owner), showLater_(std::make_unique<QTimer>()), outer_(innermost)
{
    innermost = this;
    running_.start();
    showLater_->setSingleShot(true);
    QObject::connect(showLater_.get(), &QTimer::timeout, [this] {
        if (!box_ && !stopped_)
            showBox();
    });
    showLater_->start(delayMs);
}

void StopBox::stop()
{
    if (stopped_)
        return;
    stopped_ = true;
    if (onStop_)
        onStop_();
}

StopBox::~StopBox()
{
    innermost = outer_;
    delete box_; // its handlers only set a flag, so none of them is running now
}

bool StopBox::keepGoing()
{
    if (stopped_)
        return false;
    if (!box_) {
        if (running_.elapsed() < delayMs)
            return true;
        showBox();
    } else if (served_.elapsed() < kServeMs) {
        return true;
    }
    QCoreApplication::processEvents();
    served_.start();
    return !stopped_;
}

void StopBox::showBox()
{
    auto* box = new StopWindow([this] { stop(); });
    box->setObjectName(QStringLiteral("StopBox"));
    box->setWindowTitle(QStringLiteral("VANTORA"));
    const Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (owner_)
        box->setParent(owner_->window(), flags); // the window's own: it stays above it
    else
        box->setWindowFlags(flags);
    box->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(text_, box));
    auto* button = new QPushButton(QStringLiteral("&Stop"), box);
    button->setObjectName(QStringLiteral("cmdStop"));
    QObject::connect(button, &QPushButton::clicked, box, [this] { stop(); });
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    row->addStretch();
    layout->addLayout(row);
    box_ = box;
    if (owner_) { // over the window whose work it stops, where the clerk is looking
        box->adjustSize();
        box->move(owner_->mapToGlobal(owner_->rect().center()) - box->rect().center());
    }
    box->show();
    box->activateWindow();
    button->setFocus();
}

} // namespace vantora::forms
