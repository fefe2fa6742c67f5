// Gripwise: plug-in lifecycle and frame loop.
//
// Index
// - [SECTION] Program-wide objects
// - [SECTION] Vehicle tracking
// - [SECTION] Initialisation
// - [SECTION] Per-frame work
// - [SECTION] Teardown
#include "plugin/lifecycle.h"

#include "test_bench/driving_runs.h"
#include "handling/handling_record.h"
#include "handling/handling_store.h"
#include "handling/vehicle_catalogue.h"
#include "game/handling_table_check.h"
#include "language/language.h"
#include "menu/menu_state.h"
#include "menu/menu_style.h"
#include "menu/toggle_key.h"
#include "plugin/hooks.h"
#include "plugin/setting_bindings.h"
#include "profiles/profile_library.h"
#include "seams/gui_backend.h"
#include "seams/host_interface.h"
#include "seams/host_layouts.h"
#include "seams/platform_services.h"

#include <imgui.h>

#include <string>
#include <vector>

namespace gw {

//-----------------------------------------------------------------------------
// [SECTION] Program-wide objects
//-----------------------------------------------------------------------------

MenuState* const g_menu = new MenuState();

namespace {

LifecycleState g_lifecycle;
// Why the default profile did not load whole, said once with the start-up lines; empty when it did
// or when there is none.
TranslatedText g_defaultProfileNotice;

constexpr size_t kSkippedModelsPerLine = 16;

// A chat line of the text table: the client's chat takes text in the ANSI code page.
// The line in the menu's language, or in English when the system's ANSI code page cannot hold it (a
// Russian line under a Western code page would arrive as question marks).
void AddChatLine(const TranslatedText& line) {
    std::string ansi;
    if (!platform::Utf8ToAnsi(InCurrentLanguage(line), ansi))
        platform::Utf8ToAnsi(InLanguage(line, Language::English), ansi);
    host::AddChatMessage(kChatColor, ansi.c_str());
}

} // namespace

const LifecycleState& Lifecycle() { return g_lifecycle; }

//-----------------------------------------------------------------------------
// [SECTION] Vehicle tracking
//-----------------------------------------------------------------------------

namespace {

// The local player's game ped structure, or 0 when any record along the chain is missing.
uint32_t LocalGamePed() {
    const uint32_t pool = host::PlayerPool();
    if (pool == 0)
        return 0;
    const uint32_t localPlayer = ReadHostField<uint32_t>(pool, offsetof(PlayerPoolLayout, localPlayer));
    if (localPlayer == 0)
        return 0;
    const uint32_t clientPed = ReadHostField<uint32_t>(localPlayer, offsetof(LocalPlayerLayout, clientPed));
    if (clientPed == 0)
        return 0;
    return ReadHostField<uint32_t>(clientPed, offsetof(ClientPedLayout, gamePed));
}

} // namespace

bool IsLocalPlayerDriving() {
    const uint32_t ped = LocalGamePed();
    if (ped == 0)
        return false;
    if (ReadHostField<uint32_t>(ped, offsetof(GamePedLayout, state)) != kPedStateInVehicle)
        return false;
    const uint32_t vehicle = ReadHostField<uint32_t>(ped, offsetof(GamePedLayout, vehicle));
    if (vehicle == 0)
        return false;
    return ReadHostField<uint32_t>(vehicle, offsetof(GameVehicleLayout, driver)) == ped;
}

uint16_t LocalVehicleModel() { return host::LocalVehicleModel(); }

namespace {

void TrackVehicle() {
    if (!IsLocalPlayerDriving()) {
        g_lifecycle.lastVehicleModel = 0;
        return;
    }
    const uint32_t model = LocalVehicleModel();
    // A model outside the catalogue selects nothing.
    const bool known = model >= static_cast<uint32_t>(kFirstModelId) &&
                       model < static_cast<uint32_t>(kFirstModelId + kModelCount);
    if (known && (g_lifecycle.lastVehicleModel == 0 || g_lifecycle.lastVehicleModel != model))
        g_menu->selectedIndex = static_cast<int32_t>(model) - kFirstModelId;
    g_lifecycle.lastVehicleModel = model;
}

//-----------------------------------------------------------------------------
// [SECTION] Initialisation
//-----------------------------------------------------------------------------

bool GameReady() {
    return host::GameObjectExists() && host::GameStateCode() == host::kGameStateInPlay && host::ClientInitialized();
}

void Initialise() {
    // A game window not found by its title is one more unmet condition: the GUI back end never
    // gets a null window, and the whole initialisation is tried again on the next frame.
    void* window = platform::FindGameWindow();
    if (window == nullptr)
        return;
    host::RegisterPresentCallback(&OnPresent);
    host::RegisterResetCallback(&OnDeviceReset);
    host::RegisterWndProcCallback(&OnWindowMessage);

    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.WantSaveIniSettings = false;
    io.IniFilename = nullptr;
    gui::InitBackends(window, host::D3DDevice());
    ApplyMenuMetrics();

    host::RegisterGameDestructorCallback(&OnGameDestroyed);
    CaptureFactoryHandling();
    RegisterSettings(AllSettings()); // after the capture: the vehicle settings bind to the live records

    LoadMenuFont(gui::MenuFontPath(), gui::MenuFontAdvance()); // a missing or unreadable font keeps the built-in one

    g_lifecycle.initTick = platform::TickCount();
    LoadProfile(kDefaultProfileFileName);
    if (ProfileDidNotLoad(kDefaultProfileFileName))
        g_defaultProfileNotice = Translate(TextId::ChatProfileNotLoaded, {LastProfileOutcomeText()});
    g_lifecycle.initialised = true;
}

//-----------------------------------------------------------------------------
// [SECTION] Per-frame work
//-----------------------------------------------------------------------------

// The credits line names the toggle key in force (the default profile is loaded by now).
TranslatedText CreditsLine() {
    TranslatedText line = Translate(TextId::ChatCredits);
    const std::string key = KeyName(g_menu->toggleKey);
    if (!key.empty())
        Append(line, Translate(TextId::ChatCreditsKey, {Untranslated(key)}));
    return line;
}

// Models the store skipped for want of a valid entry, named once each, a few to a line.
void ReportSkippedModels() {
    const std::vector<int> skipped = TakeNewlySkippedModels();
    for (size_t first = 0; first < skipped.size(); first += kSkippedModelsPerLine) {
        std::string models;
        for (size_t k = first; k < skipped.size() && k < first + kSkippedModelsPerLine; ++k)
            models += (k == first ? " {ffffff}" : ", ") + std::to_string(skipped[k] + kFirstModelId);
        TranslatedText line = Translate(TextId::ChatSkippedModels);
        Append(line, Untranslated(models));
        AddChatLine(line);
    }
}

// Vehicles whose suspension set-up was left out, each model and reason named once.
void ReportSuspensionSetupProblems() {
    for (const SuspensionSetupProblem& problem : TakeSuspensionSetupProblems()) {
        const TextId reason = problem.problem == SetupProblem::Faulted ? TextId::ChatSetupFaulted : TextId::ChatSetupNotTheGames;
        const int modelIndex = problem.modelIndex;
        AddChatLine(Translate(reason, {Untranslated(std::to_string(modelIndex + kFirstModelId) + " " + VehicleCatalogue[modelIndex])}));
    }
}

void ShowWelcomeLines() {
    if (g_lifecycle.welcomeShown)
        return;
    const uint32_t elapsed = platform::TickCount() - g_lifecycle.initTick; // modulo 2^32: a wrap is harmless
    if (elapsed < kWelcomeDelayMs)
        return;
    g_lifecycle.welcomeShown = true;
    AddChatLine(Translate(TextId::ChatWelcome));
    AddChatLine(CreditsLine());
    if (host::LoaderVersion() != host::kRecommendedLoaderVersion)
        AddChatLine(Translate(TextId::ChatVersionWarning));
    if (!IsEmpty(g_defaultProfileNotice))
        AddChatLine(g_defaultProfileNotice);
}

void RunFrame() {
    if (g_lifecycle.tornDown)
        return;
    if (!g_lifecycle.initialised) {
        if (GameReady())
            Initialise();
        return;
    }
    ShowWelcomeLines();
    if (g_lifecycle.welcomeShown) {
        ReportSkippedModels();
        ReportSuspensionSetupProblems();
        if (TakeHandlingTableMovedNotice())
            AddChatLine(Translate(TextId::ChatHandlingTableMoved));
    }
    TrackVehicle();
    ApplyToGame();
    UpdateDrivingBench(platform::TickCount());
}

} // namespace

void MainLoop() {
    try {
        RunFrame();
    } catch (...) {
        // Nothing may escape into the loader; the next frame tries again.
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Teardown
//-----------------------------------------------------------------------------

void OnGameDestroyed() {
    try {
        if (!g_lifecycle.initialised || g_lifecycle.tornDown)
            return;
        g_lifecycle.tornDown = true;
        RestoreAll();
        StopSuspensionSetups();   // the game destroys its vehicles: no call into its code now
        ApplyToGame();
        ReleaseSettings();        // the colour settings point into the GUI context destroyed below
        gui::ShutdownBackends();
        ImGui::DestroyContext();
    } catch (...) {
    }
}

} // namespace gw
