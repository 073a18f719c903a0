#pragma once
// The points conditions without widgets: switches and counts, clearing, the
// product limits, the attainable row sums, the one-step fills with copy, paste
// and undo, the texts of the editor's number fields and the horses of one race
// in points order. Every function works on the condition it is given.

#include <QChar>
#include <QString>

#include "core/SharedData.h"

// ---- Switches and clearing -------------------------------------------------

// PointsConditionActive of all 100 conditions from their two interval switches,
// and ActivePointsConditionCount.
void RecountActivePointsConditions(SharedData& d);

// Condition c back to no points, sum 0..800, both intervals off and "Krav", no
// comment and the carried product values at their start. The product mantissas
// and exponents stay. The active flags are not recounted.
void ClearPointsCondition(SharedData& d, int c);

// Every condition cleared and the active count 0.
void ClearAllPointsConditions(SharedData& d);

// ---- Limits ----------------------------------------------------------------

// The powers of ten that the editor offers for the product's limits.
inline constexpr int PointsProductExponents[6] = {0, 3, 6, 9, 12, 15};

// Mantissa x 10^exponent of the product's upper and lower limit. Exponent 3
// multiplies in 32-bit whole numbers, the others in floating point.
double PointsProductUpperLimit(const SharedData& d, int c);
double PointsProductLowerLimit(const SharedData& d, int c);

// The sum of race r's 15 points in condition c.
int RacePointsTotal(const SharedData& d, int race, int c);

// The lowest and highest row sum the marked horses can give in condition c, and
// which races carry points (a marked horse with more than 0).
struct AttainableSums {
    int low = 0;
    int high = 0;
    bool carries[9] = {};
};
AttainableSums ComputeAttainableSums(const SharedData& d, int c);

// The hidden payout line of the product limits: 1.3e16 divided by the upper and
// the lower limit, each rounded; a limit of 0 leaves its end empty.
QString PayoutIntervalText(const SharedData& d, int c, QChar decimalPoint);

// ---- Number texts ----------------------------------------------------------

// A double in the general format with 15 significant digits: fixed while the
// digits before the point are at most 15, else "1,5E16".
QString FormatGeneral(double v, QChar decimalPoint);
// Reads what FormatGeneral writes (blanks around it allowed); false when the text is no number.
bool ParseDecimal(const QString& text, QChar decimalPoint, double& value);
// The decimal point of the user's locale, which the windows write and read numbers with.
QChar LocaleDecimalPoint();

// The payout-interval fields: the limit a field's text gives, the current one
// when the text is no whole number, brought into 0..100,000,000.
int32 AcceptPayoutLimit(const QString& text, int32 current);

// ---- Fills (each sets the points and the comment of condition c) ----------

// "Streckförd.": the betting percentages; the comment empty.
void FillConditionFromBetPercent(SharedData& d, int c);
// "Streck - 100": the percentages scaled to 100 per race, at least 1 for a horse
// with a percentage. False, and nothing changed, when race 1 has no percentages.
bool FillConditionStreck100(SharedData& d, int c);
// "Rank": the display row of every present horse, 0 for the others.
void FillConditionFromRank(SharedData& d, int c, const int32 rank[9][17]);
// "Nr": every horse its start number.
void FillConditionWithStartNumbers(SharedData& d, int c);
// "100": the marked horses' points scaled to 100 per race, the others 0; the
// points and comment before it go to PointsUndoCopy.
void ScaleConditionTo100(SharedData& d, int c);
// "Ångra": the points and comment of PointsUndoCopy back into condition c.
void RestorePointsUndo(SharedData& d, int c);

// "Kopiera" and "Klistra in". Paste does nothing before the first copy and
// returns false then; it recounts the active conditions.
void CopyPointsCondition(SharedData& d, int c);
bool PastePointsCondition(SharedData& d, int c);
// Puts the points, limits, switches and comment of k into condition c and
// recounts the active conditions.
void SetPointsCondition(SharedData& d, int c, const PointsCondClip& k);

// ---- Points order of one race ----------------------------------------------

// The 15 horses of a race by descending points, equal points by start number;
// percent[k] is the share of the total in whole percent, -1 when none is shown.
struct PointsOrder {
    int startNr[16] = {};
    int points[16] = {};
    int percent[16] = {};
    int total = 0;
};
PointsOrder OrderRaceByPoints(const SharedData& d, int race, int c);
