/*
 * Builds and runs the segment menu. buildUi places six segment buttons in two columns, taking each
 * name, caption and code from findSegment, and puts four full-width buttons beneath them. All ten
 * share one tab chain, with an Esc hook on each. formLoad calls loadSegmentMenu with MDIForm1's
 * working state; when that fails it shows the message and unloads itself, otherwise it sets the
 * main caption.
 */
#include "app/windows/FRMSDB.h"

#include "app/core/MainCaption.h"
#include "branch/SegmentCodes.h"
#include "app/core/SegmentMenuLoad.h"
#include "app/windows/FRMSAB.h"
#include "app/windows/MDIForm1.h"
#include "app/windows/MenuStyle.h"
#include "app/windows/OpenWindow.h"
#include "app/windows/ShowMessage.h"
#include "app/windows/frmMain.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

#include <vector>

namespace vantora::app {

namespace {

// Places inside the frame, in twips.
constexpr int kLeftColumn = 240, kRightColumn = 1680, kColumnWidth = 1320, kWideWidth = 2760;
constexpr int kButtonHeight = 375;

// Button tops step 495 twips from 240: ALL, row 3, starts at 1725, and EXIT, row 6, at 3210,
// ending at 3585 inside the 3825-high frame.
int rowTop(int row)
{
    return 240 + row * 495;
}

} // namespace

FRMSDB::FRMSDB() : Form(QString::fromLatin1(kName))
{
    setMdiChild(true);
}

QPushButton* FRMSDB::button(const char* name)
{
    return ctl<QPushButton>(name);
}

void FRMSDB::buildUi(QWidget* root)
{
    root->setWindowTitle(QLatin1String(kCompanyName));
    QFrame* frame = menuFrame(root, 120, 120, 3135, 3825);

    auto add = [&](const char* name, const char* caption, int left, int row, int width) {
        auto* b = forms::styledButton(frame, name, QLatin1String(caption), kMenuButtonFace);
        b->setAutoDefault(false);
        forms::placeTwips(b, left, rowTop(row), width, kButtonHeight);
        return b;
    };
    // Segment buttons in tab order: NSE, NSE FO, BSE, BSE FO, NCDEX, MCX (rows of two).
    const char* order[] = {"CM", "FO", "BM", "BF", "FOC", "MCX"};
    std::vector<QWidget*> tabOrder;
    for (int i = 0; i < 6; ++i) {
        // The result is used without a null check, so each of the six codes must be known to
        // findSegment.
        const SegmentInfo* s = findSegment(QLatin1String(order[i]));
        // Even indices go left and odd ones right, and i / 2 picks the row: FO (i = 1) lands right
        // in row 0, MCX (i = 5) right in row 2.
        QPushButton* b = add(s->button, s->caption, i % 2 == 0 ? kLeftColumn : kRightColumn, i / 2, kColumnWidth);
        const char* code = s->code;
        onClick(b, [this, code] { chooseSegment(code); });
        tabOrder.push_back(b);
    }
    auto* all = add("CMDALL", "&ALL", kLeftColumn, 3, kWideWidth);
    auto* debit = add("CMDDBAL", "&DEBIT BALANCE ALL", kLeftColumn, 4, kWideWidth);
    auto* transactions = add("Command1", "&TRANSACTION VIEW", kLeftColumn, 5, kWideWidth);
    auto* exit = add("cmdExit", "E&XIT", kLeftColumn, 6, kWideWidth);
    onClick(all, [this] { CMDALL_Click(); });
    onClick(debit, [this] { CMDDBAL_Click(); });
    onClick(transactions, [this] { Command1_Click(); });
    onClick(exit, [this] { cmdExit_Click(); });
    tabOrder.insert(tabOrder.end(), {all, debit, transactions, exit});

    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // Esc on any button closes the menu; what lies below it stays as it was.
    for (QWidget* b : tabOrder) {
        onKey(b, [this](QKeyEvent* e) {
            if (e->key() != Qt::Key_Escape || e->modifiers() != Qt::NoModifier)
                return false;
            unload();
            return true;
        });
    }
}

void FRMSDB::formLoad()
{
    moveTwips(1700, 3900);
    setSizeTwips(4605, 3495);
    MDIForm1& main = forms::form<MDIForm1>();
    const SegmentMenuLoadOutcome out = loadSegmentMenu(main.state(), runningVersion());
    if (!out.opened) {
        if (out.message)
            showMessage(*out.message);
        unload(); // takes effect when the load is over; the menu does not open
        return;
    }
    main.setCaption(out.mainCaption);
}

void FRMSDB::chooseSegment(const char* code)
{
    // SegCode is set before FRMSAB is shown because FRMSAB's load reads it for its caption.
    forms::form<MDIForm1>().SegCode() = QLatin1String(code);
    hide();
    forms::form<FRMSAB>().show();
}

void FRMSDB::CMDALL_Click()
{
    // Unlike the replacing buttons, this one hides the menu rather than unloading it, and only
    // when FRMACNO exists.
    forms::Form* entry = windowNamed("FRMACNO");
    if (!entry)
        return;
    entry->show();
    hide();
}

void FRMSDB::CMDDBAL_Click()
{
    replaceWithWindow(*this, "FRMBAL");
}

void FRMSDB::Command1_Click()
{
    replaceWithWindow(*this, "FRMA4TV");
}

void FRMSDB::cmdExit_Click()
{
    unload();
    forms::form<frmMain>().show();
}

} // namespace vantora::app
