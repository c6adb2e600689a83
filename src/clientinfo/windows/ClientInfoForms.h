#pragma once

namespace vantora::clientinfo {

// Registers the account entry, the client screen, the margin summary and the four query
// windows by name, for the menus and the windows of other libraries.
void registerClientInfoForms();

} // namespace vantora::clientinfo
