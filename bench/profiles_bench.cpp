// Gripwise benchmarks: profiles. A full profile (7,402 settings) loaded and saved through the
// library, side by side with the bare nlohmann/json calls on the same bytes and the same document,
// and ListProfiles on folders of 10 and 1,000 entries. Goal: load and save each at most 1.5x the bare
// library call.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "menu/menu_style.h"
#include "plugin/setting_bindings.h"
#include "profiles/handling_files.h"
#include "profiles/profile_format.h"
#include "profiles/profile_library.h"
#include "seams/gui_backend.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using gw::bench::Game;

// The machine may be shared: each figure is run 10 times and reported as the median and the
// minimum; the minimum is the one least disturbed by other work, and the one compared.
double Minimum(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

void Repeated(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true)->ComputeStatistics("min", Minimum);
}

void BM_Profile_Load(benchmark::State& state) {
    Game().WriteFullProfile();
    for (auto _ : state) {
        if (!gw::LoadProfile("full.gripwise"))
            state.SkipWithError(gw::LastProfileOutcome().c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Game().fullText.size()));
}
BENCHMARK(BM_Profile_Load)->Apply(Repeated);

void BM_Profile_BareParse(benchmark::State& state) {
    const std::string& text = Game().fullText;
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Profile_BareParse)->Apply(Repeated);

void BM_Profile_Save(benchmark::State& state) {
    Game();
    gw::WorkingDocument() = nlohmann::json::parse(Game().fullText);
    for (auto _ : state) {
        if (!gw::SaveProfile("saved"))
            state.SkipWithError(gw::LastProfileOutcome().c_str());
    }
}
BENCHMARK(BM_Profile_Save)->Apply(Repeated);

void BM_Profile_BareDump(benchmark::State& state) {
    const nlohmann::json document = nlohmann::json::parse(Game().fullText);
    for (auto _ : state) {
        std::string text = document.dump(4);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_Profile_BareDump)->Apply(Repeated);

// A whole handling file (every entry's line, written by Export) imported, against BM_Profile_Load of
// the same handling; exported, against BM_Profile_Save. Goal: each at most 1x the profile's figure.
void BM_HandlingFile_Import(benchmark::State& state) {
    Game();
    if (!gw::ExportHandlingFile("full", false))
        state.SkipWithError(gw::LastProfileOutcome().c_str());
    for (auto _ : state) {
        if (!gw::ImportHandlingFile("full"))
            state.SkipWithError(gw::LastProfileOutcome().c_str());
    }
}
BENCHMARK(BM_HandlingFile_Import)->Apply(Repeated);

void BM_HandlingFile_Export(benchmark::State& state) {
    Game();
    for (auto _ : state) {
        if (!gw::ExportHandlingFile("exported", false))
            state.SkipWithError(gw::LastProfileOutcome().c_str());
    }
}
BENCHMARK(BM_HandlingFile_Export)->Apply(Repeated);

// For reference: the bare dump written to a file, without the temporary file and the replace.
void BM_Profile_BareDumpToFile(benchmark::State& state) {
    const nlohmann::json document = nlohmann::json::parse(Game().fullText);
    const fs::path path = Game().Folder() / "dumped.json";
    for (auto _ : state) {
        std::ofstream out(path, std::ios::trunc);
        out << document.dump(4) << std::endl;
    }
}
BENCHMARK(BM_Profile_BareDumpToFile)->Apply(Repeated);

// A hostile profile within the size limit: one member holding an array of 2.1 million numbers (4
// MiB). Its load through the library (refused early) side by side with the bare library parsing it
// whole, as a load did before; each reports the peak of the heap in use during one call.
const std::string& HostileText() {
    static const std::string text = [] {
        std::string t = "{\"numbers\": [0";
        while (t.size() + 4 < gw::kMaxProfileFileBytes)
            t += ",0";
        return t + "]}";
    }();
    return text;
}

void BM_Profile_LoadHostile(benchmark::State& state) {
    Game();
    std::ofstream(Game().Folder() / "hostile.gripwise", std::ios::binary) << HostileText();
    gw::bench::HeapPeak peak;
    for (auto _ : state)
        benchmark::DoNotOptimize(gw::LoadProfile("hostile.gripwise"));
    state.counters["peak_MB"] = peak.MegabytesAbove();
}
BENCHMARK(BM_Profile_LoadHostile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Profile_BareParseHostile(benchmark::State& state) {
    const std::string& text = HostileText();
    gw::bench::HeapPeak peak;
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.counters["peak_MB"] = peak.MegabytesAbove();
}
BENCHMARK(BM_Profile_BareParseHostile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Profile_List(benchmark::State& state) {
    Game().FolderWithEntries(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto names = gw::ListProfiles();
        if (names.size() != static_cast<size_t>(state.range(0)))
            state.SkipWithError("unexpected number of profiles");
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_Profile_List)->Arg(10)->Arg(1000)->Apply(Repeated);

} // namespace

namespace {

// Start-up with a full default profile, as the plug-in's initialisation runs it once the game is
// ready: the settings registered anew (so every cache keyed on the registry starts cold), the menu
// font loaded and its atlas built, "default.gripwise" loaded. Side by side with a cold parse of the
// same file by the bare library (read from the disk, parsed). Goal: at most 1.6x.
void BM_StartUp_FullDefaultProfile(benchmark::State& state) {
    Game();
    std::ofstream(Game().Folder() / "default.gripwise", std::ios::binary) << Game().fullText;
    for (auto _ : state) {
        gw::RegisterSettings(gw::AllSettings());
        ImGui::GetIO().Fonts->Clear();
        benchmark::DoNotOptimize(gw::LoadMenuFont(gw::gui::MenuFontPath(), gw::gui::MenuFontAdvance()));
        if (!gw::LoadProfile(gw::kDefaultProfileFileName))
            state.SkipWithError(gw::LastProfileOutcome().c_str());
    }
}
BENCHMARK(BM_StartUp_FullDefaultProfile)->Apply(Repeated);

void BM_StartUp_BareColdParse(benchmark::State& state) {
    Game();
    const fs::path path = Game().Folder() / "default.gripwise";
    std::ofstream(path, std::ios::binary) << Game().fullText;
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_StartUp_BareColdParse)->Apply(Repeated);

} // namespace
