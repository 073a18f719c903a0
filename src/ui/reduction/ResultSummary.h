#pragma once
// A construction's result on screen: rows, coupons and price in the main
// window's row label, and every horse's share in the share labels of the main
// window and the smart-reduction window, which each show them themselves.

#include <QString>

#include <cstdint>

class CellGrid;

// "24 rader, 3 kup.   12,00 kr": the price at 0.50 kr a row, without the bet multiplier.
QString SystemSummaryText(std::int32_t rows, std::int32_t coupons);

// LabelRadantal from RowCount and CouponCount.
void ShowSystemSummary();
// Announces SystemHorseShare, for the share labels o11..o815 of both windows.
void ShowSystemHorseShare();
// A window's share labels, indexed by race and start number, from SystemHorseShare.
void ShowHorseShares(CellGrid* grid);
