#pragma once
#include "platform/forms/Form.h"

#include <QMdiArea>
#include <QSize>
#include <QWidget>

namespace vantora::test {

// A plain widget holding an MDI area, made the MDI host by install(): asked for the host, the
// form layer shows it and puts the MDI children into its area. Lives for one test function.
struct PlainMdiHost {
    explicit PlainMdiHost(QSize size = QSize(800, 600))
    {
        host.resize(size);
        area->resize(size);
    }
    void install()
    {
        forms::Form::setMdiHost([this] {
            ++calls;
            host.show();
            return area;
        });
    }

    QWidget host;
    QMdiArea* area = new QMdiArea(&host);
    int calls = 0; // how often the form layer asked for the host
};

} // namespace vantora::test
