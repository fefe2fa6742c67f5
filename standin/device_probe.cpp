// Gripwise stand-in game: the device probe. Uses Direct3D 9's C interface (named method-table
// members) so that no slot number is written by hand.
#define CINTERFACE
#include "device_probe.h"

#include <windows.h>
#include <d3d9.h>

namespace gw::standin {

namespace {

DeviceProbe g_probe;

// The original methods. The tables live in the Direct3D runtime and are shared by every object of
// a kind; the stand-in itself creates no texture, buffer or indexed draw of its own.
decltype(IDirect3DDevice9Vtbl::CreateTexture) g_createTexture = nullptr;
decltype(IDirect3DDevice9Vtbl::CreateVertexBuffer) g_createVertexBuffer = nullptr;
decltype(IDirect3DDevice9Vtbl::CreateIndexBuffer) g_createIndexBuffer = nullptr;
decltype(IDirect3DDevice9Vtbl::DrawIndexedPrimitive) g_drawIndexedPrimitive = nullptr;
decltype(IDirect3DVertexBuffer9Vtbl::Lock) g_vertexLock = nullptr;
decltype(IDirect3DVertexBuffer9Vtbl::Unlock) g_vertexUnlock = nullptr;

// The vertex layout of the plug-in's renderer: position (3 floats), colour (D3DCOLOR), uv (2 floats).
constexpr UINT kVertexSize = 24;
// The colour follows the 12 bytes of position, and the alpha is byte 3 of that D3DCOLOR (ARGB
// stored little-endian as B, G, R, A).
constexpr UINT kColourOffset = 12;
// Only one lock is tracked at a time: the pointer from the last successful Lock, read and cleared
// by the next Unlock.
void* g_lockedVertices = nullptr;
UINT g_lockedBytes = 0;

// The method table is made writable just for the swap, then gets its previous protection back;
// `original` receives whatever the slot held before.
template <typename Fn>
void Patch(Fn* slot, Fn replacement, Fn& original) {
    DWORD old = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
    original = *slot;
    *slot = replacement;
    VirtualProtect(slot, sizeof *slot, old, &old);
}

// The requested size is kept as given, and Unlock scans only that many bytes, so a lock of size 0
// makes it scan none.
HRESULT STDMETHODCALLTYPE VertexLock(IDirect3DVertexBuffer9* self, UINT offset, UINT size, void** data, DWORD flags) {
    const HRESULT result = g_vertexLock(self, offset, size, data, flags);
    g_lockedVertices = SUCCEEDED(result) && data != nullptr ? *data : nullptr;
    g_lockedBytes = size;
    return result;
}

HRESULT STDMETHODCALLTYPE VertexUnlock(IDirect3DVertexBuffer9* self) {
    if (g_lockedVertices != nullptr) {
        const auto* bytes = static_cast<const uint8_t*>(g_lockedVertices);
        // Only whole vertices are read. With 60 bytes locked, the vertices at 0 and 24 are read;
        // at 48, 48 + 24 > 60 ends the loop.
        for (UINT at = 0; at + kVertexSize <= g_lockedBytes; at += kVertexSize) {
            const int alpha = bytes[at + kColourOffset + 3];
            if (alpha > g_probe.maxVertexAlpha)
                g_probe.maxVertexAlpha = alpha;
        }
        // This is cleared before the original Unlock, so an Unlock without a successful Lock
        // before it reads nothing.
        g_lockedVertices = nullptr;
    }
    return g_vertexUnlock(self);
}

HRESULT STDMETHODCALLTYPE CreateTexture(IDirect3DDevice9* self, UINT width, UINT height, UINT levels, DWORD usage,
                                        D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture, HANDLE* shared) {
    // The runtime is not called, so `*texture` stays as the caller left it and nothing is counted.
    if (g_probe.failObjects)
        return D3DERR_OUTOFVIDEOMEMORY;
    const HRESULT result = g_createTexture(self, width, height, levels, usage, format, pool, texture, shared);
    if (SUCCEEDED(result))
        ++g_probe.fontTextures;
    return result;
}

HRESULT STDMETHODCALLTYPE CreateVertexBuffer(IDirect3DDevice9* self, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                             IDirect3DVertexBuffer9** buffer, HANDLE* shared) {
    if (g_probe.failObjects)
        return D3DERR_OUTOFVIDEOMEMORY;
    const HRESULT result = g_createVertexBuffer(self, length, usage, fvf, pool, buffer, shared);
    if (SUCCEEDED(result)) {
        ++g_probe.vertexBuffers;
        // The Lock and Unlock slots belong to a table shared by all vertex buffers, so patching
        // them at the first successful buffer covers every later one.
        if (g_vertexLock == nullptr) {
            IDirect3DVertexBuffer9Vtbl* table = (*buffer)->lpVtbl;
            Patch(&table->Lock, &VertexLock, g_vertexLock);
            Patch(&table->Unlock, &VertexUnlock, g_vertexUnlock);
        }
    }
    return result;
}

HRESULT STDMETHODCALLTYPE CreateIndexBuffer(IDirect3DDevice9* self, UINT length, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool, IDirect3DIndexBuffer9** buffer, HANDLE* shared) {
    if (g_probe.failObjects)
        return D3DERR_OUTOFVIDEOMEMORY;
    const HRESULT result = g_createIndexBuffer(self, length, usage, format, pool, buffer, shared);
    if (SUCCEEDED(result))
        ++g_probe.indexBuffers;
    return result;
}

HRESULT STDMETHODCALLTYPE DrawIndexedPrimitive(IDirect3DDevice9* self, D3DPRIMITIVETYPE type, INT baseVertex,
                                               UINT minIndex, UINT vertices, UINT startIndex, UINT primitives) {
    // A draw is counted before it may fault, so faulting draws show in `draws` too.
    ++g_probe.draws;
    if (g_probe.faultingDraws > 0) {
        // The count drops before the fault. With 2, the next two draws fault and the third reaches
        // the runtime.
        --g_probe.faultingDraws;
        *static_cast<volatile int*>(nullptr) = 0;   // a driver fault: an access violation
    }
    return g_drawIndexedPrimitive(self, type, baseVertex, minIndex, vertices, startIndex, primitives);
}

} // namespace

bool ProbeDevice(void* device) {
    if (device == nullptr)
        return false;
    // Once the device table is patched, this returns true without patching again. Patching twice
    // would save a replacement as the "original", which would then call itself.
    if (g_createTexture != nullptr)
        return true;
    IDirect3DDevice9Vtbl* table = static_cast<IDirect3DDevice9*>(device)->lpVtbl;
    Patch(&table->CreateTexture, &CreateTexture, g_createTexture);
    Patch(&table->CreateVertexBuffer, &CreateVertexBuffer, g_createVertexBuffer);
    Patch(&table->CreateIndexBuffer, &CreateIndexBuffer, g_createIndexBuffer);
    Patch(&table->DrawIndexedPrimitive, &DrawIndexedPrimitive, g_drawIndexedPrimitive);
    return true;
}

DeviceProbe& Probe() { return g_probe; }

// Only the per-frame figures restart here; the counts of created textures and buffers carry on.
void BeginPresentCallback() {
    g_probe.draws = 0;
    g_probe.maxVertexAlpha = 0;
}

} // namespace gw::standin
