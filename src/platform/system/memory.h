// How the process holds its memory.
#pragma once

namespace plat {

// Gives the pages of freed memory inside the heap back to the system (a millisecond or so).
// Called between screens rather than by giving big buffers pages of their own: mapping and
// zeroing fresh pages for every load buffer cost a third of the start-up's processor time.
void GiveBackFreedMemory();

}  // namespace plat
