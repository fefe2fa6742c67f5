// Gripwise: the "Handling" tab.
//
// Index
// - [SECTION] Editor tables
// - [SECTION] Tooltips and warnings
// - [SECTION] Editors
// - [SECTION] Tab
#include "menu/handling_tab.h"

#include "handling/handling_record.h"
#include "handling/handling_store.h"
#include "handling/vehicle_catalogue.h"
#include "menu/checked_sliders.h"
#include "menu/editor_tools.h"
#include "menu/handling_field_editors.h"
#include "menu/handling_line_buttons.h"
#include "menu/menu_state.h"
#include "menu/menu_tooltip.h"
#include "menu/vehicle_list.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>
#include <cstring>

namespace gw {

namespace {

//-----------------------------------------------------------------------------
// [SECTION] Editor tables
//-----------------------------------------------------------------------------

constexpr float kFieldMin = 0.001f;
constexpr float kLimitGap = 0.01f;   // the suspension upper limit must stay this far above the lower

// One slider on a float field of the live record; the tooltip's one argument is the factory value.
struct FloatEditor {
    const char* label;
    float HandlingRecord::*field;
    float min;
    float max;
    const char* format;
    const char* tooltip;
};

const FloatEditor kEditorsBeforeCentreOfMass[] = {
    {"Mass", &HandlingRecord::Mass, kFieldMin, 15000.0f, "%4.2f kg", "Default: %4.2f kg\n\nMass of the vehicle in kilograms."},
    {"Turn Mass", &HandlingRecord::TurnMass, kFieldMin, 100000.0f, "%.3f", "Default: %4.2f\n\nUsed to calculate motion effects."},
    {"Drag Multiplier", &HandlingRecord::DragMult, kFieldMin, 10.0f, "%4.2f", "Default: %4.2f\n\nChanges resistance to movement."},
};

const FloatEditor kEditorsAfterCentreOfMass[] = {
    {"Traction Multiplier", &HandlingRecord::fTractionMultiplier, kFieldMin, 5.0f, "%4.2f",
     "Default: %4.2f\n\nCornering grip of the vehicle as a multiplier of the tyre surface friction."},
    {"Traction Loss", &HandlingRecord::fTractionLoss, kFieldMin, 5.0f, "%4.2f",
     "Default: %4.2f\n\nAccelerating/braking grip of the vehicle as a multiplier of the tyre surface friction."},
    {"Traction Bias", &HandlingRecord::fTractionBias, kFieldMin, 5.0f, "%4.2f",
     "Default: %4.2f\n\nRatio of front axle grip to rear axle grip; higher value shifts grip forwards."},
    {"Engine Acceleration", &HandlingRecord::fEngineAcceleration, kFieldMin, 100.0f, "%4.2f",
     "Default: %4.2f\n\nBasic rate of acceleration."},
    {"Engine Inertia", &HandlingRecord::fEngineInertia, kFieldMin, 250.0f, "%4.2f",
     "Default: %4.2f\n\nSmooths or sharpens the acceleration curve."},
    {"Brake Deceleration", &HandlingRecord::fBrakeDeceleration, kFieldMin, 100.0f, "%4.2f",
     "Default: %4.2f\n\nOverall decelerative force."},
    {"Brake Bias", &HandlingRecord::fBrakeBias, -5.0f, 5.0f, "%4.2f",
     "Default: %4.2f\n\nRatio of braking force of front compared to rear; higher values move bias forward."},
    {"Steering Lock", &HandlingRecord::fSteeringLock, -180.0f, 180.0f, "%4.2f \xC2\xB0",
     "Default: %4.2f\n\nMaximum angle of steering in degrees."},
    {"Suspension Force Level", &HandlingRecord::fSuspensionForceLevel, kFieldMin, 3.0f, "%4.2f", "Default: %4.2f\n\nUnknown"},
    {"Suspension Damping Level", &HandlingRecord::fSuspensionDampingLevel, kFieldMin, 1.0f, "%4.2f", "Default: %4.2f\n\nUnknown"},
    {"Suspension High Speed Com Damp", &HandlingRecord::fSuspensionHighSpdComDamp, kFieldMin, 1.0f, "%4.2f",
     "Default: %4.2f\n\nStiffens the dampening strength as speed increases."},
    {"Suspension Upper Limit", &HandlingRecord::SuspensionUpperLimit, -1.0f, 1.0f, "%4.2f",
     "Default: %4.2f\n\nUnknown\n\nReaches only vehicles created after the change."},
    {"Suspension Lower Limit", &HandlingRecord::SuspensionLowerLimit, -1.0f, 1.0f, "%4.2f",
     "Default: %4.2f\n\nUnknown\n\nReaches only vehicles created after the change."},
    {"Suspension Bias Between Front And Rear", &HandlingRecord::SuspensionBiasBetweenFrontandRear, kFieldMin, 50.0f, "%4.2f",
     "Default: %4.2f\n\nRatio of suspension force to apply at the front compared to the rear."},
    {"Suspension Anti-Dive Multiplier", &HandlingRecord::SuspensionAntiDiveMultiplier, kFieldMin, 1.0f, "%4.2f",
     "Default: %4.2f\n\nChanges the amount of body pitching under braking and acceleration."},
    {"Seat Offset Distance", &HandlingRecord::fSeatOffsetDistance, -1.0f, 1.0f, "%4.2f",
     "Default: %4.2f\n\nDistance from door position to seat postion."},
    {"Collision Damage Multiplier", &HandlingRecord::fCollisionDamageMultiplier, kFieldMin, 5.0f, "%4.2f",
     "Default: %4.2f\n\nAmount of engine damage vehicle gets from collisions. Higher value means more damage."},
};

// The sliders drawn outside the two tables above.
constexpr HandlingSlider kMaxSpeedSlider{"Max Speed", 0.0f, 10.0f, false};
constexpr HandlingSlider kCentreOfMassSliders[] = {
    {"##cmasx", -10.0f, 10.0f, false}, {"##cmasy", -10.0f, 10.0f, false}, {"##cmasz", -10.0f, 10.0f, false}};
constexpr HandlingSlider kPercentSubmergedSlider{"Percent Submerged", 0.0f, 100.0f, true};

// The drive type codes and their radio buttons, in drawing order.
struct DriveType {
    int8_t code;
    const char* label;
};
const DriveType kDriveTypes[] = {{'4', "4x4"}, {'R', "R"}, {'F', "F"}};

// Pixels.
constexpr float kListWidth = 130.0f;
constexpr int kListHeightInItems = 24;
constexpr float kEditorWidth = 230.0f;
constexpr float kCentreOfMassWidthXY = 71.0f;
constexpr float kCentreOfMassWidthZ = 72.0f;
constexpr float kCentreOfMassLabelX = 235.0f;

//-----------------------------------------------------------------------------
// [SECTION] Tooltips and warnings
//-----------------------------------------------------------------------------

// A value that hurts the game, named under its editor (never clamped).
void Warning(const char* text) {
    ImGui::TextColored(ImVec4(1.0f, 0.55f, 0.1f, 1.0f), "%s", text);
}

// The warning a live value deserves under the editor of `field`, or null.
const char* WarningFor(const float HandlingRecord::*field, const HandlingRecord& live) {
    if (field == &HandlingRecord::Mass && live.Mass <= 0.0f)
        return "Mass must be above 0.";
    if (field == &HandlingRecord::TurnMass && live.TurnMass <= 0.0f)
        return "Turn mass must be above 0.";
    if (field == &HandlingRecord::fEngineInertia && live.fEngineInertia == 0.0f)
        return "Engine inertia 0 makes the game divide by zero.";
    if (field == &HandlingRecord::SuspensionLowerLimit && !(live.SuspensionUpperLimit > live.SuspensionLowerLimit + kLimitGap))
        return "The upper limit must lie above the lower limit + 0.01.";
    return nullptr;
}

// A slider's range, widened to the model's factory value where that lies outside it.
void RangeWithFactory(float min, float max, float factory, float& outMin, float& outMax) {
    outMin = std::min(min, factory);
    outMax = std::max(max, factory);
}

const char* DriveTypeName(int8_t code) {
    for (const DriveType& type : kDriveTypes)
        if (type.code == code)
            return type.label;
    return "";
}

//-----------------------------------------------------------------------------
// [SECTION] Editors
//-----------------------------------------------------------------------------

// A slider on one float field: highlighted when it differs from the factory value, with its menu.
void FloatSlider(const char* label, float& live, float factory, float min, float max, const char* format) {
    const bool edited = std::memcmp(&live, &factory, sizeof live) != 0;
    BeginEditedHighlight(edited);
    CheckedSliderFloat(label, live, min, max, format);
    EndEditedHighlight(edited);
    EditorMenu(live, factory);
}

void DrawFloatEditors(const FloatEditor* editors, size_t count, HandlingRecord& live, const HandlingRecord& factory) {
    for (size_t i = 0; i < count; ++i) {
        const FloatEditor& editor = editors[i];
        float min = 0, max = 0;
        RangeWithFactory(editor.min, editor.max, factory.*editor.field, min, max);
        FloatSlider(editor.label, live.*editor.field, factory.*editor.field, min, max, editor.format);
        ItemTooltip(editor.tooltip, static_cast<double>(factory.*editor.field));
        if (const char* warning = WarningFor(editor.field, live))
            Warning(warning);
    }
}

void DrawMaxSpeed(HandlingRecord& live, const HandlingRecord& factory) {
    float min = 0, max = 0;
    RangeWithFactory(kMaxSpeedSlider.min, kMaxSpeedSlider.max, factory.max_speed, min, max);
    FloatSlider(kMaxSpeedSlider.label, live.max_speed, factory.max_speed, min, max, "%4.2f");
    const float liveKmh = live.max_speed * kKmhPerSpeedUnit;
    const float factoryKmh = factory.max_speed * kKmhPerSpeedUnit;
    ItemTooltip("~%4.2f km/h\n\nDefault: %4.2f (~%4.2f km/h)\n\nMaximum speed of the vehicle.",
                static_cast<double>(liveKmh), static_cast<double>(factory.max_speed), static_cast<double>(factoryKmh));
}

void DrawCentreOfMass(HandlingRecord& live, const HandlingRecord& factory) {
    ImGui::PushItemWidth(kCentreOfMassWidthXY);
    float* const fields[] = {&live.CentreOfMassX, &live.CentreOfMassY, &live.CentreOfMassZ};
    const float factories[] = {factory.CentreOfMassX, factory.CentreOfMassY, factory.CentreOfMassZ};
    for (int axis = 0; axis < 3; ++axis) {
        if (axis > 0)
            ImGui::SameLine(0.0f, -1.0f);
        if (axis == 2)
            ImGui::PushItemWidth(kCentreOfMassWidthZ);
        const HandlingSlider& slider = kCentreOfMassSliders[axis];
        float min = 0, max = 0;
        RangeWithFactory(slider.min, slider.max, factories[axis], min, max);
        FloatSlider(slider.label, *fields[axis], factories[axis], min, max, "%4.2f");
    }
    ImGui::SameLine(kCentreOfMassLabelX, -1.0f);
    const bool edited = std::memcmp(fields[0], &factories[0], sizeof factories[0]) != 0 ||
                        std::memcmp(fields[1], &factories[1], sizeof factories[1]) != 0 ||
                        std::memcmp(fields[2], &factories[2], sizeof factories[2]) != 0;
    BeginEditedHighlight(edited);
    ImGui::Text("Centre of Mass");
    EndEditedHighlight(edited);
    ItemTooltip("Default: %4.2f %4.2f %4.2f\n\nDistance from the centre of the car in metres to the X/Y/Z for the centre of mass.",
                static_cast<double>(factory.CentreOfMassX), static_cast<double>(factory.CentreOfMassY),
                static_cast<double>(factory.CentreOfMassZ));
    ImGui::PushItemWidth(kEditorWidth);
}

void DrawPercentSubmerged(HandlingRecord& live, const HandlingRecord& factory) {
    const bool edited = live.nPercentSubmerged != factory.nPercentSubmerged;
    BeginEditedHighlight(edited);
    CheckedSliderInt(kPercentSubmergedSlider.label, live.nPercentSubmerged,
                     std::min(static_cast<int32_t>(kPercentSubmergedSlider.min), factory.nPercentSubmerged),
                     std::max(static_cast<int32_t>(kPercentSubmergedSlider.max), factory.nPercentSubmerged), "%d%%");
    EndEditedHighlight(edited);
    EditorMenu(live.nPercentSubmerged, factory.nPercentSubmerged);
    ItemTooltip("Default: %d%%\n\nPercentage of the vehicle height required to be submerged for the car to float.",
                factory.nPercentSubmerged);
    if (live.nPercentSubmerged == 0)
        Warning("0% would make the game divide by zero: the buoyancy keeps its last value.");
}

void DrawDriveType(HandlingRecord& live, const HandlingRecord& factory) {
    const bool edited = live.nDriveType != factory.nDriveType;
    BeginEditedHighlight(edited);
    ImGui::Text("Drive Type:");
    EndEditedHighlight(edited);
    ItemTooltip("Default: %s\n\nAssigns Front, Rear or 4 wheel drive.", DriveTypeName(factory.nDriveType));
    bool first = true;
    for (const DriveType& type : kDriveTypes) {
        if (!first)
            ImGui::SameLine(0.0f, -1.0f);
        first = false;
        if (ImGui::RadioButton(type.label, live.nDriveType == type.code))
            live.nDriveType = type.code;
    }
}

// "Restore", "Copy" and, once something was copied, "Paste", beside the model header.
void DrawRecordButtons(int sel) {
    ImGui::SameLine(0.0f, -1.0f);
    if (ImGui::Button("Restore", ImVec2(0.0f, 0.0f)))
        RestoreModel(sel);
    ItemTooltip("Restore all data to original values. (Selected car only)");
    ImGui::SameLine(0.0f, -1.0f);
    if (ImGui::Button("Copy", ImVec2(0.0f, 0.0f)))
        CopyModel(sel);
    ItemTooltip("Copy all data from selected car to buffer.");
    const int copied = CopyBuffer(); // read after "Copy": the button appears on the frame of the first copy
    if (copied < 0 || copied >= kModelCount) // kNoModel: nothing copied yet
        return;
    ImGui::SameLine(0.0f, -1.0f);
    if (ImGui::Button("Paste", ImVec2(0.0f, 0.0f)))
        PasteInto(sel);
    ItemTooltip("Paste all data from buffer to selected car.\nCurrent buffer : %s", VehicleCatalogue[copied]);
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
    ImGui::Text("Shares handling with: %s", names);
    ItemTooltip("These models use one handling entry in the game: an edit of one is an edit of all.");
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
    const auto findIn = [&](const auto& editors) {
        for (const FloatEditor& editor : editors)
            if (label == editor.label) {
                slider = HandlingSlider{editor.label, editor.min, editor.max, false};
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
        if (label == candidate.label) {
            slider = candidate;
            return modelIndex == kNoModel || widen(Factory(modelIndex).*field);
        }
    if (label == kPercentSubmergedSlider.label) {
        slider = kPercentSubmergedSlider;
        return modelIndex == kNoModel || widen(static_cast<float>(Factory(modelIndex).nPercentSubmerged));
    }
    return false;
}

void DrawHandlingTab() {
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
    ImGui::Text("ID: %d | Model: %s |", sel + kFirstModelId, VehicleCatalogue[sel]);
    DrawRecordButtons(sel);
    DrawLineButtons(sel);
    DrawSharedEntry(sel);

    ImGui::BeginChild("Handling", ImVec2(0.0f, 0.0f), false, 0);
    DrawFactoryHandlingSwitch(sel);
    ImGui::PushItemWidth(kEditorWidth);
    DrawMaxSpeed(live, factory);
    DrawFloatEditors(kEditorsBeforeCentreOfMass, IM_ARRAYSIZE(kEditorsBeforeCentreOfMass), live, factory);
    DrawCentreOfMass(live, factory);
    DrawFloatEditors(kEditorsAfterCentreOfMass, IM_ARRAYSIZE(kEditorsAfterCentreOfMass), live, factory);
    DrawPercentSubmerged(live, factory);
    DrawDriveType(live, factory);
    DrawRecordFieldEditors(live, factory);
    ImGui::EndChild();
    ImGui::EndGroup();
}

} // namespace gw
