#pragma once
// The file-bet file built the straightforward way, as it once was: every line
// as a text in a list, the checksum over the joined list, the app file from the
// list. Tests and the benchmark hold the streamed writer against it.

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <random>

#include "core/CouponCell.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "output/AtgFile.h"
#include "output/CouponDecoder.h"

namespace AtgReference {

inline QStringList AtgFileLines(SharedData& d, int first, int last, const QString& raceDate, const QString& trackCode)
{
    QStringList lines;
    lines.reserve(8 + 10 * std::max(0, last - first + 1));
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
          << QStringLiteral("<issuer xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" ")
          << QStringLiteral("xsi:noNamespaceSchemaLocation=\"https://www.atg.se/services/schemas/filebet/1.8.2/"
                            "atg_filebetting.xsd\" ")
          << QStringLiteral("company=\"Valdra\" version=\"1.5\" product=\"Valdra for V85\" ")
          << QStringLiteral("schemaversion=\"ATG File Betting XSD ver 1.8\">")
          << QStringLiteral("<betcoupons>");
    const QString date = XmlAttributeText(raceDate);
    const QString code = XmlAttributeText(trackCode);
    int running = 0;
    for (int c = first; c <= last; ++c) {
        d.CurrentCoupon = c;
        // One arg() call, so a "%" in a typed value is never taken for a place holder.
        lines << QStringLiteral("<v85Coupon couponid=\"%1\" date=\"%2\" trackcode=\"%3\"  betmultiplier=\"%4\">")
                     .arg(QString::number(++running), date, code, QString::number(d.BetMultiplier));
        DecodeCoupon(d);
        bool reserves = false;
        for (int r = 1; r <= Races; ++r)
            reserves = reserves || d.CouponReserves[r][0] > 0;
        for (int r = 1; r <= Races; ++r) {
            QString marks(MaxStartNr, u'0');
            for (int h = 1; h <= MaxStartNr; ++h)
                if (d.CouponMarks[r][h])
                    marks[h - 1] = u'1';
            QString leg = QStringLiteral("<leg legno=\"%1\" marks=\"%2\" ").arg(r).arg(marks);
            if (reserves) {
                if (d.CouponReserves[r][1] != 0)
                    leg += QStringLiteral(" r1=\"%1\"").arg(d.CouponReserves[r][1]);
                if (d.CouponReserves[r][2] != 0)
                    leg += QStringLiteral(" r2=\"%1\"").arg(d.CouponReserves[r][2]);
            }
            lines << leg + QStringLiteral("/>");
        }
        lines << QStringLiteral("</v85Coupon>");
    }
    lines << QStringLiteral("</betcoupons>") << QStringLiteral("</issuer>");
    return lines;
}

// CRC-16/ARC bit by bit.
inline std::uint16_t BitwiseCrc(const QByteArray& bytes)
{
    std::uint16_t crc = 0;
    for (char ch : bytes) {
        crc ^= static_cast<unsigned char>(ch);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001u) : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

inline QString Tag(const QStringList& lines)
{
    return QStringLiteral("%1").arg(BitwiseCrc(TextFile::JoinLines(lines)), 4, 16, QLatin1Char('0')).toUpper();
}

inline QStringList AppCouponFileLines(const QStringList& atgLines, int couponsWritten)
{
    QStringList lines{QString::number(couponsWritten)};
    lines += atgLines.mid(5);
    return lines;
}

// Coupons 1..coupons of d, each race a random non-empty set of horses.
inline void FillRandomCoupons(SharedData& d, int coupons, std::mt19937& rng)
{
    for (int c = 1; c <= coupons; ++c)
        for (int r = 1; r <= Races; ++r) {
            std::uint16_t bits = 0;
            while (bits == 0)
                bits = static_cast<std::uint16_t>(rng() & 0xFFFE & (rng() | rng()));
            d.RowStore[r][c] = CouponCell::Encode(bits);
        }
    d.CouponCount = d.RowCount = coupons;
}

}  // namespace AtgReference
