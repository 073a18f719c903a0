#pragma once
// Marks the constructed system as no longer current on the main window and
// shows 0 as its row count. The rows, the coupons and SystemExists stay.

void ResetRowCountDisplay();
