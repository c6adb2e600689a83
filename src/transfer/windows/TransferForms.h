#pragma once

namespace vantora {

// Registers the windows of the head-office data transfer by name: the download windows
// (Form2, frmDownloadHolding, frmDownloadRec), the launchers (frmHoldingDownload,
// frmDownloadFAS, frmRecDownload, frmDownload) and the FTP test window (Form1).
void registerTransferForms();

// The program-wide reactions of the FTP client: a refused connection (error 12029) of any
// client hides the accounts download window, creating it hidden when needed; a listing entry
// that is asked for and missing shows its box.
void installTransferHooks();

} // namespace vantora
