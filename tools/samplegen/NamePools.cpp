/*
 * Defines the constant word tables declared in NamePools.h that the generator draws names,
 * addresses, banks, depositories, company names and commodities from. Each array is paired with a
 * count taken from its own size, so callers pick an entry with below(count). Nothing here makes a
 * choice; it only fixes the data at compile time. A City points into one of the per-city area
 * arrays and carries its own count, so cities can list different numbers of areas. Callers index
 * some tables directly, so entry order matters: writeReceiptFiles reads the areas of cities[0].
 */
#include "samplegen/NamePools.h"

namespace vantora::samplegen::pools {

// Works only on a real array visible in this file, never on a pointer, and gives its element
// count: for firmKinds, 5. The header declares the arrays without a bound, so other files cannot
// use sizeof and must read the exported counts instead.
#define VANTORA_COUNT(a) (sizeof(a) / sizeof((a)[0]))

const char* const maleNames[] = {
    "AARAV",   "ABHAY",   "ADITYA",  "AJAY",    "AKASH",   "AMIT",    "ANAND",   "ANIL",    "ARJUN",
    "ASHOK",   "BALAJI",  "BHARAT",  "CHETAN",  "DEEPAK",  "DEVENDRA", "DHRUV",  "DINESH",  "GANESH",
    "GAURAV",  "GIRISH",  "HARISH",  "HEMANT",  "JAYESH",  "KAMLESH", "KIRAN",   "KISHORE", "MAHESH",
    "MANOJ",   "MILIND",  "MOHAN",   "MUKESH",  "NARESH",  "NIKHIL",  "NILESH",  "NITIN",   "PANKAJ",
    "PARAG",   "PRAKASH", "PRASAD",  "PRAVIN",  "RAHUL",   "RAJESH",  "RAKESH",  "RAMESH",  "RAVI",
    "ROHIT",   "SACHIN",  "SAMEER",  "SANDEEP", "SANJAY",  "SANTOSH", "SATISH",  "SHAILESH", "SHEKHAR",
    "SUDHIR",  "SUHAS",   "SUNIL",   "SURESH",  "TUSHAR",  "UDAY",    "UMESH",   "VIJAY",   "VIKAS",
    "VINAY",   "VINOD",   "VIVEK",   "YOGESH",
};
// A namespace-scope const would have internal linkage on its own. The extern declaration in
// NamePools.h, included above, gives it external linkage so other files can read it. The same
// holds for every count below.
const std::size_t maleNameCount = VANTORA_COUNT(maleNames);

const char* const femaleNames[] = {
    "AARTI",  "ANITA",   "ANJALI", "ASHA",    "BHARATI", "DEEPA",  "DIVYA",   "GEETA",  "HEMA",
    "JAYA",   "JYOTI",   "KAVITA", "KIRTI",   "LATA",    "MADHURI", "MANISHA", "MEENA", "MEGHA",
    "NEHA",   "NISHA",   "POOJA",  "PRIYA",   "RADHA",   "RASHMI", "REKHA",   "RUPALI", "SANGEETA",
    "SAVITA", "SEEMA",   "SHALINI", "SHOBHA", "SMITA",   "SNEHA",  "SUNITA",  "SWATI",  "UMA",
    "USHA",   "VAISHALI", "VANDANA", "VIDYA",
};
const std::size_t femaleNameCount = VANTORA_COUNT(femaleNames);

const char* const surnames[] = {
    "AGARWAL",  "BAPAT",     "BHAT",     "BHOSALE",  "CHAVAN",   "CHOUDHARY", "DAMLE",   "DESAI",
    "DESHMUKH", "DESHPANDE", "DIXIT",    "GADGIL",   "GAIKWAD",  "GANDHI",    "GOKHALE", "GUPTA",
    "IYER",     "JADHAV",    "JAIN",     "JOSHI",    "KAMAT",    "KAPOOR",    "KARNIK",  "KELKAR",
    "KHANNA",   "KULKARNI",  "MALHOTRA", "MEHTA",    "MENON",    "MISHRA",    "MODI",    "NAIK",
    "NAIR",     "PAI",       "PANDEY",   "PARIKH",   "PATEL",    "PATIL",     "PAWAR",   "PRABHU",
    "RAO",      "REDDY",     "SABNIS",   "SALUNKE",  "SATHE",    "SAWANT",    "SHAH",    "SHARMA",
    "SHETTY",   "SHINDE",    "SINGH",    "SOMAN",    "SONI",     "THAKKAR",   "THAKUR",  "TRIVEDI",
    "VAIDYA",   "VERMA",     "YADAV",
};
const std::size_t surnameCount = VANTORA_COUNT(surnames);

const char* const firmWords[] = {
    "NAVKAR", "SHREEJI", "OMKAR", "SAIDEEP", "GANGOTRI", "SHUBHAM", "MANGALAM", "SIDDHI", "ANNAPURNA", "KESAR",
};
const std::size_t firmWordCount = VANTORA_COUNT(firmWords);

const char* const firmKinds[] = {"TRADERS", "ENTERPRISES", "INVESTMENTS", "AGENCIES", "HOLDINGS"};
const std::size_t firmKindCount = VANTORA_COUNT(firmKinds);

const char* const buildings[] = {
    "SAI KRUPA CHS",   "GREEN PARK",     "SHANTI NIKETAN", "OM SHIVAM APTS", "GOKUL DHAM",  "SUNDER NAGAR",
    "ASHIRWAD BLDG",   "PARIJAT TOWER",  "VRINDAVAN SOC",  "MAHAVIR DARSHAN", "NEELKANTH HTS", "KAILAS CHS",
    "SAGAR DEEP",      "RAJHANS APTS",   "MANGAL MURTI",   "PUSHPANJALI",    "GANGA VIHAR", "YAMUNA CHS",
};
const std::size_t buildingCount = VANTORA_COUNT(buildings);

const char* const roads[] = {
    "S V ROAD",       "M G ROAD",       "STATION ROAD",    "LINK ROAD",      "TILAK ROAD",  "NEHRU ROAD",
    "CHURCH ROAD",    "DAFTARY ROAD",   "CARTER ROAD",     "FC ROAD",        "JM ROAD",     "LAXMI ROAD",
    "GANDHI NAGAR",   "SHIVAJI PATH",   "HILL ROAD",       "MARKET YARD ROAD",
};
const std::size_t roadCount = VANTORA_COUNT(roads);

namespace {
// These area lists live in an unnamed namespace and are not declared in the header. They are
// reachable only through cities[].areas.
const char* const mumbaiAreas[] = {"ANDHERI WEST", "BORIVALI EAST", "DADAR WEST", "GHATKOPAR EAST", "MALAD WEST",
                                   "VILE PARLE EAST", "KANDIVALI WEST", "MULUND WEST", "CHEMBUR", "GOREGAON EAST"};
const char* const puneAreas[] = {"KOTHRUD", "AUNDH", "DECCAN GYMKHANA", "HADAPSAR", "SHIVAJI NAGAR", "BANER"};
const char* const thaneAreas[] = {"NAUPADA", "VARTAK NAGAR", "GHODBUNDER ROAD", "KOPRI"};
const char* const nashikAreas[] = {"GANGAPUR ROAD", "COLLEGE ROAD", "PANCHAVATI"};
const char* const ahmedabadAreas[] = {"NAVRANGPURA", "SATELLITE", "MANINAGAR", "PALDI"};
const char* const bengaluruAreas[] = {"JAYANAGAR", "MALLESWARAM", "INDIRANAGAR", "BASAVANAGUDI"};
const char* const chennaiAreas[] = {"MYLAPORE", "T NAGAR", "ADYAR", "ANNA NAGAR"};
const char* const hyderabadAreas[] = {"AMEERPET", "BANJARA HILLS", "SECUNDERABAD", "KUKATPALLY"};
const char* const indoreAreas[] = {"VIJAY NAGAR", "PALASIA", "RAJWADA"};
const char* const jaipurAreas[] = {"MALVIYA NAGAR", "VAISHALI NAGAR", "C SCHEME"};
} // namespace

// Expands to the last two City fields, the area pointer and its count. For example, mumbaiAreas
// gives an areaCount of 10.
#define VANTORA_AREAS(a) a, VANTORA_COUNT(a)
// Index 0 must stay MUMBAI with at least as many areas as there are banks, because the receipt
// archive assigns bank branches from cities[0]. MUMBAI and THANE share a pin prefix and trunk
// code.
const City cities[] = {
    {"MUMBAI", "400", "022", VANTORA_AREAS(mumbaiAreas)},
    {"PUNE", "411", "020", VANTORA_AREAS(puneAreas)},
    {"THANE", "400", "022", VANTORA_AREAS(thaneAreas)},
    {"NASHIK", "422", "0253", VANTORA_AREAS(nashikAreas)},
    {"AHMEDABAD", "380", "079", VANTORA_AREAS(ahmedabadAreas)},
    {"BENGALURU", "560", "080", VANTORA_AREAS(bengaluruAreas)},
    {"CHENNAI", "600", "044", VANTORA_AREAS(chennaiAreas)},
    {"HYDERABAD", "500", "040", VANTORA_AREAS(hyderabadAreas)},
    {"INDORE", "452", "0731", VANTORA_AREAS(indoreAreas)},
    {"JAIPUR", "302", "0141", VANTORA_AREAS(jaipurAreas)},
};
const std::size_t cityCount = VANTORA_COUNT(cities);

// Fictional banks and depository participants.
const Bank banks[] = {
    {"BHARAT MERCANTILE BANK LTD", "BMB", "BMBL"}, {"DECCAN CO-OP BANK LTD", "DCB", "DCBK"},
    {"KONKAN SAHAKARI BANK LTD", "KSB", "KSBL"},   {"SAPTAGIRI BANK LTD", "SGB", "SAPT"},
    {"NARMADA VALLEY BANK LTD", "NVB", "NVBL"},    {"INDRAPRASTHA BANK LTD", "IPB", "IPBK"},
    {"KAVERI URBAN BANK LTD", "KUB", "KAVU"},      {"HIMGIRI FINANCE BANK LTD", "HFB", "HIMF"},
};
// There are 8 banks. BS.txt pairs bank i with area i % 10 of the first city, so each bank gets a
// different area.
const std::size_t bankCount = VANTORA_COUNT(banks);

// The house participant is kept apart in the header as houseDpId. This table lists only the other
// participants.
const Depository otherDepositories[] = {
    {"IN301127", "MERIDIAN SECURITIES LTD"},
    {"IN302548", "SAHYADRI CAPITAL SERVICES LTD"},
    {"IN300846", "KAVERI URBAN BANK LTD"},
    {"IN303312", "BHARAT MERCANTILE BANK LTD"},
};
const std::size_t otherDepositoryCount = VANTORA_COUNT(otherDepositories);

// writeSecurityList uses the first six letters of a word in the short name. Words shorter than
// that, such as AARAV, are used whole.
const char* const companyWords[] = {
    "AARAV",   "ABHINAV", "AKSHAR",  "AMRUT",   "ANANT",   "ARIHANT", "ASHOKA",  "BHAVYA",  "CHAITANYA", "DECCAN",
    "DHRUVA",  "GAURI",   "GOMATI",  "HIMALI",  "INDUS",   "JANAKI",  "KALINGA", "KAMADHENU", "KONARK", "KRISHNA",
    "LAKSHYA", "MAHANADI", "MALABAR", "MANDAKINI", "MEGHDOOT", "NALANDA", "NARMADA", "NILGIRI", "OMKAR", "PARAS",
    "PRAGATI", "PRITHVI", "RAJHANS", "REVATI",  "SAHYADRI", "SANKALP", "SARASWATI", "SATPURA", "SHIVALIK",
    "SINDHU",  "SUVARNA", "TAPTI",   "TRIVENI", "UDAYAN",  "UJJWAL",  "VARUNA",  "VIDARBHA", "VINDHYA", "YAMUNA",
};
const std::size_t companyWordCount = VANTORA_COUNT(companyWords);

// Placed between the company word and LTD in a generated issuer name, as in NARMADA POWER LTD.
const char* const industries[] = {
    "INDUSTRIES", "TEXTILES", "PHARMA", "CEMENTS", "FINANCE", "POWER", "STEELS", "CHEMICALS", "MOTORS",
    "INFOTECH", "FOODS", "PAPERS", "AGRO", "LOGISTICS", "ENGINEERING", "POLYMERS",
};
const std::size_t industryCount = VANTORA_COUNT(industries);

const char* const branchAreas[] = {
    "ANDHERI WEST", "KOTHRUD", "DADAR", "BORIVALI", "NAUPADA THANE", "DECCAN PUNE", "VASHI", "MULUND",
    "GHATKOPAR", "NASHIK ROAD", "CHEMBUR", "AUNDH",
};
const std::size_t branchAreaCount = VANTORA_COUNT(branchAreas);

// A lot's indicative value is lot times priceRupees. For SOYBEAN that is 100 × 4800 = 480000
// rupees.
const Commodity ncdexCommodities[] = {
    {"SOYBEAN", 100, 4800}, {"CHANA", 100, 5600},   {"GUARSEED", 50, 5400},
    {"JEERA", 30, 26500},   {"COCUDAKL", 100, 2700}, {"TMCFGRNZM", 50, 14200},
};
const std::size_t ncdexCommodityCount = VANTORA_COUNT(ncdexCommodities);

// Lot sizes differ widely, so lot values differ too. COPPER is 2500 × 820 = 2050000 rupees, and
// SILVER is 30 × 74500 = 2235000.
const Commodity mcxCommodities[] = {
    {"GOLD", 100, 62800},   {"SILVER", 30, 74500},        {"CRUDEOIL", 100, 6800},
    {"COPPER", 2500, 820},  {"NATURALGAS", 1250, 260},    {"ZINC", 5000, 265},
};
const std::size_t mcxCommodityCount = VANTORA_COUNT(mcxCommodities);

} // namespace vantora::samplegen::pools
