#pragma once

namespace vantora::reports {

// Registers the report windows by name (at program start).
void registerReportsForms();

} // namespace vantora::reports
