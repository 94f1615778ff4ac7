// How the process holds its memory.
#pragma once

namespace plat {

// Big buffers (pictures, mesh data, decoded files) get pages of their own that go back to the
// system when freed. Otherwise the C library serves them from the heap once it has seen a few
// come and go, and the heap keeps the pages of every screen ever loaded.
void ReturnLargeBuffersOnFree();

// Gives the pages of freed memory inside the heap back to the system (a millisecond or so).
void GiveBackFreedMemory();

}  // namespace plat
