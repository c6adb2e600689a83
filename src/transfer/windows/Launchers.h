#pragma once

namespace vantora {

// Registers the launcher menus by name; each is a LauncherMenu made from its own design:
//   frmHoldingDownload "HOLDING": download the holding archive, view the holdings.
//   frmDownloadFAS     "FAS": download the accounts archive, open the segment menu.
//   frmRecDownload     "RECEIPT": download the receipt archive; its VIEW opens the holding viewer.
//   frmDownload        "DOWNLOAD": the older menu over holdings and accounts; nothing opens it.
void registerLaunchers();

} // namespace vantora
