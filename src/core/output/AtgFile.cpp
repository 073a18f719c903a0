/*
 * Writes a range of coupons as an XML betting file, or as a shorter app coupon file with the same
 * coupon body. It also supplies the helpers around that: track code lookups, input checks, XML
 * escaping, a CRC-16 over the written bytes, range messages, file names and the price text. Both
 * writers send their bytes through AtgBytes, which updates the CRC before passing each chunk to
 * the FileWriter output. StreamCoupons builds each coupon in one buffer and writes it once. It
 * then leaves CurrentCoupon on the range's last coupon.
 */
#include "output/AtgFile.h"

#include <QStringList>

#include <charconv>
#include <cstring>
#include <vector>

#include "core/CouponCell.h"
#include "core/FileWriter.h"
#include "core/SharedData.h"
#include "output/CouponDecoder.h"
#include "output/FileNames.h"

namespace {

struct Track {
    const char* code;
    const char* name;
};

// Track codes with their names; both lookups scan the table and return the first match.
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
    // Names are compared exactly after UTF-8 decoding; an unknown name gives an empty string.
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
    // A known track name wins; the typed code is used only when the name is not in the table.
    return code.isEmpty() ? typedCode : code;
}

namespace {
bool AsciiDigits(QStringView text)
{
    // Only the ten ASCII digits pass, and an empty view passes.
    for (QChar ch : text)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}
}  // namespace

bool IsRaceDate(const QString& text)
{
    // The YYYY-MM-DD layout is checked first, then QDate rejects impossible days such as a month
    // 13 or a 30 February.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    const QStringView t(text);
    if (!AsciiDigits(t.mid(0, 4)) || !AsciiDigits(t.mid(5, 2)) || !AsciiDigits(t.mid(8, 2)))
        return false;
    return QDate(t.mid(0, 4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt()).isValid();
}

// Exactly two digits, and not 00.
bool IsTrackCode(const QString& text) { return text.size() == 2 && AsciiDigits(text) && text != u"00"; }

QString XmlAttributeText(const QString& value)
{
    QString out;
    out.reserve(value.size());
    // Works on code points, so a surrogate pair becomes one character reference rather than two.
    for (char32_t c : value.toUcs4()) {
        switch (c) {
        case U'&': out += QStringLiteral("&amp;"); continue;
        case U'<': out += QStringLiteral("&lt;"); continue;
        case U'>': out += QStringLiteral("&gt;"); continue;
        case U'"': out += QStringLiteral("&quot;"); continue;
        case U'\'': out += QStringLiteral("&apos;"); continue;
        default: break;
        }
        // Characters outside XML 1.0's allowed ranges are dropped.
        const bool allowed = c == U'\t' || c == U'\n' || c == U'\r' || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (!allowed)
            continue;
        // Printable ASCII goes out as is and everything else as a decimal reference, so the output
        // stays ASCII.
        if (c >= 0x20 && c <= 0x7E)
            out += QChar(static_cast<char16_t>(c));
        else
            out += QStringLiteral("&#%1;").arg(static_cast<std::uint32_t>(c));
    }
    return out;
}

namespace {

// Table k gives the CRC of a byte followed by k zero bytes, so eight bytes are
// taken in one step.
struct CrcTables {
    std::uint16_t t[8][256];
    // Built at compile time. Table 0 is the bytewise table of a reflected CRC-16, shifting right
    // one bit per step.
    constexpr CrcTables() : t{}
    {
        for (int b = 0; b < 256; ++b) {
            std::uint16_t crc = static_cast<std::uint16_t>(b);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1u) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001u) : static_cast<std::uint16_t>(crc >> 1);
            t[0][b] = crc;
        }
        // Table k extends table k - 1 by one zero byte, passing its low byte through table 0.
        for (int k = 1; k < 8; ++k)
            for (int b = 0; b < 256; ++b)
                t[k][b] = static_cast<std::uint16_t>((t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xFF]);
    }
};
constexpr CrcTables kCrc;

}  // namespace

std::uint16_t Crc16ArcUpdate(std::uint16_t crc, const char* data, std::size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const auto& t = kCrc.t;
    // Eight bytes per step. The first two bytes are folded into the 16-bit CRC, and the other six
    // are looked up alone. The table index is the number of bytes that follow that byte in the
    // block.
    for (; size >= 8; size -= 8, p += 8) {
        const unsigned x = crc ^ (p[0] | (p[1] << 8));
        crc = t[7][x & 0xFF] ^ t[6][x >> 8] ^ t[5][p[2]] ^ t[4][p[3]] ^ t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^
              t[0][p[7]];
    }
    // The remaining 0..7 bytes go one at a time.
    for (; size > 0; --size, ++p)
        crc = static_cast<std::uint16_t>((crc >> 8) ^ t[0][(crc ^ *p) & 0xFF]);
    return crc;
}

std::uint16_t Crc16Arc(const QByteArray& bytes)
{
    // Starts from 0, as AtgBytes does, so Crc16Arc over a file's bytes equals the CRC that
    // StreamAtgFile returns for it.
    return Crc16ArcUpdate(0, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString AtgRangeFault(int first, int last, int couponCount)
{
    // The checks run in order and return the first failure's message; an empty string means the
    // range can be written.
    if (couponCount <= 0)
        return QStringLiteral("Inget system.");
    if (last < first)
        return QStringLiteral("Skriva från - till? Ändra!");
    if (first < 1 || last > couponCount)
        return QStringLiteral("Kupongerna %1 - %2 finns inte i systemet, som har kupongerna 1 - %3. Ändra!")
            .arg(first)
            .arg(last)
            .arg(couponCount);
    if (last - first + 1 > AtgFileMaxCoupons) {
        // The parts the user can save one by one, in the window's own terms,
        // one a line so that no range is broken.
        QStringList parts;
        // Parts of AtgFileMaxCoupons coupons, the last possibly shorter. With a maximum of 100 and
        // coupons 1..250, count is 3 and the parts are 1 - 100, 101 - 200 and 201 - 250.
        const int count = (last - first) / AtgFileMaxCoupons + 1;
        for (int i = 0; i < count; ++i) {
            // With more than five parts, the first three are shown, then the "och så vidare till"
            // line, then the last part; i jumps to count - 1 so that the final pass writes the
            // last part.
            if (count > 5 && i == 3) {
                parts << QStringLiteral("och så vidare till");
                i = count - 1;
            }
            const int from = first + i * AtgFileMaxCoupons;
            parts << QStringLiteral("%1 - %2").arg(from).arg(std::min(last, from + AtgFileMaxCoupons - 1));
        }
        return QStringLiteral("En ATG-fil får innehålla högst %1 kuponger, och kupongerna %2 - %3 är %4. "
                              "Spara dem i flera filer, en för varje del, med \"kupongerna\":\n%5")
            .arg(AtgFileMaxCoupons)
            .arg(first)
            .arg(last)
            .arg(last - first + 1)
            .arg(parts.join(u'\n'));
    }
    return {};
}

namespace {

// The file's bytes as they go out, with the CRC carried along.
class AtgBytes {
public:
    // The output is held by reference and must outlive this object.
    explicit AtgBytes(FileWriter::Output& out) : out_(out) {}
    void put(const char* data, std::size_t size)
    {
        // The CRC is updated before the write, over exactly the bytes written.
        crc_ = Crc16ArcUpdate(crc_, data, size);
        out_.write(data, static_cast<qsizetype>(size));
    }
    void put(const QByteArray& bytes) { put(bytes.constData(), static_cast<std::size_t>(bytes.size())); }
    void line(const char* text)
    {
        put(text, std::strlen(text));
        // Every line ends with CR LF, and those two bytes enter the CRC too.
        put("\r\n", 2);
    }
    std::uint16_t crc() const { return crc_; }

private:
    FileWriter::Output& out_;
    std::uint16_t crc_ = 0;
};

char* Append(char* at, const char* text, std::size_t size)
{
    std::memcpy(at, text, size);
    return at + size;
}

template <std::size_t N>
char* Append(char* at, const char (&text)[N])
{
    // N - 1 leaves out the literal's terminating null.
    return Append(at, text, N - 1);
}

// Twelve characters of room are assumed at at; the result points past the digits, and no null is
// written.
char* AppendNumber(char* at, int value) { return std::to_chars(at, at + 12, value).ptr; }

// The fifteen marks of a set of horses (bit h for start number h): start
// numbers 1..7 from one table, 8..15 from the other.
struct MarkTexts {
    char low[128][7];
    char high[256][8];
    // low[v] spells bits 0..6 of v and high[v] spells bits 0..7, lowest bit first, as '0' and '1'.
    constexpr MarkTexts() : low{}, high{}
    {
        for (int v = 0; v < 256; ++v)
            for (int k = 0; k < 8; ++k) {
                if (v < 128 && k < 7)
                    low[v][k] = (v >> k) & 1 ? '1' : '0';
                high[v][k] = (v >> k) & 1 ? '1' : '0';
            }
    }
};
constexpr MarkTexts kMarkTexts;

// Every coupon of the range, ten lines each.
void StreamCoupons(SharedData& d, int first, int last, const QString& raceDate, const QString& trackCode,
                   AtgBytes& out)
{
    // The coupon line after its running number is the same for every coupon.
    const QByteArray tail = QStringLiteral("\" date=\"%1\" trackcode=\"%2\"  betmultiplier=\"%3\">\r\n")
                                .arg(XmlAttributeText(raceDate), XmlAttributeText(trackCode),
                                     QString::number(d.BetMultiplier))
                                .toLatin1();
    // Per race: <leg legno="r" marks=" ... fifteen marks, then " r1="nn" r2="nn"/>.
    constexpr std::size_t legMax = 22 + MaxStartNr + 2 + 2 * 10 + 4;
    // Sized from the longest leg line times the races, plus the coupon line with its running
    // number and the closing tag.
    std::vector<char> buffer(32 + static_cast<std::size_t>(tail.size()) + Races * legMax + 16);
    // The decoding of every coupon, by tables made once for the file.
    std::vector<RaceReserves> rules;
    rules.reserve(Races + 1);
    for (int r = 0; r <= Races; ++r)
        rules.emplace_back(d.ReserveMode, d.OwnReserveOrder[r], d.FixedReserves[r]);
    int running = 0;
    for (int c = first; c <= last; ++c) {
        char* at = buffer.data();
        at = Append(at, "<v85Coupon couponid=\"");
        // couponid counts up from 1 within the file, not from the coupon's number in the system.
        at = AppendNumber(at, ++running);
        at = Append(at, tail.constData(), static_cast<std::size_t>(tail.size()));
        std::uint16_t horses[Races + 1];
        byte reserveOf[Races + 1][3];
        bool reserves = false;
        for (int r = 1; r <= Races; ++r) {
            horses[r] = CouponCell::Decode(d.RowStore[r][c]);
            rules[r].apply(horses[r], reserveOf[r]);
            // A reserve in any race turns on the reserve attributes for the whole coupon, and each
            // race then writes only the reserves it has.
            reserves = reserves || reserveOf[r][0] > 0;
        }
        for (int r = 1; r <= Races; ++r) {
            at = Append(at, "<leg legno=\"");
            *at++ = static_cast<char>('0' + r);
            at = Append(at, "\" marks=\"");
            // Bit 0 is not a start number, so bits 1..7 come from low and bits 8..15 from high,
            // giving fifteen marks for start numbers 1..15 in order.
            at = Append(at, kMarkTexts.low[(horses[r] >> 1) & 0x7F], 7);
            at = Append(at, kMarkTexts.high[horses[r] >> 8], 8);
            at = Append(at, "\" ");
            if (reserves) {
                if (reserveOf[r][1] != 0) {
                    at = Append(at, " r1=\"");
                    at = AppendNumber(at, reserveOf[r][1]);
                    *at++ = '"';
                }
                if (reserveOf[r][2] != 0) {
                    at = Append(at, " r2=\"");
                    at = AppendNumber(at, reserveOf[r][2]);
                    *at++ = '"';
                }
            }
            at = Append(at, "/>\r\n");
        }
        at = Append(at, "</v85Coupon>\r\n");
        out.put(buffer.data(), static_cast<std::size_t>(at - buffer.data()));
    }
    // As every consumer of coupons leaves it: the last coupon decoded.
    d.CurrentCoupon = last;
    DecodeCoupon(d);
}

bool RangeHoldsCoupons(const SharedData& d, int first, int last)
{
    return first >= 1 && first <= last && last <= d.CouponCount && last <= d.RowStore.capacity();
}

}  // namespace

std::optional<std::uint16_t> StreamAtgFile(SharedData& d, int first, int last, const QString& raceDate,
                                           const QString& trackCode, FileWriter::Output& out)
{
    // A range that is empty, runs past CouponCount or runs past the store's capacity writes
    // nothing and gives no CRC.
    if (!RangeHoldsCoupons(d, first, last))
        return std::nullopt;
    AtgBytes bytes(out);
    bytes.line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    bytes.line("<issuer xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" ");
    bytes.line("xsi:noNamespaceSchemaLocation=\"https://www.atg.se/services/schemas/filebet/1.8.2/"
               "atg_filebetting.xsd\" ");
    bytes.line("company=\"Valdra\" version=\"1.5\" product=\"Valdra for V85\" ");
    bytes.line("schemaversion=\"ATG File Betting XSD ver 1.8\">");
    bytes.line("<betcoupons>");
    StreamCoupons(d, first, last, raceDate, trackCode, bytes);
    bytes.line("</betcoupons>");
    bytes.line("</issuer>");
    // The CRC covers every byte written, from the XML declaration to the last line break.
    return bytes.crc();
}

std::optional<std::uint16_t> AtgFileCrc(SharedData& d, int first, int last, const QString& raceDate,
                                        const QString& trackCode)
{
    // A sink that discards every chunk, so the file's CRC can be had without writing the file.
    FileWriter::Output nowhere([](const char*, qsizetype) { return true; }, 1 << 16);
    return StreamAtgFile(d, first, last, raceDate, trackCode, nowhere);
}

bool StreamAppCouponFile(SharedData& d, int first, int last, const QString& raceDate, const QString& trackCode,
                         FileWriter::Output& out)
{
    if (!RangeHoldsCoupons(d, first, last))
        return false;
    AtgBytes bytes(out);
    // The first line is the coupon count; after it come the same coupon body and closing lines as
    // in the XML file.
    bytes.line(QByteArray::number(last - first + 1).constData());
    bytes.line("<betcoupons>");
    StreamCoupons(d, first, last, raceDate, trackCode, bytes);
    bytes.line("</betcoupons>");
    bytes.line("</issuer>");
    return true;
}

QByteArray AtgFileBytes(SharedData& d, int first, int last, const QString& raceDate, const QString& trackCode)
{
    QByteArray bytes;
    FileWriter::Output out([&bytes](const char* data, qsizetype size) {
        bytes.append(data, size);
        return true;
    });
    // An invalid range leaves the array empty.
    StreamAtgFile(d, first, last, raceDate, trackCode, out);
    out.flush();
    return bytes;
}

// Four uppercase hex digits, zero-padded: crc 0x0a3f gives "0A3F".
QString AtgFileTag(std::uint16_t crc) { return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper(); }

QString AtgFilePath(const QString& chosenPath, const QString& tag)
{
    return PathWithoutExtension(chosenPath) + QLatin1Char('-') + tag + QStringLiteral(".xml");
}

QString AppCouponFilePath(const QString& chosenPath) { return PathWithoutExtension(chosenPath) + QStringLiteral("-Andr.Q86"); }

QString FirstSaturdayText(const QDate& day)
{
    // Moves forward to the next Saturday, or stays put on one. Qt numbers Monday 1 to Sunday 7
    // with Saturday 6, so a Sunday adds 6.
    const QDate saturday = day.addDays((Qt::Saturday - day.dayOfWeek() + 7) % 7);
    return QStringLiteral("%1-%2-%3")
        .arg(saturday.year())
        .arg(saturday.month(), 2, 10, QLatin1Char('0'))
        .arg(saturday.day(), 2, 10, QLatin1Char('0'));
}

QString AtgFilePriceText(int betMultiplier, int rowCount)
{
    // The product counts halves of a krona and is widened to 64 bits before multiplying;
    // betMultiplier 3 on 5 rows is 15 halves, shown as "7,50 kr".
    const qint64 halves = static_cast<qint64>(betMultiplier) * rowCount;
    const qint64 whole = halves / 2;
    const bool half = halves % 2 != 0;
    return QStringLiteral("Pris för alla kup. %1,%2 kr").arg(whole).arg(half ? QStringLiteral("50") : QStringLiteral("00"));
}
