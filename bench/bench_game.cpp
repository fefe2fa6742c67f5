/*
 * Builds one simulated game per process in a fresh temporary directory: the constructor moves the
 * working directory there, boots and initialises the plug-in, saves every setting as
 * "full.gripwise" and keeps that file's bytes. The destructor returns to the earlier directory and
 * deletes the tree. Game() hands out that single instance.
 */
#include "bench_game.h"

#include "profiles/profile_library.h"
#include "plugin/setting_bindings.h"
#include "sim_game.h"

#include <imgui.h>

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace gw::bench {

namespace fs = std::filesystem;

BenchGame::BenchGame() {
    previous = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "gripwise-bench-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX inside pattern's own buffer, so pattern then names the
    // created directory; without it nothing can run, hence the abort.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    root = pattern;
    fs::create_directories(Folder());
    fs::current_path(root);
    sim::Boot();
    sim::Frame(); // initialises: the full registry
    // A registry short of kFullRegistrySize or a failed save stops the process before any
    // benchmark measures an incomplete setup.
    if (TheProfileLibrary().registry.size() != kFullRegistrySize || !SaveProfile("full")) {
        std::fprintf(stderr, "bench: no full registry (%s)\n", LastProfileOutcome().c_str());
        std::abort();
    }
    std::ifstream in(Folder() / "full.gripwise", std::ios::binary);
    fullText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

BenchGame::~BenchGame() {
    // The error_code overloads report failures instead of throwing, so the destructor cannot
    // throw.
    std::error_code ec;
    fs::current_path(previous, ec);
    fs::remove_all(root, ec);
}

fs::path BenchGame::Folder() const { return root / "SAMPFUNCS" / "Gripwise"; }

void BenchGame::FolderWithEntries(int count) const {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directory(Folder());
    WriteFullProfile();
    // Starts at 1 because the full profile is the first file: count 10 gives full.gripwise plus
    // profile-0001 to profile-0009.
    for (int i = 1; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "profile-%04d.gripwise", i);
        std::ofstream(Folder() / name) << "{}\n";
    }
}

void BenchGame::WriteFullProfile() const {
    std::ofstream out(Folder() / "full.gripwise", std::ios::binary | std::ios::trunc);
    out << fullText;
}

BenchGame& Game() {
    // Constructed on the first call and destroyed at process exit, which removes the directory.
    static BenchGame game;
    return game;
}

void CountDrawn(benchmark::State& state) {
    const ImDrawData* drawn = ImGui::GetDrawData();
    // Without draw data the vertex count is zero.
    const double vertices = drawn != nullptr ? drawn->TotalVtxCount : 0;
    state.counters["vertices"] = vertices;
    // Seconds of CPU per vertex drawn.
    state.counters["per_vertex"] =
        benchmark::Counter(vertices, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace gw::bench
