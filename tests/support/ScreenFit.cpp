/*
 * Works out where each control of a window draws its text and collects, as readable lines, every
 * way the window fails to show that text or its controls. drawnTexts walks the root and all its
 * descendants, and a helper for each kind of control calls placed() to turn a measured text size
 * and the room the control gives it into screen rectangles. fitFaults drops texts of excepted
 * controls, adds the faults from controlsCut, gridsScrolled and textsHardToRead, then checks each
 * text for fit, a cut first line and clipping by the window, and finally checks every pair of
 * shown texts for overlap. clickableBoxes uses the same visibility rules to list the boxes a test
 * can click.
 */
#include "ScreenFit.h"

#include "platform/forms/Button.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/HeadStrip.h"
#include "platform/forms/TableModel.h"
#include "platform/forms/Twips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace vantora::test {

namespace {

// Keeps the size and maps only the corner to screen coordinates, so rectangles of different
// widgets can be compared and intersected; a local 0,0 100x20 in a widget whose corner lies at
// 300,200 on screen becomes 300,200 100x20.
QRect global(const QWidget* w, const QRect& local)
{
    return QRect(w->mapToGlobal(local.topLeft()), local.size());
}

// The part of w that the screen shows: its rectangle cut by every parent's.
QRect visibleRect(const QWidget* w)
{
    QRect r = global(w, w->rect());
    // Each ancestor clips in turn: a widget 100 wide at x 50 inside a parent 120 wide keeps 70 of
    // its width, and a widget scrolled wholly out of its parent ends with an empty rectangle.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        r &= global(p, p->rect());
    return r;
}

// Whether the window shows w as one of its own controls, not one of a window it holds (the main
// window's area).
bool shownByWindow(const QWidget* w, const forms::Form* window)
{
    // Without a form every visible widget counts; with one, only widgets whose form is this
    // window, so the controls of a form held inside it are judged when that form itself is
    // checked.
    return w->isVisible() && (!window || forms::Form::formOf(w) == window);
}

// Wrapped text is laid out in a column of the given width and so tall that height never limits it;
// the width is kept at 1 or more, so a room of zero width still gets a size.
QSize textSize(const QFontMetrics& fm, const QString& text, int flags, int wrapWidth = 0)
{
    if (flags & Qt::TextWordWrap)
        return fm.boundingRect(QRect(0, 0, qMax(wrapWidth, 1), 100000), flags, text).size();
    return fm.size(flags, text);
}

DrawnText placed(const QWidget* w, QString where, const QString& text, const QRect& localRoom, const QSize& needed,
                 Qt::Alignment align, const QFontMetrics& fm)
{
    // drawn is the needed size aligned in the room and may overflow it; a one-line test example:
    // with height 16 and line spacing 18 the bound is 25, so 16 is one line and 34 is two.
    DrawnText t;
    t.control = w;
    t.where = std::move(where);
    t.text = text;
    t.room = global(w, localRoom);
    t.drawn = QStyle::alignedRect(w->layoutDirection(), align, needed, t.room);
    t.visible = visibleRect(w) & t.room;
    t.mayCut = forms::cutsText(w);
    t.oneLine = needed.height() < fm.height() + fm.lineSpacing() / 2; // a line's box, rounded either way
    // The letters of a line lie between the tops of the tallest and the feet of the lowest,
    // measured from the baseline (an empty box: those of a line typed into it).
    QString shown = text.isEmpty() ? QStringLiteral("Ag") : text;
    // Mnemonic ampersands are underlines, not letters, so "&Save" is measured as "Save".
    shown.remove(QLatin1Char('&'));
    const QRect letters = fm.tightBoundingRect(shown);
    // tightBoundingRect is measured from the baseline, its top negative above it: a drawn top of
    // 100, ascent 13 and letters from -10, 13 high give a first line from 103 to 115.
    const int baseline = t.drawn.top() + fm.ascent();
    t.firstLine = QRect(t.drawn.left(), baseline + letters.top(), t.drawn.width(), letters.height());
    // One line is judged by its letters alone, several lines by the whole box they are laid out
    // in.
    t.ink = t.oneLine ? t.firstLine : t.drawn;
    return t;
}

// A strip of heads draws each head over its grid column.
void stripTexts(forms::HeadStrip* strip, std::vector<DrawnText>& out)
{
    const QFontMetrics fm(strip->font());
    for (const forms::HeadStrip::Head& h : strip->heads()) {
        DrawnText t = placed(strip, QStringLiteral("%1 head \"%2\"").arg(strip->objectName(), h.text), h.text,
                             h.rect & strip->contentsRect(), fm.size(Qt::TextShowMnemonic, h.text), h.align, fm);
        // Heads are in strip coordinates; a head that does not meet the contents at all is out of
        // view, and later skips the window check and the overlap check.
        t.inView = h.rect.intersects(strip->contentsRect());
        out.push_back(t);
    }
}

void labelText(QLabel* l, std::vector<DrawnText>& out)
{
    const QString text = l->text();
    // Rich text is laid out by its markup, which plain metrics cannot measure, so only plain,
    // non-blank text is judged.
    if (text.trimmed().isEmpty() || Qt::mightBeRichText(text))
        return;
    QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const QFontMetrics fm(l->font());
    int indent = l->indent();
    // A negative indent follows QLabel's own rule: half the width of an "x" when the label has a
    // frame, none otherwise.
    if (indent < 0)
        indent = l->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const Qt::Alignment align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    // The indent only narrows the side the text is aligned to; centred text keeps its whole room.
    if (align & Qt::AlignLeft)
        room.setLeft(room.left() + indent);
    else if (align & Qt::AlignRight)
        room.setRight(room.right() - indent);
    int flags = (l->wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextExpandTabs;
    // A label shows an ampersand as an underline only when it has a buddy; without one the
    // ampersand is a letter and measured as one.
    if (l->buddy())
        flags |= Qt::TextShowMnemonic;
    QSize needed = textSize(fm, text, flags, room.width());
    if (needed.height() > room.height())
        needed.setWidth(qMax(needed.width(), fm.size(flags & ~Qt::TextWordWrap, text).width()));
    out.push_back(placed(l, l->objectName(), text, room, needed, align, fm));
}

void buttonText(QAbstractButton* b, std::vector<DrawnText>& out)
{
    const QString text = b->text();
    if (text.trimmed().isEmpty())
        return;
    const QFontMetrics fm(b->font());
    const QSize needed = fm.size(Qt::TextShowMnemonic, text);
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = text;
    if (auto* button = qobject_cast<forms::Button*>(b)) {
        // The caption is drawn in the contents across, in lines when one line is too wide, and
        // clipped only by the button downwards.
        QRect room = button->captionRect();
        // forms::Button gives its own caption rectangle and layout flags, so its text is measured
        // wrapped exactly as it draws it.
        const int flags = button->captionFlags();
        const QSize wrapped = textSize(fm, text, flags, room.width());
        room.setTop(0);
        room.setBottom(b->height() - 1);
        out.push_back(placed(b, b->objectName(), text, room, wrapped, Qt::AlignCenter, fm));
        return;
    }
    if (auto* push = qobject_cast<QPushButton*>(b)) {
        // Default and flat buttons are put into the option so that the style returns the contents
        // rectangle it uses for them.
        if (push->autoDefault() || push->isDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isFlat())
            opt.features |= QStyleOptionButton::Flat;
        QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        // The caption is drawn in the contents across, clipped only by the button downwards.
        room.setTop(0);
        room.setBottom(b->height() - 1);
        out.push_back(placed(b, b->objectName(), text, room, needed, Qt::AlignCenter, fm));
        return;
    }
    // Every other button is measured in the contents area of a radio button or, otherwise, of a
    // check box, its text at the left and centred down.
    const auto element = qobject_cast<QRadioButton*>(b) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
    const QRect room = b->style()->subElementRect(element, &opt, b);
    out.push_back(placed(b, b->objectName(), text, room, needed, Qt::AlignLeft | Qt::AlignVCenter, fm));
}

void lineEditText(QLineEdit* e, std::vector<DrawnText>& out)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    // A frameless line edit has no frame width, so its contents reach its edges.
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    const int horizontalMargin = 2; // QLineEdit's own, inside its contents
    room.adjust(horizontalMargin, 0, -horizontalMargin, 0);
    const QFontMetrics fm(e->font());
    QString text = e->displayText();
    QString where = e->objectName();
    // An unnamed or internal edit field takes its parent's name, so a fault names the control the
    // clerk sees.
    if (QWidget* owner = e->parentWidget(); owner && (where.isEmpty() || where.startsWith(QLatin1String("qt_"))))
        where = owner->objectName(); // the edit field of a date field or a combo box
    // An empty box that the clerk types into must still show a typed line whole in height.
    const bool typed = !e->isReadOnly() && e->isEnabled();
    // Read-only or disabled boxes that are empty show nothing and cannot be typed into, so they
    // have nothing to judge.
    if (text.isEmpty() && !typed)
        return;
    // An empty box is judged by the height of a line typed into it.
    const QSize needed(text.isEmpty() ? 1 : fm.horizontalAdvance(text), fm.height());
    const Qt::Alignment align = QStyle::visualAlignment(e->layoutDirection(), e->alignment());
    DrawnText t = placed(e, where, text, room, needed, (align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, fm);
    // The edit field of a combo box or date field may cut its text when its parent control may.
    t.mayCut = t.mayCut || (e->parentWidget() && forms::cutsText(e->parentWidget()));
    out.push_back(t);
}

void comboText(QComboBox* c, std::vector<DrawnText>& out)
{
    if (c->isEditable() || c->currentText().trimmed().isEmpty())
        return; // an editable box is judged by its edit field
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    opt.frame = c->hasFrame();
    opt.currentText = c->currentText();
    // The edit-field part of the combo is where the style draws the current text; the arrow's part
    // is excluded.
    const QRect room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    const QFontMetrics fm(c->font());
    out.push_back(placed(c, c->objectName(), c->currentText(), room,
                         QSize(fm.horizontalAdvance(c->currentText()), fm.height()), Qt::AlignLeft | Qt::AlignVCenter, fm));
}

void groupTitle(QGroupBox* g, std::vector<DrawnText>& out)
{
    if (g->title().trimmed().isEmpty())
        return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = Qt::Alignment(g->alignment());
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    // The style puts the title according to alignment, flatness and frame; the option copies them
    // from the group box so the label rectangle is the one drawn.
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const QFontMetrics fm(g->font());
    const QSize needed = fm.size(Qt::TextShowMnemonic, g->title());
    // The title is drawn where the style puts it, clipped by the frame's own rectangle.
    DrawnText t = placed(g, g->objectName(), g->title(), label & g->rect(), needed, Qt::AlignLeft | Qt::AlignVCenter, fm);
    out.push_back(t);
}

void tabTexts(QTabBar* bar, std::vector<DrawnText>& out)
{
    // Tabs are named after their tab widget, so a fault reads as that widget's tab.
    const QString owner = bar->parentWidget() ? bar->parentWidget()->objectName() : bar->objectName();
    const QFontMetrics fm(bar->font());
    for (int i = 0; i < bar->count(); ++i) {
        QStyleOptionTab opt;
        opt.initFrom(bar);
        opt.rect = bar->tabRect(i);
        opt.text = bar->tabText(i);
        opt.shape = bar->shape();
        // The style's text rectangle of a tab leaves out its padding and any close button or icon
        // it places.
        const QRect room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, bar);
        const QString text = bar->tabText(i);
        out.push_back(placed(bar, QStringLiteral("%1 tab \"%2\"").arg(owner, text), text, room,
                             fm.size(Qt::TextShowMnemonic, text), Qt::AlignCenter, fm));
    }
}

QFont fontOf(const QFont& base, const QVariant& role)
{
    // A font set by the model for its role keeps the base font's attributes for whatever it leaves
    // unset; no font role means the base font.
    return role.canConvert<QFont>() ? qvariant_cast<QFont>(role).resolve(base) : base;
}

Qt::Alignment alignmentOf(const QVariant& role, Qt::Alignment otherwise)
{
    // No alignment given means the caller's default, as the header or the grid would use.
    return role.isValid() ? Qt::Alignment(role.toInt()) : otherwise;
}

QString ownerName(const QWidget* view)
{
    return view->objectName();
}

void headerTexts(QHeaderView* header, std::vector<DrawnText>& out)
{
    QAbstractItemModel* model = header->model();
    // Only horizontal headers draw column heads; vertical ones and headers without a model are
    // skipped.
    if (!model || header->orientation() != Qt::Horizontal)
        return;
    const QString owner = header->parentWidget() ? ownerName(header->parentWidget()) : header->objectName();
    for (int i = 0; i < header->count(); ++i) {
        // Hidden or zero-width sections draw nothing and are skipped.
        if (header->isSectionHidden(i) || header->sectionSize(i) <= 0)
            continue;
        const QString text = model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty())
            continue;
        const QFont font = fontOf(header->font(), model->headerData(i, Qt::Horizontal, Qt::FontRole));
        QStyleOptionHeader opt;
        opt.initFrom(header);
        opt.section = i;
        opt.text = text;
        opt.orientation = Qt::Horizontal;
        opt.fontMetrics = QFontMetrics(font);
        opt.textAlignment =
            alignmentOf(model->headerData(i, Qt::Horizontal, Qt::TextAlignmentRole), header->defaultAlignment());
        // The room a section needs to show its head unelided, as resizing to contents gives it.
        const int needed = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).width();
        // The section rectangle is in viewport coordinates; its left is negative when the grid is
        // scrolled past it.
        const QRect section(header->sectionViewportPosition(i), 0, header->sectionSize(i), header->height());
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, header);
        // The style's size includes a margin on each side: a section needing 120 with a margin of
        // 4 leaves 112 for the text.
        const QSize textNeeded(needed - 2 * margin, opt.fontMetrics.height());
        DrawnText t = placed(header->viewport(), QStringLiteral("%1 head \"%2\"").arg(owner, text), text,
                             section.adjusted(margin, 0, -margin, 0), textNeeded,
                             (opt.textAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, opt.fontMetrics);
        // The text belongs to the header, not its viewport, so exceptions and the same-control
        // skip in the overlap check find it.
        t.control = header;
        // Like the cells below it: a head the grid scrolls to is judged when wholly in view.
        const bool whole = section.left() >= 0 && section.right() < header->viewport()->width();
        const bool scrolls = header->parentWidget() &&
                             qobject_cast<QAbstractItemView*>(header->parentWidget()) &&
                             static_cast<QAbstractItemView*>(header->parentWidget())->horizontalScrollBar()->isVisible();
        // With a viewport 400 wide, a section from 380 to 459 is in view and cut when the grid
        // cannot scroll, and out of view when it can.
        t.inView = section.left() < header->viewport()->width() && section.right() >= 0 && (whole || !scrolls);
        out.push_back(t);
    }
}

// Whether columns of the view's model may cut their text (free text the grid cuts at its width).
bool columnCuts(const QAbstractItemView* view, int column)
{
    const auto* model = qobject_cast<const forms::TableModel*>(view->model());
    // Only a forms::TableModel describes columns; other models, and columns past its list, never
    // allow a cut.
    return model && column < static_cast<int>(model->columns().size()) && model->columns()[column].cut;
}

void cellTexts(QAbstractItemView* view, std::vector<DrawnText>& out)
{
    QAbstractItemModel* model = view->model();
    if (!model)
        return;
    auto* table = qobject_cast<QTableView*>(view);
    const QRect viewport = view->viewport()->rect();
    const bool scrollsAcross = view->horizontalScrollBar()->isVisible();
    const bool scrollsDown = view->verticalScrollBar()->isVisible();
    const QRect shown = visibleRect(view->viewport());
    // Cell text is inset by the focus frame's margin plus one on each side.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    for (int r = 0; r < model->rowCount(); ++r) {
        // Hidden rows and columns are known only to table views; other views have every row and
        // column judged.
        if (table && (table->isRowHidden(r) || table->rowHeight(r) <= 0))
            continue;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (table && (table->isColumnHidden(c) || table->columnWidth(c) <= 0))
                continue;
            const QModelIndex index = model->index(r, c);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty())
                continue;
            const QRect cell = view->visualRect(index);
            QStyleOptionViewItem opt;
            opt.initFrom(view);
            opt.font = view->font();
            opt.fontMetrics = QFontMetrics(opt.font);
            opt.rect = cell;
            opt.textElideMode = view->textElideMode();
            const bool wraps = table && table->wordWrap();
            if (wraps)
                opt.features |= QStyleOptionViewItem::WrapText;
            // The width the cell's text needs as the grid measures it (resizing to contents), and
            // its height line by line.
            const QSize hint = view->itemDelegateForIndex(index)->sizeHint(opt, index);
            const QFontMetrics fm(fontOf(view->font(), index.data(Qt::FontRole)));
            // Wrapped cells count lines from the delegate's height: a hint 54 high with a line
            // spacing of 18 gives 3 lines; otherwise each line break adds a line.
            const int lines = wraps ? qMax(1, hint.height() / qMax(1, fm.lineSpacing()))
                                    : 1 + static_cast<int>(text.count(QLatin1Char('\n')));
            const QSize needed(hint.width() - 2 * margin, lines * fm.height());
            const Qt::Alignment align = alignmentOf(index.data(Qt::TextAlignmentRole), Qt::AlignLeft | Qt::AlignVCenter);
            DrawnText t = placed(view->viewport(), QStringLiteral("%1 cell %2,%3").arg(ownerName(view)).arg(r).arg(c),
                                 text, cell.adjusted(margin, 0, -margin, 0), needed, align, fm);
            // The text belongs to the view, so the cells of one grid are never reported as
            // overlapping each other.
            t.control = view;
            t.visible = shown & t.room;
            t.mayCut = columnCuts(view, c);
            // A cell that the grid scrolls to is judged when it is wholly in view; one cut by the
            // grid's edge where the grid cannot scroll on is in view, and cut.
            const bool across = cell.left() >= viewport.left() && cell.right() <= viewport.right();
            const bool down = cell.top() >= viewport.top() && cell.bottom() <= viewport.bottom();
            t.inView = cell.intersects(viewport) && (across || !scrollsAcross) && (down || !scrollsDown);
            out.push_back(t);
        }
    }
}

} // namespace

std::vector<DrawnText> drawnTexts(QWidget* root)
{
    std::vector<DrawnText> out;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren gives all descendants but not the root, which may be a control itself.
    widgets.prepend(root);
    const forms::Form* window = forms::Form::formOf(root);
    for (QWidget* w : widgets) {
        if (!shownByWindow(w, window))
            continue;
        // The order matters: a header view is an item view, so it is tried before the grid cells;
        // a strip without heads falls through to the other kinds.
        if (auto* strip = qobject_cast<forms::HeadStrip*>(w); strip && !strip->heads().isEmpty())
            stripTexts(strip, out);
        else if (auto* l = qobject_cast<QLabel*>(w))
            labelText(l, out);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            buttonText(b, out);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            lineEditText(e, out);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            comboText(c, out);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            groupTitle(g, out);
        else if (auto* bar = qobject_cast<QTabBar*>(w))
            tabTexts(bar, out);
        else if (auto* h = qobject_cast<QHeaderView*>(w))
            headerTexts(h, out);
        else if (auto* v = qobject_cast<QAbstractItemView*>(w))
            cellTexts(v, out);
    }
    return out;
}

// Whether the control, or a container it lies in, is one of the window's exceptions.
static bool isExcepted(const QWidget* control, const QWidget* root, std::span<const FitException> exceptions)
{
    // Walks up from the control to the root inclusive; a match needs the root's name to be the
    // exception's window and the control or any container above it to bear the exception's control
    // name.
    for (const QWidget* w = control; w && w != root->parentWidget(); w = w->parentWidget()) {
        for (const FitException& e : exceptions) {
            if (root->objectName() == QLatin1String(e.window) && w->objectName() == QLatin1String(e.control))
                return true;
        }
    }
    return false;
}

QList<QWidget*> clickableBoxes(QWidget* root, std::span<const FitException> exceptions)
{
    QList<QWidget*> boxes;
    const forms::Form* window = forms::Form::formOf(root);
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // An editable combo box counts once as itself, not again by its edit field.
        const bool box =
            qobject_cast<QComboBox*>(w) || (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()));
        if (!box || !shownByWindow(w, window) || !w->isEnabled() || isExcepted(w, root, exceptions))
            continue;
        // A box counts only when the screen shows its centre, where a click lands.
        if (visibleRect(w).contains(global(w, w->rect()).center()))
            boxes << w;
    }
    return boxes;
}

namespace {

QString size(const QSize& s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// A rectangle of the screen as the window's own coordinates.
QString place(const QRect& r, const QWidget* root)
{
    // Places are given in the root's own coordinates, so a fault points into the window as a test
    // sees it.
    const QPoint p = root->mapFromGlobal(r.topLeft());
    return QStringLiteral("%1,%2 %3").arg(p.x()).arg(p.y()).arg(size(r.size()));
}

} // namespace

// The controls a clerk works with (buttons, boxes, date fields, lists, grids, tabs, frames),
// named by the window, that the window does not show whole.
static QStringList controlsCut(QWidget* root, std::span<const FitException> exceptions)
{
    QStringList faults;
    const forms::Form* window = forms::Form::formOf(root);
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Unnamed and internal widgets are parts of other controls and are judged through them.
        if (!shownByWindow(w, window) || w->objectName().isEmpty() ||
            w->objectName().startsWith(QLatin1String("qt_")) || isExcepted(w, root, exceptions))
            continue;
        const bool worked = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
                            qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTabWidget*>(w) ||
                            qobject_cast<QGroupBox*>(w);
        if (!worked)
            continue;
        const QRect whole = global(w, w->rect());
        const QRect shown = visibleRect(w);
        // Any clipping counts, even one pixel on one side.
        if (shown != whole)
            faults << QStringLiteral("%1: %2 is cut by the window: %3 of %4 shown")
                          .arg(root->objectName(), w->objectName(), size(shown.size()), size(whole.size()));
    }
    return faults;
}

// Grids that make the clerk scroll across where their described columns would all have been in
// view: their widened figures need a wider grid (and window).
static QStringList gridsScrolled(QWidget* root)
{
    QStringList faults;
    const forms::Form* window = forms::Form::formOf(root);
    for (QTableView* view : root->findChildren<QTableView*>()) {
        const auto* model = qobject_cast<const forms::TableModel*>(view->model());
        if (!shownByWindow(view, window) || !model || !view->horizontalScrollBar()->isVisible())
            continue;
        int described = 0;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (view->isColumnHidden(c))
                continue;
            // A column described in twips is counted at that width; one without is counted at the
            // width it has now.
            const int twips = c < static_cast<int>(model->columns().size()) ? model->columns()[c].widthTwips : 0;
            described += twips > 0 ? forms::twips(twips) : view->columnWidth(c);
        }
        const int room = view->viewport()->width();
        // Described 600 px in a viewport of 640 with the scroll bar showing is a fault; described
        // 700 in 640 is not, since the description itself would scroll.
        if (described <= room)
            faults << QStringLiteral("%1: %2 scrolls across: its described columns (%3 px) fit its %4 px, "
                                     "but widened to their figures they do not")
                          .arg(root->objectName(), view->objectName())
                          .arg(described)
                          .arg(room);
    }
    return faults;
}

double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        // Relative luminance: each sRGB channel is linearised and weighted, and the ratio runs
        // from 1 for equal colours to 21 for black on white.
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Labels that paint a background of their own (a tag on blue) with a text too faint on it:
// below 3 to 1, the least that a bold caption can be read at.
static QStringList textsHardToRead(QWidget* root, std::span<const FitException> exceptions)
{
    QStringList faults;
    const forms::Form* window = forms::Form::formOf(root);
    for (QLabel* l : root->findChildren<QLabel*>()) {
        // Only labels that fill their own background are checked, since only then are both colours
        // the label's palette.
        if (!shownByWindow(l, window) || !l->autoFillBackground() || l->text().trimmed().isEmpty() ||
            isExcepted(l, root, exceptions))
            continue;
        const QColor fore = l->palette().color(QPalette::WindowText);
        const QColor back = l->palette().color(QPalette::Window);
        const double ratio = contrast(fore, back);
        if (ratio < 3.0)
            faults << QStringLiteral("%1: %2 \"%3\" is hard to read: %4 on %5, contrast %6 to 1")
                          .arg(root->objectName(), l->objectName(), l->text(), fore.name(), back.name())
                          .arg(ratio, 0, 'f', 1);
    }
    return faults;
}

QStringList fitFaults(QWidget* root, std::span<const FitException> exceptions)
{
    // Texts of excepted controls leave before every check, so they take part in no overlap either.
    std::vector<DrawnText> texts = drawnTexts(root);
    texts.erase(std::remove_if(texts.begin(), texts.end(),
                               [&](const DrawnText& t) { return isExcepted(t.control, root, exceptions); }),
                texts.end());
    const QString window = root->objectName();
    QStringList faults = controlsCut(root, exceptions) + gridsScrolled(root) + textsHardToRead(root, exceptions);
    for (const DrawnText& t : texts) {
        const QString name = QStringLiteral("%1: %2 \"%3\"").arg(window, t.where, t.text);
        // Across, the text's advance; down, its letters (a line's room above and below them may
        // be cut, as the described controls cut it).
        const bool fitsAcross = t.drawn.width() <= t.room.width();
        // A one-line text 16 high whose letters run from 103 to 115 fits a room from 100 to 115
        // even though its box does not.
        const bool fitsDown = t.oneLine ? t.ink.top() >= t.room.top() && t.ink.bottom() <= t.room.bottom()
                                        : t.drawn.height() <= t.room.height();
        const bool fits = fitsAcross && fitsDown;
        // A text that does not fit and may not be cut is reported once, and its other checks are
        // skipped.
        if (!fits && !t.mayCut) {
            faults << QStringLiteral("%1 needs %2 and has %3").arg(name, size(t.drawn.size()), size(t.room.size()));
            continue;
        }
        // A label's free text may be cut below its first line, never through it.
        const bool label = qobject_cast<const QLabel*>(t.control);
        // Checked for every label that fits or may cut: a cut first line is reported and the rest
        // skipped.
        if (label && (t.firstLine.top() < t.room.top() || t.firstLine.bottom() > t.room.bottom())) {
            faults << QStringLiteral("%1: its first line is cut through its letters (%2 of %3 shown)")
                          .arg(name, size((t.firstLine & t.room).size()), size(t.firstLine.size()));
            continue;
        }
        // Texts out of view are not judged against the window's clipping and take no part in the
        // overlap check.
        if (!t.inView)
            continue;
        // Only the part inside the room is asked of the window, since a text allowed to cut shows
        // no more than that.
        const QRect shownPart = (t.oneLine ? t.ink : t.drawn) & t.room;
        if (!t.visible.contains(shownPart))
            faults << QStringLiteral("%1 is cut by the window: %2 of %3 shown")
                          .arg(name, size((shownPart & t.visible).size()), size(shownPart.size()));
    }
    // Pointers into texts stay valid, since texts is not changed after this point.
    std::vector<const DrawnText*> shown;
    for (const DrawnText& t : texts) {
        if (t.inView)
            shown.push_back(&t);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const DrawnText& a = *shown[i];
        // Each text is compared by what the screen shows of its ink within its room.
        const QRect ra = a.ink & a.room & a.visible;
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const DrawnText& b = *shown[j];
            if (a.control == b.control)
                continue;
            const QRect rb = b.ink & b.room & b.visible;
            // Touching edges do not count; the overlap reported is the common rectangle in window
            // coordinates.
            if (ra.intersects(rb))
                faults << QStringLiteral("%1: %2 \"%3\" and %4 \"%5\" overlap at %6")
                              .arg(window, a.where, a.text, b.where, b.text, place(ra & rb, root));
        }
    }
    return faults;
}

} // namespace vantora::test
