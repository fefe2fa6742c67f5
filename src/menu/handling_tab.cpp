// Gripwise: the "Handling" tab.
//
// Index
// - [SECTION] Editor tables
// - [SECTION] Tooltips and warnings
// - [SECTION] Editors
// - [SECTION] Bike, flying and boat values
// - [SECTION] Tab
#include "menu/handling_tab.h"

#include "handling/handling_fields.h"
#include "handling/handling_record.h"
#include "handling/handling_store.h"
#include "game/handling_table_check.h"
#include "handling/handling_tables.h"
#include "handling/vehicle_catalogue.h"
#include "language/language.h"
#include "menu/checked_editors.h"
#include "menu/editor_rows.h"
#include "menu/editor_tools.h"
#include "menu/handling_field_editors.h"
#include "menu/handling_line_buttons.h"
#include "menu/menu_state.h"
#include "menu/menu_tooltip.h"
#include "menu/value_effects.h"
#include "menu/vehicle_list.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>
#include <cstring>
#include <string>

namespace gw {

namespace {

//-----------------------------------------------------------------------------
// [SECTION] Editor tables
//-----------------------------------------------------------------------------

constexpr float kFieldMin = 0.001f;
const ImVec4 kWarningColor(1.0f, 0.55f, 0.1f, 1.0f);

// One slider on a float field of the live record; the tooltip's one argument is the factory value.
struct FloatEditor {
    TextId label;
    float HandlingRecord::*field;
    float min;
    float max;
    TextId format;         // the library's format, one float conversion
    TextId tooltip;
};

const FloatEditor kEditorsBeforeCentreOfMass[] = {
    {TextId::Mass, &HandlingRecord::Mass, kFieldMin, 15000.0f, TextId::FormatMass, TextId::MassTooltip},
    {TextId::TurnMass, &HandlingRecord::TurnMass, kFieldMin, 100000.0f, TextId::FormatThreeDecimals, TextId::TurnMassTooltip},
    {TextId::DragMultiplier, &HandlingRecord::DragMult, kFieldMin, 10.0f, TextId::FormatTwoDecimals, TextId::DragMultiplierTooltip},
};

const FloatEditor kEditorsAfterCentreOfMass[] = {
    {TextId::TractionMultiplier, &HandlingRecord::fTractionMultiplier, kFieldMin, 5.0f, TextId::FormatTwoDecimals, TextId::TractionMultiplierTooltip},
    {TextId::TractionLoss, &HandlingRecord::fTractionLoss, kFieldMin, 5.0f, TextId::FormatTwoDecimals, TextId::TractionLossTooltip},
    {TextId::TractionBias, &HandlingRecord::fTractionBias, kFieldMin, 5.0f, TextId::FormatTwoDecimals, TextId::TractionBiasTooltip},
    {TextId::EngineAcceleration, &HandlingRecord::fEngineAcceleration, kFieldMin, 100.0f, TextId::FormatTwoDecimals, TextId::EngineAccelerationTooltip},
    {TextId::EngineInertia, &HandlingRecord::fEngineInertia, kFieldMin, 250.0f, TextId::FormatTwoDecimals, TextId::EngineInertiaTooltip},
    {TextId::BrakeDeceleration, &HandlingRecord::fBrakeDeceleration, kFieldMin, 100.0f, TextId::FormatTwoDecimals, TextId::BrakeDecelerationTooltip},
    {TextId::BrakeBias, &HandlingRecord::fBrakeBias, -5.0f, 5.0f, TextId::FormatTwoDecimals, TextId::BrakeBiasTooltip},
    {TextId::SteeringLock, &HandlingRecord::fSteeringLock, -180.0f, 180.0f, TextId::FormatDegrees, TextId::SteeringLockTooltip},
    {TextId::SuspensionForceLevel, &HandlingRecord::fSuspensionForceLevel, kFieldMin, 3.0f, TextId::FormatTwoDecimals, TextId::SuspensionForceLevelTooltip},
    {TextId::SuspensionDampingLevel, &HandlingRecord::fSuspensionDampingLevel, kFieldMin, 1.0f, TextId::FormatTwoDecimals, TextId::SuspensionDampingLevelTooltip},
    {TextId::SuspensionHighSpeedComDamp, &HandlingRecord::fSuspensionHighSpdComDamp, kFieldMin, 1.0f, TextId::FormatTwoDecimals, TextId::SuspensionHighSpeedComDampTooltip},
    {TextId::SuspensionUpperLimit, &HandlingRecord::SuspensionUpperLimit, -1.0f, 1.0f, TextId::FormatTwoDecimals, TextId::SuspensionUpperLimitTooltip},
    {TextId::SuspensionLowerLimit, &HandlingRecord::SuspensionLowerLimit, -1.0f, 1.0f, TextId::FormatTwoDecimals, TextId::SuspensionLowerLimitTooltip},
    {TextId::SuspensionBias, &HandlingRecord::SuspensionBiasBetweenFrontandRear, kFieldMin, 50.0f, TextId::FormatTwoDecimals, TextId::SuspensionBiasTooltip},
    {TextId::SuspensionAntiDive, &HandlingRecord::SuspensionAntiDiveMultiplier, kFieldMin, 1.0f, TextId::FormatTwoDecimals, TextId::SuspensionAntiDiveTooltip},
    {TextId::SeatOffsetDistance, &HandlingRecord::fSeatOffsetDistance, -1.0f, 1.0f, TextId::FormatTwoDecimals, TextId::SeatOffsetDistanceTooltip},
    {TextId::CollisionDamage, &HandlingRecord::fCollisionDamageMultiplier, kFieldMin, 5.0f, TextId::FormatTwoDecimals, TextId::CollisionDamageTooltip},
};

// The sliders drawn outside the two tables above.
const HandlingSlider kMaxSpeedSlider{EnglishText(TextId::MaxSpeed), 0.0f, 10.0f, false};
constexpr HandlingSlider kCentreOfMassSliders[] = {
    {"##cmasx", -10.0f, 10.0f, false}, {"##cmasy", -10.0f, 10.0f, false}, {"##cmasz", -10.0f, 10.0f, false}};
const HandlingSlider kPercentSubmergedSlider{EnglishText(TextId::PercentSubmerged), 1.0f, 100.0f, true};
constexpr FieldValues kPercentSubmergedValues{ValueForm::Decimal, 1, INT32_MAX, nullptr};

// Pixels.
constexpr float kListWidth = 130.0f;
constexpr int kListHeightInItems = 24;
constexpr float kEditorWidth = 230.0f;
// A row of three sliders (the centre of mass, the bike, flying and boat X/Y/Z values).
constexpr float kRowSliderWidth = 71.0f;
constexpr float kRowLastSliderWidth = 72.0f;
constexpr float kRowNameX = 235.0f;

const char kFactoryHandlingSwitchRow[] = "factory handling switch";

//-----------------------------------------------------------------------------
// [SECTION] Tooltips and warnings
//-----------------------------------------------------------------------------

// Suspension limits too close for the game, named under the lower limit's editor (never clamped:
// the two limits are edited one at a time); a boat has none. Values no field may hold are refused
// by the editors. A row of its own: it comes and goes.
const char kSuspensionLimitWarningRow[] = "suspension limit warning";

void SuspensionLimitWarning(const float HandlingRecord::*field, const HandlingRecord& live, bool boat) {
    if (field == &HandlingRecord::SuspensionLowerLimit && !SuspensionLimitsFit(live, boat))
        EditorRow(kSuspensionLimitWarningRow, [] { ImGui::TextColored(kWarningColor, "%s", Text(TextId::SuspensionLimitWarning)); });
}

// The description of the float field `live` of `record`: every slider edits one of kHandlingFields.
const HandlingField& FieldOf(const HandlingRecord& record, const float& live) {
    const size_t offset = static_cast<size_t>(reinterpret_cast<const char*>(&live) - reinterpret_cast<const char*>(&record));
    return *HandlingFieldAt(offset);
}

// A slider's range, widened to the model's factory value where that lies outside it.
void RangeWithFactory(float min, float max, float factory, float& outMin, float& outMax) {
    outMin = std::min(min, factory);
    outMax = std::max(max, factory);
}

//-----------------------------------------------------------------------------
// [SECTION] Editors
//-----------------------------------------------------------------------------

// A slider on `live`, a float field of a record, in the units the editors show it in (degrees for
// the bike angles), its range widened to the factory value: highlighted when it differs from the
// factory value, with its menu.
void FieldSlider(const char* label, const HandlingField& field, float& live, float factory, float min, float max, const char* format) {
    const bool edited = std::memcmp(&live, &factory, sizeof live) != 0;
    float shown = static_cast<float>(ShownValue(field, live));
    RangeWithFactory(min, max, static_cast<float>(ShownValue(field, factory)), min, max);
    BeginEditedHighlight(edited);
    if (CheckedSliderFloat(label, shown, min, max, format, field))
        live = StoredFromShown(field, shown, factory);
    EndEditedHighlight(edited);
    EditorMenu(live, factory, field);
}

// The same on the float field `live` of `record`.
void FloatSlider(const char* label, HandlingRecord& record, float& live, float factory, float min, float max, const char* format) {
    FieldSlider(label, FieldOf(record, live), live, factory, min, max, format);
}

// Three sliders on one row, `slider(axis)` drawing each, and the row's name after them,
// highlighted while `edited`.
template <typename Slider>
void SliderRow(const char* name, bool edited, Slider slider) {
    for (int axis = 0; axis < 3; ++axis) {
        if (axis > 0)
            ImGui::SameLine(0.0f, -1.0f);
        ImGui::PushItemWidth(axis == 2 ? kRowLastSliderWidth : kRowSliderWidth);
        slider(axis);
        ImGui::PopItemWidth();
    }
    ImGui::SameLine(kRowNameX, -1.0f);
    BeginEditedHighlight(edited);
    ImGui::TextUnformatted(name);
    EndEditedHighlight(edited);
}

void DrawFloatEditors(const FloatEditor* editors, size_t count, HandlingRecord& live, const HandlingRecord& factory, bool boat) {
    for (size_t i = 0; i < count; ++i) {
        const FloatEditor& editor = editors[i];
        EditorRow(&editor, [&] {
            float& field = live.*editor.field;
            FloatSlider(Label(editor.label), live, field, factory.*editor.field, editor.min, editor.max, Text(editor.format));
            FieldTooltip(FieldOf(live, field).offset, boat, Text(editor.tooltip), static_cast<double>(factory.*editor.field));
        });
        SuspensionLimitWarning(editor.field, live, boat);
    }
}

void DrawMaxSpeed(HandlingRecord& live, const HandlingRecord& factory) {
    if (!BeginEditorRow(&kMaxSpeedSlider))
        return;
    FloatSlider(Label(TextId::MaxSpeed), live, live.max_speed, factory.max_speed, kMaxSpeedSlider.min, kMaxSpeedSlider.max, "%4.2f");
    const float liveKmh = live.max_speed * kKmhPerSpeedUnit;
    const float factoryKmh = factory.max_speed * kKmhPerSpeedUnit;
    FieldTooltip(offsetof(HandlingRecord, max_speed), false, Text(TextId::MaxSpeedTooltip),
                 static_cast<double>(liveKmh), static_cast<double>(factory.max_speed), static_cast<double>(factoryKmh));
    EndEditorRow();
}

void DrawCentreOfMass(HandlingRecord& live, const HandlingRecord& factory) {
    if (!BeginEditorRow(kCentreOfMassSliders))
        return;
    float* const fields[] = {&live.CentreOfMassX, &live.CentreOfMassY, &live.CentreOfMassZ};
    const float factories[] = {factory.CentreOfMassX, factory.CentreOfMassY, factory.CentreOfMassZ};
    const bool edited = std::memcmp(fields[0], &factories[0], sizeof factories[0]) != 0 ||
                        std::memcmp(fields[1], &factories[1], sizeof factories[1]) != 0 ||
                        std::memcmp(fields[2], &factories[2], sizeof factories[2]) != 0;
    SliderRow(Text(TextId::CentreOfMass), edited, [&](int axis) {
        const HandlingSlider& slider = kCentreOfMassSliders[axis];
        FloatSlider(slider.label, live, *fields[axis], factories[axis], slider.min, slider.max, "%4.2f");
    });
    FieldTooltip(offsetof(HandlingRecord, CentreOfMassX), false, Text(TextId::CentreOfMassTooltip),
                 static_cast<double>(factory.CentreOfMassX), static_cast<double>(factory.CentreOfMassY),
                 static_cast<double>(factory.CentreOfMassZ));
    EndEditorRow();
}

void DrawPercentSubmerged(HandlingRecord& live, const HandlingRecord& factory) {
    if (!BeginEditorRow(&kPercentSubmergedSlider))
        return;
    const bool edited = live.nPercentSubmerged != factory.nPercentSubmerged;
    BeginEditedHighlight(edited);
    CheckedSliderInt(Label(TextId::PercentSubmerged), live.nPercentSubmerged,
                     std::min(static_cast<int32_t>(kPercentSubmergedSlider.min), factory.nPercentSubmerged),
                     std::max(static_cast<int32_t>(kPercentSubmergedSlider.max), factory.nPercentSubmerged), "%d%%",
                     FieldDomain::AboveZero);
    EndEditedHighlight(edited);
    EditorMenu(live.nPercentSubmerged, factory.nPercentSubmerged, kPercentSubmergedValues);
    FieldTooltip(offsetof(HandlingRecord, nPercentSubmerged), false, Text(TextId::PercentSubmergedTooltip),
                 factory.nPercentSubmerged);
    EndEditorRow();
}

// "Restore", "Copy" and, once something was copied, "Paste", beside the model header.
void DrawRecordButtons(int sel) {
    ImGui::SameLine(0.0f, -1.0f);
    if (ImGui::Button(Label(TextId::Restore), ImVec2(0.0f, 0.0f)))
        RestoreModel(sel);
    ButtonTooltip("%s", Text(TextId::RestoreTooltip));
    ImGui::SameLine(0.0f, -1.0f);
    if (ImGui::Button(Label(TextId::Copy), ImVec2(0.0f, 0.0f)))
        CopyModel(sel);
    ButtonTooltip(Text(TextId::CopyTooltip), VehicleCatalogue[sel]);
    const int copied = CopyBuffer(); // read after "Copy": the button appears on the frame of the first copy
    if (copied < 0 || copied >= kModelCount) // kNoModel: nothing copied yet
        return;
    ImGui::SameLine(0.0f, -1.0f);
    if (ImGui::Button(Label(TextId::Paste), ImVec2(0.0f, 0.0f)))
        PasteInto(sel);
    ButtonTooltip(Text(TextId::PasteTooltip), VehicleCatalogue[copied]);
}

// An edit open in the editors (a value typed after Ctrl+click, a slider held) belongs to the model
// and the record it was opened on. When the selection or that record changed since the last frame by
// anything else (another vehicle entered, "Restore every vehicle data", a profile load, an undo), the
// edit ends without writing: a typed field would otherwise write its text into the new record.
struct OpenEdit {
    ImGuiID id = 0;                 // the active item of the editors at the end of the last frame, or 0
    int model = kNoModel;
    HandlingRecord record{};        // the model's live record then, the edit's own writes included
};

OpenEdit g_openEdit;

void EndEditOverChangedRecord() {
    const int sel = g_menu->selectedIndex;
    if (g_openEdit.id == 0 || ImGui::GetActiveID() != g_openEdit.id)
        return;
    if (sel != g_openEdit.model || std::memcmp(&Live(sel), &g_openEdit.record, sizeof g_openEdit.record) != 0)
        ImGui::ClearActiveID();
    g_openEdit.id = 0;
}

void RememberOpenEdit(int sel, const ImGuiWindow* editors) {
    DeriveEditedValues();   // what follows from this frame's edit is part of it, not a change by anything else
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    g_openEdit.id = g.ActiveId != 0 && g.ActiveIdWindow == editors ? g.ActiveId : 0;
    if (g_openEdit.id == 0)
        return;
    g_openEdit.model = sel;
    g_openEdit.record = Live(sel);
}

// "Shares handling with: ..." naming the other models that use the selected model's entry.
void DrawSharedEntry(int sel) {
    const std::vector<int>& group = ModelsSharingEntry(sel);
    if (group.empty())
        return;
    char names[256] = "";
    size_t used = 0;
    for (int member : group) {
        if (member == sel || used >= sizeof names)
            continue;
        const int written = std::snprintf(names + used, sizeof names - used, "%s%d %s", used == 0 ? "" : ", ",
                                          member + kFirstModelId, VehicleCatalogue[member]);
        used += written > 0 ? static_cast<size_t>(written) : 0;
    }
    ImGui::Text(Text(TextId::SharesHandlingWith), names);
    ItemTooltip("%s", Text(TextId::SharesHandlingTooltip));
}

// Said once, above the editors, when a boat is selected: their tooltips say which car values it reads
// with another meaning.
void DrawBoatNote(int sel) {
    if (!ModelUsesTable(sel, HandlingTable::Boat))
        return;
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(Text(TextId::BoatsDiffer));
    ImGui::PopTextWrapPos();
}

// Shown while the game reads a handling table of another modification: the editors edit nothing.
void DrawTableMovedWarning() {
    if (!HandlingTableMoved())
        return;
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextColored(kWarningColor, "%s", Text(TextId::HandlingTableMoved));
    ImGui::PopTextWrapPos();
}

//-----------------------------------------------------------------------------
// [SECTION] Bike, flying and boat values
//-----------------------------------------------------------------------------

float& RecordFloat(HandlingRecord& record, const HandlingField& field) {
    return *reinterpret_cast<float*>(reinterpret_cast<unsigned char*>(&record) + field.offset);
}
float RecordFloat(const HandlingRecord& record, const HandlingField& field) { return static_cast<float>(FieldValue(record, field)); }
bool Differs(const HandlingRecord& live, const HandlingRecord& factory, const HandlingField& field) {
    const float value = RecordFloat(live, field), original = RecordFloat(factory, field);
    return std::memcmp(&value, &original, sizeof value) != 0;
}

// The field's name after its table's ("MaxLean" for "Bike.MaxLean"), as the game's file names it.
const char* NameInTable(const HandlingField& field) { return std::strchr(field.name, '.') + 1; }

// The label of a value (or of a row of three) by what it does: the game's name in English, a
// Russian name in Russian (the game's then in the tooltip).
struct TableLabel {
    TextId help;
    TextId label;
};
constexpr TableLabel kTableLabels[] = {
    {TextId::HelpLeanFwdCOM, TextId::LabelLeanFwdCOM}, {TextId::HelpLeanFwdForce, TextId::LabelLeanFwdForce},
    {TextId::HelpLeanBakCOM, TextId::LabelLeanBakCOM}, {TextId::HelpLeanBackForce, TextId::LabelLeanBackForce},
    {TextId::HelpMaxLean, TextId::LabelMaxLean}, {TextId::HelpFullAnimLean, TextId::LabelFullAnimLean},
    {TextId::HelpDesLean, TextId::LabelDesLean}, {TextId::HelpSpeedSteer, TextId::LabelSpeedSteer},
    {TextId::HelpSlipSteer, TextId::LabelSlipSteer}, {TextId::HelpNoPlayerCOMz, TextId::LabelNoPlayerCOMz},
    {TextId::HelpWheelieAng, TextId::LabelWheelieAng}, {TextId::HelpStoppieAng, TextId::LabelStoppieAng},
    {TextId::HelpWheelieSteer, TextId::LabelWheelieSteer}, {TextId::HelpWheelieStabMult, TextId::LabelWheelieStabMult},
    {TextId::HelpStoppieStabMult, TextId::LabelStoppieStabMult}, {TextId::HelpThrust, TextId::LabelThrust},
    {TextId::HelpThrustFallOff, TextId::LabelThrustFallOff}, {TextId::HelpYaw, TextId::LabelYaw},
    {TextId::HelpYawStab, TextId::LabelYawStab}, {TextId::HelpSideSlip, TextId::LabelSideSlip},
    {TextId::HelpRoll, TextId::LabelRoll}, {TextId::HelpRollStab, TextId::LabelRollStab},
    {TextId::HelpPitch, TextId::LabelPitch}, {TextId::HelpPitchStab, TextId::LabelPitchStab},
    {TextId::HelpFormLift, TextId::LabelFormLift}, {TextId::HelpAttackLift, TextId::LabelAttackLift},
    {TextId::HelpGearUpR, TextId::LabelGearUpR}, {TextId::HelpGearDownL, TextId::LabelGearDownL},
    {TextId::HelpWindMult, TextId::LabelWindMult}, {TextId::HelpFlightMoveRes, TextId::LabelFlightMoveRes},
    {TextId::HelpFlightTurnRes, TextId::LabelFlightTurnRes}, {TextId::HelpFlightSpeedRes, TextId::LabelFlightSpeedRes},
    {TextId::HelpThrustY, TextId::LabelThrustY}, {TextId::HelpThrustZ, TextId::LabelThrustZ},
    {TextId::HelpThrustAppZ, TextId::LabelThrustAppZ}, {TextId::HelpAqPlaneForce, TextId::LabelAqPlaneForce},
    {TextId::HelpAqPlaneLimit, TextId::LabelAqPlaneLimit}, {TextId::HelpAqPlaneOffset, TextId::LabelAqPlaneOffset},
    {TextId::HelpWaveAudioMult, TextId::LabelWaveAudioMult}, {TextId::HelpLookLRBehindCamHeight, TextId::LabelLookLRBehindCamHeight},
    {TextId::HelpBoatMoveRes, TextId::LabelBoatMoveRes}, {TextId::HelpBoatTurnRes, TextId::LabelBoatTurnRes},
};

const char* LabelOf(const HandlingField& field) {
    for (const TableLabel& row : kTableLabels)
        if (row.help == field.help)
            return Text(row.label);
    return NameInTable(field);
}

// The name the game's file gives a row of three ("TurnRes" for "Flight.TurnResX").
std::string RowName(const HandlingField& first) {
    const char* const name = NameInTable(first);
    return std::string(name, std::strlen(name) - 1);
}

// Whether the three fields from `field` on are the X, Y and Z of one value: one explanation, one
// name but for its last letter, X, Y, Z.
bool ThreeComponents(const HandlingField* field, const HandlingField* end) {
    if (end - field < 3)
        return false;
    const size_t stem = std::strlen(field->name) - 1;
    for (int axis = 0; axis < 3; ++axis)
        if (field[axis].help != field->help || std::strlen(field[axis].name) != stem + 1 ||
            std::strncmp(field[axis].name, field->name, stem) != 0 || field[axis].name[stem] != "XYZ"[axis])
            return false;
    return true;
}

// A value's slider label: "MaxLean###Bike.MaxLean" («Макс. наклон###Bike.MaxLean» in Russian), or
// "###Flight.TurnResX" in a row whose name stands after it; made once per field and language.
const char* TableValueLabel(const HandlingField& field, bool inRow) {
    static std::string labels[kLanguageCount][kHandlingFieldCount];
    std::string& label = labels[static_cast<int>(CurrentLanguage())][static_cast<size_t>(&field - kHandlingFields)];
    if (label.empty())
        label = std::string(inRow ? "" : LabelOf(field)) + "###" + field.name;
    return label.c_str();
}

// One value's slider, labelled by TableValueLabel. The game's name, the factory value and the
// explanation in its tooltip.
void DrawTableValueItem(const HandlingField& field, bool inRow, HandlingRecord& live, const HandlingRecord& factory) {
    const char* const label = TableValueLabel(field, inRow);
    const bool degrees = field.shown != ShownAs::Stored;
    const float factoryValue = RecordFloat(factory, field);
    FieldSlider(label, field, RecordFloat(live, field), factoryValue, field.sliderMin, field.sliderMax,
                degrees ? Text(TextId::FormatDegrees) : "%g");
    ItemTooltip(Text(degrees ? TextId::TableAngleTooltip : TextId::TableValueTooltip),
                NameInTable(field), ShownValue(field, factoryValue), Text(field.help));
}

// The X, Y and Z of one value on a row, named after the sliders ("TurnRes").
void DrawTableRow(const HandlingField* fields, HandlingRecord& live, const HandlingRecord& factory) {
    if (!BeginEditorRow(fields))
        return;
    bool edited = false;
    for (int axis = 0; axis < 3; ++axis)
        edited = edited || Differs(live, factory, fields[axis]);
    SliderRow(LabelOf(*fields), edited, [&](int axis) { DrawTableValueItem(fields[axis], true, live, factory); });
    ItemTooltip(Text(TextId::TableRowTooltip), RowName(*fields).c_str(), ShownValue(fields[0], RecordFloat(factory, fields[0])),
                ShownValue(fields[1], RecordFloat(factory, fields[1])), ShownValue(fields[2], RecordFloat(factory, fields[2])),
                Text(fields->help));
    EndEditorRow();
}

void DrawTableValue(const HandlingField& field, HandlingRecord& live, const HandlingRecord& factory) {
    EditorRow(&field, [&] { DrawTableValueItem(field, false, live, factory); });
}

// The section of a table the model has: its values in the table's order, highlighted while any of
// them differs from the factory's.
void DrawTableSection(const HandlingTableInfo& info, HandlingRecord& live, const HandlingRecord& factory) {
    const size_t bytes = static_cast<size_t>(info.valueCount) * sizeof(float);
    const bool edited = std::memcmp(TableValues(live, info), TableValues(factory, info), bytes) != 0;
    const char* const title = Label(info.title);
    // Read before the header, which may lie out of view and be stood in for.
    bool open = ImGui::TreeNodeBehaviorIsOpen(ImGui::GetID(title), ImGuiTreeNodeFlags_CollapsingHeader | ImGuiTreeNodeFlags_DefaultOpen);
    EditorRow(&info, [&] {
        BeginEditedHighlight(edited);
        open = ImGui::CollapsingHeader(title, ImGuiTreeNodeFlags_DefaultOpen);
        NoteRowItem(title);
        EndEditedHighlight(edited);
    });
    if (!open)
        return;
    const HandlingField* const end = kHandlingFields + info.firstField + info.valueCount;
    for (const HandlingField* field = kHandlingFields + info.firstField; field < end;) {
        if (ThreeComponents(field, end)) {
            DrawTableRow(field, live, factory);
            field += 3;
        } else {
            DrawTableValue(*field++, live, factory);
        }
    }
}

void DrawTableSections(int sel, HandlingRecord& live, const HandlingRecord& factory) {
    for (const HandlingTableInfo& info : kExtraTables)
        if (ModelUsesTable(sel, info.table))
            DrawTableSection(info, live, factory);
}

// The table value a scripted drag names: by its name ("Bike.MaxLean") or its label ("MaxLean"), a
// label found first among the tables the model has.
const HandlingField* FindTableValue(const std::string& label, int modelIndex) {
    const HandlingField* found = nullptr;
    for (const HandlingTableInfo& info : kExtraTables)
        for (size_t i = info.firstField; i < info.firstField + static_cast<size_t>(info.valueCount); ++i) {
            const HandlingField& field = kHandlingFields[i];
            if (label != field.name && label != NameInTable(field))
                continue;
            if (modelIndex == kNoModel || ModelUsesTable(modelIndex, info.table))
                return &field;
            found = found != nullptr ? found : &field;
        }
    return found;
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Tab
//-----------------------------------------------------------------------------

bool FindHandlingSlider(const std::string& label, HandlingSlider& slider, int modelIndex) {
    const auto widen = [&](float factory) {
        if (modelIndex != kNoModel)
            RangeWithFactory(slider.min, slider.max, factory, slider.min, slider.max);
        return true;
    };
    const HandlingRecord anyRecord{};
    const auto named = [&](const char* sliderLabel, float HandlingRecord::*field) {
        return label == sliderLabel || label == FieldOf(anyRecord, anyRecord.*field).name;
    };
    const auto findIn = [&](const auto& editors) {
        for (const FloatEditor& editor : editors)
            if (named(EnglishText(editor.label), editor.field)) {
                slider = HandlingSlider{EnglishText(editor.label), editor.min, editor.max, false};
                return modelIndex == kNoModel || widen(Factory(modelIndex).*editor.field);
            }
        return false;
    };
    if (findIn(kEditorsBeforeCentreOfMass) || findIn(kEditorsAfterCentreOfMass))
        return true;
    const std::pair<HandlingSlider, float HandlingRecord::*> others[] = {
        {kMaxSpeedSlider, &HandlingRecord::max_speed}, {kCentreOfMassSliders[0], &HandlingRecord::CentreOfMassX},
        {kCentreOfMassSliders[1], &HandlingRecord::CentreOfMassY}, {kCentreOfMassSliders[2], &HandlingRecord::CentreOfMassZ}};
    for (const auto& [candidate, field] : others)
        if (named(candidate.label, field)) {
            slider = candidate;
            return modelIndex == kNoModel || widen(Factory(modelIndex).*field);
        }
    if (label == kPercentSubmergedSlider.label || label == HandlingFieldAt(offsetof(HandlingRecord, nPercentSubmerged))->name) {
        slider = kPercentSubmergedSlider;
        return modelIndex == kNoModel || widen(static_cast<float>(Factory(modelIndex).nPercentSubmerged));
    }
    if (const HandlingField* field = FindTableValue(label, modelIndex)) {
        slider = HandlingSlider{field->name, field->sliderMin, field->sliderMax, false};
        return modelIndex == kNoModel || widen(static_cast<float>(ShownValue(*field, RecordFloat(Factory(modelIndex), *field))));
    }
    return false;
}

void DrawHandlingTab() {
    EndEditOverChangedRecord();
    ImGui::PushItemWidth(kListWidth);
    ImGui::BeginGroup();
    DrawVehicleList(kListWidth, kListHeightInItems);
    ImGui::EndGroup();
    const int sel = g_menu->selectedIndex; // after the list: a click takes effect in this frame
    if (sel < 0 || sel >= kModelCount)
        return;
    HandlingRecord& live = Live(sel);
    const HandlingRecord& factory = Factory(sel);

    ImGui::SameLine(0.0f, -1.0f);
    ImGui::BeginGroup();
    ImGui::Text(Text(TextId::ModelHeader), sel + kFirstModelId, VehicleCatalogue[sel]);
    DrawRecordButtons(sel);
    DrawLineButtons(sel);
    DrawSharedEntry(sel);
    DrawBoatNote(sel);
    DrawTableMovedWarning();

    ImGui::BeginChild("Handling", ImVec2(0.0f, 0.0f), false, 0);
    const ImGuiWindow* editors = ImGui::GetCurrentWindow();
    BeginEditorRows();
    EditorRow(kFactoryHandlingSwitchRow, [sel] {
        DrawFactoryHandlingSwitch(sel);
        NoteRowItem(Label(TextId::DriveFactoryHandling));
    });
    ImGui::PushItemWidth(kEditorWidth);
    DrawMaxSpeed(live, factory);
    const bool boat = ModelUsesTable(sel, HandlingTable::Boat);
    DrawFloatEditors(kEditorsBeforeCentreOfMass, IM_ARRAYSIZE(kEditorsBeforeCentreOfMass), live, factory, boat);
    DrawCentreOfMass(live, factory);
    DrawFloatEditors(kEditorsAfterCentreOfMass, IM_ARRAYSIZE(kEditorsAfterCentreOfMass), live, factory, boat);
    DrawPercentSubmerged(live, factory);
    DrawRecordFieldEditors(live, factory);
    DrawTableSections(sel, live, factory);
    ImGui::EndChild();
    ImGui::EndGroup();
    RememberOpenEdit(sel, editors);
}

} // namespace gw
