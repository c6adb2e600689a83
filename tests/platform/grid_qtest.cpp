// The grid and the table model base: rows read once and formatted when the view asks, roles
// for colours, boldness, alignment and tooltips, nothing editable, the old grid's handling.
#include "WindowTest.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/Grid.h"
#include "platform/forms/TableModel.h"
#include "platform/forms/Twips.h"

#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

using namespace vantora;

namespace {

struct Line {
    QString account;
    double amount;
};

// The shape every grid model of the program has: rows kept, cells made on demand.
class LinesModel : public forms::TableModel {
public:
    LinesModel()
        : TableModel({{QStringLiteral("ACNO"), Qt::AlignLeft | Qt::AlignVCenter, 1200},
                      {QStringLiteral("AMOUNT"), Qt::AlignRight | Qt::AlignVCenter, 1500}})
    {
    }
    void setLines(std::vector<Line> lines)
    {
        refill([&] { lines_ = std::move(lines); });
    }
    mutable int formatted = 0;

protected:
    int rows() const override { return static_cast<int>(lines_.size()); }
    QString text(int row, int col) const override
    {
        ++formatted;
        const Line& l = lines_[row];
        return col == 0 ? l.account : QString::number(l.amount, 'f', 2);
    }
    std::optional<QColor> foreground(int row, int) const override
    {
        return lines_[row].amount < 0 ? std::optional<QColor>(Qt::red) : std::nullopt;
    }
    bool bold(int row, int) const override { return lines_[row].account == QLatin1String("TOTAL"); }
    QString toolTip(int row, int) const override { return QStringLiteral("line %1").arg(row + 1); }

private:
    std::vector<Line> lines_;
};

// A column of names beside one of amounts: the names are free text, cut at their width.
class NamesModel : public forms::TableModel {
public:
    NamesModel()
        : TableModel({{QStringLiteral("NAME"), Qt::AlignLeft | Qt::AlignVCenter, 900, true},
                      {QStringLiteral("AMOUNT"), Qt::AlignRight | Qt::AlignVCenter, 900}})
    {
    }
    void setNames(QStringList names)
    {
        refill([&] { names_ = std::move(names); });
    }

protected:
    int rows() const override { return static_cast<int>(names_.size()); }
    QString text(int row, int col) const override
    {
        return col == 0 ? names_[row] : QStringLiteral("98,76,54,321.09");
    }

private:
    QStringList names_;
};

// One column of figures whose cells a window may change, add to or colour one at a time. A text
// starting with '*' is drawn bold (without the '*').
class FiguresModel : public forms::TableModel {
public:
    FiguresModel() : TableModel({{QStringLiteral("FIGURE"), Qt::AlignRight | Qt::AlignVCenter, 300}}) {}
    void setFigures(QStringList figures)
    {
        refill([&] { figures_ = std::move(figures); });
    }
    void setFigure(int row, const QString& figure)
    {
        figures_[row] = figure;
        emit dataChanged(index(row, 0), index(row, 0));
    }
    void colour(int row) { emit dataChanged(index(row, 0), index(row, 0), {Qt::BackgroundRole}); }
    void append(const QStringList& figures)
    {
        beginInsertRows({}, rows(), rows() + static_cast<int>(figures.size()) - 1);
        figures_ += figures;
        endInsertRows();
    }
    mutable int formatted = 0;

protected:
    int rows() const override { return static_cast<int>(figures_.size()); }
    QString text(int row, int) const override
    {
        ++formatted;
        const QString& f = figures_[row];
        return f.startsWith(QLatin1Char('*')) ? f.mid(1) : f;
    }
    bool bold(int row, int) const override { return figures_[row].startsWith(QLatin1Char('*')); }

private:
    QStringList figures_;
};

// The width a table view gives a column sized to its contents, every row measured.
int contentsWidth(QTableView& grid, int col)
{
    grid.horizontalHeader()->setResizeContentsPrecision(-1);
    grid.verticalHeader()->setResizeContentsPrecision(-1);
    return static_cast<QAbstractItemView&>(grid).sizeHintForColumn(col);
}

// A grid over a column of figures.
struct FiguresGrid {
    explicit FiguresGrid(QStringList figures, const QFont& font = forms::defaultFont())
    {
        m.setFigures(std::move(figures));
        grid.setFont(font);
        grid.resize(400, 300);
        grid.setTableModel(&m);
    }
    FiguresModel m;
    forms::Grid grid;
};

// `count` figures of as many digits as "1,000.00", `other` among them at `at`.
QStringList manyFigures(int count, int at, const QString& other)
{
    QStringList figures;
    for (int i = 0; i < count; ++i)
        figures << QStringLiteral("%1,%2.%3").arg(1 + i % 9).arg(i % 1000, 3, 10, QLatin1Char('0')).arg(i % 100, 2, 10, QLatin1Char('0'));
    figures[at] = other;
    return figures;
}

class GridTest : public QObject {
    Q_OBJECT

private slots:
    void theModelPassesTheTesterThroughARefill()
    {
        LinesModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.setLines({{"A001", 10.5}, {"A002", -3}});
        m.setLines({{"A003", 1}, {"TOTAL", 8.5}, {"A004", 0}});
        m.setLines({});
        QCOMPARE(m.rowCount(), 0);
    }

    void rolesComeFromTheRows()
    {
        LinesModel m;
        m.setLines({{"A001", 10.5}, {"TOTAL", -3}});
        const QModelIndex total = m.index(1, 1);
        QCOMPARE(total.data().toString(), QStringLiteral("-3.00"));
        QCOMPARE(total.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QVERIFY(total.data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!m.index(0, 0).data(Qt::FontRole).isValid());
        QCOMPARE(total.data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(total.data(Qt::ToolTipRole).toString(), QStringLiteral("line 2"));
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("AMOUNT"));
        QVERIFY(!(m.flags(total) & Qt::ItemIsEditable));
        QCOMPARE(m.cellText(5, 0), QString());
    }

    void theGridKeepsTheOldGridsHandling()
    {
        LinesModel m;
        std::vector<Line> lines;
        for (int i = 0; i < 500; ++i)
            lines.push_back({QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0')), double(i)});
        m.setLines(std::move(lines));
        forms::Grid grid;
        grid.resize(400, 300);
        grid.setTableModel(&m);
        QCOMPARE(grid.columnWidthTwips(0), 1200);
        QCOMPARE(grid.rows(), 500);
        m.formatted = 0;
        QVERIFY(test::activate(&grid));
        // Only what is in view is formatted, not every row.
        QVERIFY2(m.formatted < 200, qPrintable(QString::number(m.formatted)));

        QSignalSpy entered(&grid, &forms::Grid::cellEntered);
        grid.setCurrent(3, 1);
        QCOMPARE(grid.row(), 3);
        QCOMPARE(grid.col(), 1);
        QCOMPARE(grid.currentText(), QStringLiteral("3.00"));
        QCOMPARE(grid.rowToolTip(3), QStringLiteral("line 4"));
        QCOMPARE(entered.size(), 1);

        // Letters do not search, keys do not edit.
        QVERIFY(test::focus(&grid));
        test::type(QStringLiteral("B4"));
        QCOMPARE(grid.row(), 3);
        test::key(Qt::Key_Down);
        QCOMPARE(grid.row(), 4);
        test::key(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grid.row(), 499);
        QVERIFY(grid.topRow() > 400);
        grid.setTopRow(10);
        QCOMPARE(grid.topRow(), 10);
        QCOMPARE(grid.text(10, 0), QStringLiteral("B010"));
    }

    void aFigureColumnGrowsToItsWidestCellAndBackToItsWidth()
    {
        LinesModel m;
        forms::Grid grid;
        grid.resize(600, 300);
        grid.setTableModel(&m);
        m.setLines({{"A001", 1.5}});
        QCOMPARE(grid.columnWidthTwips(1), 1500);
        // An amount wider than the described 1500 twips: the column is exactly as wide as the
        // grid makes a column sized to its contents, and the cell shows it whole.
        m.setLines({{"A001", 1.5}, {"A00000000002", 98765432109876.5}});
        QVERIFY(grid.columnWidthTwips(1) > 1500);
        QCOMPARE(grid.columnWidth(1), contentsWidth(grid, 1));
        QCOMPARE(grid.columnWidth(0), contentsWidth(grid, 0)); // a code: whole too
        QCOMPARE(grid.textElideMode(), Qt::ElideNone);
        // Bold cells are measured bold.
        m.setLines({{"TOTAL", 98765432109876.5}});
        QCOMPARE(grid.columnWidth(1), contentsWidth(grid, 1));
        m.setLines({{"A001", 2}});
        QCOMPARE(grid.columnWidthTwips(1), 1500);
        QCOMPARE(grid.columnWidthTwips(0), 1200);
    }

    void freeTextIsCutAtItsWidthAndEveryHeadShownWhole()
    {
        NamesModel m;
        forms::Grid grid;
        grid.resize(600, 300);
        grid.setTableModel(&m);
        m.setNames({QStringLiteral("SHREE SIDDHIVINAYAK INVESTMENT AND FINANCIAL CONSULTANTS PRIVATE LIMITED")});
        QCOMPARE(grid.columnWidthTwips(0), 900);
        QVERIFY(grid.columnWidth(1) >= contentsWidth(grid, 1));
        // Every column across in view: the grid's own width for them, a scroll bar's room kept.
        QVERIFY(grid.widthForColumns() >= grid.columnWidth(0) + grid.columnWidth(1) + 2 * grid.frameWidth());
        // A narrow column is widened for its head, as the header measures it.
        grid.setColumnWidthTwips(0, 60);
        QStyleOptionHeader head;
        head.initFrom(grid.horizontalHeader());
        head.text = QStringLiteral("NAME");
        head.fontMetrics = grid.horizontalHeader()->fontMetrics();
        const int needed = grid.style()->sizeFromContents(QStyle::CT_HeaderSection, &head, QSize(), &grid).width();
        QCOMPARE(grid.columnWidth(0), needed);
    }

    // The widest cell is found however many rows there are and wherever it stands, in the fonts
    // the windows use: the widest by its glyphs, not by its count of characters, kerned pairs
    // (AV, To) measured as drawn, bold measured bold, text beyond Latin-1 and on two lines too.
    void theWidestCellIsFoundAmongThousandsOfRows_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QStringList>("figures");
        const QStringList fonts = {QStringLiteral("Times New Roman"), QStringLiteral("MS Sans Serif"),
                                   QStringLiteral("Courier New")};
        for (const QString& font : fonts) {
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(font + QLatin1String(": ") + QLatin1String(name)));
            };
            row("a longer amount in the middle") << font << manyFigures(3000, 1777, QStringLiteral("9,99,99,999.99"));
            row("wide glyphs beat more characters") << font << (manyFigures(3000, 10, QStringLiteral("WWWWWWW")) << QStringLiteral("iiiiiiiiiii"));
            row("kerned pairs") << font << (manyFigures(3000, 5, QStringLiteral("AVAVAVAVAVAV")) << QStringLiteral("XXXXXXXXXXX") << QStringLiteral("To To To To To"));
            row("a bold total") << font << (manyFigures(3000, 2999, QStringLiteral("*8,88,888.88")) << QStringLiteral("8,88,888.88"));
            row("beyond Latin-1") << font << (manyFigures(3000, 1, QStringLiteral("\u20b9 9,99,999.99")) << QStringLiteral("9,99,99,999.9"));
            row("two lines") << font << (manyFigures(3000, 1, QStringLiteral("12,34,567.89\n1")) << QStringLiteral("1,234.00"));
        }
    }
    void theWidestCellIsFoundAmongThousandsOfRows()
    {
        QFETCH(QString, font);
        QFETCH(QStringList, figures);
        FiguresGrid g(figures, forms::describedFont(font, 9.75));
        QCOMPARE(g.grid.columnWidth(0), contentsWidth(g.grid, 0));
    }

    // Cells measured in one font are measured again when the grid is given another (by the time
    // its widths are asked for).
    void aNewFontIsMeasuredAgain()
    {
        FiguresGrid g(manyFigures(500, 250, QStringLiteral("99,99,99,999.99")));
        const int before = g.grid.columnWidth(0);
        g.grid.setFont(forms::describedFont(QStringLiteral("Times New Roman"), 12, true));
        QVERIFY(g.grid.columnWidthTwips(0) > forms::toTwips(before));
        QCOMPARE(g.grid.columnWidth(0), contentsWidth(g.grid, 0));
    }

    // A window that changes cells one at a time has the grid measure the column once for the
    // whole batch, right when the widths are asked for or the window is shown; colours alone
    // are never measured.
    void changedCellsAreMeasuredOnceForTheirBatch()
    {
        FiguresGrid g(manyFigures(500, 0, QStringLiteral("1,000.00")));
        FiguresModel& m = g.m;
        forms::Grid& grid = g.grid;
        const int narrow = grid.columnWidth(0);

        m.formatted = 0;
        for (int r = 0; r < 500; r += 5)
            m.colour(r);
        QCoreApplication::processEvents();
        QCOMPARE(m.formatted, 0);

        for (int r = 0; r < 100; ++r)
            m.setFigure(r, r == 60 ? QStringLiteral("99,99,99,999.99") : QStringLiteral("2,000.00"));
        QCOMPARE(m.formatted, 0); // nothing measured cell by cell
        QVERIFY(grid.columnWidthTwips(0) > forms::toTwips(narrow));
        QVERIFY2(m.formatted < 510, qPrintable(QString::number(m.formatted))); // the rows once
        QCOMPARE(grid.columnWidth(0), contentsWidth(grid, 0));

        // Changed back: the column narrows again once control returns to the event loop.
        m.setFigure(60, QStringLiteral("3,000.00"));
        m.formatted = 0;
        QCoreApplication::processEvents();
        QVERIFY2(m.formatted < 510, qPrintable(QString::number(m.formatted)));
        QCOMPARE(grid.columnWidth(0), narrow);

        // Changed while hidden: right when shown.
        m.setFigure(7, QStringLiteral("*77,77,77,777.77"));
        QVERIFY(test::activate(&grid));
        QCOMPARE(grid.columnWidth(0), contentsWidth(grid, 0));
    }

    // Rows added widen the column by what they hold; only they are measured.
    void addedRowsAreMeasuredAlone()
    {
        FiguresGrid g(manyFigures(500, 0, QStringLiteral("1,000.00")));
        FiguresModel& m = g.m;
        forms::Grid& grid = g.grid;
        m.append({QStringLiteral("5.00"), QStringLiteral("*55,55,55,555.55"), QStringLiteral("6.00")});
        QCOMPARE(grid.columnWidth(0), contentsWidth(grid, 0));
        m.formatted = 0;
        m.append({QStringLiteral("7.00")});
        QVERIFY2(m.formatted < 5, qPrintable(QString::number(m.formatted)));
        QCOMPARE(grid.columnWidth(0), contentsWidth(grid, 0));
    }

    void clicksAreReportedByCell()
    {
        LinesModel m;
        m.setLines({{"A001", 1}, {"A002", 2}});
        forms::Grid grid;
        grid.resize(400, 200);
        grid.setTableModel(&m);
        QVERIFY(test::activate(&grid));
        QSignalSpy clicked(&grid, &forms::Grid::cellClicked);
        QSignalSpy doubled(&grid, &forms::Grid::cellDoubleClicked);
        const QRect cell = grid.visualRect(m.index(1, 1));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(clicked.first(), (QList<QVariant>{1, 1}));
        QCOMPARE(doubled.size(), 1);
        QCOMPARE(grid.row(), 1);
    }
};

} // namespace

QTEST_MAIN(GridTest)
#include "grid_qtest.moc"
