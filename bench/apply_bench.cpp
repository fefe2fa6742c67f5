// The per-frame work on the game's fixed addresses (the memory path of the Windows build), side by
// side with a memcpy of the same 212 x 224 bytes, with one of the handling manager's four arrays
// (car, bike, flying and boat entries, 0xC624 - 0x14 bytes) and with its floor (the 212 handling-index
// reads, each compared with the one captured, and that memcpy): the whole per-frame work (shared
// entries, change detection, write) when nothing changed, the check for a handling table moved by
// another modification that it makes first, a frame after an edit, which also walks a full vehicle
// pool (110 slots as in the game, 2,000 as limit adjusters raise it) and updates the edited model's
// vehicles, and what an edit costs once: its entry composed with the game's derivations (the gear
// table after a maximum speed, the balance of the RC Bandit) and a handling line's balance.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "game/game_derivations.h"
#include "game/game_handling.h"
#include "handling/handling_entries.h"
#include "seams/game_memory.h"
#include "handling/handling_store.h"
#include "game/handling_table_check.h"
#include "sim_game.h"

#include <cstring>
#include <vector>

namespace {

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

// The bytes of all four arrays, which the per-frame write covers (the values of every entry a model
// uses), copied in one move.
void BM_MemcpyHandlingArrays(benchmark::State& state) {
    gw::bench::Game();
    constexpr size_t kArraysBytes = 0xC624 - 0x14;
    auto* arrays = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(gw::kHandlingTableAddress));
    const std::vector<uint8_t> source(arrays, arrays + kArraysBytes);
    for (auto _ : state) {
        std::memcpy(arrays, source.data(), kArraysBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kArraysBytes));
}
BENCHMARK(BM_MemcpyHandlingArrays);

// The floor of the per-frame write: each model's handling index read and compared with the one
// captured, then the four arrays copied in one move.
void BM_PerFrameFloor(benchmark::State& state) {
    gw::bench::Game();
    int captured[gw::kModelCount];
    for (int i = 0; i < gw::kModelCount; ++i)
        captured[i] = gw::HandlingIndexOf(static_cast<uint16_t>(i + gw::kFirstModelId));
    auto* arrays = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(gw::kHandlingTableAddress));
    const std::vector<uint8_t> source(arrays, arrays + gw::kHandlingTablesBytes);
    for (auto _ : state) {
        int moved = 0;
        for (int i = 0; i < gw::kModelCount; ++i)
            moved += gw::HandlingIndexOf(static_cast<uint16_t>(i + gw::kFirstModelId)) != captured[i];
        benchmark::DoNotOptimize(moved);
        std::memcpy(arrays, source.data(), gw::kHandlingTablesBytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PerFrameFloor);

// The whole per-frame work on a frame without edits.
void BM_ApplyToGame(benchmark::State& state) {
    gw::bench::Game();
    gw::ApplyToGame();
    for (auto _ : state) {
        gw::ApplyToGame();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * gw::kModelCount * gw::kHandlingEntrySize);
}
BENCHMARK(BM_ApplyToGame);

// The check ApplyToGame makes first: the game's code that loads the handling manager and the
// driven car's entry pointer (the player drives, so the whole seat is read).
void BM_HandlingTableCheck(benchmark::State& state) {
    gw::bench::Game();
    gw::sim::Drive(411);
    for (auto _ : state)
        benchmark::DoNotOptimize(gw::CheckHandlingTableMoved());
    gw::sim::Leave();
}
BENCHMARK(BM_HandlingTableCheck);

// A frame after an edit of one model's `field`, with every slot of the pool in use (vehicles of all
// models in turn, so that the edited model's vehicles are found among the others).
void ApplyAfterEdits(benchmark::State& state, float gw::HandlingRecord::*field) {
    gw::bench::Game();
    const int slots = static_cast<int>(state.range(0));
    gw::sim::CreateVehiclePool(slots);
    for (int i = 0; i < slots; ++i)
        gw::seed::SpawnVehicle(gw::kFirstModelId + i % gw::kModelCount);
    gw::ApplyToGame();
    const float value = gw::Live(11).*field;
    bool flip = false;
    for (auto _ : state) {
        gw::Live(11).*field = (flip = !flip) ? value + 0.01f : value;   // handed out again: an edit each frame
        gw::ApplyToGame();
        benchmark::ClobberMemory();
    }
    gw::sim::CreateVehiclePool(gw::sim::kDefaultVehicleSlots);
}

// The mass: the walk of the pool that gives the model's vehicles their copies.
void BM_ApplyToGameAfterAnEdit(benchmark::State& state) { ApplyAfterEdits(state, &gw::HandlingRecord::Mass); }
BENCHMARK(BM_ApplyToGameAfterAnEdit)->Arg(110)->Arg(2000);

// The suspension upper limit: the walk of the pool that runs the game's suspension set-up of each of
// the model's vehicles (1 of 110 slots, 10 of 2,000), each call under a guard of its own.
void BM_ApplyToGameAfterASuspensionEdit(benchmark::State& state) {
    ApplyAfterEdits(state, &gw::HandlingRecord::SuspensionUpperLimit);
}
BENCHMARK(BM_ApplyToGameAfterASuspensionEdit)->Arg(110)->Arg(2000);

// An edit's own cost, once: the entry composed after a maximum speed edit (1/mass, the speeds and
// the gear table derived), the RC Bandit's after a drag edit (its balance run again from its top
// gear velocity), and a handling line's balance (the Infernus line, 20 steps; a start 100,000
// steps above its end, the most a line may take).
void BM_ComposeAfterMaximumSpeedEdit(benchmark::State& state) {
    gw::bench::Game();
    const int model = static_cast<int>(state.range(0));
    const uint8_t* loaded = gw::game_memory::EntryBytes(gw::HandlingEntryOf(static_cast<uint16_t>(model + gw::kFirstModelId)));
    const gw::HandlingRecord factory = gw::ReadGameHandling(model);
    gw::HandlingRecord edited = factory;
    edited.max_speed *= 1.1f;
    edited.DragMult *= 1.1f;
    uint8_t bytes[gw::kHandlingEntrySize];
    for (auto _ : state) {
        benchmark::DoNotOptimize(gw::ComposeEntry(bytes, loaded, edited, factory, gw::CapturedHandlingIndex(model)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeAfterMaximumSpeedEdit)->Arg(11)->Arg(41);

void BM_LineBalance(benchmark::State& state) {
    const double kmh = static_cast<double>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(gw::LoadLineSpeeds(kmh, 1.5f, state.range(0) > 1000 ? 1e-30 : 30.0, 11, 0));
}
BENCHMARK(BM_LineBalance)->Arg(240)->Arg(179000);

} // namespace
