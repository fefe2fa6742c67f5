// Gripwise: the guard against faults in the game's memory on Windows, a frame of the thread's
// structured-exception chain. The loader's calls (host_interface_win32.cpp) and the walk of the
// game's vehicle pool run under it.
//
// GCC's C++ exceptions on 32-bit Windows (DWARF-2 unwinding) never see structured exceptions: an
// access violation, or a C++ exception thrown by code built with another compiler (the loader, the
// game, a driver), which is a structured exception with code 0xE06D7363 to everyone else. The frame's
// handler unwinds the frames above it (their own handlers run) and resumes after the call, as a
// compiler's __except would; the plug-in's frames in between are abandoned without destructors, so
// the core's per-call state must tolerate an interrupted call (the GUI starts every frame anew).
#include "seams/game_memory.h"

#include <windows.h>

namespace gw::game_memory {

namespace {

struct GuardFrame {
    GuardFrame* next;          // EXCEPTION_REGISTRATION_RECORD: the previous frame of the chain,
    void* handler;             // and this frame's handler
    void* resume[5];           // __builtin_setjmp's buffer
};

GuardFrame* ChainHead() {
    GuardFrame* head;
    asm volatile("movl %%fs:0, %0" : "=r"(head));
    return head;
}

void SetChainHead(GuardFrame* head) { asm volatile("movl %0, %%fs:0" : : "r"(head) : "memory"); }

extern "C" EXCEPTION_DISPOSITION __cdecl GuardHandler(EXCEPTION_RECORD* record, void* frame, CONTEXT*, void*) {
    if ((record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) != 0)
        return ExceptionContinueSearch;
    RtlUnwind(frame, nullptr, record, nullptr);   // returns with fs:[0] at this frame
    __builtin_longjmp(static_cast<GuardFrame*>(frame)->resume, 1);
}

} // namespace

__attribute__((noinline)) bool RunGuarded(void (*call)(void*), void* context) {
    GuardFrame frame;
    frame.handler = reinterpret_cast<void*>(&GuardHandler);
    frame.next = ChainHead();
    SetChainHead(&frame);
    volatile bool completed = false;
    if (__builtin_setjmp(frame.resume) == 0) {
        call(context);
        completed = true;
    }
    SetChainHead(frame.next);
    return completed;
}

} // namespace gw::game_memory
