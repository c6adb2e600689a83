// The grid and the table model base: rows read once and formatted when the view asks, roles
// for colours, boldness, alignment and tooltips, nothing editable, the old grid's handling.
#include "WindowTest.h"

#include "platform/forms/Grid.h"
#include "platform/forms/TableModel.h"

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

// The width a table view gives a column sized to its contents.
int contentsWidth(QTableView& grid, int col)
{
    return static_cast<QAbstractItemView&>(grid).sizeHintForColumn(col);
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
