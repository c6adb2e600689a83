#include "platform/forms/ControlTable.h"

#include "platform/forms/Button.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateField.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/HeadStrip.h"
#include "platform/forms/TextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>

#include <vector>

namespace vantora::forms {

namespace {

QString textOf(const char* s)
{
    return s ? QString::fromUtf8(s) : QString();
}

QWidget* makeWidget(const ControlSpec& spec, QWidget* parent)
{
    const ControlOptions& o = spec.options;
    const QString caption = textOf(spec.caption);
    switch (spec.kind) {
    case Kind::Label: {
        auto* w = new QLabel(caption, parent);
        // A caption wider than its label goes on at its blanks on the lines below, as far as
        // the label's height shows them (the narrow "V A N T O R A" stands one letter a line).
        // It is drawn from the top, so that its first line is whole and what does not fit is
        // cut below it; the row gives only the side it keeps to.
        w->setWordWrap(true);
        const Qt::Alignment across = o.align & Qt::AlignHorizontal_Mask;
        w->setAlignment((across ? across : Qt::AlignLeft) | Qt::AlignTop);
        return w;
    }
    case Kind::TextBox: {
        auto* w = new TextBox(parent);
        w->setTypingLimit(o.maxLength);
        w->setText(caption);
        w->setReadOnly(o.readOnly);
        if (o.password) {
            w->setEchoMode(QLineEdit::Password);
            w->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
        }
        if (o.align)
            w->setAlignment(o.align);
        return w;
    }
    case Kind::Button: {
        auto* w = new Button(caption, parent);
        w->setAutoDefault(false);
        if (o.face) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::Button, *o.face);
            w->setPalette(pal);
            w->setAutoFillBackground(true);
        }
        return w;
    }
    case Kind::Frame:
        return new QGroupBox(caption, parent);
    case Kind::Box: {
        auto* w = new QFrame(parent);
        w->setFrameShape(QFrame::Box);
        return w;
    }
    case Kind::Line: {
        auto* w = new QFrame(parent);
        w->setFrameShape(QFrame::HLine);
        return w;
    }
    case Kind::Picture:
        return new QWidget(parent);
    case Kind::ComboBox: {
        auto* w = new QComboBox(parent);
        if (o.editable) {
            w->setEditable(true);
            auto* edit = new TextBox(w);
            edit->setTypingLimit(o.maxLength);
            w->setLineEdit(edit);
            w->setInsertPolicy(QComboBox::NoInsert);
        }
        return w;
    }
    case Kind::ListBox:
        return new QListWidget(parent);
    case Kind::CheckBox:
        return new QCheckBox(caption, parent);
    case Kind::OptionButton:
        return new QRadioButton(caption, parent);
    case Kind::DateField:
        return new DateField(parent);
    case Kind::Grid:
        return new Grid(parent);
    case Kind::ProgressBar: {
        auto* w = new QProgressBar(parent);
        w->setRange(0, 100);
        w->setValue(0);
        return w;
    }
    case Kind::TextView: {
        auto* w = new QPlainTextEdit(parent);
        w->setReadOnly(true);
        w->setLineWrapMode(QPlainTextEdit::NoWrap);
        return w;
    }
    case Kind::HeadStrip:
        return new HeadStrip(parent);
    case Kind::Tabs: {
        auto* w = new QTabWidget(parent);
        for (const QString& page : caption.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            w->addTab(new QWidget(w), page);
        return w;
    }
    }
    return new QWidget(parent);
}

// The widget a control is placed in: the root, or the control its row names (a tab's page).
QWidget* parentFor(const Form& form, QWidget* root, const QHash<QString, QWidget*>& made, const ControlSpec& spec)
{
    const ControlOptions& o = spec.options;
    if (!o.parent)
        return root;
    QWidget* parent = made.value(QString::fromLatin1(o.parent));
    if (!parent)
        qFatal("%s: the parent %s of %s is not above it in the table", qPrintable(form.name()), o.parent, spec.name);
    if (auto* tabs = qobject_cast<QTabWidget*>(parent))
        parent = tabs->widget(o.page);
    if (!parent)
        qFatal("%s: %s has no page %d", qPrintable(form.name()), o.parent, o.page);
    return parent;
}

// A control placed inside a focusable container (a tab's page) keeps its place in the
// container's own block, which moves as one: ordering a control after its container would
// tear that block apart and tie the chain into a loop that Tab cannot leave.
void chainTabOrder(const std::vector<QWidget*>& order)
{
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        if (previous && previous->isAncestorOf(w))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

// The control's font: the window's, with what its row names instead. Each control is given its
// own, as the description gives it, rather than taking its container's (a bold frame caption
// does not make the frame's labels bold).
QFont fontFor(const ControlSpec& spec, const FontSpec& windowFont)
{
    const ControlOptions& o = spec.options;
    FontSpec f = windowFont;
    if (spec.kind == Kind::TextView)
        f.family = "Courier New"; // reports are laid out in columns: a font of fixed pitch
    if (o.font)
        f.family = o.font;
    if (o.pointSize > 0)
        f.points = o.pointSize;
    if (o.bold)
        f.bold = true;
    return fontOf(f);
}

void applyLook(QWidget* w, const ControlOptions& o)
{
    if (o.fore) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::WindowText, *o.fore);
        pal.setColor(QPalette::Text, *o.fore);
        pal.setColor(QPalette::ButtonText, *o.fore);
        w->setPalette(pal);
    }
    if (o.back && !o.face)
        setBackColour(w, *o.back);
    if (o.cut)
        setCutsText(w, true);
}

// A shape or a line (a box or a line that holds no control) is drawn under the controls of its
// container and lets every click through to what lies under it: an outline drawn over a text
// box must not take the click meant for the box.
void layShapesUnder(std::span<const ControlSpec> table, const QHash<QString, QWidget*>& made)
{
    QSet<QString> containers;
    for (const ControlSpec& spec : table) {
        if (spec.options.parent)
            containers.insert(QString::fromLatin1(spec.options.parent));
    }
    for (const ControlSpec& spec : table) {
        const QString name = QString::fromLatin1(spec.name);
        if ((spec.kind != Kind::Box && spec.kind != Kind::Line) || containers.contains(name))
            continue;
        QWidget* shape = made.value(name);
        shape->setAttribute(Qt::WA_TransparentForMouseEvents);
        shape->lower();
    }
}

} // namespace

void buildControls(Form& form, QWidget* root, std::span<const ControlSpec> table)
{
    QHash<QString, QWidget*> made;
    std::vector<QWidget*> order;
    for (const ControlSpec& spec : table) {
        const ControlOptions& o = spec.options;
        QWidget* w = makeWidget(spec, parentFor(form, root, made, spec));
        w->setObjectName(QString::fromLatin1(spec.name));
        const Twips& p = spec.place;
        if (p.width > 0 || p.height > 0)
            placeTwips(w, p.left, p.top, p.width, p.height);
        w->setFont(fontFor(spec, form.windowFont()));
        applyLook(w, o);
        w->setEnabled(!o.disabled);
        if (o.hidden)
            w->setVisible(false);
        if (o.noTabStop)
            w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
        made.insert(w->objectName(), w);
        if (w->focusPolicy() & Qt::TabFocus)
            order.push_back(w);
    }
    layShapesUnder(table, made);
    for (const ControlSpec& spec : table) {
        if (!spec.options.buddy)
            continue;
        auto* label = qobject_cast<QLabel*>(made.value(QString::fromLatin1(spec.name)));
        QWidget* buddy = made.value(QString::fromLatin1(spec.options.buddy));
        if (label && buddy)
            label->setBuddy(buddy);
    }
    chainTabOrder(order);
}

} // namespace vantora::forms
