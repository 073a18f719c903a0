#include "output/SystemFile.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QRegularExpression>

#include "core/FileReader.h"
#include "core/FileWriter.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "output/SystemFileLayout.h"
#include "reduction/SmartReduction.h"

namespace SystemFileLayout {

QString MissingLineText(qint64 line, qint64 lines)
{
    return QStringLiteral("Rad %1 saknas i filen, som bara har %2.").arg(line).arg(FileReader::LineCountText(lines));
}

QString UnreadableText() { return QStringLiteral("Filen kunde inte läsas till slut."); }

Stop NotASystemFile(bool empty)
{
    return Stop{SystemFileStatus::NotASystemFile,
                empty ? QStringLiteral("Den är tom.") : QStringLiteral("Det är ingen systemfil.")};
}

bool NamesAVersion(const QString& firstLine)
{
    // Every version's first line is a V, the game's number, a dash and the
    // file's own number ("V86-6"); a blank or the case may have been changed.
    static const QRegularExpression version(QStringLiteral("^\\s*V\\d+-\\d+\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return version.match(firstLine).hasMatch();
}

QString OneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// Row 0 holds each start number's group; row g flags the members of group g
// and counts them in entry 0.
QString GroupEntryFault(const byte (&hg)[5][17], int row, int e)
{
    const int value = hg[row][e];
    if (row == 0 && e > 0)
        return value <= Groups ? QString() : FileReader::OutOfRangeFault(0, Groups, QString::number(value));
    int expected = 0;
    if (row > 0 && e == 0)
        expected = static_cast<int>(std::count(hg[0] + 1, hg[0] + MaxStartNr + 1, row));
    else if (row > 0)
        expected = hg[0][e] == row ? 1 : 0;
    return value == expected ? QString() : FileReader::OutOfRangeFault(expected, expected, QString::number(value));
}

QString OrderEntryFault(const byte (&order)[16], int i, int race)
{
    if (std::find(order + 1, order + i, order[i]) == order + i)
        return {};
    return QStringLiteral("upprepar startnummer %1 i reservordningen för avd %2").arg(order[i]).arg(race);
}

QString ExponentFault(int32 exponent)
{
    if (std::ranges::find(PointsProductExponents, exponent) != std::end(PointsProductExponents))
        return {};
    return FileReader::OneOfFault(PointsProductExponents, QString::number(exponent));
}

QString CouponCode::fault(int32 v) const
{
    if (!CouponCell::IsCode(v))
        return QStringLiteral("ska vara en kupongkod av tre tal mellan 0 och 31: \"%1\"").arg(v);
    return QStringLiteral("ska spela minst en häst i avd %1: \"%2\"").arg(race).arg(v);
}

QString StartNumber::fault(int32 v) const { return FileReader::OutOfRangeFault(1, MaxStartNr, QString::number(v)); }

}  // namespace SystemFileLayout

namespace {

using SystemFileLayout::Stop;

// Every text of the file to the encoder, which chooses the file's encoding
// before the first byte is written.
class TextsSink {
public:
    explicit TextsSink(TextFile::Encoder& encoder) : encoder_(encoder) {}
    void number(long long) {}
    void text(const QString& t) { encoder_.add(t); }
    void ascii(const char*) {}

private:
    TextFile::Encoder& encoder_;
};

// Lines as bytes straight into the writer's buffer.
class ByteSink {
public:
    ByteSink(FileWriter::Output& out, const std::function<void()>& progress, const TextFile::Encoder& encoder)
        : out_(out), progress_(progress), encoder_(encoder)
    {
    }
    void number(long long v)
    {
        char* p = out_.reserve(24);
        char* e = std::to_chars(p, p + 22, v).ptr;
        *e++ = '\r';
        *e++ = '\n';
        out_.commit(e);
        if (progress_ && (++numbers_ & 0xFFFF) == 0)
            progress_();
    }
    void text(const QString& t)
    {
        out_.write(encoder_.encode(t));
        out_.write("\r\n", 2);
    }
    void ascii(const char* s)
    {
        out_.write(s, static_cast<qsizetype>(std::strlen(s)));
        out_.write("\r\n", 2);
    }

private:
    FileWriter::Output& out_;
    const std::function<void()>& progress_;
    const TextFile::Encoder& encoder_;
    unsigned numbers_ = 0;
};

// Thrown when the file is to be read again from its start (Decoder::startOver).
struct StartOver {};

// Lines taken from the bytes as they are read, split and decoded where every
// text file is: the writer's own number lines are parsed where they stand, any
// other line goes through TextFile's splitting and decoding.
class ByteLines {
public:
    ByteLines(const SystemFileSource& source, TextFile::Decoder& decoder, const std::function<void()>& progress)
        : source_(source), progress_(progress), buffer_(1 << 20), decoder_(decoder)
    {
    }

    qint64 lineNumber() const { return lines_; }
    bool atEnd()
    {
        while (begin_ == end_ && !eof_ && !decoder_.damaged())
            fill();
        return begin_ == end_;
    }
    QString line()
    {
        const auto [b, e] = next();
        return decode(b, e);
    }
    bool lineIs(const char* text)
    {
        const auto [b, e] = next();
        const std::size_t n = std::strlen(text);
        return static_cast<std::size_t>(e - b) == n && std::memcmp(b, text, n) == 0;
    }
    int number()
    {
        // The writer's own form read where it stands: an optional minus, one to
        // eight digits and the line break, in one pass over the bytes.
        if (end_ - begin_ >= 16) [[likely]] {
            const char* p = buffer_.data() + begin_;
            const bool negative = *p == '-';
            const char* q = p + (negative ? 1 : 0);
            int length = 0;
            const int v = ShortDigits(q, length);
            const char end = q[length];
            if (length > 0 && (end == '\n' || end == '\r')) [[likely]] {
                begin_ += static_cast<std::size_t>(q + length - p) + ((end == '\r' && q[length + 1] == '\n') ? 2 : 1);
                ++lines_;
                return negative ? -v : v;
            }
        }
        return longNumber();
    }

    // The next count lines as numbers into out: the rows, most of the file.
    // Each is held to rule, and the first it refuses fails the file at its line.
    // The line breaks of 64 bytes are found at once, so that each line is parsed
    // on its own and not after the one before it; a line in any other form than
    // the writer's, or one the rule refuses, goes the general way.
    template <class Rule>
    void numbers(int32* out, int count, const Rule& rule)
    {
        int i = 0;
        while (i < count) {
            const char* const start = buffer_.data() + begin_;
            const char* const stop = buffer_.data() + end_ - 64 - 8;
            const char* line = start;
            int taken = 0;
            for (const char* block = start; i < count && block <= stop; block = line) {
                std::uint64_t breaks = NewlinesOf64(block);
                if (breaks == 0)
                    break;
                for (; breaks != 0 && i < count; breaks &= breaks - 1, ++i, ++taken) {
                    const char* const newline = block + std::countr_zero(breaks);
                    int value = 0;
                    if (!WriterNumber(line, newline - (newline > line && newline[-1] == '\r' ? 1 : 0), value) ||
                        !rule.holds(value)) [[unlikely]]
                        goto general;
                    out[i] = value;
                    line = newline + 1;
                }
            }
        general:
            begin_ += static_cast<std::size_t>(line - start);
            lines_ += taken;
            if (i < count) {
                const int value = number();
                if (!rule.holds(value))
                    throw SystemFileLayout::Damage(lines_, rule.fault(value));
                out[i++] = value;
            }
        }
    }

private:
    // Any other number line: a longer number, or one that converts as text would.
    [[gnu::noinline]] int longNumber()
    {
        const auto [b, e] = next();
        int value = 0;
        if (PlainNumber(b, e, value))
            return value;
        // Anything else converts as a text line would.
        const QString text = decode(b, e);
        bool ok = false;
        value = text.toInt(&ok, 10);
        if (!ok)
            throw SystemFileLayout::Damage(lines_, FileReader::NotAWholeNumberFault(text));
        return value;
    }

    // Bit i set where p[i] is a line feed, for i = 0..63.
    static std::uint64_t NewlinesOf64(const char* p)
    {
#if defined(__SSE2__)
        const __m128i newline = _mm_set1_epi8('\n');
        std::uint64_t bits = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline))))
                    << (16 * k);
        }
        return bits;
#else
        std::uint64_t bits = 0;
        for (int k = 0; k < 64; ++k)
            bits |= static_cast<std::uint64_t>(p[k] == '\n') << k;
        return bits;
#endif
    }

    // [b, e) as the writer writes a number: an optional minus and one to eight
    // digits. Eight bytes from the digits on may be read.
    static bool WriterNumber(const char* b, const char* e, int& value)
    {
        const bool negative = b < e && *b == '-';
        b += negative ? 1 : 0;
        const std::ptrdiff_t length = e - b;
        if (length < 1 || length > 8)
            return false;
        std::uint64_t x;
        std::memcpy(&x, b, 8);
        constexpr std::uint64_t high = 0xF0F0F0F0F0F0F0F0u, three = 0x3030303030303030u, six = 0x0606060606060606u;
        const std::uint64_t notDigit = ((x & high) ^ three) | (((x + six) & high) ^ three);
        const unsigned shift = static_cast<unsigned>(8 * (8 - length));
        if (length < 8 && (notDigit << shift) != 0)
            return false;
        if (length == 8 && notDigit != 0)
            return false;
        const int v = EightDigits(length < 8 ? x << shift : x);
        value = negative ? -v : v;
        return true;
    }

    // Eight digit bytes, the first the highest place.
    static int EightDigits(std::uint64_t x)
    {
        std::uint64_t v = x & 0x0F0F0F0F0F0F0F0Fu;
        v = (v * 2561) >> 8;
        v = ((v & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
        v = ((v & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
        return static_cast<int>(v);
    }

    // The value of the digits at p, eight bytes read at once, with their count
    // (up to eight) in length; length 0 when p holds no digit.
    static int ShortDigits(const char* p, int& length)
    {
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        // A byte is a digit when its high nibble is 3 before and after adding 6;
        // carries can only reach bytes after the first that is not a digit.
        constexpr std::uint64_t high = 0xF0F0F0F0F0F0F0F0u, three = 0x3030303030303030u, six = 0x0606060606060606u;
        const std::uint64_t notDigit = ((x & high) ^ three) | (((x + six) & high) ^ three);
        if ((notDigit & 0xFF) != 0) {
            length = 0;
            return 0;
        }
        length = notDigit == 0 ? 8 : std::countr_zero(notDigit) / 8;
        // The digits moved to the end, the bytes before them reading as leading zeros.
        return EightDigits(length == 8 ? x : x << (8 * (8 - length)));
    }

    // An optional minus and up to ten digits that fit: the writer's own form.
    static bool PlainNumber(const char* b, const char* e, int& value)
    {
        const bool negative = b < e && *b == '-';
        if (negative)
            ++b;
        if (e - b < 1 || e - b > 10)
            return false;
        long long v = 0;
        for (; b < e; ++b) {
            const unsigned digit = static_cast<unsigned char>(*b) - unsigned('0');
            if (digit > 9)
                return false;
            v = v * 10 + digit;
        }
        if (negative)
            v = -v;
        if (v < INT_MIN || v > INT_MAX)
            return false;
        value = static_cast<int>(v);
        return true;
    }

    QString decode(const char* b, const char* e) const
    {
        return decoder_.textOfBytes(QByteArrayView(b, e - b));
    }

    std::pair<const char*, const char*> next()
    {
        for (;;) {
            const char* b = buffer_.data() + begin_;
            const char* e = buffer_.data() + end_;
            const char* after = nullptr;
            // Past the damage the file is not read: the line it is on has no end.
            const char* q = b == e ? nullptr : TextFile::LineEnd(b, e, !eof_ || decoder_.damaged(), after);
            // No version's first line is long: a file without a line break
            // near its start is no system file, and is not read to its end.
            // (A line whose end is not known yet is at least all but a CR at the end.)
            if (lines_ == 0 && (q ? q : e - 1) - b > FirstLineMax)
                throw SystemFileLayout::NotASystemFile(false);
            if (!q) {
                // A CR at the end of what was read ends a line.
                if (decoder_.damaged())
                    throw Stop{SystemFileStatus::Failed,
                               TextFile::NotUtf8Text(lines_ + (b < e && e[-1] == '\r' ? 2 : 1))};
                if (eof_)
                    throw Stop{SystemFileStatus::Failed, SystemFileLayout::MissingLineText(lines_ + 1, lines_)};
                fill();
                continue;
            }
            begin_ += static_cast<std::size_t>(after - b);
            ++lines_;
            return {b, q};
        }
    }

    void fill()
    {
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        // A line longer than the buffer makes it grow.
        if (end_ == buffer_.size())
            buffer_.resize(buffer_.size() * 2);
        char* const at = buffer_.data() + end_;
        const qint64 n = pull(at, buffer_.size() - end_);
        const QByteArrayView bytes = decoder_.decodeToBytes(QByteArrayView(at, n), eof_);
        if (decoder_.startOver())
            throw StartOver{};
        // The decoder's own bytes (UTF-16 made UTF-8, the start without its mark)
        // take the place of those read.
        if (bytes.data() != at) {
            const auto size = static_cast<std::size_t>(bytes.size());
            if (end_ + size > buffer_.size())
                buffer_.resize(end_ + size);
            std::memmove(buffer_.data() + end_, bytes.data(), size);
        }
        end_ += static_cast<std::size_t>(bytes.size());
        if (progress_)
            progress_();
    }

    // Up to size bytes of the file into data; the end of the file sets eof_.
    qint64 pull(char* data, std::size_t size)
    {
        const qint64 n = source_.read(data, static_cast<qint64>(size));
        if (n < 0)
            throw Stop{SystemFileStatus::Failed, SystemFileLayout::UnreadableText()};
        if (n == 0)
            eof_ = true;
        return n;
    }

    // Longer than any version's first line, in any of the file's encodings.
    static constexpr std::ptrdiff_t FirstLineMax = 64;

    const SystemFileSource& source_;
    const std::function<void()>& progress_;
    std::vector<char> buffer_;
    TextFile::Decoder& decoder_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    qint64 lines_ = 0;
};

}  // namespace

bool PointsConditionInUse(const SharedData& d, int c)
{
    if (d.PointsSumActive[c] == 1 || d.PointsProductActive[c] == 1)
        return true;
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            if (d.PointsConditionValues[r][h][c] > 0)
                return true;
    return false;
}

void WriteSystemFile(const SharedData& d, const SystemFileWindowState& window, FileWriter::Output& out,
                     const std::function<void()>& progress)
{
    TextFile::Encoder encoder;
    TextsSink texts(encoder);
    SystemFileLayout::Write(d, window, texts);
    out.write(encoder.start());
    ByteSink sink(out, progress, encoder);
    SystemFileLayout::Write(d, window, sink);
}

QByteArray SystemFileBytes(const SharedData& d, const SystemFileWindowState& window)
{
    QByteArray bytes;
    {
        FileWriter::Output out([&bytes](const char* data, qsizetype size) {
            bytes.append(data, size);
            return true;
        });
        WriteSystemFile(d, window, out);
        out.flush();
    }
    return bytes;
}

FileReader::Kind SystemFileKind(const SharedData& d)
{
    SystemFileLayout::LongestLines longest;
    SystemFileWindowState window;
    SystemFileLayout::Fields(longest, d, window);
    const qint64 plain = longest.plainCharacters();
    const qint64 text = longest.textCharacters();
    // UTF-16 takes two bytes a character, UTF-8 up to three for a text's; either
    // may begin with its byte-order mark.
    const qint64 bytes = std::max(2 * (plain + text) + 2, plain + 3 * text + 3);
    // An eighth more for a file that another program wrote its own way (blanks
    // or zeros before a number, a longer text).
    return {"en systemfil", bytes + bytes / 8};
}

SystemFileReadResult ReadSystemFile(SharedData& d, const SystemFileSource& source,
                                    const std::function<void()>& beforeApply, const std::function<void()>& progress)
{
    // A load replaces the whole system: what the file leaves out (the start-number
    // and points conditions it does not list, the values it does not carry) comes
    // back at its start-up value, not as the previous system left it.
    auto staged = std::make_unique<SharedData>(d.RowStore.capacity());
    InitGlobalData(*staged, 0);
    SystemFileReadResult result;
    // The decoder outlives a start from the beginning: it then knows the encoding.
    TextFile::Decoder decoder;
    for (bool again = true; again;) {
        again = false;
        try {
            ByteLines in(source, decoder, progress);
            result = SystemFileLayout::Read(*staged, in);
        } catch (const Stop& stop) {
            result.status = stop.status;
            result.error = stop.error;
        } catch (const StartOver&) {
            if (!source.rewind || !source.rewind()) {
                result.status = SystemFileStatus::Failed;
                result.error = SystemFileLayout::UnreadableText();
                break;
            }
            InitGlobalData(*staged, 0);
            again = true;
        }
    }
    if (result.status != SystemFileStatus::Complete)
        return result;
    if (beforeApply)
        beforeApply();
    SystemFileLayout::CopyTables(*staged, d);
    // The staged rows become the store; the old store goes with the staging copy.
    d.RowStore.swap(staged->RowStore);
    // The payout interval counts only with percentages in every race, as after an import.
    CheckBetPercentLoaded(d);
    return result;
}

SystemFileReadResult ReadSystemFile(SharedData& d, const QByteArray& bytes, const std::function<void()>& beforeApply)
{
    qsizetype at = 0;
    const SystemFileSource source{[&](char* data, qint64 size) {
                                      const qint64 n = std::min<qint64>(size, bytes.size() - at);
                                      std::memcpy(data, bytes.constData() + at, static_cast<std::size_t>(n));
                                      at += n;
                                      return n;
                                  },
                                  [&] {
                                      at = 0;
                                      return true;
                                  }};
    return ReadSystemFile(d, source, beforeApply);
}
