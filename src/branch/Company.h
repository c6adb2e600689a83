#pragma once

namespace vantora {

// The company's name, as the main window, the segment menu and the reports show it.
inline constexpr char kCompanyName[] = "VANTORA STOCKS PVT LTD";

} // namespace vantora
