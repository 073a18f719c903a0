#pragma once
// The C heap's settings for the run, made once at start-up.

// Lets the heap grow, and keeps it when trimmed, by 64 MB above what is in
// use. A large printout under Qt's PDF engine grew and shrank the heap in
// small steps: the first one after start-up faulted its pages in some 70,000
// times. The padding costs address space; only pages once written stay
// resident.
//
// Setting the pad also turns off glibc's dynamic mmap threshold (mallopt(3):
// setting M_TOP_PAD, M_TRIM_THRESHOLD, M_MMAP_THRESHOLD or M_MMAP_MAX does):
// the threshold stays at its default of 128 KB for the run instead of rising
// to the largest block freed. A block of 128 KB or more still comes out of the
// padding while the top of the heap has room; beyond that it is mapped on its
// own, and its pages are faulted in again each time it is taken.
//
// A large file read (at most 16 MiB of text, or a system streamed in chunks)
// goes back to the heap once its text is used, and stays resident only within
// the pad; no trim follows a read, as a trim would give up the pad as well
// (bench/file_read_memory_bench shows what a read keeps with and without one).
void SetUpHeap();
