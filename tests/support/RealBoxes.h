#pragma once
// Real message boxes, answered as a clerk answers them: a test names the box it is about and
// what is done in it; every other box is answered by its default button, as Enter would.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

namespace vantora::test {

class RealBoxes {
public:
    RealBoxes()
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
        poll_.start(10);
    }
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;

    // In the next box that `which` picks: `act` runs once the box stands active, then, when the
    // box still stands, `standing`; a box still standing after that is answered by its default
    // button.
    void at(std::function<bool(const QMessageBox*)> which, std::function<void(QMessageBox*)> act,
            std::function<void()> standing = {})
    {
        which_ = std::move(which);
        act_ = std::move(act);
        standing_ = std::move(standing);
    }
    // The same for the next box whose text is `text`.
    void at(const QString& text, std::function<void(QMessageBox*)> act, std::function<void()> standing = {})
    {
        at([text](const QMessageBox* box) { return box->text() == text; }, std::move(act), std::move(standing));
    }

    QStringList texts;         // every box seen, in order
    bool found = false;        // the box picked was seen
    bool stoodAfterAct = false; // ... and still stood after what was done in it

private:
    void look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->property("vantoraSeen").toBool())
            return;
        box->setProperty("vantoraSeen", true);
        poll_.stop();
        QPointer<QMessageBox> alive(box);
        if (!QTest::qWaitForWindowActive(box))
            qWarning("RealBoxes: the box \"%s\" never became active", qPrintable(box->text()));
        texts << box->text();
        if (!found && which_ && which_(box)) {
            found = true;
            if (act_)
                act_(box);
            stoodAfterAct = alive && box->isVisible();
            if (stoodAfterAct && standing_)
                standing_();
        }
        if (alive && box->isVisible()) {
            QAbstractButton* answer = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
            if (answer)
                answer->click();
        }
        poll_.start();
    }

    QTimer poll_;
    std::function<bool(const QMessageBox*)> which_;
    std::function<void(QMessageBox*)> act_;
    std::function<void()> standing_;
};

// Whether a key pressed in a control reached the control itself: nothing on the way (a
// window's key preview, Esc or Enter) took it first.
class KeyReached : public QObject {
public:
    KeyReached(QWidget* control, Qt::Key key) : key_(key) { control->installEventFilter(this); }
    bool reached = false;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_)
            reached = true;
        return false;
    }

private:
    Qt::Key key_;
};

// Types a key in the box as the system does, through its window to the control that has the
// focus there. True when the key reached that control, so no window under the box took it.
inline bool typeInBox(QMessageBox* box, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    KeyReached watch(box->focusWidget() ? box->focusWidget() : box, key);
    QTest::keyClick(box->windowHandle(), key, modifiers);
    return watch.reached;
}

} // namespace vantora::test
