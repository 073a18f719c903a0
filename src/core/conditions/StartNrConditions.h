#pragma once
// The 100 start-number conditions as tables: per condition the marked horses of
// each race and, per count 0..8 of races whose row horse is marked, whether such
// rows are forbidden. K, the number of races holding a mark, decides which counts
// can occur (0..K, none while K is 0); a forbidden flag of a count that cannot
// occur is kept but ignored. The editor window works through these routines.

#include <QString>

struct SharedData;

// Recounts condition c: its used flag, the used count and the disabled flags of
// counts 0..8. Returns true when the used count changed. Forbidden flags stay.
bool RecountStartNrCondition(SharedData& d, int c);
// Removes, from every condition, the marks of horses that are in no group.
void PruneStartNrMarks(SharedData& d);
// Recounts conditions 1..100 in order; true when the used count changed.
bool RecountAllStartNrConditions(SharedData& d);
// Counts the active conditions into StartNrCondActiveCount and returns it.
int RecountActiveStartNrConditions(SharedData& d);

// Marks or unmarks a horse in condition c; returns whether it is marked now.
// The caller recounts the condition.
bool ToggleStartNrMark(SharedData& d, int c, int race, int startNr);
// Forbids or allows count k of condition c; returns whether it is forbidden now.
bool ToggleStartNrForbidden(SharedData& d, int c, int count);
// Stores a comment as typed: its first 40 characters (ShortText), what the
// system file holds of it, so the box shows after a repaint what a save keeps.
void SetStartNrComment(SharedData& d, int c, const QString& text);

// "Kopiera": condition c with the comment box's whole text into the copy buffer.
void CopyStartNrCondition(SharedData& d, int c, const QString& commentBoxText);
// "Klistra in": the copy buffer into condition c and a recount of c. Returns false,
// changing nothing, while the buffer holds no copy. The active flag stays.
bool PasteStartNrCondition(SharedData& d, int c);
// "Radera": condition c loses its marks, forbidden counts and comment, and is
// recounted. The active flag stays.
void DeleteStartNrCondition(SharedData& d, int c);
// "0": every condition loses its marks, forbidden counts and comment and is
// recounted at once, so every count becomes impossible. Active flags stay.
void ClearAllStartNrConditions(SharedData& d);
