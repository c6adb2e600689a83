#pragma once
#include "platform/forms/Twips.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <initializer_list>

class QPushButton;

namespace vantora::forms {

// Small helpers for building a form's controls in buildUi().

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

// A push button with a face colour and Times New Roman type, as the menus use.
QPushButton* styledButton(QWidget* parent, const char* name, const QString& caption, const QColor& face);

// Sets a background colour on a widget (a frame, a form's root).
void setBackColour(QWidget* w, const QColor& colour);

// The tab order: each widget follows the one before it.
void setTabOrder(std::initializer_list<QWidget*> widgets);

} // namespace vantora::forms
