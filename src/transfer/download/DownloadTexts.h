#pragma once
#include <QDateTime>
#include <QString>

namespace vantora::download {

// Status texts of a download run, shown word for word.
inline constexpr char kConnectivityCheck[] = "Connectivity Check...";
inline constexpr char kConnectivityOk[] = "Connectivity OK, Downloading files...";
inline constexpr char kDownloading[] = "Downloading Files, Please Wait...";
inline constexpr char kNotOnServer[] = "Data File Not Available on the server...";
inline constexpr char kUnavailableNow[] = "File is unavailable at the moment...";
inline constexpr char kFolderUnavailable[] = "The branch folder is not available on the server...";
inline constexpr char kListingFailed[] = "The branch folder could not be listed...";
inline constexpr char kDownloadComplete[] = "Download complete";
inline constexpr char kFinalizing[] = "Finalizing File For Usage, Please Wait...";
inline constexpr char kDownloadFailed[] = "Download failed, the previous copy is kept.";
inline constexpr char kDownloadCancelled[] = "Download cancelled.";
inline constexpr char kUnpackFailed[] = "The archive could not be unpacked.";
inline constexpr char kBuildFailed[] = "The database was not built.";
inline constexpr char kDatabaseUnwritable[] = "The database cannot be written; nothing was downloaded.";
inline constexpr char kReceiving[] = "Receiving ...";
inline constexpr char kReceived[] = "Received";

// Boxes of a download run.
inline constexpr char kConnectedBox[] = "Connected";
inline constexpr char kFtpErrorTitle[] = "FTP Unavailable";
// A local file that failed, on a full disk say: the server is not at fault.
inline constexpr char kLocalDiskTitle[] = "Local Disk";
inline constexpr char kQuestionTitle[] = "Confirmation";
inline constexpr char kErrorTitle[] = "Error";

// Rounds to 2 decimals, a half going to the even digit (1.125 -> 1.12, 1.135 -> 1.14), on the
// double as it stands: 1.005 is stored just below the half and gives 1.
double roundHalfEven2(double value);

// A number in general format: no thousands separator, no trailing zeros, up to 15 significant
// digits (1234.5, 1.5, 0.01, 100). decimalPoint defaults to the system's.
QString generalNumber(double value);
QString generalNumber(double value, const QString& decimalPoint);

// A file time in the system's general date format: short date, then the time with seconds.
QString generalDateText(const QDateTime& when);

// "File VANT012.zip Dated: <date> already exists, download anyway?"
QString existingArchiveQuestion(const QString& archiveName, const QDateTime& modified);

// Label2: the kilobytes received so far, rounded to 2 decimals ("1.5").
QString receivedKilobytesText(double bytesReceived);

// Label3: "KiloByte Of 1.5 From VANT012.zip".
QString totalKilobytesText(double totalKb, const QString& archiveName);

// The FTP test window's count: "Total : 1.5 kilo bytes received".
QString testKilobytesText(double kilobytes);

// A status text of the client that tells of a connection ("Connected" in any letter case).
bool reportsConnected(const QString& status);

} // namespace vantora::download
