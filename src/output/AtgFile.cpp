/*
 * Builds the file-betting XML for a range of coupons and the files that go with it. Track names
 * map to two-digit codes, typed dates and codes are checked, and text is escaped for attributes.
 * AtgFileLines decodes each coupon through the shared tables, so it changes CurrentCoupon,
 * CouponMarks and CouponReserves. AtgFileTag then takes a CRC-16 of the finished lines, and
 * AtgFilePath puts that tag in the file name. The app coupon file reuses the XML lines from the
 * betcoupons element onwards.
 */
#include "output/AtgFile.h"

#include "core/SharedData.h"
#include "core/TextFile.h"
#include "output/CouponDecoder.h"
#include "output/FileNames.h"

namespace {

struct Track {
    const char* code;
    const char* name;
};

constexpr Track kTracks[] = {
    {"05", "Solvalla"},   {"06", "Åby"},        {"07", "Jägersro"},   {"08", "Axevalla"},
    {"09", "Bergsåker"},  {"11", "Boden"},      {"12", "Bollnäs"},    {"13", "Dannero"},
    {"14", "Eskilstuna"}, {"15", "Färjestad"},  {"16", "Gävle"},      {"17", "Hagmyren"},
    {"18", "Halmstad"},   {"19", "Kalmar"},     {"21", "Lindesberg"}, {"22", "Mantorp"},
    {"23", "Romme"},      {"24", "Rättvik"},    {"25", "Skellefteå"}, {"26", "Solänget"},
    {"27", "Umåker"},     {"28", "Visby"},      {"29", "Åmål"},       {"31", "Årjäng"},
    {"32", "Örebro"},     {"33", "Östersund"},  {"36", "Arvika"},     {"37", "Hoting"},
    {"38", "Lycksele"},   {"39", "Oviken"},     {"43", "Vaggeryd"},   {"44", "Karlshamn"},
    {"46", "Tingsryd"},   {"55", "Charlottenlund"}, {"78", "Bjerke"}, {"82", "Jarlsberg"},
    {"85", "Klosterskogen"},
};

}  // namespace

QString TrackCodeForName(const QString& trackName)
{
    // Exact, case-sensitive match against the table; an unknown name gives an empty text.
    for (const Track& t : kTracks)
        if (trackName == QString::fromUtf8(t.name))
            return QString::fromLatin1(t.code);
    return {};
}

QString TrackNameForCode(const QString& code)
{
    for (const Track& t : kTracks)
        if (code == QLatin1String(t.code))
            return QString::fromUtf8(t.name);
    return {};
}

QString AtgFileTrackCode(const QString& trackName, const QString& typedCode)
{
    const QString code = TrackCodeForName(trackName);
    // A known track's code wins over whatever was typed; "Solvalla" always gives "05".
    return code.isEmpty() ? typedCode : code;
}

namespace {
bool AsciiDigits(QStringView text)
{
    // Compares code units, so only ASCII 0-9 pass and other Unicode digits fail; an empty view
    // passes.
    for (QChar ch : text)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}
}  // namespace

bool IsRaceDate(const QString& text)
{
    // The YYYY-MM-DD shape is checked first. QDate then refuses impossible days such as a 30th of
    // February.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    const QStringView t(text);
    if (!AsciiDigits(t.mid(0, 4)) || !AsciiDigits(t.mid(5, 2)) || !AsciiDigits(t.mid(8, 2)))
        return false;
    return QDate(t.mid(0, 4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt()).isValid();
}

// Exactly two ASCII digits, where "00" does not count as a code.
bool IsTrackCode(const QString& text) { return text.size() == 2 && AsciiDigits(text) && text != u"00"; }

QString XmlAttributeText(const QString& value)
{
    QString out;
    out.reserve(value.size());
    // toUcs4 joins surrogate pairs, so a character beyond the BMP is handled as one code point.
    // The five XML specials become named entities.
    for (char32_t c : value.toUcs4()) {
        switch (c) {
        case U'&': out += QStringLiteral("&amp;"); continue;
        case U'<': out += QStringLiteral("&lt;"); continue;
        case U'>': out += QStringLiteral("&gt;"); continue;
        case U'"': out += QStringLiteral("&quot;"); continue;
        case U'\'': out += QStringLiteral("&apos;"); continue;
        default: break;
        }
        // Characters outside the XML 1.0 character set are dropped silently. These include control
        // characters other than tab, newline and carriage return.
        const bool allowed = c == U'\t' || c == U'\n' || c == U'\r' || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (!allowed)
            continue;
        // Printable ASCII is kept as it is, and everything else becomes a decimal reference, such
        // as å giving "&#229;", so the result is pure ASCII.
        if (c >= 0x20 && c <= 0x7E)
            out += QChar(static_cast<char16_t>(c));
        else
            out += QStringLiteral("&#%1;").arg(static_cast<std::uint32_t>(c));
    }
    return out;
}

std::uint16_t Crc16Arc(const QByteArray& bytes)
{
    // CRC-16/ARC: start value 0, reflected polynomial 0xA001, no final XOR. "123456789" gives
    // 0xBB3D.
    std::uint16_t crc = 0;
    for (char ch : bytes) {
        crc ^= static_cast<unsigned char>(ch);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001u) : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

QString AtgRangeFault(int first, int last, int couponCount)
{
    // Checked in this order: no coupons, then a reversed range, then bounds. With 10 coupons,
    // 3..12 gives the message naming 3 - 12 and 1 - 10.
    if (couponCount <= 0)
        return QStringLiteral("Inget system.");
    if (last < first)
        return QStringLiteral("Skriva från - till? Ändra!");
    if (first < 1 || last > couponCount)
        return QStringLiteral("Kupongerna %1 - %2 finns inte i systemet, som har kupongerna 1 - %3. Ändra!")
            .arg(first)
            .arg(last)
            .arg(couponCount);
    return {};
}

QStringList AtgFileLines(SharedData& d, int first, int last, const QString& raceDate, const QString& trackCode)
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
    // couponid counts from 1 within the file, not by the coupon's own number: coupons 5..7 get ids
    // 1, 2 and 3.
    int running = 0;
    for (int c = first; c <= last; ++c) {
        // DecodeCoupon reads CurrentCoupon, so it must be set first; it is left at the last coupon
        // written.
        d.CurrentCoupon = c;
        // One arg() call, so a "%" in a typed value is never taken for a place holder.
        lines << QStringLiteral("<v85Coupon couponid=\"%1\" date=\"%2\" trackcode=\"%3\"  betmultiplier=\"%4\">")
                     .arg(QString::number(++running), date, code, QString::number(d.BetMultiplier));
        DecodeCoupon(d);
        // When any race has a reserve, every leg may carry r1 and r2, each written only when it is
        // non-zero.
        bool reserves = false;
        for (int r = 1; r <= Races; ++r)
            reserves = reserves || d.CouponReserves[r][0] > 0;
        for (int r = 1; r <= Races; ++r) {
            // One character per start number: position h - 1 is '1' when horse h is marked.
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

// The checksum runs over the bytes that the file will hold, so the tag always
// matches the file, also for a date typed with letters beyond Latin-1.
QString AtgFileTag(const QStringList& lines)
{
    // Four uppercase hex digits, zero-padded: 0x0A3F gives "0A3F".
    return QStringLiteral("%1").arg(Crc16Arc(TextFile::JoinLines(lines)), 4, 16, QLatin1Char('0')).toUpper();
}

QString AtgFilePath(const QString& chosenPath, const QString& tag)
{
    return PathWithoutExtension(chosenPath) + QLatin1Char('-') + tag + QStringLiteral(".xml");
}

QString AppCouponFilePath(const QString& chosenPath) { return PathWithoutExtension(chosenPath) + QStringLiteral("-Andr.Q86"); }

QStringList AppCouponFileLines(const QStringList& atgLines, int couponsWritten)
{
    // The first line is the number of coupons written. The XML follows from "<betcoupons>" on,
    // without the declaration and issuer lines.
    QStringList lines{QString::number(couponsWritten)};
    lines += atgLines.mid(5);
    return lines;
}

QString FirstSaturdayText(const QDate& day)
{
    // Days forward to Saturday (dayOfWeek 6): a Saturday gives itself, a Sunday gives 6 days ahead
    // and a Monday 5.
    const QDate saturday = day.addDays((Qt::Saturday - day.dayOfWeek() + 7) % 7);
    return QStringLiteral("%1-%2-%3")
        .arg(saturday.year())
        .arg(saturday.month(), 2, 10, QLatin1Char('0'))
        .arg(saturday.day(), 2, 10, QLatin1Char('0'));
}

QString AtgFilePriceText(int betMultiplier, int rowCount)
{
    // Each unit of the product is half a krona, counted in 64 bits so a large product cannot
    // overflow. A multiplier of 1 with 3 rows gives "1,50 kr".
    const qint64 halves = static_cast<qint64>(betMultiplier) * rowCount;
    const qint64 whole = halves / 2;
    const bool half = halves % 2 != 0;
    return QStringLiteral("Pris för alla kup. %1,%2 kr").arg(whole).arg(half ? QStringLiteral("50") : QStringLiteral("00"));
}
