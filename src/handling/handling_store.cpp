// Gripwise: the handling store.
#include "handling/handling_store.h"

#include "handling/edit_history.h"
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
    int factoryDriven = kNoModel;           // the model "Drive factory handling" was turned on for
    std::vector<uint8_t> drivesFactory;     // per model: the game receives its factory record
};

HandlingStore g_store;

} // namespace

void CaptureFactoryHandling() {
    g_store.live.clear();
    g_store.factory.clear();
    g_store.factoryDriven = kNoModel;
    g_store.drivesFactory.assign(kModelCount, 0);
    ResetEditHistory();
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
    const HandlingRecord* factory = g_store.factory.data();
    const uint8_t* drivesFactory = g_store.factoryDriven != kNoModel ? g_store.drivesFactory.data() : nullptr;
    uint8_t* skipped = g_store.skipped.data();
    const int count = static_cast<int>(g_store.live.size());
    for (int i = 0; i < count; ++i) {
        const HandlingRecord& record = drivesFactory != nullptr && drivesFactory[i] ? factory[i] : live[i];
        if (!skipped[i] && !WriteGameHandling(i, record))
            skipped[i] = 1;
    }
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

void DriveFactoryHandling(int modelIndex) {
    g_store.drivesFactory.assign(kModelCount, 0);
    g_store.factoryDriven = kNoModel;
    if (modelIndex == kNoModel)
        return;
    Factory(modelIndex); // checks the index
    // Models sharing one handling entry are written one after another into it: all of them drive factory.
    const uint32_t entry = HandlingEntryOf(static_cast<uint16_t>(modelIndex + kFirstModelId));
    for (int i = 0; i < kModelCount; ++i)
        g_store.drivesFactory[static_cast<size_t>(i)] =
            i == modelIndex || (entry != 0 && HandlingEntryOf(static_cast<uint16_t>(i + kFirstModelId)) == entry);
    g_store.factoryDriven = modelIndex;
}

int FactoryDrivenModel() { return g_store.factoryDriven; }

} // namespace gw
