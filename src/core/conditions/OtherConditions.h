#pragma once
// The other (number-pattern) conditions as the editor changes them: forbidden
// occurrence counts per start number, twenty number groups with their limits and
// "Krav" / "Ta bort", and the forbidden counts of equal and odd numbers, pairs,
// triples and quadruples. The row tests that read them are the construction's.

struct SharedData;

// The families of pattern cells, each a row of forbidden flags.
enum class PatternKind {
    SameNumbers,  // SameNumberForbidden 1..8 ("lika")
    OddNumbers,   // OddCountForbidden 0..8 ("udda")
    Pairs,        // PairCountForbidden 0..4 ("par")
    Triples,      // TripleCountForbidden 0..2 ("triss")
    Quadruples,   // QuadCountForbidden 0..2 ("fyrling")
};

// The lowest and highest index of a family.
int PatternFirst(PatternKind kind);
int PatternLast(PatternKind kind);
// The entry of a family; index within PatternFirst..PatternLast.
int& PatternFlag(SharedData& d, PatternKind kind, int index);

// Each returns the entry's new value (1 = forbidden or member).
int TogglePatternFlag(SharedData& d, PatternKind kind, int index);
int ToggleNumberCountForbidden(SharedData& d, int startNr, int count);
int ToggleNumberGroupMember(SharedData& d, int startNr, int slot);

// Sets "Krav" and "Ta bort" of a slot and recounts the slots in force; returns the count.
int SetNumberGroupRule(SharedData& d, int slot, bool require, bool remove);
// The slots 1..20 whose "Krav" or "Ta bort" is set, into NumberGroupCount.
int RecountNumberGroups(SharedData& d);

// "Krav" / "Ta bort" of "1 par".."4 par": 2 when "Ta bort", else 1 when "Krav", else 0.
void SetPairRule(SharedData& d, int pairs, bool require, bool remove);
