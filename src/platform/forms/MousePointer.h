#pragma once

namespace vantora::forms {

// The screen's mouse pointer as the windows set it: 0 the default, 11 the hourglass. Every
// handler's boundary puts it back as it found it, whatever happens inside.
inline constexpr int vbDefault = 0;
inline constexpr int vbHourglass = 11;

int mousePointer();
void setMousePointer(int pointer);

// The hourglass for one scope.
class Hourglass {
public:
    Hourglass() : before_(mousePointer()) { setMousePointer(vbHourglass); }
    ~Hourglass() { setMousePointer(before_); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    int before_;
};

} // namespace vantora::forms
