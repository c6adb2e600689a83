// The holding viewer's grid model, checked by Qt's model tester.
#include "holdings/models/HoldingGridModel.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace vantora::holdings;

// The first line's last field is false and every cell of that row must be red; the second's is
// true and its row must be blue. The two status texts differ only in letter case.
TEST(HoldingGridModel, ColoursAlignmentAndHeaderOfOneClientsRows)
{
    HoldingGridModel model;
    // In Fatal mode the tester stops the run on the first model inconsistency it sees, including
    // during the later setLines calls it watches.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    // The model reports four columns even with no rows, so the header is there before any data.
    EXPECT_EQ(model.columnCount(), 4);

    model.setLines({{"INE000A01011", "ALPHA LTD", "beneficiary", "10", false},
                    {"INE000A01029", "ZETA LTD", "Beneficiary", "12.5", true}});
    ASSERT_EQ(model.rowCount(), 2);
    QStringList header;
    for (int c = 0; c < 4; ++c)
        header << model.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(header, (QStringList{"ISIN", "SCRIPT", "Status", "QTY"}));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "ZETA LTD");
    EXPECT_EQ(model.data(model.index(1, 3)).toString(), "12.5");
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(model.data(model.index(0, c), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0)) << c;
        EXPECT_EQ(model.data(model.index(1, c), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255)) << c;
    }
    // Only the horizontal bits are compared, so any vertical flag the model adds does not matter.
    // Column 1 (the name) is left aligned and column 3 (the quantity) is right aligned.
    EXPECT_EQ(Qt::Alignment(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_EQ(Qt::Alignment(model.data(model.index(0, 3), Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    // Cells must not be editable.
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);

    // An empty list must leave no rows, and the tester checks that the reset is consistent.
    model.setLines({});
    EXPECT_EQ(model.rowCount(), 0);
}
