// Gripwise: the "Tuning" tab.
//
// Index
// - [SECTION] Live read-out
// - [SECTION] Plots
// - [SECTION] Results
// - [SECTION] Tab
#include "menu/tuning_tab.h"

#include "test_bench/driving_runs.h"
#include "handling/handling_record.h"
#include "handling/vehicle_catalogue.h"
#include "language/language.h"
#include "menu/menu_state.h"
#include "menu/menu_tooltip.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace gw {

namespace {

// The plots keep at least this height even when less room is left below the results, so they then
// run past the visible part of the tab.
constexpr float kMinPlotHeight = 90.0f;   // pixels
constexpr float kPedalBarWidth = 64.0f;

//-----------------------------------------------------------------------------
// [SECTION] Live read-out
//-----------------------------------------------------------------------------

void DrawPedal(TextId name, float value) {
    ImGui::TextUnformatted(Text(name));
    ImGui::SameLine(0.0f, -1.0f);
    // The reading is clamped to 0..1, so a value out of range shows an empty or a full bar; the
    // empty overlay string keeps the bar free of the percentage text.
    ImGui::ProgressBar(std::clamp(value, 0.0f, 1.0f), ImVec2(kPedalBarWidth, ImGui::GetTextLineHeight()), "");
}

void DrawReadout() {
    const LiveReadout& live = DrivingReadout();   // four lines, or one line of hint
    const DrivingSample& s = live.sample;
    // In any seat but the driver's, the readout is a single hint line and nothing else.
    if (s.seat != Seat::Driver) {
        ImGui::TextUnformatted(Text(s.seat == Seat::Passenger ? TextId::BenchPassenger : TextId::BenchOnFoot));
        return;
    }
    // Without a speed, placeholders stand in for both units so the gear still follows on the same
    // row.
    if (s.hasSpeed) {
        ImGui::Text(Text(TextId::BenchKmh), RoundedKmh(s.kmh));
        ImGui::SameLine(0.0f, -1.0f);
        ImGui::Text(Text(TextId::BenchMph), RoundedMph(s.kmh));
    } else {
        ImGui::TextUnformatted(Text(TextId::BenchNoKmh));
        ImGui::SameLine(0.0f, -1.0f);
        ImGui::TextUnformatted(Text(TextId::BenchNoMph));
    }
    ImGui::SameLine(0.0f, -1.0f);
    ImGui::Text(Text(TextId::BenchGear), static_cast<int>(s.gear));
    DrawPedal(TextId::BenchGas, s.gas);
    ImGui::SameLine(0.0f, -1.0f);
    DrawPedal(TextId::BenchBrake, s.brake);
    // Magnitudes under 0.005 are shown as plain zero, so a tiny negative reading does not print a
    // minus sign.
    const auto shown = [](float g) { return std::fabs(g) < 0.005f ? 0.0 : static_cast<double>(g); };   // no "-0.00"
    if (live.hasG)
        ImGui::Text(Text(TextId::BenchG), shown(live.longitudinalG), shown(live.lateralG));
    else
        ImGui::TextUnformatted(Text(TextId::BenchNoG));
    // A negative wheel count leaves the wheels line out.
    if (s.wheelsOnGround >= 0)
        ImGui::Text(Text(TextId::BenchWheels), s.wheelsOnGround);
}

//-----------------------------------------------------------------------------
// [SECTION] Plots
//-----------------------------------------------------------------------------

struct Series {
    // Borrowed, not owned: it points into the ModelResults passed to DrawPlots, which must outlive
    // the draw.
    const Run* run;
    ImU32 colour;
    std::string legend;
};

// A round step for an axis running to `max`: 1, 2 or 5 times a power of ten, a few per axis.
float AxisStep(float max) {
    const float raw = max / 4.0f;
    const float power = std::pow(10.0f, std::floor(std::log10(raw)));
    for (float m : {1.0f, 2.0f, 5.0f})
        if (raw <= m * power)
            return m * power;
    return 10.0f * power;
}

// Speed over x (seconds or metres) of one or two runs, axes with their units and a legend.
void DrawSpeedPlot(const char* id, ImVec2 size, const Series* series, int count, TextId xUnit) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    // The invisible button reserves the plot's box in the layout and moves the cursor past it; all
    // drawing goes through the window draw list at screen positions.
    ImGui::InvisibleButton(id, size);
    const float width = size.x;
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImU32 axisColour = ImGui::GetColorU32(ImGuiCol_Text);
    const ImU32 gridColour = ImGui::GetColorU32(ImGuiCol_Border);
    const float line = ImGui::GetTextLineHeight();
    const char* unit = Text(xUnit);
    const float labelWidth = ImGui::CalcTextSize("000").x + style.ItemInnerSpacing.x;
    // Rows: units and legend; the plot with the speed labels at its left; the x labels, x unit at the right.
    const ImVec2 p0(origin.x + labelWidth, origin.y + line * 1.5f);
    const ImVec2 p1(origin.x + width - ImGui::CalcTextSize(unit).x - style.ItemInnerSpacing.x * 2.0f,
                    origin.y + size.y - line);
    // These minimums give a grid even with no series, and they keep AxisStep's input positive.
    float maxX = 1.0f, maxKmh = 20.0f;
    for (int i = 0; i < count; ++i)
        for (const CurvePoint& p : series[i].run->curve) {
            maxX = std::max(maxX, p.x);
            maxKmh = std::max(maxKmh, p.kmh);
        }
    const float stepX = AxisStep(maxX), stepKmh = AxisStep(maxKmh);
    // Each axis ends on a whole number of steps: 130 km/h with step 50 becomes 150, so the top
    // grid line lies on the box's edge.
    maxX = std::ceil(maxX / stepX) * stepX;
    maxKmh = std::ceil(maxKmh / stepKmh) * stepKmh;
    const auto at = [&](float x, float kmh) {
        // Screen y grows downwards, so speed is measured up from the bottom edge p1.y.
        return ImVec2(p0.x + (p1.x - p0.x) * x / maxX, p1.y - (p1.y - p0.y) * kmh / maxKmh);
    };
    char label[32];
    // The bound adds half a step so that rounding in the repeated additions cannot drop the last
    // line at the axis maximum.
    for (float kmh = 0.0f; kmh <= maxKmh + 0.5f * stepKmh; kmh += stepKmh) {
        draw->AddLine(at(0, kmh), at(maxX, kmh), gridColour);
        std::snprintf(label, sizeof label, "%.0f", static_cast<double>(kmh));
        draw->AddText(ImVec2(origin.x, at(0, kmh).y - line * 0.5f), axisColour, label);
    }
    for (float x = 0.0f; x <= maxX + 0.5f * stepX; x += stepX) {
        draw->AddLine(at(x, 0), at(x, maxKmh), gridColour);
        // "%g" prints steps such as 0.5 or 10 without trailing zeros.
        std::snprintf(label, sizeof label, "%g", static_cast<double>(x));
        draw->AddText(ImVec2(at(x, 0).x - ImGui::CalcTextSize(label).x * 0.5f, p1.y), axisColour, label);
    }
    draw->AddText(origin, axisColour, Text(TextId::BenchAxisKmh));
    draw->AddText(ImVec2(p1.x + style.ItemInnerSpacing.x * 2.0f, p1.y), axisColour, unit);
    float legendX = origin.x + ImGui::CalcTextSize(Text(TextId::BenchAxisKmh)).x + style.ItemSpacing.x;
    // The legend is clipped to the plot's own box, so long legend texts cannot spill onto the plot
    // beside it.
    draw->PushClipRect(origin, ImVec2(origin.x + width, origin.y + size.y), true);
    for (int i = 0; i < count; ++i) {
        draw->AddRectFilled(ImVec2(legendX, origin.y + 3.0f), ImVec2(legendX + line - 6.0f, origin.y + line - 3.0f), series[i].colour);
        draw->AddText(ImVec2(legendX + line - 3.0f, origin.y), axisColour, series[i].legend.c_str());
        legendX += line + ImGui::CalcTextSize(series[i].legend.c_str()).x + style.ItemSpacing.x;
    }
    draw->PopClipRect();
    // The curves are clipped to the plot box; the extra pixel keeps lines lying on the right and
    // bottom edges visible.
    draw->PushClipRect(p0, ImVec2(p1.x + 1.0f, p1.y + 1.0f), true);
    // About one point per pixel of width: a run holds a point per frame, thousands of them.
    static std::vector<ImVec2> points;
    for (int i = 0; i < count; ++i) {
        const std::vector<CurvePoint>& curve = series[i].run->curve;
        // Example: 3000 points over 300 pixels give stride 10, so points 0, 10, up to 2990 are
        // drawn.
        const size_t stride = std::max<size_t>(1, curve.size() / static_cast<size_t>(std::max(1.0f, p1.x - p0.x)));
        points.clear();
        for (size_t k = 0; k < curve.size(); k += stride)
            points.push_back(at(curve[k].x, curve[k].kmh));
        // In that example 2999 % 10 is 9, so the run's last point is appended and the curve still
        // ends at its final value.
        if (!curve.empty() && (curve.size() - 1) % stride != 0)
            points.push_back(at(curve.back().x, curve.back().kmh));
        draw->AddPolyline(points.data(), static_cast<int>(points.size()), series[i].colour, 0, 1.5f);
    }
    draw->PopClipRect();
}

std::string Legend(TextId format, RunTag tag) {
    char text[96];
    // The translated format takes the tag's name for one %s; the text is cut at 95 characters.
    std::snprintf(text, sizeof text, Text(format), TagName(tag));
    return text;
}

void DrawPlots(const ModelResults& r, ImVec2 size) {
    const ImU32 first = ImGui::GetColorU32(ImGuiCol_PlotLines);
    const ImU32 second = ImGui::GetColorU32(ImGuiCol_PlotHistogram);
    // With no run at all, one wrapped hint line replaces both plots.
    if (!r.hasLastAcceleration && !r.hasLastBraking) {
        ImGui::TextWrapped("%s", Text(TextId::BenchNoRuns));
        return;
    }
    // Each plot gets half the width, less the spacing between the two.
    const ImVec2 half((size.x - ImGui::GetStyle().ItemSpacing.x) * 0.5f, size.y);
    Series acceleration[2];
    int count = 0;
    if (r.hasLastAcceleration) {
        const RunTag tag = r.lastAcceleration.tag;
        acceleration[count++] = {&r.lastAcceleration, first, Legend(TextId::BenchPlotLast, tag)};
        // Beside it the best run of the other kind: factory against tuned.
        const RunTag other = tag == RunTag::Factory ? RunTag::Tuned : RunTag::Factory;
        // The best-run flags and runs are indexed by the tag's value.
        if (r.hasBestAcceleration[static_cast<int>(other)])
            acceleration[count++] = {&r.bestAcceleration[static_cast<int>(other)], second, Legend(TextId::BenchPlotBest, other)};
    }
    DrawSpeedPlot("##AccelerationPlot", half, acceleration, count, TextId::BenchAxisSeconds);
    ImGui::SameLine(0.0f, -1.0f);
    if (r.hasLastBraking) {
        const Series braking{&r.lastBraking, first, Legend(TextId::BenchPlotBraking, r.lastBraking.tag)};
        DrawSpeedPlot("##BrakingPlot", half, &braking, 1, TextId::BenchAxisMetres);
    } else {
        // Without a braking run, empty axes still fill the right half, so the acceleration plot
        // keeps its place and width.
        DrawSpeedPlot("##BrakingPlot", half, nullptr, 0, TextId::BenchAxisMetres);
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Results
//-----------------------------------------------------------------------------

void Cell(const std::string& text) {
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(text.c_str());
}

void DrawResults(int modelId, const ModelResults& r) {
    ImGui::AlignTextToFramePadding();
    // The catalogue is indexed from kFirstModelId, so modelId must be at least that.
    ImGui::Text(Text(TextId::BenchResultsOf), VehicleCatalogue[modelId - kFirstModelId], modelId);
    ImGui::SameLine(0.0f, -1.0f);
    if (ImGui::Button(Label(TextId::BenchClear), ImVec2(0.0f, 0.0f)))
        ClearResults(modelId);
    constexpr ImGuiTableFlags kFlags = ImGuiTableFlags_Borders | ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_RowBg;
    if (ImGui::BeginTable("##BenchResults", 5, kFlags)) {
        for (TextId column : {TextId::BenchMeasure, TextId::BenchLast, TextId::BenchBestFactory, TextId::BenchBestTuned,
                              TextId::BenchDifference})
            ImGui::TableSetupColumn(Text(column));
        ImGui::TableHeadersRow();
        for (int i = 0; i < kMeasureCount; ++i) {
            const auto m = static_cast<Measure>(i);
            const MeasureResult& result = r.measures[i];
            ImGui::TableNextRow();
            Cell(MeasureName(m));
            // Only the last value names its tag, because a row's best values each have a column of
            // their own.
            Cell(result.hasLast ? FormatMeasure(m, result.last) + " " + TagName(result.lastTag) : "");
            Cell(result.hasBest[0] ? FormatMeasure(m, result.best[0]) : "");
            Cell(result.hasBest[1] ? FormatMeasure(m, result.best[1]) : "");
            // The difference is tuned minus factory (best[1] - best[0]), shown only when both
            // bests exist.
            Cell(result.hasBest[0] && result.hasBest[1] ? FormatDifference(m, result.best[1] - result.best[0]) : "");
        }
        ImGui::EndTable();
        // Called after EndTable, so the tooltip belongs to the table as a whole.
        ItemTooltip("%s", Text(TextId::BenchResultsTooltip));
    }
    // A right click on the last item opens the menu that copies the formatted results to the
    // clipboard.
    if (ImGui::BeginPopupContextItem("##BenchResultsMenu")) {
        if (ImGui::Selectable(Label(TextId::BenchCopyResults), false))
            ImGui::SetClipboardText(FormatResults(modelId).c_str());
        ImGui::EndPopup();
    }
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Tab
//-----------------------------------------------------------------------------

void DrawTuningTab() {
    // The model follows the vehicle selected in the menu; the readout is drawn whether or not that
    // model has any results.
    const int modelId = g_menu->selectedIndex + kFirstModelId;
    DrawReadout();
    const ModelResults* results = ResultsOf(modelId);
    if (results == nullptr)
        return;
    ImGui::Spacing();
    DrawResults(modelId, *results);
    ImGui::Spacing();
    const ImVec2 room = ImGui::GetContentRegionAvail();
    // The plots take all the height left below the results table.
    DrawPlots(*results, ImVec2(room.x, std::max(room.y, kMinPlotHeight)));
}

} // namespace gw
