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
    int copyBuffer = kNoModel;
    int factoryDriven = kNoModel;           // the model "Drive factory handling" was turned on for
    std::vector<bool> drivesFactory;        // per model: the game receives its factory record
};

HandlingStore g_store;

} // namespace

void CaptureFactoryHandling() {
    g_store.live.clear();
    g_store.factory.clear();
    g_store.factoryDriven = kNoModel;
    g_store.drivesFactory.assign(kModelCount, false);
    ResetEditHistory();
    g_store.live.reserve(kModelCount);
    g_store.factory.reserve(kModelCount);
    for (int i = 0; i < kModelCount; ++i) {
        g_store.live.push_back(ReadGameHandling(i));
        g_store.factory.push_back(ReadGameHandling(i));
    }
}

void ApplyToGame() {
    const HandlingRecord* live = g_store.live.data();
    const HandlingRecord* factory = g_store.factory.data();
    const int count = static_cast<int>(g_store.live.size());
    if (g_store.factoryDriven == kNoModel) {
        for (int i = 0; i < count; ++i)
            WriteGameHandling(i, live[i]);
        return;
    }
    for (int i = 0; i < count; ++i)
        WriteGameHandling(i, g_store.drivesFactory[static_cast<size_t>(i)] ? factory[i] : live[i]);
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
    g_store.drivesFactory.assign(kModelCount, false);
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
