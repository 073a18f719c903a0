// "Skriv" of the print window for a race-day system of 33,505 coupons (121,000
// rows in blocks of one to four rows a race, reserves by the own order) to a
// PDF, beside the way it was printed before: every coupon laid out afresh, each
// text measured and each font set on the printer as it came. Both print the
// heading, the stake and every coupon (the condition sections and the own text
// are small and left out). Every run checks that both ways draw the same texts
// at the same places on the same pages, and that the two documents show the
// same glyphs at the same places on every page, and fails when they differ.
//
// Counter: old_over_new, the time of the earlier way over the program's (the
// goal is at least 2).
//
// The heap is set up as the program sets it up at start-up (SetUpHeap); with
// --default-heap it is left as the C library has it, for the figure before.
// The program's way prints first in each run, so the first printout meets the
// heap as the first printout after start-up does. Counters: first_s and
// first_faults, the time and the minor page faults of that first printout;
// program_faults, of the last one.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/CouponCell.h"
#include "core/Random.h"
#include "core/SharedData.h"
#include "mainwindow/GuidePrint.h"
#include "output/CouponDecoder.h"
#include "output/PrintCanvas.h"
#include "output/PrintLayout.h"
#include "output/SystemPrint.h"
#include "platform/Dialogs.h"
#include "PdfName.h"
#include "platform/Heap.h"
#include "platform/Printer.h"
#include "support/PdfGlyphs.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Coupons = 33505;

SharedData& RaceDay()
{
    static SharedData* d = [] {
        auto* s = new SharedData();
        InitGlobalData(*s, 1);
        s->SystemName = QString::fromUtf8("Lördagens V85");
        s->SystemDate = QStringLiteral("2026-12-19");
        s->ReserveMode = 2;
        Random rng;
        rng.seed(85);
        for (int r = 1; r <= Races; ++r) {
            const int horses = 6 + r % 5;
            for (int h = 1; h <= horses; ++h)
                s->HorseGroups[r][0][h] = static_cast<byte>(1 + (h - 1) % 4);
            for (int h = 1; h <= MaxStartNr; ++h)
                s->OwnReserveOrder[r][h] = static_cast<byte>(h);
        }
        std::int64_t rows = 0;
        for (int k = 1; k <= Coupons; ++k) {
            std::int64_t product = 1;
            for (int r = 1; r <= Races; ++r) {
                const int horses = 6 + r % 5;
                const std::uint32_t dice = rng.below(20);
                const int n = dice < 15 ? 1 : dice < 19 ? 2 : 4;
                std::uint16_t marks = 0;
                while (__builtin_popcount(marks) < n)
                    marks |= static_cast<std::uint16_t>(1u << (1 + rng.below(horses)));
                s->RowStore[r][k] = CouponCell::Encode(marks);
                product *= n;
            }
            rows += product;
        }
        s->CouponCount = Coupons;
        s->RowCount = rows;
        s->SystemExists = 1;
        return s;
    }();
    return *d;
}

SystemPrintOptions Options()
{
    SystemPrintOptions o;
    o.printFont = PrintFontNamed(QStringLiteral("System"));
    o.printFont.setPointSizeF(9.75);
    o.metricSize = 9.75;
    o.ranking = o.winners = o.groupConditions = false;
    o.ownText = false;
    return o;
}

// What was drawn, page by page: every text with its place and boldness, and
// the pages' count. Kept as one running hash a page, so recording costs both
// ways alike and little.
class PageTexts {
public:
    void text(int x, int y, const QString& t, bool bold)
    {
        mix(std::uint64_t(x) << 33 ^ std::uint64_t(y) << 1 ^ (bold ? 1 : 0));
        for (const QChar ch : t)
            mix(ch.unicode());
        mix(0xffff);
    }
    void page()
    {
        pages.push_back(pageHash_);
        pageHash_ = 0xcbf29ce484222325ULL;
    }
    std::vector<std::uint64_t> pages;

private:
    void mix(std::uint64_t v) { pageHash_ = (pageHash_ ^ v) * 0x100000001b3ULL; }
    std::uint64_t pageHash_ = 0xcbf29ce484222325ULL;
};

// A canvas that hands everything on and records the texts.
class Recorded : public PrintCanvas {
public:
    Recorded(PrintCanvas& on, PageTexts& texts) : on_(on), texts_(texts) {}
    int pageWidth() const override { return on_.pageWidth(); }
    int pageHeight() const override { return on_.pageHeight(); }
    double pageWidthMm() const override { return on_.pageWidthMm(); }
    double pageHeightMm() const override { return on_.pageHeightMm(); }
    bool beginDocument(const QString& title) override { return on_.beginDocument(title); }
    void endDocument() override
    {
        texts_.page();
        on_.endDocument();
    }
    void stopDocument() override { on_.stopDocument(); }
    void newPage() override
    {
        texts_.page();
        on_.newPage();
    }
    void setFont(const QFont& font) override { on_.setFont(font); }
    QFont font() const override { return on_.font(); }
    int textWidth(const QString& text) const override { return on_.textWidth(text); }
    void setPenWidth(int width) override { on_.setPenWidth(width); }
    int penWidth() const override { return on_.penWidth(); }
    void drawText(int x, int y, const QString& text) override
    {
        texts_.text(x, y, text, on_.font().bold());
        on_.drawText(x, y, text);
    }
    void drawLine(int x1, int y1, int x2, int y2) override { on_.drawLine(x1, y1, x2, y2); }

private:
    PrintCanvas& on_;
    PageTexts& texts_;
};

// ---- The earlier way ------------------------------------------------------

// The printer as it was drawn on: each text measured on the printer with
// metrics made for it, each font handed to the printer as it came.
class EarlierPrinterCanvas : public PrintCanvas {
public:
    EarlierPrinterCanvas() : font_(SharedPrinter::instance().font()) {}
    QPrinter& printer() const { return SharedPrinter::instance().printer(); }
    int pageWidth() const override { return printer().width(); }
    int pageHeight() const override { return printer().height(); }
    double pageWidthMm() const override { return printer().pageLayout().paintRect(QPageLayout::Millimeter).width(); }
    double pageHeightMm() const override
    {
        return printer().pageLayout().paintRect(QPageLayout::Millimeter).height();
    }
    bool beginDocument(const QString& title) override
    {
        if (!SharedPrinter::instance().beginJob(PrintKind::SystemPrintout))
            return false;
        printer().setDocName(title);
        painter_ = std::make_unique<QPainter>();
        painter_->begin(&printer());
        painter_->setFont(font_);
        setPenWidth(pen_);
        return true;
    }
    void endDocument() override
    {
        painter_->end();
        painter_.reset();
        SharedPrinter::instance().endJob();
    }
    void stopDocument() override {}
    void newPage() override { printer().newPage(); }
    void setFont(const QFont& font) override
    {
        font_ = font;
        SharedPrinter::instance().setFont(font);
        if (painter_)
            painter_->setFont(font);
    }
    QFont font() const override { return font_; }
    int textWidth(const QString& text) const override { return QFontMetrics(font_, &printer()).horizontalAdvance(text); }
    void setPenWidth(int width) override
    {
        pen_ = width;
        if (painter_) {
            QPen pen(Qt::black);
            pen.setWidth(width);
            painter_->setPen(pen);
        }
    }
    int penWidth() const override { return pen_; }
    void drawText(int x, int y, const QString& text) override
    {
        painter_->drawText(x, y + QFontMetrics(font_, &printer()).ascent(), text);
    }
    void drawLine(int x1, int y1, int x2, int y2) override { painter_->drawLine(x1, y1, x2, y2); }

private:
    std::unique_ptr<QPainter> painter_;
    QFont font_;
    int pen_ = 1;
};

int R(double v) { return RoundHalfEven(v); }

// The heading, the stake and the coupons, each coupon laid out afresh.
void EarlierPrintout(SharedData& d, PrintCanvas& c, const SystemPrintOptions& o)
{
    const PrintGeometry g = ComputePrintGeometry(c.pageWidth(), c.pageHeight(), c.pageWidthMm(), c.pageHeightMm(),
                                                 o.metricSize, o.spacing, o.margins, false);
    c.setFont(o.printFont);
    c.setPenWidth(g.penWidth);
    std::int64_t feeSum = 0;
    for (int k = 1; k <= d.CouponCount; ++k) {
        d.CurrentCoupon = k;
        DecodeCoupon(d);
        feeSum += CouponFee(DecodedCouponRows(d));
    }
    if (!c.beginDocument(PrintTitle(d.SystemName, d.SystemDate)))
        return;
    auto tw = [&](const QString& s) { return c.textWidth(s); };
    auto plain = [&] { c.setFont(o.printFont); };
    plain();
    c.setPenWidth(g.penWidth);
    QFont title = o.printFont;
    title.setBold(true);
    title.setPixelSize(std::max(1, R(1.3 * g.f)));
    c.setFont(title);
    c.drawText(g.mL, g.mT, PrintTitle(d.SystemName, d.SystemDate));
    plain();
    c.drawText(g.mL, R(1.5 * g.L + g.mT),
               QStringLiteral("Storlek: ") + QString::number(d.RowCount) + QStringLiteral(" rader, ") +
                   QString::number(d.CouponCount) + QStringLiteral(" kuponger."));
    c.drawText(g.mL, R(2.5 * g.L + g.mT), StakeLine(d.RowCount, feeSum));

    const int bottom = R(4.5 * g.L) + g.mT - g.L;
    int y = R(1.7 * g.L) + bottom;
    int x = g.mL;
    const int first = 1, last = d.CouponCount;
    const int B = R(10.6 * g.L);
    const int a = tw(QStringLiteral("Avd 1: "));
    int m = tw(QStringLiteral("x5x5x2x2=444 r"));
    for (int r = 1; r <= Races; ++r) {
        QString all;
        for (int n = 1; n <= MaxStartNr; ++n)
            if (d.HorseGroups[r][0][n] != 0)
                all += QString::number(n);
        m = std::max(m, tw(all));
    }
    const int e = d.ReserveMode == 1 ? 0 : tw(QStringLiteral(" 12 13 "));
    const int w = a + m + e;
    const int g0 = tw(QStringLiteral("ÅÅ"));
    const BlockRow row = ArrangeBlocks(g.W - g.mL - g.mR, w, g0);
    const int q = row.perRow;
    if (g.H - g.mB < y + B || (q < last - first + 1 && g.H - g.mB < y + 2 * B + 2 * g.L)) {
        c.newPage();
        y = g.mT;
        x = g.mL;
    }
    QFont reserveFont = o.printFont;
    reserveFont.setPixelSize(std::max(1, R(0.9 * g.f)));
    for (int k = first; k <= last; ++k) {
        QFont bold = o.printFont;
        bold.setBold(true);
        c.setFont(bold);
        c.drawText(x, y, QStringLiteral("Kupong ") + QString::number(k));
        plain();
        for (int r = 1; r <= Races; ++r)
            c.drawText(x, y + R((r + 0.4) * g.L), QStringLiteral("Avd ") + QString::number(r) + QLatin1Char(':'));
        d.CurrentCoupon = k;
        DecodeCoupon(d);
        int t = 0;
        int counts[9] = {};
        for (int r = 1; r <= Races; ++r) {
            QString marks;
            for (int n = 1; n <= MaxStartNr; ++n)
                if (d.CouponMarks[r][n]) {
                    marks += QLatin1Char(' ') + QString::number(n);
                    ++counts[r];
                }
            c.drawText(x + a, y + R((r + 0.4) * g.L), marks);
            t = std::max(t, tw(marks));
        }
        const int rx = x + g0 + t + a;
        c.setFont(reserveFont);
        if (d.ReserveMode > 1) {
            const int wR = tw(QStringLiteral("R"));
            const int z = t < 4 * wR ? 0 : wR;
            c.drawText(rx - z, y + R(0.5 * g.L), QStringLiteral("Reserv"));
            for (int r = 1; r <= Races; ++r)
                c.drawText(rx, y + R((r + 0.5) * g.L),
                           QString::number(d.CouponReserves[r][1]) + QLatin1Char(' ') +
                               QString::number(d.CouponReserves[r][2]));
        }
        plain();
        QString rowLine;
        std::int64_t product = 1;
        for (int r = 1; r <= Races; ++r) {
            rowLine += QString::number(counts[r]);
            if (r < Races)
                rowLine += QLatin1Char('x');
            product *= counts[r];
        }
        rowLine += QStringLiteral(" = ") + QString::number(product) + QStringLiteral(" r");
        c.drawText(x, y + R((8 + 1.6) * g.L), rowLine);
        if ((k - first + 1) % q != 0) {
            x += w + row.gap;
        } else if (k != last) {
            x = g.mL;
            y = R(1.7 * g.L) + y + B;
            if (g.H - g.mB < y + B) {
                c.newPage();
                y = g.mT;
                x = g.mL;
            }
        }
    }
    c.endDocument();
}

// ---- The runs -------------------------------------------------------------

struct Run {
    double seconds = 0;
    long faults = 0;
    PageTexts texts;
};

long MinorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

Run Earlier(const QString& pdf)
{
    PdfName name(pdf);
    Run run;
    EarlierPrinterCanvas printer;
    Recorded canvas(printer, run.texts);
    const auto start = Clock::now();
    EarlierPrintout(RaceDay(), canvas, Options());
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return run;
}

Run Program(const QString& pdf)
{
    PdfName name(pdf);
    Run run;
    SharedPrinterCanvas printer(PrintKind::SystemPrintout);
    Recorded canvas(printer, run.texts);
    const long faults = MinorFaults();
    const auto start = Clock::now();
    PrintSystem(RaceDay(), canvas, Options());
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.faults = MinorFaults() - faults;
    if (!name.messages.isEmpty())
        run.texts.pages.clear();
    return run;
}

void BM_SystemPrintout(benchmark::State& state)
{
    QTemporaryDir dir;
    SharedPrinter::instance().setPdfOutput(dir.filePath("system.pdf"));
    SharedPrinter::instance().printer().setPageSize(QPageSize(QPageSize::A4));
    RaceDay();  // built before the clock runs
    double earlier = 0, program = 0;
    bool first = true;
    for (auto _ : state) {
        const Run now = Program(dir.filePath("program.pdf"));
        const Run before = Earlier(dir.filePath("tidigare.pdf"));
        if (first) {
            state.counters["first_s"] = now.seconds;
            state.counters["first_faults"] = static_cast<double>(now.faults);
            first = false;
        }
        if (before.texts.pages.empty() || before.texts.pages != now.texts.pages) {
            state.SkipWithError("the two ways print different pages");
            return;
        }
        // The documents themselves: every page shows the same glyphs at the same places.
        const QList<QList<PdfGlyph>> printed = PdfPageGlyphs(dir.filePath("program.pdf"));
        if (printed.size() != qsizetype(now.texts.pages.size()) || printed != PdfPageGlyphs(dir.filePath("tidigare.pdf"))) {
            state.SkipWithError("the two ways write different documents");
            return;
        }
        state.SetIterationTime(now.seconds);
        earlier += before.seconds;
        program += now.seconds;
        state.counters["pages"] = static_cast<double>(now.texts.pages.size());
        state.counters["program_faults"] = static_cast<double>(now.faults);
    }
    state.counters["earlier_s"] = earlier / state.iterations();
    state.counters["program_s"] = program / state.iterations();
    state.counters["old_over_new"] = earlier / program;
}
BENCHMARK(BM_SystemPrintout)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    char** const end = argv + argc;
    char** const defaultHeap =
        std::find_if(argv + 1, end, [](const char* a) { return std::string_view(a) == "--default-heap"; });
    if (defaultHeap == end) {
        SetUpHeap();
    } else {
        std::rotate(defaultHeap, defaultHeap + 1, end);
        --argc;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
