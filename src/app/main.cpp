#include "platform/Home.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vantora::Home::init(app.arguments());
    return 0;
}
