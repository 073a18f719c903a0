#pragma once
// A construction's result on screen: rows, coupons and price in the main
// window's row label, and every horse's share in the share labels of the main
// window and the smart-reduction window.

#include <QString>

#include <cstdint>

// "24 rader, 3 kup.   12,00 kr": the price at 0.50 kr a row, without the bet multiplier.
QString SystemSummaryText(std::int32_t rows, std::int32_t coupons);

// LabelRadantal from RowCount and CouponCount.
void ShowSystemSummary();
// The share labels o11..o815 of both windows from SystemHorseShare.
void ShowSystemHorseShare();
