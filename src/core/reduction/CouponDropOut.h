#pragma once
// Played/dropped flags per coupon: dropping a range of positions (all, every
// second or every third kept coupon), undoing the last drop, keeping all again
// and toggling one coupon. No widgets.

#include <QString>

#include "core/SharedData.h"

// Drops the coupons from the one at position `fromPosition` to the one at
// `toPosition` of d.CouponByPosition: the first always, then every `step`-th
// (1, 2 or 3) coupon still kept. Records the dropped coupons for the undo.
// Returns false, changing no coupon, when the range is reversed or a position
// or its coupon number lies outside 1..DropOutMaxCoupon.
bool DropCoupons(SharedData& d, int32 fromPosition, int32 toPosition, int step);
// Keeps again the coupons of the last drop, among coupons 1..DropOutCouponCount.
void UndoLastDrop(SharedData& d);
// Keeps coupons 1..DropOutCouponCount.
void KeepAllCoupons(SharedData& d);
// Drops the current coupon when it is kept, else keeps it.
void ToggleCurrentCoupon(SharedData& d);
// "Ta bort kupongen" while the current coupon is kept, else "Lägg till kupongen".
QString CouponToggleCaption(const SharedData& d);
