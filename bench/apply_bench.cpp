// ApplyToGame, the per-frame write of all 212 models, side by side with a memcpy of the same
// 212 x 224 bytes, both on the game's fixed addresses (the memory path of the Windows build).
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "handling/game_handling.h"
#include "handling/handling_store.h"

#include <cstring>
#include <vector>

namespace {

void BM_ApplyToGame(benchmark::State& state) {
    gw::bench::Game();
    for (auto _ : state) {
        gw::ApplyToGame();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * gw::kModelCount * gw::kHandlingEntrySize);
}
BENCHMARK(BM_ApplyToGame);

void BM_MemcpyEntryTable(benchmark::State& state) {
    gw::bench::Game();
    const size_t size = static_cast<size_t>(gw::kModelCount) * gw::kHandlingEntrySize;
    auto* table = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(gw::kHandlingTableAddress));
    const std::vector<uint8_t> source(table, table + size);   // as many bytes as 212 entries, the same page
    for (auto _ : state) {
        std::memcpy(table, source.data(), size);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_MemcpyEntryTable);

} // namespace
