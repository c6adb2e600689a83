#pragma once
#include "platform/forms/Twips.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <initializer_list>

class QPushButton;

namespace vantora::forms {

// Small helpers for the windows whose controls are laid out by code rather than a table (the
// main window's frame and area), and for the control table's builder.

// A new control of type T in parent, named after its control (objectName).
template <class T>
T* makeControl(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Places a control by left, top, width and height in twips, as the window's layout gives them.
void placeTwips(QWidget* w, int left, int top, int width, int height);

// A push button with its caption ("&SAVE": Alt+S presses it).
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption);

// Sets a background colour on a widget (a frame, a form's root).
void setBackColour(QWidget* w, const QColor& colour);

// The tab order: each widget follows the one before it.
void setTabOrder(std::initializer_list<QWidget*> widgets);

// Free text (a name, an address) that a control shows up to its edge and cuts there, as its
// window's description sizes it. Captions and figures are never cut: they are shown whole.
void setCutsText(QWidget* w, bool on);
bool cutsText(const QWidget* w);

} // namespace vantora::forms
