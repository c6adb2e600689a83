#include "app/windows/OpenWindow.h"

#include "platform/forms/FormRegistry.h"

#include <QString>

namespace vantora::app {

forms::Form* windowNamed(const char* name)
{
    return forms::formByName(QString::fromLatin1(name));
}

} // namespace vantora::app
