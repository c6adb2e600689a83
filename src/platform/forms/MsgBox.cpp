/*
 * Shows message, input and file boxes, or, while a MsgBoxSeam lives, records each call in one
 * shared state and answers it without showing anything. Each public call checks the seam first,
 * then whether the program is ending, and only then opens a real modal dialog over the active
 * window, held by Form::BoxOpen while it runs. For message boxes, style bits choose the buttons
 * (low three bits), the icon (bits 4 to 6) and the default button (bits 8 and 9). The button
 * pressed maps back to its numeric result through one table.
 */
#include "platform/forms/MsgBox.h"

#include "platform/forms/Form.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QStringList>

#include <vector>

namespace vantora::forms {

namespace {

// The constructor and destructor of MsgBoxSeam reset this wholesale. Queues are consumed from the
// front, and the call lists grow until clear().
struct SeamState {
    bool active = false;
    QQueue<int> answers;
    int yesNoDefault = vbNo;
    std::function<int(const MsgBoxCall&)> handler;
    QQueue<QString> inputAnswers;
    QList<MsgBoxCall> boxes;
    QList<InputBoxCall> inputs;
    QQueue<QString> fileAnswers;
    QList<FileDialogCall> fileDialogs;
};

SeamState& seam()
{
    // A function-local static: it is created on first use and shared by every seam and every call.
    static SeamState s;
    return s;
}

struct ButtonChoice {
    QMessageBox::StandardButton button;
    int result;
};

// The buttons of a style, in the order they are shown.
std::vector<ButtonChoice> buttonsOf(int style)
{
    // Only the low three bits pick the buttons; any value without a case gives a lone OK. For
    // example, style 36 & 7 = 4 gives Yes/No, and the 32 only picks the icon.
    switch (style & 7) {
    case vbOKCancel:
        return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel:
        return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default:
        return {{QMessageBox::Ok, vbOK}};
    }
}

bool offers(const std::vector<ButtonChoice>& buttons, int result)
{
    for (const auto& b : buttons)
        if (b.result == result)
            return true;
    return false;
}

// Gives the answer Esc would: OK when offered; otherwise the seam's yes/no default if the box
// offers it; otherwise Cancel; otherwise the first button. For example, Abort/Retry/Ignore has
// none of OK, Yes or Cancel, so the answer is vbAbort.
int defaultAnswer(const std::vector<ButtonChoice>& buttons)
{
    if (offers(buttons, vbOK))
        return vbOK;
    if (offers(buttons, vbYes) && offers(buttons, seam().yesNoDefault))
        return seam().yesNoDefault;
    if (offers(buttons, vbCancel))
        return vbCancel;
    return buttons.front().result;
}

int seamAnswer(const MsgBoxCall& call)
{
    SeamState& s = seam();
    s.boxes.append(call);
    const auto buttons = buttonsOf(call.style);
    int result = 0;
    if (s.handler) {
        // The handler is copied before the call because it may call setHandler while running,
        // which would destroy the function object being executed.
        auto handler = s.handler;
        result = handler(call);
    }
    // A handler that returns 0 hands the choice to the script, and then to the default.
    if (result == 0 && !s.answers.isEmpty())
        result = s.answers.dequeue();
    if (result == 0)
        result = defaultAnswer(buttons);
    // An answer that is not one of the box's buttons is still returned; it only raises a warning.
    if (!offers(buttons, result))
        qWarning("Scripted answer %d is not a button of the box \"%s\" (style %d)", result,
                 qPrintable(call.text), call.style);
    return result;
}

QMessageBox::Icon iconOf(int style)
{
    // The icon is held in bits 4 to 6 (mask 0x70). For example, style 16 gives Critical and style
    // 64 gives Information; anything else gives no icon.
    switch (style & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int MsgBox(const QString& text, int style, const QString& title)
{
    if (seam().active)
        return seamAnswer({text, style, title});
    // No dialog opens while the program is ending; the call returns the Esc answer at once.
    if (Form::programEnding())
        return defaultAnswer(buttonsOf(style));

    QWidget* over = QApplication::activeWindow();
    const Form::BoxOpen hold(over);
    QMessageBox box(over);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    QString shown = text;
    // CR LF is replaced before lone CR; in the other order, each CR LF would become two line
    // breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    box.setIcon(iconOf(style));
    box.setWindowModality(Qt::ApplicationModal);
    const auto buttons = buttonsOf(style);
    QMessageBox::StandardButtons set;
    for (const auto& b : buttons)
        set |= b.button;
    box.setStandardButtons(set);
    // Bits 8 and 9 pick the default button by position. For example, style 4 + 256 gives (260 >>
    // 8) & 3 = 1, which makes No the default of a Yes/No box. An index past the last button leaves
    // Qt's own choice.
    const std::size_t defaultIndex = static_cast<std::size_t>((style >> 8) & 3);
    if (defaultIndex < buttons.size())
        box.setDefaultButton(buttons[defaultIndex].button);
    box.exec();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const auto& b : buttons)
        if (b.button == pressed)
            return b.result;
    // When the button pressed is none of the table's, for example when the box was closed without
    // one, the Esc answer is returned.
    return defaultAnswer(buttons);
}

bool askYesNo(const QString& text, const QString& title)
{
    return MsgBox(text, vbYesNo, title) == vbYes;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    SeamState& s = seam();
    if (s.active) {
        s.inputs.append({prompt, title, defaultText});
        // Scripted input answers are used in order; once none are left, the default text is
        // returned, not an empty string.
        return s.inputAnswers.isEmpty() ? defaultText : s.inputAnswers.dequeue();
    }
    if (Form::programEnding())
        return QString();
    QWidget* over = QApplication::activeWindow();
    const Form::BoxOpen hold(over);
    QInputDialog dialog(over);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Cancel returns an empty string, the same as an accepted empty entry, so a caller cannot tell
    // the two apart.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString FileDialog(FileDialogMode mode, const QString& title, const QString& startPath, const QString& filter)
{
    SeamState& s = seam();
    if (s.active) {
        s.fileDialogs.append({mode, title, startPath, filter});
        // A file dialog with no scripted path left answers as cancelled, with an empty path.
        return s.fileAnswers.isEmpty() ? QString() : s.fileAnswers.dequeue();
    }
    if (Form::programEnding())
        return QString();
    QWidget* parent = QApplication::activeWindow();
    const Form::BoxOpen hold(parent);
    return mode == FileDialogMode::Open ? QFileDialog::getOpenFileName(parent, title, startPath, filter)
                                        : QFileDialog::getSaveFileName(parent, title, startPath, filter);
}

void answerOpenBoxes()
{
    // The windows are forms, never dialogs: every dialog shown is a box.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // reject() ends the dialog's modal run as a cancel, so the caller waiting in exec()
        // returns.
        if (auto* box = qobject_cast<QDialog*>(top); box && box->isVisible())
            box->reject();
    }
}

MsgBoxSeam::MsgBoxSeam()
{
    // Earlier records, scripts and the handler are wiped before the seam is activated, so each
    // seam starts clean. The destructor resets the state again, which leaves it inactive.
    seam() = SeamState{};
    seam().active = true;
}

MsgBoxSeam::~MsgBoxSeam()
{
    seam() = SeamState{};
}

bool MsgBoxSeam::active()
{
    return seam().active;
}

void MsgBoxSeam::answer(int result)
{
    seam().answers.enqueue(result);
}

void MsgBoxSeam::answer(std::initializer_list<int> results)
{
    for (int r : results)
        answer(r);
}

void MsgBoxSeam::setYesNoDefault(int result)
{
    seam().yesNoDefault = result;
}

void MsgBoxSeam::setHandler(std::function<int(const MsgBoxCall&)> handler)
{
    seam().handler = std::move(handler);
}

void MsgBoxSeam::answerInput(const QString& text)
{
    seam().inputAnswers.enqueue(text);
}

const QList<MsgBoxCall>& MsgBoxSeam::boxes() const
{
    return seam().boxes;
}

const QList<InputBoxCall>& MsgBoxSeam::inputs() const
{
    return seam().inputs;
}

void MsgBoxSeam::answerFile(const QString& path)
{
    seam().fileAnswers.enqueue(path);
}

const QList<FileDialogCall>& MsgBoxSeam::fileDialogs() const
{
    return seam().fileDialogs;
}

QStringList MsgBoxSeam::texts() const
{
    QStringList out;
    for (const auto& b : seam().boxes)
        out << b.text;
    return out;
}

// Empties only the recorded calls; scripted answers, the yes/no default and the handler stay as
// they are.
void MsgBoxSeam::clear()
{
    seam().boxes.clear();
    seam().inputs.clear();
    seam().fileDialogs.clear();
}

} // namespace vantora::forms
