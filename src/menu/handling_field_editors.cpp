// Gripwise: the Handling tab's editors of the fields beyond the sliders.
//
// Index
// - [SECTION] Flag names
// - [SECTION] Choices
// - [SECTION] Editors
#include "menu/handling_field_editors.h"

#include "language/language.h"
#include "menu/checked_editors.h"
#include "menu/editor_rows.h"
#include "menu/editor_tools.h"
#include "menu/menu_tooltip.h"
#include "menu/value_effects.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>

namespace gw {

//-----------------------------------------------------------------------------
// [SECTION] Flag names
//-----------------------------------------------------------------------------

const FlagBit kModelFlagBits[32] = {
    {0, "IS_VAN", TextId::ModelFlagVan},
    {1, "IS_BUS", TextId::ModelFlagBus},
    {2, "IS_LOW", TextId::ModelFlagLowCar},
    {3, "IS_BIG", TextId::ModelFlagBigVehicle},
    {4, "REVERSE_BONNET", TextId::ModelFlagReverseBonnet},
    {5, "HANGING_BOOT", TextId::ModelFlagHangingBoot},
    {6, "TAILGATE_BOOT", TextId::ModelFlagTailgateBoot},
    {7, "NOSWING_BOOT", TextId::ModelFlagNoSwingBoot},
    {8, "NO_DOORS", TextId::ModelFlagNoDoors},
    {9, "TANDEM_SEATS", TextId::ModelFlagTandemSeats},
    {10, "SIT_IN_BOAT", TextId::ModelFlagSitInBoat},
    {11, "CONVERTIBLE", TextId::ModelFlagConvertible},
    {12, "NO_EXHAUST", TextId::ModelFlagNoExhaust},
    {13, "DOUBLE_EXHAUST", TextId::ModelFlagDoubleExhaust},
    {14, "NO1FPS_LOOK_BEHIND", TextId::ModelFlagNoLookBehind},
    {15, "FORCE_DOOR_CHECK", TextId::ModelFlagForceDoorCheck},
    {16, "AXLE_F_NOTILT", TextId::ModelFlagFrontAxleNoTilt},
    {17, "AXLE_F_SOLID", TextId::ModelFlagFrontAxleSolid},
    {18, "AXLE_F_MCPHERSON", TextId::ModelFlagFrontAxleMcPherson},
    {19, "AXLE_F_REVERSE", TextId::ModelFlagFrontAxleReversed},
    {20, "AXLE_R_NOTILT", TextId::ModelFlagRearAxleNoTilt},
    {21, "AXLE_R_SOLID", TextId::ModelFlagRearAxleSolid},
    {22, "AXLE_R_MCPHERSON", TextId::ModelFlagRearAxleMcPherson},
    {23, "AXLE_R_REVERSE", TextId::ModelFlagRearAxleReversed},
    {24, "IS_BIKE", TextId::ModelFlagBike},
    {25, "IS_HELI", TextId::ModelFlagHelicopter},
    {26, "IS_PLANE", TextId::ModelFlagPlane},
    {27, "IS_BOAT", TextId::ModelFlagBoat},
    {28, "BOUNCE_PANELS", TextId::ModelFlagBouncingPanels},
    {29, "DOUBLE_RWHEELS", TextId::ModelFlagDoubleRearWheels},
    {30, "FORCE_GROUND_CLEARANCE", TextId::ModelFlagForceGroundClearance},
    {31, "IS_HATCHBACK", TextId::ModelFlagHatchback},
};

// Bit 27 and bits 29 to 31 have no name.
const FlagBit kHandlingFlagBits[28] = {
    {0, "1G_BOOST", TextId::HandlingFlagBoost1stGear},
    {1, "2G_BOOST", TextId::HandlingFlagBoost2ndGear},
    {2, "NPC_ANTI_ROLL", TextId::HandlingFlagNpcAntiRoll},
    {3, "NPC_NEUTRAL_HANDL", TextId::HandlingFlagNpcNeutralHandling},
    {4, "NO_HANDBRAKE", TextId::HandlingFlagNoHandbrake},
    {5, "STEER_REARWHEELS", TextId::HandlingFlagFourWheelSteering},
    {6, "HB_REARWHEEL_STEER", TextId::HandlingFlagHandbrakeSteersRear},
    {7, "ALT_STEER_OPT", TextId::HandlingFlagAlternativeSteering},
    {8, "WHEEL_F_NARROW2", TextId::HandlingFlagFrontWheelsVeryNarrow},
    {9, "WHEEL_F_NARROW", TextId::HandlingFlagFrontWheelsNarrow},
    {10, "WHEEL_F_WIDE", TextId::HandlingFlagFrontWheelsWide},
    {11, "WHEEL_F_WIDE2", TextId::HandlingFlagFrontWheelsVeryWide},
    {12, "WHEEL_R_NARROW2", TextId::HandlingFlagRearWheelsVeryNarrow},
    {13, "WHEEL_R_NARROW", TextId::HandlingFlagRearWheelsNarrow},
    {14, "WHEEL_R_WIDE", TextId::HandlingFlagRearWheelsWide},
    {15, "WHEEL_R_WIDE2", TextId::HandlingFlagRearWheelsVeryWide},
    {16, "HYDRAULIC_GEOM", TextId::HandlingFlagHydraulicsGeometry},
    {17, "HYDRAULIC_INST", TextId::HandlingFlagHydraulicsInstalled},
    {18, "HYDRAULIC_NONE", TextId::HandlingFlagNoHydraulics},
    {19, "NOS_INST", TextId::HandlingFlagNitroInstalled},
    {20, "OFFROAD_ABILITY", TextId::HandlingFlagOffroadAbility},
    {21, "OFFROAD_ABILITY2", TextId::HandlingFlagOffroadAbility2},
    {22, "HALOGEN_LIGHTS", TextId::HandlingFlagHalogenLights},
    {23, "PROC_REARWHEEL_1ST", TextId::HandlingFlagRearWheelsFirst},
    {24, "USE_MAXSP_LIMIT", TextId::HandlingFlagMaxSpeedLimit},
    {25, "LOW_RIDER", TextId::HandlingFlagLowRider},
    {26, "STREET_RACER", TextId::HandlingFlagStreetRacer},
    {28, "SWINGING_CHASSIS", TextId::HandlingFlagSwingingChassis},
};

namespace {

//-----------------------------------------------------------------------------
// [SECTION] Choices
//-----------------------------------------------------------------------------

struct Choice {
    // The value the field holds for this choice: a character code such as '4' for drive and engine
    // types, or an index for lights.
    int code;
    TextId label;          // radio button; "##" and the field keep the two light rows apart
    // Front and rear lights share these names; the name of the factory choice appears in the
    // title's tooltip.
    TextId name;           // in the tooltip
};

// The address of each of these tables also keys its row (menu/editor_rows.h), so each table serves
// exactly one row.
const Choice kDriveTypes[] = {
    {'4', TextId::DriveAll, TextId::DriveAll}, {'R', TextId::DriveRear, TextId::DriveRear}, {'F', TextId::DriveFront, TextId::DriveFront}};
const Choice kEngineTypes[] = {
    {'P', TextId::Petrol, TextId::Petrol}, {'D', TextId::Diesel, TextId::Diesel}, {'E', TextId::Electric, TextId::Electric}};
const Choice kFrontLights[] = {{0, TextId::FrontLong, TextId::LightsLong}, {1, TextId::FrontSmall, TextId::LightsSmall},
                               {2, TextId::FrontBig, TextId::LightsBig}, {3, TextId::FrontTall, TextId::LightsTall}};
const Choice kRearLights[] = {{0, TextId::RearLong, TextId::LightsLong}, {1, TextId::RearSmall, TextId::LightsSmall},
                              {2, TextId::RearBig, TextId::LightsBig}, {3, TextId::RearTall, TextId::LightsTall}};

// How each field's menu and text field read its values.
constexpr FieldValues kDriveTypeValues{ValueForm::Letter, 0, 0, kDriveTypeLetters};
constexpr FieldValues kEngineTypeValues{ValueForm::Letter, 0, 0, kEngineTypeLetters};
// Typed or pasted light codes must lie in [0, kLightTypeCount - 1].
constexpr FieldValues kLightsValues{ValueForm::Decimal, 0, kLightTypeCount - 1, nullptr};
constexpr FieldValues kGearValues{ValueForm::Decimal, kMinGearCount, kMaxGearCount, nullptr};
// Its address also keys the ABS row, as kGearValues keys the gears row and each FieldValues passed
// to DrawWholeNumber keys that row. So none of these may key a second row.
constexpr FieldValues kBitValues{ValueForm::Decimal, 0, 1, nullptr};    // ABS and each flag bit
// UINT32_MAX fits within the int64_t bounds, so the full unsigned range of the monetary value can
// be typed.
constexpr FieldValues kMonetaryValues{ValueForm::Decimal, 0, UINT32_MAX, nullptr};
constexpr FieldValues kAnimGroupValues{ValueForm::Decimal, 0, kAnimGroupCount - 1, nullptr};
// min and max are not read for Hex32; ParseHex32 caps values at 32 bits itself.
constexpr FieldValues kFlagsValues{ValueForm::Hex32, 0, 0, nullptr};

template <size_t N>
const char* ChoiceName(const Choice (&choices)[N], int code, const char* otherCode) {
    // A factory code outside the table yields `otherCode`, for example the empty text for the
    // drive type.
    for (const Choice& choice : choices)
        if (choice.code == code)
            return Text(choice.name);
    return otherCode;
}

const char* OnOff(bool on) { return Text(on ? TextId::On : TextId::Off); }

// The title of a row of radio buttons, highlighted while edited, the factory choice in its tooltip.
template <size_t N>
void ChoiceTitle(TextId title, TextId tooltip, size_t recordOffset, const Choice (&choices)[N], int live, int factory,
                 const char* otherCode) {
    // Push and pop test the same condition, so the style stack stays paired.
    BeginEditedHighlight(live != factory);
    ImGui::TextUnformatted(Text(title));
    EndEditedHighlight(live != factory);
    FieldTooltip(recordOffset, false, Text(tooltip), ChoiceName(choices, factory, otherCode));
}

// A row of radio buttons under `title`; a click sets `code`, and so do the choices of the field's
// menu, opened from any of the buttons. A code of none of them leaves all inactive. True when `code`
// was set.
template <size_t N>
bool ChoiceRow(TextId title, const Choice (&choices)[N], int64_t& code, int64_t factory, const FieldValues& values) {
    // One ID, hashed from the title's label, serves every button of the row, so a right click on
    // any of them opens the same menu.
    const ImGuiID menu = ImGui::GetID(Label(title));
    bool changed = false;
    for (size_t i = 0; i < N; ++i) {
        if (i > 0)
            ImGui::SameLine(0.0f, -1.0f);
        if (ImGui::RadioButton(Label(choices[i].label), code == choices[i].code)) {
            code = choices[i].code;
            changed = true;
        }
        // Called right after each button, while it is the last item, so each button is noted for
        // the row and opens the menu.
        OpenEditorMenuOnRightClick(menu);
    }
    // The menu is evaluated first so that it is drawn every frame. With `changed ||` first, a
    // click would skip drawing an open menu for that frame.
    return DrawEditorMenu(menu, code, factory, values) || changed;
}

//-----------------------------------------------------------------------------
// [SECTION] Editors
//-----------------------------------------------------------------------------

void DrawDriveType(HandlingRecord& live, const HandlingRecord& factory) {
    // The table's address keys the row. When the row is stood in for, nothing is drawn and
    // EndEditorRow is not called.
    if (!BeginEditorRow(kDriveTypes))
        return;
    // An unknown factory drive code is named by an empty text in the tooltip.
    ChoiceTitle(TextId::DriveType, TextId::DriveTypeTooltip, offsetof(HandlingRecord, nDriveType), kDriveTypes, live.nDriveType, factory.nDriveType, "");
    int64_t code = live.nDriveType;
    // Edited through an int64_t copy; the record's int8_t field is written only when a click or
    // the menu set the code.
    if (ChoiceRow(TextId::DriveType, kDriveTypes, code, factory.nDriveType, kDriveTypeValues))
        live.nDriveType = static_cast<int8_t>(code);
    EndEditorRow();
}

void DrawEngineType(HandlingRecord& live, const HandlingRecord& factory) {
    if (!BeginEditorRow(kEngineTypes))
        return;
    // Title and buttons both use EngineTypeCode, so the highlight, the tooltip and the active
    // button agree on what the record holds.
    ChoiceTitle(TextId::EngineType, TextId::EngineTypeTooltip, offsetof(HandlingRecord, nEngineType), kEngineTypes, EngineTypeCode(live), EngineTypeCode(factory),
                Text(TextId::OtherCode));
    int64_t code = EngineTypeCode(live);
    if (ChoiceRow(TextId::EngineType, kEngineTypes, code, EngineTypeCode(factory), kEngineTypeValues))
        live.nEngineType = static_cast<int8_t>(code);
    EndEditorRow();
}

// A whole number typed into its field (its row keyed by its values), marked while it differs from the
// factory value, with the editor's menu and a tooltip naming the factory value.
template <typename Field>
void DrawWholeNumber(TextId label, TextId tooltip, size_t recordOffset, const FieldValues& values, Field& live, Field factory) {
    // The FieldValues' address names the row, so each call must pass its own FieldValues object.
    EditorRow(&values, [&] {
        // Taken before the text field can change `live`, so the highlight is pushed and popped
        // under the same condition.
        const bool edited = live != factory;
        BeginEditedHighlight(edited);
        CheckedInput(Label(label), live, values);
        EndEditedHighlight(edited);
        // Comes after the text field, so the menu opens from it and takes its ID.
        EditorMenu(live, factory, values);
        FieldTooltip(recordOffset, false, Text(tooltip), factory);
    });
}

void DrawLights(TextId title, size_t recordOffset, const Choice (&choices)[4], int8_t& live, int8_t factory) {
    // The four-choice table keys the row, so the front and rear light rows stay distinct.
    if (!BeginEditorRow(choices))
        return;
    ChoiceTitle(title, TextId::LightsTooltip, recordOffset, choices, live, factory, Text(TextId::OtherCode));
    int64_t code = live;
    if (ChoiceRow(title, choices, code, factory, kLightsValues))
        live = static_cast<int8_t>(code);
    EndEditorRow();
}

// The section of a flag field: its header and its hexadecimal value share the menu of the whole
// value; each bit's checkbox has a menu of its own for that bit. The bits' tooltips end with when the
// game acts on them where that differs from at once.
// The keys of a flag section's header row and value row (menu/editor_rows.h).
struct FlagSectionRows {
    // Only the addresses of these members are used, as two distinct keys; their values are never
    // read.
    char header;
    char value;
};
// Two separate objects, so the model and handling sections get four distinct row keys.
const FlagSectionRows kModelFlagRows{};
const FlagSectionRows kHandlingFlagRows{};

void DrawFlags(TextId title, TextId valueLabel, const FlagSectionRows& rows, size_t recordOffset, const FlagBit* bits, size_t count,
               uint32_t& live, uint32_t factory) {
    // The header's own ID, the one CollapsingHeader uses with this label, so the header and the
    // value share its menu.
    const ImGuiID menu = ImGui::GetID(Label(title));   // the header's own
    // Read from the stored open state before the row is drawn, since a header row that is stood in
    // for never runs its lambda and would not update `open`.
    bool open = ImGui::TreeNodeBehaviorIsOpen(menu, ImGuiTreeNodeFlags_CollapsingHeader); // the header may be stood in for
    EditorRow(&rows.header, [&] {
        BeginEditedHighlight(live != factory);
        open = ImGui::CollapsingHeader(Label(title), 0);
        // Noted with its label so the header is reported while out of view.
        // OpenEditorMenuOnRightClick notes the same item again without overwriting that label.
        NoteRowItem(Label(title));
        EndEditedHighlight(live != factory);
        OpenEditorMenuOnRightClick(menu);
    });
    if (open)
        EditorRow(&rows.value, [&] {
            // Hex32 values stay within 32 bits, so the uint32_t field is written back from int64_t
            // without loss.
            CheckedInput(Label(valueLabel), live, kFlagsValues);
            OpenEditorMenuOnRightClick(menu);
            FieldTooltip(recordOffset, false, Text(TextId::FlagsValueTooltip), factory);
        });
    int64_t value = live;
    // Drawn outside both rows, once per frame, so the menu works whichever of the header and the
    // value opened it, whether or not the section is open.
    if (DrawEditorMenu(menu, value, factory, kFlagsValues))
        live = static_cast<uint32_t>(value);
    if (!open)
        return;
    // Compares the texts, not their pointers. The result is the same for every bit, so it is taken
    // once for the section.
    const bool bitsNoted = std::strcmp(EffectLine(recordOffset, false), Text(TextId::EffectAtOnce)) != 0;
    for (size_t i = 0; i < count; ++i) {
        const FlagBit& flag = bits[i];
        EditorRow(&flag, [&] {
            // 1u keeps the shift defined for bit 31.
            const uint32_t mask = 1u << flag.bit;
            // CheckboxFlags edits an unsigned int, so a copy is edited and written back only on a
            // click.
            unsigned int flags = live;
            if (ImGui::CheckboxFlags(Label(flag.label), &flags, mask))
                live = flags;
            NoteRowItem(Label(flag.label));
            // The bit as 0 or 1: Reset puts the factory bit back, and Paste accepts only 0 or 1
            // through kBitValues.
            int64_t set = (live & mask) != 0;
            if (ItemEditorMenu(set, (factory & mask) != 0, kBitValues))
                live = set != 0 ? live | mask : live & ~mask;
            // When the bits' effect is not immediate, FieldTooltip is given the field's offset;
            // otherwise a plain item tooltip shows the same text.
            if (bitsNoted)
                FieldTooltip(recordOffset, false, Text(TextId::FlagTooltip), flag.name, flag.bit, mask, OnOff((factory & mask) != 0));
            else
                ItemTooltip(Text(TextId::FlagTooltip), flag.name, flag.bit, mask, OnOff((factory & mask) != 0));
        });
    }
}

} // namespace

// Rows are drawn in the same order every frame, which editor_rows needs in order to match each row
// with the record in its place.
void DrawRecordFieldEditors(HandlingRecord& live, const HandlingRecord& factory) {
    DrawDriveType(live, factory);
    DrawEngineType(live, factory);

    EditorRow(&kGearValues, [&] {
        const bool gearsEdited = live.nNumberOfGears != factory.nNumberOfGears;
        // The slider edits an int32_t copy bounded to the gear range; the int8_t field takes it
        // only when it changed.
        int32_t gears = live.nNumberOfGears;
        BeginEditedHighlight(gearsEdited);
        if (CheckedSliderInt(Label(TextId::Gears), gears, kMinGearCount, kMaxGearCount, "%d", FieldDomain::GearCount))
            live.nNumberOfGears = static_cast<int8_t>(gears);
        EndEditedHighlight(gearsEdited);
        // Comes after the slider, so the menu opens from it and the slider is noted with its row.
        EditorMenu(live.nNumberOfGears, factory.nNumberOfGears, kGearValues);
        FieldTooltip(offsetof(HandlingRecord, nNumberOfGears), false, Text(TextId::GearsTooltip), GearCount(factory));
    });

    EditorRow(&kBitValues, [&] {
        // Any nonzero ABS shows as checked; a click stores 1 or 0.
        bool abs = live.ABS != 0;
        const bool absEdited = live.ABS != factory.ABS;
        BeginEditedHighlight(absEdited);
        if (ImGui::Checkbox(Label(TextId::Abs), &abs))
            live.ABS = abs ? 1 : 0;
        // The label is noted so the checkbox is reported while out of view.
        NoteRowItem(Label(TextId::Abs));
        EndEditedHighlight(absEdited);
        EditorMenu(live.ABS, factory.ABS, kBitValues);
        FieldTooltip(offsetof(HandlingRecord, ABS), false, Text(TextId::AbsTooltip), OnOff(factory.ABS != 0));
    });

    DrawWholeNumber(TextId::MonetaryValue, TextId::MonetaryValueTooltip, offsetof(HandlingRecord, nMonetaryValue), kMonetaryValues,
                    live.nMonetaryValue, factory.nMonetaryValue);

    DrawLights(TextId::FrontLights, offsetof(HandlingRecord, FrontLights), kFrontLights, live.FrontLights, factory.FrontLights);
    DrawLights(TextId::RearLights, offsetof(HandlingRecord, RearLights), kRearLights, live.RearLights, factory.RearLights);

    DrawWholeNumber(TextId::AnimGroup, TextId::AnimGroupTooltip, offsetof(HandlingRecord, VehicleAnimGroup), kAnimGroupValues,
                    live.VehicleAnimGroup, factory.VehicleAnimGroup);

    // Each section passes its own FlagSectionRows, so the header and value rows of the two
    // sections never share a key.
    DrawFlags(TextId::ModelFlags, TextId::ModelFlagsValue, kModelFlagRows, offsetof(HandlingRecord, modelFlags), kModelFlagBits, IM_ARRAYSIZE(kModelFlagBits), live.modelFlags,
              factory.modelFlags);
    DrawFlags(TextId::HandlingFlags, TextId::HandlingFlagsValue, kHandlingFlagRows, offsetof(HandlingRecord, handlingFlags), kHandlingFlagBits, IM_ARRAYSIZE(kHandlingFlagBits),
              live.handlingFlags, factory.handlingFlags);
}

} // namespace gw
