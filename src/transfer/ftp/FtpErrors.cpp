/*
 * Turns error codes of the old Internet API into the texts the client shows, and a libcurl result
 * of an FTP operation into one of those codes. errorCodeForCurl looks at the curl result first and
 * falls back to the server's last reply code only when the result has no code of its own;
 * errorText then gives the text, and any code it does not list, -1 included, becomes the fixed
 * unavailable text. The two "Cannot" builders and isLocalFileError share one pair of prefixes, so
 * a report built here is always recognised as a local one.
 */
#include "transfer/ftp/FtpErrors.h"

#include <curl/curl.h>

namespace vantora::ftp {

QString errorText(int code, const QString& serverReply)
{
    switch (code) {
    case 0: return {};
    case 12001: return QStringLiteral("!No more handles could be generated at this time");
    case 12002: return QStringLiteral("!Request timed out");
    case 12003:
        // A reply of 256 characters or more gives the fixed text, as does an empty one; a
        // 255-character reply is shown as "!" followed by the reply.
        if (serverReply.isEmpty() || serverReply.size() >= kReplyBufferChars)
            return QString::fromLatin1(kExtendedErrorText);
        return QLatin1Char('!') + serverReply;
    case 12004: return QStringLiteral("!An internal error has occurred");
    case 12005: return QStringLiteral("!Invalid URL");
    case 12006: return QStringLiteral("!URL scheme not recognized or supported");
    case 12007: return QStringLiteral("!Server name could not be resolved");
    case 12008: return QStringLiteral("!Requested protocol could not be located");
    case 12009: return QStringLiteral("!A request specified an invalid option value");
    case 12010: return QStringLiteral("!Length of an option supplied is incorrect for the type of option specified");
    case 12011: return QStringLiteral("!Request option can not be set, only queried");
    case 12012: return QStringLiteral("!The Win32 Internet support is being shutdown or unloaded");
    // 12013 and 12014 have different wording; a curl login refusal maps to 12014, so that is the
    // text a denied login gets.
    case 12013: return QStringLiteral("Incorrect user name or password,!Access denied");
    case 12014: return QStringLiteral("Incorrect username or password, !Access denied");
    case 12015: return QStringLiteral("!Request to connect and login failed");
    case 12016: return QStringLiteral("!Invalid request operation");
    case 12017: return QStringLiteral("!Operation cancelled");
    case 12018: return QStringLiteral("!Incorrect handle supplied for this operation");
    case 12019: return QStringLiteral("!Request denied: Incorrect handle state");
    case 12020: return QStringLiteral("!Request can not be made via a proxy");
    case 12021: return QStringLiteral("!A required registry value could not be located");
    case 12022: return QStringLiteral("!Required registry value is an incorrect type or has an invalid value");
    case 12023: return QStringLiteral("!Direct network access cannot be made");
    case 12024: return QStringLiteral("!Asynchronous request failed: zero context value");
    case 12025: return QStringLiteral("!Asynchronous request failed: incorrect or missing callback function");
    case 12026: return QStringLiteral("!Operation failed: pending requests");
    case 12027: return QStringLiteral("!Invalid request format");
    case 12028: return QStringLiteral("!Requested item could not be located");
    case 12029: return QString::fromLatin1(kServerNotConnectedText);
    case 12030: return QStringLiteral("!Connection has been terminated");
    case 12031: return QStringLiteral("!Connection has been reset");
    case 12033: return QStringLiteral("!Invalid proxy request");
    case 12036: return QStringLiteral("!Request failed: handle already exists");
    case 12163: return QStringLiteral("!Connection failed. Internet Explorer might have been set to 'Work Offline'");
    // Every code not listed, such as -1 from errorCodeForCurl or 12032, gives this text, which has
    // no leading "!".
    default: return QString::fromLatin1(kServerUnavailableText);
    }
}

namespace {

// Used both to build the reports and to recognise them, so changing a prefix here keeps
// isLocalFileError in step with the texts.
constexpr char kCannotWrite[] = "!Cannot write ";
constexpr char kCannotRead[] = "!Cannot read ";

} // namespace

QString cannotWriteText(const QString& path, const QString& why)
{
    return QLatin1String(kCannotWrite) + path + QStringLiteral(": ") + why;
}

QString cannotReadText(const QString& path, const QString& why)
{
    return QLatin1String(kCannotRead) + path + QStringLiteral(": ") + why;
}

// The client's own words: a server's reply comes with its number ("!550 ...").
bool isLocalFileError(const QString& text)
{
    return text.startsWith(QLatin1String(kCannotWrite)) || text.startsWith(QLatin1String(kCannotRead));
}

int errorCodeForCurl(int curlCode, int replyCode)
{
    // Transport failures are decided by curl alone: CURLE_RECV_ERROR gives 12030 even when the
    // last reply was a 226.
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OK:
        return 0;
    case CURLE_COULDNT_CONNECT:
        return kErrCannotConnect;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return kErrNameNotResolved;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return kErrTimeout;
    case CURLE_LOGIN_DENIED:
        return kErrLoginFailure;
    case CURLE_URL_MALFORMAT:
        return kErrInvalidUrl;
    case CURLE_OUT_OF_MEMORY:
        // Running out of memory is reported as the old API's out-of-handles code.
        return kErrOutOfHandles;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return kErrConnectionAborted;
    default:
        break;
    }
    // The server's word that the data connection broke off.
    if (replyCode == 426)
        return kErrConnectionAborted;
    // Whatever else the server refused: a missing file or folder, no permission, a full disk.
    if (replyCode >= 400)
        return kErrExtendedError;
    // A failed curl result with no reply, or a reply below 400, fits no code; errorText shows the
    // fixed unavailable text for it.
    return -1;
}

} // namespace vantora::ftp
