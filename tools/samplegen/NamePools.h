#pragma once
#include <cstddef>

namespace vantora::samplegen::pools {

// Word lists the fictional branch is made from. Upper case, ASCII, no commas.
struct City {
    const char* name;
    const char* pinPrefix; // first three digits of the postal code
    const char* stdCode;   // telephone trunk code
    const char* const* areas;
    std::size_t areaCount;
};

struct Bank {
    const char* name;
    const char* shortName; // as the cash book writes it
    const char* ifsc;      // four letters of the branch code
};

struct Depository {
    const char* id;
    const char* name;
};

struct Commodity {
    const char* symbol;
    int lot;          // quoted units per lot
    int priceRupees;  // indicative price of one quoted unit
};

extern const char* const maleNames[];
extern const std::size_t maleNameCount;
extern const char* const femaleNames[];
extern const std::size_t femaleNameCount;
extern const char* const surnames[];
extern const std::size_t surnameCount;
extern const char* const firmWords[];
extern const std::size_t firmWordCount;
extern const char* const firmKinds[];
extern const std::size_t firmKindCount;
extern const char* const buildings[];
extern const std::size_t buildingCount;
extern const char* const roads[];
extern const std::size_t roadCount;
extern const City cities[];
extern const std::size_t cityCount;
extern const Bank banks[];
extern const std::size_t bankCount;
extern const Depository otherDepositories[];
extern const std::size_t otherDepositoryCount;
extern const char* const companyWords[];
extern const std::size_t companyWordCount;
extern const char* const industries[];
extern const std::size_t industryCount;
extern const char* const branchAreas[];
extern const std::size_t branchAreaCount;
extern const Commodity ncdexCommodities[];
extern const std::size_t ncdexCommodityCount;
extern const Commodity mcxCommodities[];
extern const std::size_t mcxCommodityCount;

// The house depository participant: holdings are shown only for its clients.
inline constexpr const char* houseDpId = "IN904217";
inline constexpr const char* houseDpName = "VANTORA STOCKS PVT LTD";

} // namespace vantora::samplegen::pools
