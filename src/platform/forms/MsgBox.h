#pragma once
#include "platform/MsgBoxStyles.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace vantora::forms {

// Once the program's end has begun (Form::markProgramEnd) no box waits for a person: a
// message box answers at once as its Esc would (OK, No, Cancel), an input or file box with
// nothing, and none is shown.

// A modal message box: MsgBox("Invalid Branch Code", 16, "Invalid"). Style 0 is a plain OK box,
// 4 Yes/No without icon, 16 critical, 32 question, 64 information. Returns the button pressed
// (1 OK, 2 Cancel, 6 Yes, 7 No, ...). The text is shown as plain text; CR LF breaks the line.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QStringLiteral("VANTORA"));

// A modal input box. Returns the text entered, or an empty string when cancelled.
// A Yes/No box: true for Yes.
bool askYesNo(const QString& text, const QString& title);

QString InputBox(const QString& prompt, const QString& title = QStringLiteral("VANTORA"),
                 const QString& defaultText = QString());

// A modal file dialog (the common dialog): the path chosen, or an empty string when cancelled.
// `filter` as Qt writes it ("Text files (*.txt);;All files (*)").
enum class FileDialogMode { Open, Save };
QString FileDialog(FileDialogMode mode, const QString& title, const QString& startPath = QString(),
                   const QString& filter = QString());

struct FileDialogCall {
    FileDialogMode mode;
    QString title;
    QString startPath;
    QString filter;
};

struct MsgBoxCall {
    QString text;
    int style = 0;
    QString title;
};

struct InputBoxCall {
    QString prompt;
    QString title;
    QString defaultText;
};

// Answers every box shown now as its Esc would (the program is ending).
void answerOpenBoxes();

// Test seam: while a MsgBoxSeam lives, no box or dialog is shown. Every call is recorded and answered:
// by the handler when one is set and it returns non-zero, else from the scripted answers in
// order, else by default (OK for boxes with an OK button, yesNoDefault for Yes/No boxes,
// Cancel or the first button otherwise). InputBox answers from its own script, else with its
// default text.
class MsgBoxSeam {
public:
    MsgBoxSeam();
    ~MsgBoxSeam();
    MsgBoxSeam(const MsgBoxSeam&) = delete;
    MsgBoxSeam& operator=(const MsgBoxSeam&) = delete;

    static bool active();

    // The next boxes' answers, in order.
    void answer(int result);
    void answer(std::initializer_list<int> results);
    // The answer of Yes/No boxes when no answer is scripted (default vbNo).
    void setYesNoDefault(int result);
    // Runs at each box, before the script: it may act (e.g. press keys in a window) and returns
    // the answer, or 0 to take the scripted or default one.
    void setHandler(std::function<int(const MsgBoxCall&)> handler);

    void answerInput(const QString& text);
    // The next file dialogs' answers, in order (an empty text cancels); none scripted cancels.
    void answerFile(const QString& path);

    const QList<MsgBoxCall>& boxes() const;
    const QList<InputBoxCall>& inputs() const;
    const QList<FileDialogCall>& fileDialogs() const;
    // The texts of the boxes shown, in order.
    QStringList texts() const;
    void clear();
};

} // namespace vantora::forms
