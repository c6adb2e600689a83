#include "program/ProgramIcon.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace vantora {

QIcon programIcon()
{
    // Drawn here at the sizes a desktop asks for rather than left to Qt's SVG icon plugin, which
    // a machine may lack: the program then shows its icon wherever it runs.
    QSvgRenderer drawing(QStringLiteral(":/vantora/icon.svg"));
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawing.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void useProgramIcon()
{
    QApplication::setWindowIcon(programIcon());
}

} // namespace vantora
