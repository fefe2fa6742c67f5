// Gripwise testbed: the testbed's own view of the game's memory. The simulated game, the stand-in
// game, the seed that fills their memory and every scenario expectation read and write game memory
// through this table, never through the plug-in's headers, so that an offset wrong in the plug-in
// cannot be wrong in the check as well. Written from the game's published layout.
//
// Index
// - [SECTION] Fixed addresses
// - [SECTION] Handling entry
// - [SECTION] Handling entry: what the game derives at load
// - [SECTION] Bike, flying and boat entries
// - [SECTION] Host records (loader and game)
// - [SECTION] The local player, the game clock and the driven vehicle
// - [SECTION] Reading and writing game memory
// - [SECTION] The reference images: as loaded, factory handling and stray writes
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace gw::testbed {

//-----------------------------------------------------------------------------
// [SECTION] Fixed addresses
//-----------------------------------------------------------------------------

constexpr int kFirstModelId = 400;
constexpr int kModelCount = 212;                      // model IDs 400..611

constexpr uint32_t kModelInfoTable = 0xA9B0C8;        // uint32 pointer per model ID
constexpr uint32_t kModelInfoHandlingIndex = 0x4A;    // int16 inside a model-information record
constexpr uint32_t kHandlingTable = 0xC2B9DC;         // entries by handling index
constexpr uint32_t kEntrySize = 0xE0;
constexpr int kEntryCount = 210;                      // handling indexes 0..209
constexpr uint32_t kHandlingTableEnd = kHandlingTable + kEntryCount * kEntrySize;

// The game's handling identifiers: char[210][14] by handling index, NUL-padded.
constexpr uint32_t kHandlingNameTable = 0x8D3978;
constexpr uint32_t kHandlingNameRowSize = 14;
constexpr uint32_t kHandlingNameTableEnd = kHandlingNameTable + kEntryCount * kHandlingNameRowSize;

// The game's code that loads the handling manager's address: `mov ecx, 0xC2B9C8`.
constexpr uint32_t kHandlingManagerLoad = 0x5BFA95;
inline constexpr uint8_t kHandlingManagerLoadBytes[5] = {0xB9, 0xC8, 0xB9, 0xC2, 0x00};

// The game's handling index of every model (model ID 400 + i), as its vehicle definitions set it.
inline constexpr int16_t kHandlingIndexByModel[kModelCount] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
    12, 13, 14, 15, 16, 204, 17, 18, 19, 20, 21, 22,
    23, 203, 24, 25, 26, 27, 175, 28, 29, 30, 31, 32,
    33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 179, 199,
    163, 43, 45, 46, 176, 177, 180, 47, 48, 49, 50, 51,
    186, 162, 163, 174, 207, 209, 52, 53, 164, 198, 54, 170,
    181, 182, 55, 56, 188, 57, 58, 59, 60, 171, 61, 62,
    183, 63, 64, 200, 201, 65, 66, 67, 68, 184, 69, 70,
    71, 202, 72, 73, 74, 208, 69, 69, 75, 65, 77, 78,
    79, 172, 173, 189, 190, 191, 80, 81, 82, 83, 84, 192,
    193, 165, 166, 167, 85, 86, 87, 88, 89, 90, 91, 92,
    93, 94, 95, 96, 97, 98, 99, 187, 100, 101, 102, 103,
    7, 105, 106, 107, 205, 108, 109, 110, 111, 194, 112, 113,
    114, 115, 116, 117, 118, 119, 120, 206, 121, 122, 123, 124,
    125, 126, 127, 128, 129, 130, 131, 132, 133, 195, 134, 135,
    136, 168, 137, 138, 139, 140, 169, 142, 143, 144, 126, 145,
    196, 197, 146, 185, 147, 148, 149, 150, 151, 152, 153, 154,
    52, 103, 155, 156, 157, 158, 159, 160,
};

// The game's identifier of every handling entry, by handling index.
inline constexpr const char* kHandlingIdentifiers[kEntryCount] = {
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

//-----------------------------------------------------------------------------
// [SECTION] Handling entry
//-----------------------------------------------------------------------------

enum class ValueType { F32, I32, U32, I8 };

// A field of the entry under the name scenarios use (the handling record's). `scale` converts game
// units into the record's units (the game holds the two accelerations at 1/2500); scenarios write a
// `hexadecimal` field's values in hexadecimal, "0x" or not.
struct EntryField {
    const char* name;
    uint32_t offset;
    ValueType type;
    float scale;
    bool hexadecimal = false;
};

inline constexpr EntryField kEntryFields[] = {
    {"max_speed", 0x84, ValueType::F32, 1.0f},
    {"Mass", 0x04, ValueType::F32, 1.0f},
    {"TurnMass", 0x0C, ValueType::F32, 1.0f},
    {"DragMult", 0x10, ValueType::F32, 1.0f},
    {"CentreOfMassX", 0x14, ValueType::F32, 1.0f},
    {"CentreOfMassY", 0x18, ValueType::F32, 1.0f},
    {"CentreOfMassZ", 0x1C, ValueType::F32, 1.0f},
    {"fTractionMultiplier", 0x28, ValueType::F32, 1.0f},
    {"fEngineAcceleration", 0x7C, ValueType::F32, 2500.0f},
    {"fEngineInertia", 0x80, ValueType::F32, 1.0f},
    {"fBrakeDeceleration", 0x94, ValueType::F32, 2500.0f},
    {"fBrakeBias", 0x98, ValueType::F32, 1.0f},
    {"ABS", 0x9C, ValueType::I8, 1.0f},                // 0 or 1
    {"fSteeringLock", 0xA0, ValueType::F32, 1.0f},
    {"fTractionLoss", 0xA4, ValueType::F32, 1.0f},
    {"fTractionBias", 0xA8, ValueType::F32, 1.0f},
    {"fSuspensionForceLevel", 0xAC, ValueType::F32, 1.0f},
    {"fSuspensionDampingLevel", 0xB0, ValueType::F32, 1.0f},
    {"fSuspensionHighSpdComDamp", 0xB4, ValueType::F32, 1.0f},
    {"SuspensionUpperLimit", 0xB8, ValueType::F32, 1.0f},
    {"SuspensionLowerLimit", 0xBC, ValueType::F32, 1.0f},
    {"SuspensionBiasBetweenFrontandRear", 0xC0, ValueType::F32, 1.0f},
    {"SuspensionAntiDiveMultiplier", 0xC4, ValueType::F32, 1.0f},
    {"fCollisionDamageMultiplier", 0xC8, ValueType::F32, 1.0f},
    {"fSeatOffsetDistance", 0xD4, ValueType::F32, 1.0f},
    {"nPercentSubmerged", 0x20, ValueType::I32, 1.0f},
    {"nDriveType", 0x74, ValueType::I8, 1.0f},
    {"nEngineType", 0x75, ValueType::I32, 1.0f},      // 0x75..0x78, not aligned
    {"nNumberOfGears", 0x76, ValueType::I8, 1.0f},    // inside nEngineType's bytes
    {"FrontLights", 0xDC, ValueType::I8, 1.0f},
    {"RearLights", 0xDD, ValueType::I8, 1.0f},
    {"VehicleAnimGroup", 0xDE, ValueType::I8, 1.0f},
    {"nMonetaryValue", 0xD8, ValueType::U32, 1.0f},
    {"modelFlags", 0xCC, ValueType::U32, 1.0f},
    {"handlingFlags", 0xD0, ValueType::U32, 1.0f},
};
constexpr size_t kEntryFieldCount = sizeof(kEntryFields) / sizeof(kEntryFields[0]);

// Every byte of an entry the plug-in may write: the fields above and the values the game derives
// from them (the next section), all but the current velocity at 0x90, which the game's drive code
// writes every frame.
struct ByteRange {
    uint32_t offset, size;
};
inline constexpr ByteRange kWrittenEntryBytes[] = {
    {0x04, 4}, {0x08, 4}, {0x0C, 4}, {0x10, 4}, {0x14, 4}, {0x18, 4}, {0x1C, 4}, {0x20, 4}, {0x24, 4},
    {0x28, 4}, {0x2C, 0x48}, {0x74, 1}, {0x75, 1}, {0x76, 1}, {0x78, 4}, {0x7C, 4}, {0x80, 4}, {0x84, 4}, {0x88, 4}, {0x8C, 4}, {0x94, 4},
    {0x98, 4}, {0x9C, 1}, {0xA0, 4}, {0xA4, 4}, {0xA8, 4}, {0xAC, 4}, {0xB0, 4}, {0xB4, 4}, {0xB8, 4}, {0xBC, 4},
    {0xC0, 4}, {0xC4, 4}, {0xC8, 4}, {0xCC, 4}, {0xD0, 4}, {0xD4, 4}, {0xD8, 4}, {0xDC, 1}, {0xDD, 1}, {0xDE, 1},
};

//-----------------------------------------------------------------------------
// [SECTION] Handling entry: what the game derives at load
//-----------------------------------------------------------------------------

// When the game loads its handling file it stores each car line in file units, then converts and
// derives part of the entry from the rest, once (platform/common/game_load.h models it).
constexpr uint32_t kEntryHandlingIndex = 0x00;         // int32
constexpr uint32_t kEntryInverseMass = 0x08;           // float, 1 / mass
constexpr uint32_t kEntryBuoyancy = 0x24;              // float, (mass x 0.8) / percent submerged
constexpr uint32_t kEntryGearTable = 0x2C;             // 6 gears (0 reverse, 1..5 forward) of 3 floats
constexpr uint32_t kGearSize = 12;
constexpr int kGearCount = 6;
constexpr uint32_t kGearMax = 0x0, kGearUp = 0x4, kGearDown = 0x8;   // velocities inside a gear
constexpr uint32_t kEntryFlagsCopy = 0x78;             // uint32, the transmission's copy of the handling flags
constexpr uint32_t kEntryEngineAcceleration = 0x7C;    // float, file value x 0.4 / 2500 / (4 or 2 driven wheels)
constexpr uint32_t kEntryTopGearVelocity = 0x84;       // float, game units (km/h / 180)
constexpr uint32_t kEntryMaxVelocity = 0x88;           // float, the AI's maximum
constexpr uint32_t kEntryMaxReverseVelocity = 0x8C;    // float, negative
constexpr uint32_t kEntryCurrentVelocity = 0x90;       // float, the drive code's scratch, written every frame
constexpr uint32_t kEntryCollisionDamage = 0xC8;       // float, file value x 2000 / mass
static_assert(kEntryGearTable + kGearCount * kGearSize == 0x74);

// The derived values under the names scenarios use, as the game holds them.
inline constexpr EntryField kDerivedEntryFields[] = {
    {"InverseMass", kEntryInverseMass, ValueType::F32, 1.0f},
    {"BuoyancyConstant", kEntryBuoyancy, ValueType::F32, 1.0f},
    {"MaxVelocity", kEntryMaxVelocity, ValueType::F32, 1.0f},
    {"MaxReverseVelocity", kEntryMaxReverseVelocity, ValueType::F32, 1.0f},
    {"FlagsCopy", kEntryFlagsCopy, ValueType::U32, 1.0f, true},
    {"CollisionDamageStored", kEntryCollisionDamage, ValueType::F32, 1.0f},
    {"EngineAccelerationStored", kEntryEngineAcceleration, ValueType::F32, 1.0f},
    {"Gear0Max", 0x2C, ValueType::F32, 1.0f}, {"Gear0Up", 0x30, ValueType::F32, 1.0f}, {"Gear0Down", 0x34, ValueType::F32, 1.0f},
    {"Gear1Max", 0x38, ValueType::F32, 1.0f}, {"Gear1Up", 0x3C, ValueType::F32, 1.0f}, {"Gear1Down", 0x40, ValueType::F32, 1.0f},
    {"Gear2Max", 0x44, ValueType::F32, 1.0f}, {"Gear2Up", 0x48, ValueType::F32, 1.0f}, {"Gear2Down", 0x4C, ValueType::F32, 1.0f},
    {"Gear3Max", 0x50, ValueType::F32, 1.0f}, {"Gear3Up", 0x54, ValueType::F32, 1.0f}, {"Gear3Down", 0x58, ValueType::F32, 1.0f},
    {"Gear4Max", 0x5C, ValueType::F32, 1.0f}, {"Gear4Up", 0x60, ValueType::F32, 1.0f}, {"Gear4Down", 0x64, ValueType::F32, 1.0f},
    {"Gear5Max", 0x68, ValueType::F32, 1.0f}, {"Gear5Up", 0x6C, ValueType::F32, 1.0f}, {"Gear5Down", 0x70, ValueType::F32, 1.0f},
};

//-----------------------------------------------------------------------------
// [SECTION] Bike, flying and boat entries
//-----------------------------------------------------------------------------

// The handling manager's arrays after the cars' (back to back, ending at 0xC37FEC). Each entry's
// +0x00 is its int32 handling index, which nobody but the game writes; every other byte is a float
// field, held as the game holds it: the bike angles MaxLean, WheelieAng and StoppieAng as the sine
// of the file's degrees (StoppieAng negative), FullAnimLean in radians. Field names are the array's
// name, a dot and the game's file name, with X, Y, Z for the three components of a value.
constexpr uint32_t kBikeArray = 0xC3719C, kBikeEntrySize = 0x40;
constexpr int kBikeCount = 13, kFirstBikeIndex = 162;
constexpr uint32_t kFlyingArray = 0xC374DC, kFlyingEntrySize = 0x58;
constexpr int kFlyingCount = 24, kFirstFlyingIndex = 186;
constexpr uint32_t kBoatArray = 0xC37D1C, kBoatEntrySize = 0x3C;
constexpr int kBoatCount = 12, kFirstBoatIndex = 175;
constexpr uint32_t kHandlingArraysEnd = 0xC37FEC;
static_assert(kBikeArray == kHandlingTableEnd && kFlyingArray == kBikeArray + kBikeCount * kBikeEntrySize &&
              kBoatArray == kFlyingArray + kFlyingCount * kFlyingEntrySize &&
              kHandlingArraysEnd == kBoatArray + kBoatCount * kBoatEntrySize);

inline constexpr EntryField kBikeFields[] = {
    {"Bike.LeanFwdCOM", 0x04, ValueType::F32, 1.0f},
    {"Bike.LeanFwdForce", 0x08, ValueType::F32, 1.0f},
    {"Bike.LeanBakCOM", 0x0C, ValueType::F32, 1.0f},
    {"Bike.LeanBackForce", 0x10, ValueType::F32, 1.0f},
    {"Bike.MaxLean", 0x14, ValueType::F32, 1.0f},          // sine
    {"Bike.FullAnimLean", 0x18, ValueType::F32, 1.0f},     // radians
    {"Bike.DesLean", 0x1C, ValueType::F32, 1.0f},
    {"Bike.SpeedSteer", 0x20, ValueType::F32, 1.0f},
    {"Bike.SlipSteer", 0x24, ValueType::F32, 1.0f},
    {"Bike.NoPlayerCOMz", 0x28, ValueType::F32, 1.0f},
    {"Bike.WheelieAng", 0x2C, ValueType::F32, 1.0f},       // sine
    {"Bike.StoppieAng", 0x30, ValueType::F32, 1.0f},       // sine, negative
    {"Bike.WheelieSteer", 0x34, ValueType::F32, 1.0f},
    {"Bike.WheelieStabMult", 0x38, ValueType::F32, 1.0f},
    {"Bike.StoppieStabMult", 0x3C, ValueType::F32, 1.0f},
};

inline constexpr EntryField kFlyingFields[] = {
    {"Flight.Thrust", 0x04, ValueType::F32, 1.0f},
    {"Flight.ThrustFallOff", 0x08, ValueType::F32, 1.0f},
    {"Flight.Yaw", 0x0C, ValueType::F32, 1.0f},
    {"Flight.YawStab", 0x10, ValueType::F32, 1.0f},
    {"Flight.SideSlip", 0x14, ValueType::F32, 1.0f},
    {"Flight.Roll", 0x18, ValueType::F32, 1.0f},
    {"Flight.RollStab", 0x1C, ValueType::F32, 1.0f},
    {"Flight.Pitch", 0x20, ValueType::F32, 1.0f},
    {"Flight.PitchStab", 0x24, ValueType::F32, 1.0f},
    {"Flight.FormLift", 0x28, ValueType::F32, 1.0f},
    {"Flight.AttackLift", 0x2C, ValueType::F32, 1.0f},
    {"Flight.GearUpR", 0x30, ValueType::F32, 1.0f},
    {"Flight.GearDownL", 0x34, ValueType::F32, 1.0f},
    {"Flight.WindMult", 0x38, ValueType::F32, 1.0f},
    {"Flight.MoveRes", 0x3C, ValueType::F32, 1.0f},
    {"Flight.TurnResX", 0x40, ValueType::F32, 1.0f},
    {"Flight.TurnResY", 0x44, ValueType::F32, 1.0f},
    {"Flight.TurnResZ", 0x48, ValueType::F32, 1.0f},
    {"Flight.SpeedResX", 0x4C, ValueType::F32, 1.0f},
    {"Flight.SpeedResY", 0x50, ValueType::F32, 1.0f},
    {"Flight.SpeedResZ", 0x54, ValueType::F32, 1.0f},
};

// Memory order, which is not the file's: the camera height is the file's last column.
inline constexpr EntryField kBoatFields[] = {
    {"Boat.ThrustY", 0x04, ValueType::F32, 1.0f},
    {"Boat.ThrustZ", 0x08, ValueType::F32, 1.0f},
    {"Boat.ThrustAppZ", 0x0C, ValueType::F32, 1.0f},
    {"Boat.AqPlaneForce", 0x10, ValueType::F32, 1.0f},
    {"Boat.AqPlaneLimit", 0x14, ValueType::F32, 1.0f},
    {"Boat.AqPlaneOffset", 0x18, ValueType::F32, 1.0f},
    {"Boat.WaveAudioMult", 0x1C, ValueType::F32, 1.0f},
    {"Boat.LookLRBehindCamHeight", 0x20, ValueType::F32, 1.0f},
    {"Boat.MoveResX", 0x24, ValueType::F32, 1.0f},
    {"Boat.MoveResY", 0x28, ValueType::F32, 1.0f},
    {"Boat.MoveResZ", 0x2C, ValueType::F32, 1.0f},
    {"Boat.TurnResX", 0x30, ValueType::F32, 1.0f},
    {"Boat.TurnResY", 0x34, ValueType::F32, 1.0f},
    {"Boat.TurnResZ", 0x38, ValueType::F32, 1.0f},
};

// Every byte of a bike, flying or boat entry but its handling index.
inline constexpr ByteRange kWrittenBikeBytes[] = {{0x04, kBikeEntrySize - 4}};
inline constexpr ByteRange kWrittenFlyingBytes[] = {{0x04, kFlyingEntrySize - 4}};
inline constexpr ByteRange kWrittenBoatBytes[] = {{0x04, kBoatEntrySize - 4}};

// One of the handling manager's four arrays. A model uses the entry of its handling index when
// that index lies in firstIndex..firstIndex + count - 1 (cars: all 210).
struct HandlingArray {
    const char* name;
    uint32_t address;
    int count;
    uint32_t entrySize;
    int firstIndex;
    bool othersUseFirst;         // a vehicle of any other index points at entry 0 (flying, boats)
    const EntryField* fields;
    size_t fieldCount;
    const ByteRange* written;    // the bytes of an entry the plug-in may write
    size_t writtenCount;
};

template <typename T, size_t N>
constexpr size_t CountOf(const T (&)[N]) { return N; }

inline constexpr HandlingArray kHandlingArrays[] = {
    {"Car", kHandlingTable, kEntryCount, kEntrySize, 0, false, kEntryFields, kEntryFieldCount, kWrittenEntryBytes,
     CountOf(kWrittenEntryBytes)},
    {"Bike", kBikeArray, kBikeCount, kBikeEntrySize, kFirstBikeIndex, false, kBikeFields, CountOf(kBikeFields),
     kWrittenBikeBytes, 1},
    {"Flight", kFlyingArray, kFlyingCount, kFlyingEntrySize, kFirstFlyingIndex, true, kFlyingFields,
     CountOf(kFlyingFields), kWrittenFlyingBytes, 1},
    {"Boat", kBoatArray, kBoatCount, kBoatEntrySize, kFirstBoatIndex, true, kBoatFields, CountOf(kBoatFields),
     kWrittenBoatBytes, 1},
};
constexpr size_t kHandlingArrayCount = CountOf(kHandlingArrays);
inline constexpr const HandlingArray& kCarArray = kHandlingArrays[0];
inline constexpr const HandlingArray& kBikes = kHandlingArrays[1];
inline constexpr const HandlingArray& kFlying = kHandlingArrays[2];
inline constexpr const HandlingArray& kBoats = kHandlingArrays[3];

// The fields of all four arrays, the cars' first (in kEntryFields' order).
constexpr size_t kGameFieldCount = kEntryFieldCount + CountOf(kBikeFields) + CountOf(kFlyingFields) + CountOf(kBoatFields);

// A field of any array, or a derived value of the car entry, by its name; null when there is none.
const EntryField* FindEntryField(const std::string& name);
// The array that holds a field of the tables above, and the field's place among kGameFieldCount.
const HandlingArray& ArrayOfField(const EntryField& field);
const EntryField& GameField(size_t index);
size_t SizeOf(ValueType type);

//-----------------------------------------------------------------------------
// [SECTION] Host records (loader and game)
//-----------------------------------------------------------------------------

constexpr uint32_t kPlayerPoolLocalPlayer = 0x22;     // uint32 -> local player record
constexpr uint32_t kLocalPlayerClientPed = 0x00;      // uint32 -> the client's ped record
constexpr uint32_t kClientPedGamePed = 0x2A4;         // uint32 -> the game's ped
constexpr uint32_t kPedState = 0x530;                 // uint32
constexpr uint32_t kPedVehicle = 0x58C;               // uint32 -> vehicle, 0 on foot
constexpr uint32_t kVehicleDriver = 0x460;            // uint32 -> the driver's ped
constexpr uint32_t kPedStateOnFoot = 1;
constexpr uint32_t kPedStateInVehicle = 50;           // driving
constexpr uint32_t kPedStatePassenger = 51;

//-----------------------------------------------------------------------------
// [SECTION] The local player, the game clock and the driven vehicle
//-----------------------------------------------------------------------------

constexpr uint32_t kPlayerPedPointer = 0xB7CD98;      // uint32 -> the local player's ped
constexpr uint32_t kPedFlags = 0x46C;                 // uint32; kPedFlagInVehicle while in a vehicle
constexpr uint32_t kPedFlagInVehicle = 0x100;
constexpr uint32_t kGameTime = 0xB7CB84;              // uint32 ms, stands while the game is paused
constexpr uint32_t kTimeStep = 0xB7CB5C;              // float, the last frame in 1/50 s
constexpr uint32_t kFrameCounter = 0xB7CB4C;          // uint32

constexpr uint32_t kVehicleMatrix = 0x14;             // uint32 -> matrix
constexpr uint32_t kMatrixRight = 0x00;               // 3 floats
constexpr uint32_t kMatrixForward = 0x10;             // 3 floats
constexpr uint32_t kMatrixUp = 0x20;                  // 3 floats
constexpr uint32_t kMatrixPosition = 0x30;            // 3 floats, metres
constexpr uint32_t kMatrixBytes = 0x48;
constexpr uint32_t kVehicleMoveSpeed = 0x44;          // 3 floats, metres per 1/50 s
constexpr uint32_t kVehicleTurnSpeed = 0x50;          // 3 floats
constexpr uint32_t kVehicleGasPedal = 0x49C;          // float
constexpr uint32_t kVehicleBrakePedal = 0x4A0;        // float
constexpr uint32_t kVehicleGear = 0x4B4;              // uint8
constexpr uint32_t kVehicleHealth = 0x4C0;            // float, 1000 full
constexpr uint32_t kCarWheelsTouching = 0x960;        // uint8, cars
constexpr uint32_t kCarWheelsOnGround = 0x961;        // uint8, cars
constexpr uint32_t kBikeWheelsTouching = 0x804;       // uint8, bikes
constexpr uint32_t kBikeWheelsOnGround = 0x805;       // uint8, bikes
constexpr double kKmhPerMoveUnit = 180.0;             // km/h = move speed length x 180

//-----------------------------------------------------------------------------
// [SECTION] Reading and writing game memory
//-----------------------------------------------------------------------------

inline uint8_t* At(uint32_t address) { return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(address)); }

template <typename T>
T Read(uint32_t address) {
    T value;
    std::memcpy(&value, At(address), sizeof(T));
    return value;
}

// The game's own write: once the reference image is taken, it changes with the memory.
void WriteBytes(uint32_t address, const void* bytes, size_t size);
template <typename T>
void Write(uint32_t address, const T& value) {
    WriteBytes(address, &value, sizeof(T));
}

uint32_t ModelInfoPointer(int modelId);
// The model's handling index as the game holds it; false when the model has no information record.
bool HandlingIndex(int modelId, int& index);
// Plants a handling index into the model's information record, as a different game would hold it.
void SetHandlingIndex(int modelId, int16_t index);
// The model's entry, or 0 when it has no information record or its index lies outside 0..209.
uint32_t EntryAddress(int modelId);
// The model's entry in the array, or 0 when its index lies outside the array's.
uint32_t EntryAddress(int modelId, const HandlingArray& array);
// The entry of the array a vehicle of the handling index points at (entry 0 for any other index
// where the game falls back to it), or 0.
uint32_t VehicleEntryAddress(int handlingIndex, const HandlingArray& array);

// A field of an entry in the record's units (exact for every type).
double ReadField(uint32_t entryAddress, const EntryField& field);

// Every field of every array (GameField's order), NaN for the fields of an array the model does not use.
using EntryValues = std::array<double, kGameFieldCount>;
// Every field of the model's entries; false when the model has no car entry.
bool ReadEntry(int modelId, EntryValues& values);

//-----------------------------------------------------------------------------
// [SECTION] The reference images: as loaded, factory handling and stray writes
//-----------------------------------------------------------------------------

struct MemoryRange {
    uint32_t begin, end;
};

// Called once the game data is seeded, before the plug-in runs: keeps a copy of the memory in
// `ranges` and the factory handling of every model read from it.
void TakeReference(const std::vector<MemoryRange>& ranges);

// The model's handling as seeded; null for a model that had no entry.
const EntryValues* FactoryValues(int modelId);

// Keeps the four handling arrays as they are now, right after the game's load: the image that
// `expect game-as-loaded` compares with. Later writes, the game's own included, do not change it.
void KeepAsLoaded();
// The bytes and values of the four handling arrays as the game's load left them (the address must
// lie inside the arrays).
const uint8_t* AsLoadedBytes(uint32_t address);
double ReadFieldAsLoaded(uint32_t entryAddress, const EntryField& field);
template <typename T>
T AsLoaded(uint32_t address) {
    T value;
    std::memcpy(&value, AsLoadedBytes(address), sizeof(T));
    return value;
}

// True for a byte the plug-in may write: the listed bytes of the 210 car entries and every byte of
// a bike, flying or boat entry but its handling index.
bool IsListedByte(uint32_t address);

// Every byte of the reference ranges that differs from the reference image and is not listed, at
// most `limit` of them described, then a count of the rest.
std::vector<std::string> StrayWrites(size_t limit = 16);

} // namespace gw::testbed
