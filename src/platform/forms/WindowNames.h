#pragma once

// The program's windows by name: each name written once, for the registry (a window class's
// kName), for opening a window of another library (showWindow) and for the test that every
// name the program opens is registered.
namespace vantora::win {

// Start-up and navigation
inline constexpr char frmParam[] = "frmParam";
inline constexpr char frmMainLogin[] = "frmMainLogin";
inline constexpr char MDIForm1[] = "MDIForm1";
inline constexpr char frmMain[] = "frmMain";
inline constexpr char FRMSDB[] = "FRMSDB";
inline constexpr char FRMSAB[] = "FRMSAB";
inline constexpr char FRMBCODE[] = "FRMBCODE";
// Head-office data transfer
inline constexpr char Form2[] = "Form2";
inline constexpr char frmDownloadHolding[] = "frmDownloadHolding";
inline constexpr char frmDownloadRec[] = "frmDownloadRec";
inline constexpr char frmHoldingDownload[] = "frmHoldingDownload";
inline constexpr char frmDownloadFAS[] = "frmDownloadFAS";
inline constexpr char frmRecDownload[] = "frmRecDownload";
inline constexpr char frmDownload[] = "frmDownload";
inline constexpr char Form1[] = "Form1";
// Accounts database build
inline constexpr char frmGenerateMDB[] = "frmGenerateMDB";
// Ledger and report output
inline constexpr char FORM44[] = "FORM44";
inline constexpr char FRMLEDGRID[] = "FRMLEDGRID";
inline constexpr char FRMVJV[] = "FRMVJV";
inline constexpr char FrmBill[] = "FrmBill";
inline constexpr char frmReportViewer[] = "frmReportViewer";
inline constexpr char FRMILED[] = "FRMILED";
// Balance lists and statements
inline constexpr char A4CB[] = "A4CB";
inline constexpr char A4DB[] = "A4DB";
inline constexpr char A4WNB[] = "A4WNB";
inline constexpr char ACNO[] = "ACNO";
inline constexpr char FRM4RORCO[] = "FRM4RORCO";
inline constexpr char FRM4RORCOC[] = "FRM4RORCOC";
inline constexpr char FRMBAL[] = "FRMBAL";
inline constexpr char FRMA4TV[] = "FRMA4TV";
inline constexpr char FRMTRANV[] = "FRMTRANV";
// Client information and margin
inline constexpr char FRMACNO[] = "FRMACNO";
inline constexpr char FRMCINFO[] = "FRMCINFO";
inline constexpr char frmPrFasBal[] = "frmPrFasBal";
inline constexpr char frmPrPosition[] = "frmPrPosition";
inline constexpr char frmPrSecuVal[] = "frmPrSecuVal";
inline constexpr char frmPrTSecuVal[] = "frmPrTSecuVal";
inline constexpr char frmPrHolding[] = "frmPrHolding";
// Holding and receipt databases
inline constexpr char frmImport[] = "frmImport";
inline constexpr char frmRecImport[] = "frmRecImport";
inline constexpr char frmClientSearch[] = "frmClientSearch";

// Every window above: each must be registered by its library (a test checks the program).
inline constexpr const char* kAllWindows[] = {
    frmParam, frmMainLogin, MDIForm1, frmMain, FRMSDB, FRMSAB, FRMBCODE,
    Form2, frmDownloadHolding, frmDownloadRec, frmHoldingDownload, frmDownloadFAS, frmRecDownload, frmDownload, Form1,
    frmGenerateMDB,
    FORM44, FRMLEDGRID, FRMVJV, FrmBill, frmReportViewer, FRMILED,
    A4CB, A4DB, A4WNB, ACNO, FRM4RORCO, FRM4RORCOC, FRMBAL, FRMA4TV, FRMTRANV,
    FRMACNO, FRMCINFO, frmPrFasBal, frmPrPosition, frmPrSecuVal, frmPrTSecuVal, frmPrHolding,
    frmImport, frmRecImport, frmClientSearch,
};

} // namespace vantora::win
