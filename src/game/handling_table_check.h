// Gripwise: whether the handling table the plug-in writes is still the one the game reads.
//
// Another modification (a limit adjuster) can give the game a handling manager elsewhere and patch
// the game's code to load it from there; the table at kHandlingTableAddress then reaches no vehicle.
// The plug-in sees it in the game's code that loads the manager (no longer `mov ecx, 0xC2B9C8`) or in
// the driven vehicle's entry pointer (outside the table), and from then on writes nothing into game
// handling memory.
#pragma once

namespace gw {

// Forgets an earlier finding and checks afresh (at capture).
void ResetHandlingTableCheck();
// Checks the game's code (5 bytes) and the driven vehicle's entry pointer now; true once either has
// shown the table moved, for the rest of the session. A read that faults shows nothing.
bool CheckHandlingTableMoved();
// The finding of the last check, without reading the game.
bool HandlingTableMoved();
// True once after the table was found moved: the chat's notice.
bool TakeHandlingTableMovedNotice();

} // namespace gw
