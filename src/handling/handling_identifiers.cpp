// Gripwise: the game's handling identifiers.
#include "handling/handling_identifiers.h"

#include "game/game_handling.h"
#include "handling/vehicle_catalogue.h"
#include "seams/game_memory.h"

#include <cstring>

namespace gw {

namespace {

// The game's own identifiers by handling index, for a row of its table that does not read as one.
const char* const kGameIdentifiers[kHandlingEntryCount] = {
    "LANDSTAL", "BRAVURA", "BUFFALO", "LINERUN", "PEREN", "SENTINEL", "DUMPER", "FIRETRUK", "TRASH", "STRETCH",
    "MANANA", "INFERNUS", "VOODOO", "PONY", "MULE", "CHEETAH", "AMBULAN", "MOONBEAM", "ESPERANT", "TAXI",
    "WASHING", "BOBCAT", "MRWHOOP", "BFINJECT", "PREMIER", "ENFORCER", "SECURICA", "BANSHEE", "BUS", "RHINO",
    "BARRACKS", "HOTKNIFE", "ARTICT1", "PREVION", "COACH", "CABBIE", "STALLION", "RUMPO", "RCBANDIT", "ROMERO",
    "PACKER", "MONSTER", "ADMIRAL", "TRAM", "AIRTRAIN", "ARTICT2", "TURISMO", "FLATBED", "YANKEE", "GOLFCART",
    "SOLAIR", "TOPFUN", "GLENDALE", "OCEANIC", "PATRIOT", "HERMES", "SABRE", "ZR350", "WALTON", "REGINA",
    "COMET", "BURRITO", "CAMPER", "BAGGAGE", "DOZER", "RANCHER", "FBIRANCH", "VIRGO", "GREENWOO", "HOTRING",
    "SANDKING", "BLISTAC", "BOXVILLE", "BENSON", "MESA", "BLOODRA", "BLOODRB", "SUPERGT", "ELEGANT", "JOURNEY",
    "PETROL", "RDTRAIN", "NEBULA", "MAJESTIC", "BUCCANEE", "CEMENT", "TOWTRUCK", "FORTUNE", "CADRONA", "FBITRUCK",
    "WILLARD", "FORKLIFT", "TRACTOR", "COMBINE", "FELTZER", "REMINGTN", "SLAMVAN", "BLADE", "FREIGHT", "STREAK",
    "VINCENT", "BULLET", "CLOVER", "SADLER", "RANGER", "HUSTLER", "INTRUDER", "PRIMO", "TAMPA", "SUNRISE",
    "MERIT", "UTILITY", "YOSEMITE", "WINDSOR", "MTRUCK_A", "MTRUCK_B", "URANUS", "JESTER", "SULTAN", "STRATUM",
    "ELEGY", "RCTIGER", "FLASH", "TAHOMA", "SAVANNA", "BANDITO", "FREIFLAT", "CSTREAK", "KART", "MOWER",
    "DUNE", "SWEEPER", "BROADWAY", "TORNADO", "DFT30", "HUNTLEY", "STAFFORD", "NEWSVAN", "TUG", "PETROTR",
    "EMPEROR", "FLOAT", "EUROS", "HOTDOG", "CLUB", "ARTICT3", "RCCAM", "POLICE_LA", "POLICE_SF", "POLICE_VG",
    "POLRANGER", "PICADOR", "SWATVAN", "ALPHA", "PHOENIX", "BAGBOXA", "BAGBOXB", "STAIRS", "BOXBURG", "FARM_TR1",
    "UTIL_TR1", "ROLLER", "BIKE", "MOPED", "DIRTBIKE", "FCR900", "NRG500", "HPV1000", "BF400", "WAYFARER",
    "QUADBIKE", "BMX", "CHOPPERB", "MTB", "FREEWAY", "PREDATOR", "SPEEDER", "REEFER", "RIO", "SQUALO",
    "TROPIC", "COASTGRD", "DINGHY", "MARQUIS", "CUPBOAT", "LAUNCH", "SEAPLANE", "VORTEX", "RUSTLER", "BEAGLE",
    "CROPDUST", "STUNT", "SHAMAL", "HYDRA", "NEVADA", "AT400", "ANDROM", "DODO", "SPARROW", "SEASPAR",
    "MAVERICK", "COASTMAV", "POLMAV", "HUNTER", "LEVIATHN", "CARGOBOB", "RAINDANC", "RCBARON", "RCGOBLIN", "RCRAIDER",
};

// One row per handling entry. Static storage starts every row empty, and HandlingIdentifier falls
// back to kGameIdentifiers while a row's first byte is NUL.
char g_identifiers[kHandlingEntryCount][kHandlingNameRowSize];

// Only ASCII a..z are raised; every other byte, including non-ASCII ones, passes through
// unchanged.
char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Rows of different lengths never match, so "TAXI" and "TAXI2" differ. Only ASCII letters compare
// without case.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Capital(a[i]) != Capital(b[i]))
            return false;
    return true;
}

// A row is an identifier when it holds printable ASCII up to a NUL within the row, at least one character.
bool IsIdentifierRow(const char (&row)[kHandlingNameRowSize]) {
    for (size_t i = 0; i < kHandlingNameRowSize; ++i) {
        if (row[i] == '\0')
            return i > 0;
        // This rejects the space, control bytes and 0x7F. Bytes from 0x80 up are rejected whether
        // char is signed (they fall at or below ' ') or unsigned (they reach 0x7F).
        if (row[i] <= ' ' || row[i] >= 0x7F)
            return false;
    }
    // Fourteen printable bytes with no NUL run off the row and are refused, like an empty row.
    return false;
}

// Each row is read byte by byte into a local buffer and copied only once complete and valid. A
// fault partway through a row therefore never leaves half a game row in g_identifiers. The pointer
// argument carries nothing.
void ReadRows(void*) {
    for (int h = 0; h < kHandlingEntryCount; ++h) {
        char row[kHandlingNameRowSize];
        for (uint32_t i = 0; i < kHandlingNameRowSize; ++i)
            row[i] = game_memory::Read<char>(kHandlingNameTableAddress + static_cast<uint32_t>(h) * kHandlingNameRowSize + i);
        if (IsIdentifierRow(row))
            std::memcpy(g_identifiers[h], row, sizeof row);
    }
}

} // namespace

// The order matters: the presets go in first, so any row the guarded read refuses or never reaches
// still names its entry. strncpy pads the row with NULs after the name, so each preset ends within
// the row.
void CaptureHandlingIdentifiers() {
    for (int h = 0; h < kHandlingEntryCount; ++h)
        std::strncpy(g_identifiers[h], kGameIdentifiers[h], kHandlingNameRowSize - 1);
    game_memory::RunGuarded(&ReadRows, nullptr);   // a fault keeps our own copy for the rows not read
}

// The index is not checked. The caller must pass 0..kHandlingEntryCount - 1.
const char* HandlingIdentifier(int handlingIndex) {
    const char* captured = g_identifiers[handlingIndex];
    return captured[0] != '\0' ? captured : kGameIdentifiers[handlingIndex];
}

// A negative result from HandlingIndexOf means the model has no handling entry, so the line uses
// the catalogue-derived name instead.
std::string HandlingLineIdentifier(int modelIndex) {
    const int index = HandlingIndexOf(static_cast<uint16_t>(modelIndex + kFirstModelId));
    return index >= 0 ? HandlingIdentifier(index) : FormerHandlingIdentifier(modelIndex);
}

// The catalogue name "BF Injection" becomes "BFINJECTION": spaces are dropped and ASCII letters
// are capitalised.
std::string FormerHandlingIdentifier(int modelIndex) {
    std::string identifier;
    for (const char* c = VehicleCatalogue[modelIndex]; *c; ++c)
        if (*c != ' ')
            identifier += Capital(*c);
    return identifier;
}

// The game's identifiers are searched first, so a word that equals both a game identifier and a
// former one names the game's entry.
int FindHandlingIdentifier(std::string_view word) {
    for (int h = 0; h < kHandlingEntryCount; ++h)
        if (SameIgnoringCase(word, HandlingIdentifier(h)))
            return h;
    // Models without an entry are skipped because they have no index to return. Among the former
    // identifiers, the lowest model index wins.
    for (int i = 0; i < kModelCount; ++i) {
        const int index = HandlingIndexOf(static_cast<uint16_t>(i + kFirstModelId));
        if (index >= 0 && SameIgnoringCase(word, FormerHandlingIdentifier(i)))
            return index;
    }
    return -1;
}

} // namespace gw
