// Gripwise: the "Handling" tab.
//
// Index
// - [SECTION] Editor tables
// - [SECTION] Tooltips
// - [SECTION] Editors
// - [SECTION] Tab
#include "menu/handling_tab.h"

#include "handling/handling_record.h"
#include "handling/handling_store.h"
#include "handling/vehicle_catalogue.h"
#include "menu/menu_state.h"

#include <imgui.h>

#include <cstdarg>

namespace gw {

namespace {

//-----------------------------------------------------------------------------
// [SECTION] Editor tables
//-----------------------------------------------------------------------------

constexpr float kFieldMin = 0.001f;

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
    {"Suspension Upper Limit", &HandlingRecord::SuspensionUpperLimit, kFieldMin, 1.0f, "%4.2f", "Default: %4.2f\n\nUnknown"},
    {"Suspension Lower Limit", &HandlingRecord::SuspensionLowerLimit, kFieldMin, 1.0f, "%4.2f", "Default: %4.2f\n\nUnknown"},
    {"Suspension Bias Between Front And Rear", &HandlingRecord::SuspensionBiasBetweenFrontandRear, kFieldMin, 50.0f, "%4.2f",
     "Default: %4.2f\n\nRatio of suspension force to apply at the front compared to the rear."},
    {"Suspension Anti-Dive Multiplier", &HandlingRecord::SuspensionAntiDiveMultiplier, kFieldMin, 1.0f, "%4.2f",
     "Default: %4.2f\n\nChanges the amount of body pitching under braking and acceleration."},
    {"Seat Offset Distance", &HandlingRecord::fSeatOffsetDistance, kFieldMin, 1.0f, "%4.2f",
     "Default: %4.2f\n\nDistance from door position to seat postion."},
    {"Collision Damage Multiplier", &HandlingRecord::fCollisionDamageMultiplier, kFieldMin, 5.0f, "%4.2f",
     "Default: %4.2f\n\nAmount of engine damage vehicle gets from collisions. Higher value means more damage."},
};

// The sliders drawn outside the two tables above.
constexpr HandlingSlider kMaxSpeedSlider{"Max Speed", 0.0f, 10.0f, false};
constexpr HandlingSlider kCentreOfMassSliders[] = {
    {"##cmasx", kFieldMin, 10.0f, false}, {"##cmasy", kFieldMin, 10.0f, false}, {"##cmasz", kFieldMin, 10.0f, false}};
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
// [SECTION] Tooltips
//-----------------------------------------------------------------------------

// A tooltip on the previous item while it is hovered.
void ItemTooltip(const char* format, ...) IM_FMTARGS(1);
void ItemTooltip(const char* format, ...) {
    if (!ImGui::IsItemHovered(0))
        return;
    ImGui::BeginTooltip();
    va_list args;
    va_start(args, format);
    ImGui::TextV(format, args);
    va_end(args);
    ImGui::EndTooltip();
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

void DrawFloatEditors(const FloatEditor* editors, size_t count, HandlingRecord& live, const HandlingRecord& factory) {
    for (size_t i = 0; i < count; ++i) {
        const FloatEditor& editor = editors[i];
        ImGui::SliderFloat(editor.label, &(live.*editor.field), editor.min, editor.max, editor.format, 0);
        ItemTooltip(editor.tooltip, static_cast<double>(factory.*editor.field));
    }
}

void DrawMaxSpeed(HandlingRecord& live, const HandlingRecord& factory) {
    ImGui::SliderFloat(kMaxSpeedSlider.label, &live.max_speed, kMaxSpeedSlider.min, kMaxSpeedSlider.max, "%4.2f", 0);
    const float liveKmh = live.max_speed * kKmhPerSpeedUnit;
    const float factoryKmh = factory.max_speed * kKmhPerSpeedUnit;
    ItemTooltip("~%4.2f km/h\n\nDefault: %4.2f (~%4.2f km/h)\n\nMaximum speed of the vehicle.",
                static_cast<double>(liveKmh), static_cast<double>(factory.max_speed), static_cast<double>(factoryKmh));
}

void DrawCentreOfMass(HandlingRecord& live, const HandlingRecord& factory) {
    ImGui::PushItemWidth(kCentreOfMassWidthXY);
    float* const fields[] = {&live.CentreOfMassX, &live.CentreOfMassY, &live.CentreOfMassZ};
    for (int axis = 0; axis < 3; ++axis) {
        if (axis > 0)
            ImGui::SameLine(0.0f, -1.0f);
        if (axis == 2)
            ImGui::PushItemWidth(kCentreOfMassWidthZ);
        const HandlingSlider& slider = kCentreOfMassSliders[axis];
        ImGui::SliderFloat(slider.label, fields[axis], slider.min, slider.max, "%4.2f", 0);
    }
    ImGui::SameLine(kCentreOfMassLabelX, -1.0f);
    ImGui::Text("Centre of Mass");
    ItemTooltip("Default: %4.2f %4.2f %4.2f\n\nDistance from the centre of the car in metres to the X/Y/Z for the centre of mass.",
                static_cast<double>(factory.CentreOfMassX), static_cast<double>(factory.CentreOfMassY),
                static_cast<double>(factory.CentreOfMassZ));
    ImGui::PushItemWidth(kEditorWidth);
}

void DrawPercentSubmerged(HandlingRecord& live, const HandlingRecord& factory) {
    ImGui::SliderInt(kPercentSubmergedSlider.label, &live.nPercentSubmerged, static_cast<int>(kPercentSubmergedSlider.min),
                     static_cast<int>(kPercentSubmergedSlider.max), "%d%%", 0);
    ItemTooltip("Default: %d%%\n\nPercentage of the vehicle height required to be submerged for the car to float.",
                factory.nPercentSubmerged);
}

void DrawDriveType(HandlingRecord& live, const HandlingRecord& factory) {
    ImGui::Text("Drive Type:");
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

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Tab
//-----------------------------------------------------------------------------

bool FindHandlingSlider(const std::string& label, HandlingSlider& slider) {
    const auto findIn = [&](const auto& editors) {
        for (const FloatEditor& editor : editors)
            if (label == editor.label) {
                slider = HandlingSlider{editor.label, editor.min, editor.max, false};
                return true;
            }
        return false;
    };
    if (findIn(kEditorsBeforeCentreOfMass) || findIn(kEditorsAfterCentreOfMass))
        return true;
    for (const HandlingSlider& candidate : {kMaxSpeedSlider, kCentreOfMassSliders[0], kCentreOfMassSliders[1],
                                            kCentreOfMassSliders[2], kPercentSubmergedSlider})
        if (label == candidate.label) {
            slider = candidate;
            return true;
        }
    return false;
}

void DrawHandlingTab() {
    ImGui::PushItemWidth(kListWidth);
    ImGui::ListBox("##vlistbox1", &g_menu->selectedIndex, VehicleCatalogue, kModelCount, kListHeightInItems);
    const int sel = g_menu->selectedIndex; // after the list: a click takes effect in this frame
    if (sel < 0 || sel >= kModelCount)
        return;
    HandlingRecord& live = Live(sel);
    const HandlingRecord& factory = Factory(sel);

    ImGui::SameLine(0.0f, -1.0f);
    ImGui::BeginGroup();
    ImGui::Text("ID: %d | Model: %s |", sel + kFirstModelId, VehicleCatalogue[sel]);
    DrawRecordButtons(sel);

    ImGui::BeginChild("Handling", ImVec2(0.0f, 0.0f), false, 0);
    ImGui::PushItemWidth(kEditorWidth);
    DrawMaxSpeed(live, factory);
    DrawFloatEditors(kEditorsBeforeCentreOfMass, IM_ARRAYSIZE(kEditorsBeforeCentreOfMass), live, factory);
    DrawCentreOfMass(live, factory);
    DrawFloatEditors(kEditorsAfterCentreOfMass, IM_ARRAYSIZE(kEditorsAfterCentreOfMass), live, factory);
    DrawPercentSubmerged(live, factory);
    DrawDriveType(live, factory);
    ImGui::EndChild();
    ImGui::EndGroup();
}

} // namespace gw
