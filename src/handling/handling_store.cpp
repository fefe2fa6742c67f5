// Gripwise: the handling store.
#include "handling/handling_store.h"

#include "handling/game_handling.h"

#include <vector>

namespace gw {

namespace {

struct HandlingStore {
    std::vector<HandlingRecord> live;
    std::vector<HandlingRecord> factory;
    // By model index: the model had no valid entry at capture or at some write; it is never read or
    // written again. `reported` marks the skips already handed out.
    std::vector<uint8_t> skipped;
    std::vector<uint8_t> reported;
    int copyBuffer = kNoModel;
};

HandlingStore g_store;

} // namespace

void CaptureFactoryHandling() {
    g_store.live.clear();
    g_store.factory.clear();
    g_store.live.reserve(kModelCount);
    g_store.factory.reserve(kModelCount);
    g_store.skipped.assign(kModelCount, 0);
    g_store.reported.assign(kModelCount, 0);
    for (int i = 0; i < kModelCount; ++i) {
        if (HandlingEntryOf(static_cast<uint16_t>(i + kFirstModelId)) == 0)
            g_store.skipped[static_cast<size_t>(i)] = 1;
        g_store.live.push_back(ReadGameHandling(i));
        g_store.factory.push_back(ReadGameHandling(i));
    }
}

void ApplyToGame() {
    const HandlingRecord* live = g_store.live.data();
    uint8_t* skipped = g_store.skipped.data();
    const int count = static_cast<int>(g_store.live.size());
    for (int i = 0; i < count; ++i)
        if (!skipped[i] && !WriteGameHandling(i, live[i]))
            skipped[i] = 1;
}

std::vector<int> TakeNewlySkippedModels() {
    std::vector<int> models;
    for (size_t i = 0; i < g_store.skipped.size(); ++i)
        if (g_store.skipped[i] && !g_store.reported[i]) {
            g_store.reported[i] = 1;
            models.push_back(static_cast<int>(i));
        }
    return models;
}

HandlingRecord& Live(int modelIndex) { return g_store.live.at(static_cast<size_t>(modelIndex)); }
const HandlingRecord& Factory(int modelIndex) { return g_store.factory.at(static_cast<size_t>(modelIndex)); }
bool HandlingCaptured() { return !g_store.live.empty(); }

void RestoreModel(int modelIndex) { Live(modelIndex) = Factory(modelIndex); }

void RestoreAll() {
    for (size_t i = 0; i < g_store.live.size(); ++i)
        g_store.live[i] = g_store.factory[i];
}

void CopyModel(int modelIndex) { g_store.copyBuffer = modelIndex; }

void PasteInto(int modelIndex) {
    if (g_store.copyBuffer != kNoModel)
        Live(modelIndex) = Factory(g_store.copyBuffer);
}

int CopyBuffer() { return g_store.copyBuffer; }

} // namespace gw
