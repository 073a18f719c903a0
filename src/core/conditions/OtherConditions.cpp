/*
 * Editor-side setters for the number-pattern conditions. Each toggle flips a 0/1 entry in the
 * shared tables and returns the new value, so the caller can repaint that one cell. PatternFirst
 * and PatternLast give the index range PatternFlag expects for a family. SetNumberGroupRule
 * recounts after every write, so NumberGroupCount follows the Krav and Ta bort flags.
 */
#include "conditions/OtherConditions.h"

#include "core/SharedData.h"

int PatternFirst(PatternKind kind) { return kind == PatternKind::SameNumbers ? 1 : 0; }

int PatternLast(PatternKind kind)
{
    switch (kind) {
    case PatternKind::SameNumbers:
    case PatternKind::OddNumbers: return 8;
    case PatternKind::Pairs: return 4;
    case PatternKind::Triples:
    case PatternKind::Quadruples: return 2;
    }
    // Reached only for a value outside the enum.
    return 0;
}

int& PatternFlag(SharedData& d, PatternKind kind, int index)
{
    switch (kind) {
    case PatternKind::SameNumbers: return d.SameNumberForbidden[index];
    case PatternKind::OddNumbers: return d.OddCountForbidden[index];
    case PatternKind::Pairs: return d.PairCountForbidden[index];
    case PatternKind::Triples: return d.TripleCountForbidden[index];
    // Quadruples breaks out so that the final return serves it, and also any value outside the
    // enum.
    case PatternKind::Quadruples: break;
    }
    return d.QuadCountForbidden[index];
}

int TogglePatternFlag(SharedData& d, PatternKind kind, int index)
{
    int& flag = PatternFlag(d, kind, index);
    flag = flag == 0 ? 1 : 0;
    return flag;
}

int ToggleNumberCountForbidden(SharedData& d, int startNr, int count)
{
    byte& flag = d.NumberCountForbidden[startNr][count];
    flag = flag == 0 ? 1 : 0;
    return flag;
}

int ToggleNumberGroupMember(SharedData& d, int startNr, int slot)
{
    byte& member = d.NumberGroupMembers[startNr][slot];
    member = member == 0 ? 1 : 0;
    return member;
}

int RecountNumberGroups(SharedData& d)
{
    int n = 0;
    for (int s = 1; s <= NumberGroupSlots; ++s)
        if (d.NumberGroupRequire[s] == 1 || d.NumberGroupRemove[s] == 1)
            ++n;
    d.NumberGroupCount = static_cast<byte>(n);
    return n;
}

int SetNumberGroupRule(SharedData& d, int slot, bool require, bool remove)
{
    d.NumberGroupRequire[slot] = require ? 1 : 0;
    d.NumberGroupRemove[slot] = remove ? 1 : 0;
    return RecountNumberGroups(d);
}

void SetPairRule(SharedData& d, int pairs, bool require, bool remove)
{
    // Ta bort wins when both boxes are set: require and remove together store 2.
    d.PairRule[pairs] = remove ? 2 : (require ? 1 : 0);
}
