#pragma once
// What a window shows a clerk, measured: every text its visible controls draw (captions, text
// boxes, date fields, buttons, tabs, grid heads and cells), the room each has, and the part of
// the screen that the window really shows. A text fits when it needs no more than its room and
// lies wholly where the window shows it.
#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

class QWidget;

namespace vantora::test {

struct DrawnText {
    const QWidget* control = nullptr;
    QString where;       // the control's name, with the cell, section or tab where it has several
    QString text;
    QRect room;          // screen coordinates: where the control draws the text
    QRect drawn;         // screen coordinates: the text's own rectangle, placed in the room
    QRect visible;       // screen coordinates: the part of the room that the screen shows
    QRect ink;           // screen coordinates: where its letters lie (the drawn line less the
                         // font's room above and below them)
    QRect firstLine;     // screen coordinates: where the letters of its first line lie
    bool oneLine = true; // drawn on one line
    bool inView = true;  // false for grid cells scrolled out of view
    bool mayCut = false; // free text (a name, an address) that its control cuts at its edge
};

// Every text that the visible controls under `root` draw. Grid cells are those of every row and
// column, in view or not.
std::vector<DrawnText> drawnTexts(QWidget* root);

// A control that the window's description places where it cannot show its text (outside the
// window), with the reason. Its texts and those of its children are not judged.
struct FitException {
    const char* window;
    const char* control;
    const char* reason;
};

// What is wrong with the window's texts: a text that needs more room than its control gives it
// (free text that its control cuts apart), a label whose first line is cut through its letters
// (free text too), a text in view that the window cuts off, two texts of different controls in
// view that overlap, and a label's text too faint on its own background to be read. One line
// per fault, naming the window, the control and the text.
QStringList fitFaults(QWidget* root, std::span<const FitException> exceptions = {});

// The text boxes and combo boxes of the window that a clerk can click: shown, enabled, not
// excepted, their middle in view.
QList<QWidget*> clickableBoxes(QWidget* root, std::span<const FitException> exceptions = {});

// The contrast of two colours, from 1 (the same) to 21 (black on white).
double contrast(const QColor& a, const QColor& b);

} // namespace vantora::test
