// Gripwise benchmarks: the simulated game every benchmark runs in, booted once with the plug-in
// initialised (full setting registry) in a temporary game directory that is removed at exit.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace gw::bench {

struct BenchGame {
    BenchGame();
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    std::filesystem::path Folder() const; // the profile folder
    // Makes the profile folder hold exactly `count` profile files (the full profile among them).
    void FolderWithEntries(int count) const;
    void WriteFullProfile() const;        // "full.gripwise": every setting, as the plug-in saved it

    std::filesystem::path previous; // the working directory before
    std::filesystem::path root;     // the game directory
    std::string fullText;           // the bytes of "full.gripwise"
};

BenchGame& Game();

// What the last GUI frame drew, so that frames of different content compare per vertex too.
void CountDrawn(benchmark::State& state);

} // namespace gw::bench
