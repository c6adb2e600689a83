#pragma once
#include <QString>

namespace vantora::ftp {

// Texts the client and its callers show word for word.
inline constexpr char kNoSessionText[] = "!No session";
inline constexpr char kServerNotConnectedText[] = "FTP Server Not Connected!!! Call Support";
inline constexpr char kServerUnavailableText[] = "FTP Server Unavailable";
inline constexpr char kExtendedErrorText[] = "!Extended error returned from server";
// Box shown when a listing entry is asked for that the listing does not hold.
inline constexpr char kFileUnavailableText[] = "File Unavailable At The Moment!!!, Contact HO";
inline constexpr char kFileUnavailableTitle[] = "Information";
inline constexpr int kFileUnavailableStyle = 16;

// Error codes of the old Internet API, which the client's messages are keyed on.
enum ErrorCode : int {
    kErrNoMoreFiles = 18,
    kErrFileExists = 80,
    kErrOutOfHandles = 12001,
    kErrTimeout = 12002,
    kErrExtendedError = 12003,
    kErrInvalidUrl = 12005,
    kErrNameNotResolved = 12007,
    kErrLoginFailure = 12014,
    kErrOperationCancelled = 12017,
    kErrCannotConnect = 12029,
    kErrConnectionAborted = 12030,
    kErrConnectionReset = 12031,
};

// Longest server reply (in characters) that still fits the reply buffer of the error text.
inline constexpr int kReplyBufferChars = 256;

// The text for an error code; an empty string for 0 (nothing to report). For 12003 the text is
// "!" and the server's last reply, or the fixed text when there is none or it is too long.
QString errorText(int code, const QString& serverReply);

// The client's report of a local file that failed it, "!Cannot write <path>: <reason>" (or
// read), and whether a report is one: the local disk's fault, not the server's.
QString cannotWriteText(const QString& path, const QString& why);
QString cannotReadText(const QString& path, const QString& why);
bool isLocalFileError(const QString& text);

// Maps a libcurl result of an FTP operation to the error code above. replyCode is the last
// complete server reply of the operation (0 when none). Returns -1 for results that fit no code.
int errorCodeForCurl(int curlCode, int replyCode);

} // namespace vantora::ftp
