#pragma once
#include "platform/Db.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vantora::clientinfo {

// One depository account of the client master: DP id, client id, DP name and the client's name.
struct DepositoryAccount {
    QString dpId;
    QString clientId;
    QString dpName;
    QString clientName;
};

// Depository frames in the screen's order: NSE demat, inward, outward; BSE the same; F&O the
// same. The three demat frames share the client id CLIENT_ID.
inline constexpr int kNseDemat = 0;
inline constexpr int kBseDemat = 3;
inline constexpr int kDepositoryCount = 9;

// The branch that holds the account, as the second tab shows it.
struct BranchDetails {
    QString code;   // "HO" for the head office, else the branch master's BRAN_CODE
    QString name;
    std::optional<QString> phone;  // the branch master's PHONE, shown in place of the client's
    std::optional<QString> phones; // PHONE1 and PHONE2
};

// The client master row as the second tab shows it; a Null shows as empty text.
struct ClientMaster {
    QString acno;
    QString name;
    std::array<DepositoryAccount, kDepositoryCount> depository;
    QString bankAcno;
    QString bankName;
    QString bankAddress; // BANK_ADD1, one blank, BANK_ADD2
    QString phone;
    QString openedOn;    // DATE1 as DD/MM/YYYY
    std::optional<QString> powerOfAttorney; // "Y", "N", or nothing for any other PWA
    bool webClient = false;                 // INTERNET is exactly "Y"
    // A PAN that is empty or only blanks is missing (the import keeps an empty field as one blank).
    bool panMissing = true;
    QString pan;
    std::optional<BranchDetails> branch; // nothing when the branch master has no row
};

// The client's master row and its branch; nothing when CLIENT has no row for the account.
std::optional<ClientMaster> readClientMaster(db::Database& db, int32_t branchCode, const QString& acno);

} // namespace vantora::clientinfo
