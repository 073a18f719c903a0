// The own text printed by "Skriv" of the print window, beside the way it was
// before: every line of the wrap left to Qt, which measures a word wider than
// the line to its end from each line's start. The texts: 200 lines of 19,000
// letters without a blank (a pasted run, which froze the window for over five
// seconds), and the same 19,000 characters a line with every eighth a blank.
//
// BM_Wrap: the text wrapped for the printout as the box of "Egen text" wraps
// it, both ways in each run; the run fails unless both give the same lines.
// BM_Skriv: the whole "Skriv" to a PDF with the text in the box, both ways in
// each run; the run fails unless both documents show the same texts on the
// same pages.
//
// Time: the program's (manual time). Counters: program_s and earlier_s, the
// wall time of each way, program_cpu_s and earlier_cpu_s their processor time,
// earlier_over_program, lines, and pages.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>

#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "mainwindow/Windows.h"
#include "output/EarlierWrap.h"
#include "output/OwnTextFiles.h"
#include "output/PrintCanvas.h"
#include "output/PrintProgress.h"
#include "output/SystemPrint.h"
#include "output/TEgentext.h"
#include "output/TSkriva.h"
#include "platform/Dialogs.h"
#include "PdfName.h"
#include "platform/Heap.h"
#include "platform/Printer.h"
#include "support/PdfTexts.h"
#include "widgets/TextMemo.h"
#include "widgets/WholeNumberSpinBox.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Text { Unbroken, WithBlanks };

QString OwnText(Text kind)
{
    const QString letters = QString::fromUtf8("abcdefghijklmnopqrstuvwxyzåäö");
    QString line(19000, QLatin1Char(' '));
    for (qsizetype i = 0; i < line.size(); ++i)
        if (kind == Text::Unbroken || i % 8 != 7)
            line[i] = letters[(i * 7) % letters.size()];
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

struct Time {
    double wall = 0, cpu = 0;
};

Time Timed(const std::function<void()>& work)
{
    const std::clock_t cpu = std::clock();
    const Clock::time_point start = Clock::now();
    work();
    return {std::chrono::duration<double>(Clock::now() - start).count(),
            double(std::clock() - cpu) / CLOCKS_PER_SEC};
}

struct Totals {
    Time program, earlier;
    void add(const Time& now, const Time& before)
    {
        program.wall += now.wall;
        program.cpu += now.cpu;
        earlier.wall += before.wall;
        earlier.cpu += before.cpu;
    }
    void report(benchmark::State& state) const
    {
        const double n = double(state.iterations());
        state.counters["program_s"] = program.wall / n;
        state.counters["earlier_s"] = earlier.wall / n;
        state.counters["program_cpu_s"] = program.cpu / n;
        state.counters["earlier_cpu_s"] = earlier.cpu / n;
        state.counters["earlier_over_program"] = earlier.wall / program.wall;
    }
};

void BM_Wrap(benchmark::State& state, Text kind)
{
    TEgentext window;
    const QString text = OwnText(kind);
    Totals totals;
    for (auto _ : state) {
        QStringList now, before;
        const Time program = Timed([&] { now = WrapText(text, window.MemoFont, window.WrapWidth()); });
        const Time earlier = Timed([&] { before = EarlierWrapText(text, window.MemoFont, window.WrapWidth()); });
        if (now.isEmpty() || now != before) {
            state.SkipWithError("the two ways give different lines");
            return;
        }
        state.SetIterationTime(program.wall);
        totals.add(program, earlier);
        state.counters["lines"] = double(now.size());
    }
    totals.report(state);
}

bool SameTexts(const QList<QList<PdfText>>& a, const QList<QList<PdfText>>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const QList<PdfText>& p, const QList<PdfText>& q) {
        return std::equal(p.begin(), p.end(), q.begin(), q.end(), [](const PdfText& s, const PdfText& t) {
            return s.text == t.text && s.points == t.points && s.face == t.face;
        });
    });
}

// "Skriv" as it was: the options the window's boxes give, and the own text
// wrapped the earlier way.
void EarlierSkriv(TSkriva& w, const TEgentext& ownText)
{
    SystemPrintOptions o;
    o.ranking = w.Kollarank->isChecked();
    o.winners = w.Kollavinnare->isChecked();
    o.groupConditions = w.Kollavillkor->isChecked();
    o.startNr = w.Kollastartnr->isChecked();
    o.points = w.Kollapoeng->isChecked();
    o.payout = w.Kollautdelning->isChecked();
    o.other = w.Kollaovrigt->isChecked();
    o.coupons = w.Kollaavskrifter->isChecked();
    o.ownText = w.Kollatext->isChecked();
    o.startNrActive = Model().switchOn(ConditionSwitch::StartNr);
    o.pointsActive = Model().switchOn(ConditionSwitch::Points);
    o.otherActive = Model().switchOn(ConditionSwitch::Other);
    o.payoutActive = Model().switchOn(ConditionSwitch::Payout);
    o.allCoupons = w.KnappAllaKup->isChecked();
    o.fromCoupon = w.FromkupEdit->value();
    o.toCoupon = w.TomkupEdit->value();
    o.copies = w.NKopiorEdit->value();
    o.printFont = w.PrintFont;
    o.metricSize = w.MetricSize;
    o.spacing = w.extrastortavstand->isChecked() ? LineSpacing::ExtraLarge
                : w.stortavstand->isChecked()    ? LineSpacing::Large
                : w.litetavstand->isChecked()    ? LineSpacing::Small
                                                 : LineSpacing::Normal;
    o.margins = {w.tmarginal->value(), w.bmarginal->value(), w.vmarginal->value(), w.hmarginal->value()};
    o.ownTextLines = EarlierWrapText(ownText.Memo1->text(), ownText.MemoFont, ownText.WrapWidth());
    o.ownTextFont = ownText.MemoFont;
    SharedPrinterCanvas canvas(PrintKind::SystemPrintout);
    PrintRun run(w.PanelUtskrift);
    PrintSystem(G, canvas, o, &run);
}

void BM_Skriv(benchmark::State& state, Text kind)
{
    QTemporaryDir dir;
    Config.DataFolder = dir.path() + QLatin1Char('/');
    InitGlobalData(G, 1);
    SharedPrinter::instance().setPdfOutput(dir.filePath("system.pdf"));
    SharedPrinter::instance().printer().setPageSize(QPageSize(QPageSize::A4));
    TEgentext ownText;
    Egentext = &ownText;
    TSkriva window;
    window.show();
    ownText.Memo1->setPlainText(OwnText(kind));
    QCoreApplication::processEvents();
    const QString programPdf = dir.filePath("program.pdf"), earlierPdf = dir.filePath("tidigare.pdf");
    Totals totals;
    bool programFirst = true;
    for (auto _ : state) {
        Time program, earlier;
        const auto programRun = [&] {
            program = Timed([&] {
                PdfName name(programPdf);
                window.Button2Click();
            });
        };
        const auto earlierRun = [&] {
            earlier = Timed([&] {
                PdfName name(earlierPdf);
                EarlierSkriv(window, ownText);
            });
        };
        // Each way meets the heap the other left as often as the other does.
        if (programFirst) {
            programRun();
            earlierRun();
        } else {
            earlierRun();
            programRun();
        }
        programFirst = !programFirst;
        const QList<QList<PdfText>> printed = PdfPageTexts(programPdf);
        if (printed.isEmpty() || !SameTexts(printed, PdfPageTexts(earlierPdf))) {
            state.SkipWithError("the two ways print different texts");
            break;
        }
        state.SetIterationTime(program.wall);
        totals.add(program, earlier);
        state.counters["pages"] = double(printed.size());
    }
    Egentext = nullptr;
    totals.report(state);
}

BENCHMARK_CAPTURE(BM_Wrap, unbroken, Text::Unbroken)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Wrap, with_blanks, Text::WithBlanks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Skriv, unbroken, Text::Unbroken)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Skriv, with_blanks, Text::WithBlanks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    SetUpHeap();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
