#pragma once
#include "TempHome.h"

#include "platform/forms/FormRegistry.h"

namespace vantora::test {

// The home of one window test function: a TempHome whose end first destroys every shared
// window, so that none outlives the home it read. Make one in init(), drop it in cleanup().
class WindowHome : public TempHome {
public:
    WindowHome() = default;
    ~WindowHome() { forms::resetForTests(); }
    WindowHome(const WindowHome&) = delete;
    WindowHome& operator=(const WindowHome&) = delete;
};

} // namespace vantora::test
