#pragma once
// How the process's heap hands memory back.
namespace engine {

// Large blocks (textures, picture pixels, composites: anything of 128 kB or
// more) are mapped on their own and returned to the system when freed. By
// default glibc raises that threshold to the largest block freed so far, so
// after the first big texture goes, later ones come from the main heap,
// whose holes are rarely handed back: a run whose caches stay within their
// budget would still grow. Call once, first thing in main.
void KeepLargeBlocksReturnable();

// Hands the heap's free pages back to the system, wherever they lie (glibc
// trims only the top of its heap by itself): the holes a screen leaves when
// it goes, its objects and the pictures dropped for the cache budget, would
// otherwise stay resident. Takes well under a millisecond; called at each
// screen change.
void ReturnFreeMemory();

}  // namespace engine
