// Gripwise stand-in game.
//
// Index
// - [SECTION] Game memory inside the image
// - [SECTION] The game's clock
// - [SECTION] Window and Direct3D 9 device
// - [SECTION] Loader and plug-in
// - [SECTION] Frames, resets, messages, shutdown
// - [SECTION] Loader and player state
#include "standin_game.h"

#include "common/game_drive.h"
#include "common/game_seed.h"
#include "common/game_suspension.h"
#include "common/game_vehicle_pool.h"
#include "device_probe.h"
#include "common/testbed_memory.h"
#include "loader_state.h"
#include "png_writer.h"
#include "seams/host_interface.h"

#include <windows.h>
#include <d3d9.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstring>

namespace gw::standin {

//-----------------------------------------------------------------------------
// [SECTION] Game memory inside the image
//-----------------------------------------------------------------------------

// The game keeps its handling data inside its executable's image. So does the stand-in: this
// zero-initialised array makes the image span the game's fixed addresses (checked in Boot).
constexpr size_t kGameDataSize = 9u << 20;
alignas(4096) uint8_t g_gameData[kGameDataSize];

// The game's vehicle pool: the pool object on the page after the game's pointer to it, the slots and
// the byte map where the game's heap would hold them.
constexpr int kVehicleSlots = 110;
// FaultVehiclePool writes this pool object's pointer through the testbed, and SeedGameMemory hands
// it to InstallVehiclePool together with the slots and the byte map below.
constexpr uint32_t kPoolObjectAddress = 0xB76000 - 12;
// Holds 110 slots of seed::kVehicleSlotBytes each. FaultVehiclePool puts this array's address back
// into the pool object when the fault is turned off.
alignas(16) uint8_t g_vehicleSlots[kVehicleSlots * seed::kVehicleSlotBytes];
// Holds one byte per slot, so it has as many entries as the slot array.
uint8_t g_vehicleByteMap[kVehicleSlots];
// SetSeat unseats this vehicle before it picks a new one, so at most one pool vehicle holds the
// local player at a time.
uint32_t g_seatVehicle = 0;   // the pool vehicle the local player sits in, 0 = none

// Takes the 32-bit address form that the testbed and seed functions expect. The thiscall functions
// here need a 32-bit x86 build, where the cast keeps every bit.
uint32_t AddressOf(const void* pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }

namespace {

// The game data range is half-open: DataBegin is the first byte and DataEnd is one past the last.
uintptr_t DataBegin() { return reinterpret_cast<uintptr_t>(g_gameData); }
uintptr_t DataEnd() { return DataBegin() + kGameDataSize; }

// Runs in Boot before any seeding, because seeding writes at the game's fixed addresses. It fails,
// printing both ranges, when the array was placed anywhere that misses them.
bool ImageCoversGameAddresses() {
    const uintptr_t lowest = testbed::kHandlingManagerLoad;   // the lowest of the game's addresses the testbed holds
    // Each candidate is an exclusive end, matching DataEnd. The +4 covers the four bytes of the
    // player ped pointer itself.
    const uintptr_t highest = std::max({uintptr_t{testbed::kHandlingArraysEnd}, uintptr_t{seed::kHostRecordsEnd},
                                        uintptr_t{testbed::kPlayerPedPointer + 4}});
    if (DataBegin() <= lowest && highest <= DataEnd())
        return true;
    std::fprintf(stderr, "stand-in game: the image's data spans 0x%lX..0x%lX, not the game's 0x%lX..0x%lX\n",
                 static_cast<unsigned long>(DataBegin()), static_cast<unsigned long>(DataEnd()),
                 static_cast<unsigned long>(lowest), static_cast<unsigned long>(highest));
    return false;
}

// The game's suspension set-ups as real `__thiscall` functions, which the plug-in's call reaches
// through a jump at the game's address: they run the testbed's model, and a set-up made to fault
// faults for real (an access violation), as a fault inside the game's code would.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"   // thiscall on free functions (loader_abi.h)
template <uint32_t kFunction>
void __attribute__((thiscall)) GameSuspensionSetup(void* vehicle) {
    // RunGameFunction reports whether the testbed's model ran the set-up. On false, the store
    // below raises a real access violation in place of a return.
    if (seed::RunGameFunction(kFunction, AddressOf(vehicle)))
        return;
    // Making both the pointer and its target volatile stops the compiler from proving the store
    // goes to null and removing or replacing it.
    volatile uint32_t* volatile nowhere = nullptr;
    *nowhere = 0;
}
#pragma GCC diagnostic pop

// Overwrites the game's function address with a 5-byte relative jump to the matching
// GameSuspensionSetup instantiation, one instantiation per address.
template <uint32_t kFunction>
void PutJump() {
    constexpr uint32_t kJumpBytes = 5;   // E9 rel32
    const uint32_t target = AddressOf(reinterpret_cast<const void*>(&GameSuspensionSetup<kFunction>));
    // The displacement counts from the end of the jump instruction. For example, kFunction 0x1000
    // and target 0x2000 give 0x2000 - 0x1005 = 0xFFB. A lower target wraps to a negative
    // displacement, which is still correct as rel32.
    const uint32_t rel = target - (kFunction + kJumpBytes);
    // The jump starts as E9 followed by four zeros, and memcpy then fills in the displacement in
    // little-endian order.
    uint8_t jump[kJumpBytes] = {0xE9};
    std::memcpy(jump + 1, &rel, sizeof rel);
    DWORD old = 0;
    void* at = testbed::At(kFunction);
    // The page must be writable for the patch and executable for the plug-in's call that lands on
    // it.
    VirtualProtect(at, kJumpBytes, PAGE_EXECUTE_READWRITE, &old);
    // SeedGameMemory calls this before TakeReference, so the jumps belong to the reference and are
    // never reported as stray writes.
    testbed::WriteBytes(kFunction, jump, kJumpBytes);
    // Flushing the instruction cache makes sure the processor runs the new bytes and not a stale
    // copy.
    FlushInstructionCache(GetCurrentProcess(), at, kJumpBytes);
}

// The static_assert ties the five jumps to seed::kSetupFunctions. If a set-up is added there, this
// stops compiling until it gets its own PutJump.
void PutSuspensionSetups() {
    PutJump<seed::kCarSetup>();
    PutJump<seed::kQuadSetup>();
    PutJump<seed::kMonsterTruckSetup>();
    PutJump<seed::kTrailerSetup>();
    PutJump<seed::kBikeSetup>();
    static_assert(std::size(seed::kSetupFunctions) == 5);
}

// The seeded image is the reference that stray writes are found against; the game's own later
// writes (seats) go through the testbed and change the reference with the memory.
void SeedGameMemory() {
    // The order matters: data first, then jumps, then the pool. TakeReference comes last so that
    // every byte written here counts as the baseline across the whole array.
    seed::SeedGameData();
    PutSuspensionSetups();
    seed::InstallVehiclePool({kPoolObjectAddress, AddressOf(g_vehicleSlots), AddressOf(g_vehicleByteMap), kVehicleSlots});
    testbed::TakeReference({{static_cast<uint32_t>(DataBegin()), static_cast<uint32_t>(DataEnd())}});
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] The game's clock and keyboard
//-----------------------------------------------------------------------------

namespace {

// This is the plug-in's simulated tick count. Only Advance and Frame move it, so wall-clock time
// never changes what the plug-in sees.
DWORD g_tick = 1000;
// SetKeyDown fills this table, indexed by virtual-key code.
bool g_keysDown[256] = {};

DWORD WINAPI StandinTickCount() { return g_tick; }

// The key state as Windows reports it while a message is handled: bit 15 set while the key is down.
SHORT WINAPI StandinKeyState(int virtualKey) {
    // A key that is down reads as 0x8000, which is negative as a SHORT. Codes outside 0..255 read
    // as up, and the toggle bit is never set.
    return static_cast<SHORT>(virtualKey >= 0 && virtualKey < 256 && g_keysDown[virtualKey] ? 0x8000 : 0);
}

// Points the plug-in's import DLL!name at `replacement`; false when the plug-in does not import it.
bool RedirectImport(HMODULE module, const char* dllName, const char* name, void* replacement) {
    auto* base = reinterpret_cast<uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return false;
    // The descriptor list ends at the entry whose Name is zero.
    for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); dll->Name != 0; ++dll) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + dll->Name), dllName) != 0)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
        // The name table and the address table advance in step: the i-th name belongs to the i-th
        // slot.
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) != 0)
                continue;
            DWORD old = 0;
            // The address table may be read-only once the module is loaded, so its protection is
            // lifted for the one write and then restored.
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
            slots->u1.Function = reinterpret_cast<uintptr_t>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
            return true;
        }
    }
    return false;
}

} // namespace

// Moves the plug-in's clock and the seeded game's time by the same amount, so the two never drift
// apart.
void Advance(uint32_t ms) {
    g_tick += ms;
    seed::PassTime(ms);
}

// Codes of 256 and above are ignored, matching StandinKeyState's range.
void SetKeyDown(uint32_t virtualKey, bool down) {
    if (virtualKey < 256)
        g_keysDown[virtualKey] = down;
}

//-----------------------------------------------------------------------------
// [SECTION] Window and Direct3D 9 device
//-----------------------------------------------------------------------------

namespace {

LoaderState* g_loader = nullptr;       // null when no loader is in the process
// When no loader is loaded, Loader() returns this object. Its callbacks stay null, so Frame,
// ResetDevice and ShutdownGame call nothing, and the setters only change fields here.
LoaderState g_noLoader;                // stands in for it then, so that nothing is ever called
// This stays null without a loader, which makes SetGameObject do nothing.
void** g_gameExport = nullptr;         // the loader's exported GAME variable
void* g_gameObject = nullptr;
void* g_vehicleObject = nullptr;
HWND g_window = nullptr;
IDirect3D9* g_d3d = nullptr;
IDirect3DDevice9* g_device = nullptr;
D3DPRESENT_PARAMETERS g_presentParameters{};
// SendWindowMessage sets this to true before each send, so a message that never reaches
// GameWindowProc still reads as passed.
bool g_lastMessagePassed = true;
std::vector<std::string> g_chat;

LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A false result from the plug-in's callback means it consumed the message. The window then
    // returns 0 and skips the default handling.
    if (g_loader != nullptr && g_loader->wndProc != nullptr && !g_loader->wndProc(window, message, wParam, lParam)) {
        g_lastMessagePassed = false;
        return 0;
    }
    g_lastMessagePassed = true;
    return DefWindowProcA(window, message, wParam, lParam);
}

bool CreateGameWindow(const Options& options) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &GameWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "Grand theft auto San Andreas";
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    if (RegisterClassA(&windowClass) == 0)
        return false;
    // A popup window has no frame, so its client area is exactly width × height. That matches the
    // back buffer, and the coordinates Click receives map onto pixels directly.
    g_window = CreateWindowExA(0, windowClass.lpszClassName, "GTA:SA:MP", WS_POPUP | WS_VISIBLE, 0, 0, options.width,
                               options.height, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (g_window == nullptr)
        return false;
    // The window takes the foreground and the focus so that keyboard and mouse input reaches it.
    SetForegroundWindow(g_window);
    SetFocus(g_window);
    return true;
}

bool CreateDevice(const Options& options) {
    g_d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (g_d3d == nullptr)
        return false;
    g_presentParameters.Windowed = TRUE;
    g_presentParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    g_presentParameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    g_presentParameters.BackBufferWidth = static_cast<UINT>(options.width);
    g_presentParameters.BackBufferHeight = static_cast<UINT>(options.height);
    g_presentParameters.hDeviceWindow = g_window;
    g_presentParameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    // The back buffer matches the window size, and the immediate present interval keeps Present
    // from waiting for vertical sync. Software vertex processing needs no hardware transform
    // support.
    return SUCCEEDED(g_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, g_window,
                                         D3DCREATE_SOFTWARE_VERTEXPROCESSING, &g_presentParameters, &g_device));
}

// Dispatches everything queued without blocking and returns once the queue is empty.
void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// A render target cannot be locked, so the back buffer is copied into a system-memory surface of
// the same size and format first. The conversion assumes 4 bytes per pixel, which holds for the
// X8R8G8B8 format asked for in CreateDevice.
bool SaveBackBuffer(const char* path, const ScreenRect& crop) {
    IDirect3DSurface9* back = nullptr;
    IDirect3DSurface9* copy = nullptr;
    bool saved = false;
    D3DSURFACE_DESC desc{};
    if (SUCCEEDED(g_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back)) && SUCCEEDED(back->GetDesc(&desc)) &&
        SUCCEEDED(g_device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &copy,
                                                        nullptr)) &&
        SUCCEEDED(g_device->GetRenderTargetData(back, copy))) {
        D3DLOCKED_RECT locked{};
        if (SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
            // The part of the crop rectangle that lies on the back buffer; all of it without one.
            const UINT left = crop.width > 0 ? std::min<UINT>(static_cast<UINT>(crop.x), desc.Width) : 0;
            const UINT top = crop.height > 0 ? std::min<UINT>(static_cast<UINT>(crop.y), desc.Height) : 0;
            // The crop is clamped to the buffer. For example, on 800×600 a crop at x=700 that is
            // 200 wide gives left 700 and width min(200, 100) = 100. A crop starting at or beyond
            // the edge gives a width of 0.
            const UINT width = crop.width > 0 ? std::min<UINT>(static_cast<UINT>(crop.width), desc.Width - left) : desc.Width;
            const UINT height =
                crop.height > 0 ? std::min<UINT>(static_cast<UINT>(crop.height), desc.Height - top) : desc.Height;
            std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
            for (UINT y = 0; y < height; ++y) {
                const auto* row =
                    static_cast<const uint8_t*>(locked.pBits) + static_cast<size_t>(top + y) * locked.Pitch + left * 4;
                for (UINT x = 0; x < width; ++x) {
                    uint8_t* out = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                    // An X8R8G8B8 pixel lies in memory as blue, green, red, unused, so its bytes
                    // are reordered into RGB.
                    out[0] = row[x * 4 + 2];
                    out[1] = row[x * 4 + 1];
                    out[2] = row[x * 4 + 0];
                }
            }
            copy->UnlockRect();
            // An empty crop area writes no file and reports failure below.
            saved = width > 0 && height > 0 &&
                    WritePng(path, static_cast<int>(width), static_cast<int>(height), rgb.data());
        }
    }
    // Only the surfaces that were actually obtained are released, whichever step failed.
    if (copy)
        copy->Release();
    if (back)
        back->Release();
    if (!saved)
        std::fprintf(stderr, "stand-in game: cannot save the back buffer to %s\n", path);
    return saved;
}

//-----------------------------------------------------------------------------
// [SECTION] Loader and plug-in
//-----------------------------------------------------------------------------

void OnChat(uint32_t, const char* text) { g_chat.emplace_back(text); }

// OutputDebugString raises this exception for a debugger; a vectored handler sees it first.
constexpr DWORD kDebugPrintException = 0x40010006;   // DBG_PRINTEXCEPTION_C
std::vector<std::string> g_debugOutput;

// ExceptionInformation[1] points to the ANSI text. Trailing line breaks are stripped, and
// returning CONTINUE_SEARCH lets OutputDebugString's own handling go on as before.
LONG CALLBACK CatchDebugOutput(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    if (record.ExceptionCode == kDebugPrintException && record.NumberParameters >= 2) {
        std::string line = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        g_debugOutput.push_back(line);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

template <typename T>
T Export(HMODULE module, const char* name) {
    // The cast goes through void* because the function pointer types are unrelated. A missing
    // export yields null.
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

bool LoadLoader(const std::string& path) {
    const HMODULE loader = LoadLibraryA(path.c_str());
    if (loader == nullptr) {
        std::fprintf(stderr, "stand-in game: cannot load the loader %s (error %lu)\n", path.c_str(), GetLastError());
        return false;
    }
    const auto state = Export<StandinStateFn>(loader, kStandinStateExport);
    const auto gameObject = Export<StandinObjectFn>(loader, kStandinGameObjectExport);
    const auto vehicleObject = Export<StandinObjectFn>(loader, kStandinVehicleObjectExport);
    if (!state || !gameObject || !vehicleObject) {
        std::fprintf(stderr, "stand-in game: %s is not the stand-in loader\n", path.c_str());
        return false;
    }
    // Calling state() is also what stores the address of GAME into gamePointer, so gamePointer is
    // read only after this call.
    g_loader = state();
    g_gameExport = g_loader->gamePointer;
    g_gameObject = gameObject();
    g_vehicleObject = vehicleObject();
    g_loader->onChat = &OnChat;
    g_loader->device = g_device;
    g_loader->playerPool = reinterpret_cast<void*>(static_cast<uintptr_t>(seed::kPlayerPoolAddress));
    return true;
}

// Lets callers read and write loader fields without checking for a missing loader.
LoaderState& Loader() { return g_loader != nullptr ? *g_loader : g_noLoader; }

} // namespace

bool Boot(const Options& options) {
    // Suppressing the error dialogs makes a crash end the process instead of leaving it waiting on
    // a message box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    // The handler is registered first in the chain and before the plug-in loads, so debug output
    // written while the plug-in loads is captured too.
    AddVectoredExceptionHandler(1, &CatchDebugOutput);
    if (!ImageCoversGameAddresses())
        return false;
    SeedGameMemory();
    if (!CreateGameWindow(options)) {
        std::fprintf(stderr, "stand-in game: cannot create the window \"GTA:SA:MP\" (error %lu)\n", GetLastError());
        return false;
    }
    if (!CreateDevice(options) || !ProbeDevice(g_device)) {
        std::fprintf(stderr, "stand-in game: cannot create the Direct3D 9 device\n");
        return false;
    }
    if (!options.loaderPath.empty() && !LoadLoader(options.loaderPath))
        return false;
    // The game object, the in-play state and the ready client are all set before LoadLibrary, so
    // they are in place when the plug-in's DllMain runs.
    SetGameObject(true);
    SetGameState(host::kGameStateInPlay);
    SetClientReady(true);
    const HMODULE plugin = LoadLibraryA(options.pluginPath.c_str());
    if (plugin == nullptr) {
        std::fprintf(stderr, "stand-in game: cannot load the plug-in %s (error %lu)\n", options.pluginPath.c_str(),
                     GetLastError());
        return false;
    }
    // The plug-in's clock is the game's (frames and waits take the same simulated time as in the
    // simulated game, however long Wine takes to draw), and its key state the scenario's keyboard.
    if (!RedirectImport(plugin, "KERNEL32.dll", "GetTickCount", reinterpret_cast<void*>(&StandinTickCount)) ||
        !RedirectImport(plugin, "USER32.dll", "GetKeyState", reinterpret_cast<void*>(&StandinKeyState))) {
        std::fprintf(stderr, "stand-in game: the plug-in imports no GetTickCount or no GetKeyState\n");
        return false;
    }
    PumpMessages();
    return true;
}

const std::vector<std::string>& DebugOutput() { return g_debugOutput; }

// Both conditions must hold: a per-frame function was registered, and the host object seen by
// initPlugin held zero. main.cpp compares the result against --expect-inert.
bool PluginTookOver() { return Loader().mainLoop != nullptr && Loader().hostObjectZeroed; }

//-----------------------------------------------------------------------------
// [SECTION] Frames, resets, messages, shutdown
//-----------------------------------------------------------------------------

void Frame(const char* screenshotPath, const ScreenRect& crop) {
    // Messages are handled first, then the plug-in's main loop runs. After that the scene is
    // drawn, with the present callback inside it.
    PumpMessages();
    LoaderState& loader = Loader();
    if (loader.mainLoop)
        loader.mainLoop();
    g_device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(54, 84, 110), 1.0f, 0);
    bool present = true;
    if (SUCCEEDED(g_device->BeginScene())) {
        BeginPresentCallback();
        if (loader.present)
            present = loader.present(nullptr, nullptr, nullptr, nullptr);
        g_device->EndScene();
    }
    // The screenshot is taken before Present, because the discard swap effect leaves the back
    // buffer's contents undefined afterwards.
    if (screenshotPath != nullptr)
        SaveBackBuffer(screenshotPath, crop);
    if (present)
        g_device->Present(nullptr, nullptr, nullptr, nullptr);
    // The clock moves only after the frame, so the next main loop call sees the frame's time as
    // passed.
    const uint32_t ms = seed::FrameMs();
    g_tick += ms;
    seed::PassFrame(ms);
}

bool ResetDevice() {
    LoaderState& loader = Loader();
    // A reset callback that returns false skips the device's own Reset, and the reset counts as a
    // success.
    if (loader.reset && !loader.reset(&g_presentParameters))
        return true;
    const HRESULT result = g_device->Reset(&g_presentParameters);
    if (FAILED(result))
        std::fprintf(stderr, "stand-in game: device reset failed (0x%08lX)\n", static_cast<unsigned long>(result));
    return SUCCEEDED(result);
}

bool SendWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    g_lastMessagePassed = true;
    // SendMessageA to a window of this thread calls GameWindowProc directly, so the flag is
    // already updated when it returns.
    SendMessageA(g_window, message, wParam, lParam);
    return g_lastMessagePassed;
}

// The cursor is also moved to the screen point matching the client coordinates. Move, press and
// release are sent with one frame between each; no frame follows the release here.
void Click(int x, int y, MouseButton button) {
    POINT point{x, y};
    ClientToScreen(g_window, &point);
    SetForegroundWindow(g_window);
    SetCursorPos(point.x, point.y);
    const LPARAM at = MAKELPARAM(x, y);
    const bool left = button == MouseButton::Left;
    SendWindowMessage(WM_MOUSEMOVE, 0, at);
    Frame();
    SendWindowMessage(left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, left ? MK_LBUTTON : MK_RBUTTON, at);
    Frame();
    SendWindowMessage(left ? WM_LBUTTONUP : WM_RBUTTONUP, 0, at);
}

// ToggleCursor counts each of these calls first and then raises its exception.
void ThrowInToggleCursor(int calls) { Loader().throwingCursorCalls = calls; }

// Does nothing unless the plug-in registered a game destructor callback.
void ShutdownGame() {
    if (Loader().gameDestructor)
        Loader().gameDestructor();
}

//-----------------------------------------------------------------------------
// [SECTION] Loader and player state
//-----------------------------------------------------------------------------

void SetGameObject(bool exists) {
    // Points GAME at the game object, or at null when the game should not exist. Without a loader
    // there is no GAME, so nothing changes.
    if (g_gameExport != nullptr)
        *g_gameExport = exists ? g_gameObject : nullptr;
}

void SetGameState(uint32_t state) { Loader().gameState = state; }
void SetClientReady(bool ready) { Loader().clientInitialized = ready; }
void SetLoaderVersion(uint32_t version) { Loader().version = version; }

// Models inside the catalogue range [kFirstModelId, kFirstModelId + kModelCount) get a pool
// vehicle, reusing an existing one before spawning a new one. Any other model is seated in the
// seeded vehicle record.
void SetSeat(Seat seat, uint16_t modelId) {
    if (g_seatVehicle != 0)
        seed::SeatLocalPlayer(seed::Seat::None, g_seatVehicle);
    g_seatVehicle = 0;
    const bool inCatalogue = modelId >= testbed::kFirstModelId && modelId < testbed::kFirstModelId + testbed::kModelCount;
    if (seat != Seat::None && inCatalogue) { // others sit in the seeded vehicle record
        g_seatVehicle = seed::FindVehicle(modelId);
        if (g_seatVehicle == 0)
            g_seatVehicle = seed::SpawnVehicle(modelId);
    }
    seed::SeatLocalPlayer(seat == Seat::None ? seed::Seat::None
                                             : seat == Seat::Driver ? seed::Seat::Driver : seed::Seat::Passenger,
                          g_seatVehicle != 0 ? g_seatVehicle : seed::kVehicleAddress);
    // The loader reports the vehicle object and the given model for any seat, even when the model
    // is outside the catalogue.
    Loader().vehicle = seat == Seat::None ? nullptr : g_vehicleObject;
    Loader().vehicleModel = seat == Seat::None ? 0 : modelId;
}

void DespawnVehicles(uint16_t modelId) {
    // The player is unseated first, so g_seatVehicle never names a despawned vehicle.
    if (g_seatVehicle != 0 && seed::VehicleModel(g_seatVehicle) == modelId)
        SetSeat(Seat::None, 0);
    seed::DespawnVehicles(modelId);
}

void FaultVehiclePool(bool on) {
    // Going through testbed::Write updates the reference, so neither the fault nor its removal is
    // reported as a stray write.
    constexpr uint32_t kNoAccess = 0x1000;   // within the first 64 KiB, which Windows never maps
    testbed::Write(kPoolObjectAddress, on ? kNoAccess : AddressOf(g_vehicleSlots));
}

const std::vector<std::string>& ChatLines() { return g_chat; }
// Without a loader these read g_noLoader, giving false and zero.
bool CursorShown() { return Loader().cursorShown; }
int CursorShowCalls() { return Loader().cursorShowCalls; }
int CursorHideCalls() { return Loader().cursorHideCalls; }

} // namespace gw::standin
