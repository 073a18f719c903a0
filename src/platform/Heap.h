#pragma once
// The C heap's settings for the run, made once at start-up.

// Lets the heap grow, and keeps it when trimmed, by 64 MB above what is in
// use. A large printout under Qt's PDF engine grew and shrank the heap in
// small steps: the first one after start-up faulted its pages in some 70,000
// times. The padding costs address space; only pages once written stay
// resident.
void SetUpHeap();
