#pragma once
// Marks on pre-printed paper coupons: which boxes of the coupon's grid a coupon
// marks, where each mark lands on the paper once the user's corrections are
// applied, the settings file, and the print job itself.

#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "core/SharedData.h"
#include "output/PrintLayout.h"

class PrintCanvas;
class PrintObserver;

constexpr int CouponGridColumns = 32;
constexpr int CouponGridRows = 11;

// Settings in tenths of a millimetre, as the window's boxes hold them.
struct FillSettings {
    int left = 100, top = 100;
    int width = 1600, height = 620;
    int shiftAcross = 0, shiftDown = 0, rotation = 0;
    int thickness = 10, length = 40;
    bool numbered = true;
    int labelX = 1100, labelY = 650;
    bool fillStake = true;
    QString couponType = QStringLiteral("ny");
    int spare = 1;  // read and written back, used by nothing
    QString fontName;
    int fontSize = 10;
    bool portrait = true;
    FontStyle style;
};

// Ranges of the settings' boxes.
struct FillRange {
    int lo, hi;
};
namespace FillRanges {
constexpr FillRange Margin{0, 2000}, Width{1500, 1700}, Height{560, 680}, Shift{-50, 50}, Rotation{-20, 20},
    Thickness{-20, 20}, Length{5, 99}, LabelX{0, 2000}, LabelY{0, 1000};
}

QStringList BuildFillSettings(const FillSettings& s);
// Takes the lines in order; at a missing line or a number that cannot be read
// it stops, keeping what was read, and the font size becomes 10.
void ReadFillSettings(const QStringList& lines, FillSettings& s);

// Weekday box: 0 none, 1 Monday .. 7 Sunday.
struct CouponGrid {
    bool cell[CouponGridRows][CouponGridColumns] = {};
};
// The boxes of a decoded coupon: horses, reserves and their order (when the
// rule gives reserves), and the weekday.
CouponGrid MarkCouponGrid(const byte (&marks)[9][16], const byte (&reserves)[9][3], int reserveMode, int weekday);
// The test coupon's fixed pattern (rows 0..9).
CouponGrid TestCouponGrid();

// Printer measures and the settings turned into pixels.
struct FillDevice {
    double px = 0, py = 0;  // pixels per millimetre across and down
    double cp = 0, rp = 0;  // column and row pitch
    int lm = 0, tm = 0;     // margins
    int sl = 0;             // stroke length
};
FillDevice ComputeFillDevice(int pageW, double pageWmm, int pageH, double pageHmm, const FillSettings& s);

// A base position moved by the scale, bulge and rotation corrections.
QPoint PlacePoint(const FillDevice& dev, const FillSettings& s, int x0, int y0);
// Base position of a grid box.
QPoint CellBase(const FillDevice& dev, int column, int row);
// Base positions of the texts.
QPoint RaceCountBase(const FillDevice& dev, int race, int count);
QPoint RowsNumberBase(const FillDevice& dev, std::int64_t rows);
// The coupon label's place, not corrected.
QPoint LabelPosition(const FillDevice& dev, const FillSettings& s);

inline const char* const FillRangeWrongMessage = "     Kupongnumren??     ";

// Prints coupons first..last, one a page. False when the range is reversed
// (after the message), the printer refused the job or the observer stopped it
// (the document is then dropped).
bool PrintPaperCoupons(SharedData& d, PrintCanvas& canvas, const FillSettings& s, const QFont& font, int first,
                       int last, int weekday, PrintObserver* observer = nullptr);
// One page with the fixed pattern, as a check of the settings.
bool PrintTestCoupon(PrintCanvas& canvas, const FillSettings& s, const QFont& font);
