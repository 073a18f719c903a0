// "Läs in" of the own text (inst2.mmo) beside the way it was read before: the
// file's text put into the box whatever its lines. Each run reads the file,
// lets the box lay it out and show, types a key at the start of the text and
// lets that show, in the program's window and in a window of the same kind
// that the earlier copy reads into. The files: one line of 4 MiB of words
// (the file the program froze on), one line of 200,000 characters with no
// place to break (a pasted link or code, whose wrapping costs the square of
// its length), and the longest line the box takes, in both forms. The program
// refuses the first two in words and leaves its box as it was; for the others
// both boxes must hold the same text in the same screen lines. The run fails
// when either does not hold.
//
// Time: the program's (manual time). Counters: earlier_ms and program_ms,
// refused (1 when the program refused the file).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <chrono>
#include <functional>

#include "core/DataFolder.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "output/OwnTextFiles.h"
#include "output/TEgentext.h"
#include "platform/Dialogs.h"
#include "platform/Heap.h"
#include "widgets/TextMemo.h"

namespace {

using Clock = std::chrono::steady_clock;

// Messages kept, nothing shown.
struct Messages : DialogProvider {
    void showMessage(const QString& text) override { shown << text; }
    bool askYesNo(const QString&) override { return false; }
    QString getOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString getSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QStringList shown;
};

// "Läs in" as it was: both files read, then the text into the box.
void EarlierReadIn(TEgentext& w)
{
    QStringList lines;
    QString text;
    if (!TextFile::Read(TEgentext::FontFilePath(), DataFolder::SettingsKind, lines) ||
        !TextFile::ReadText(TEgentext::TextFilePath(), OwnTextKind, text))
        return;
    OwnTextFontSettings s{w.MemoFont, w.Memo1->width()};
    if (ReadOwnTextFontFile(lines, s))
        w.Memo1->setPlainText(text);
    w.MemoFont = s.font;
    w.Memo1->setFont(w.MemoFont);
}

// The screen lines of the box's first paragraph.
int ScreenLines(const TEgentext& w) { return w.Memo1->document()->firstBlock().layout()->lineCount(); }

double Seconds(const std::function<void()>& work)
{
    const Clock::time_point start = Clock::now();
    work();
    QCoreApplication::processEvents();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A key typed at the start of the long line, and shown.
void TypeAKey(TEgentext& w)
{
    w.Memo1->moveCursor(QTextCursor::Start);
    w.Memo1->insertPlainText(QStringLiteral("x"));
    QCoreApplication::processEvents();
}

enum class Text { WordsOf4MiB, RunOf200k, WordsAtTheBound, RunAtTheBound };

QString Line(Text kind)
{
    const bool words = kind == Text::WordsOf4MiB || kind == Text::WordsAtTheBound;
    const qsizetype length = kind == Text::WordsOf4MiB      ? 4 << 20
                             : kind == Text::RunOf200k       ? 200000
                                                             : OwnTextKind.maxLineCharacters;
    if (!words)
        return QString(length, QLatin1Char('x'));
    QString line;
    line.reserve(length + 16);
    const char* const pieces[] = {"Solvalla ", "travet ", "kusken ", "V85 ", "hästen "};
    for (int i = 0; line.size() < length; ++i)
        line += QString::fromUtf8(pieces[i % 5]);
    line.truncate(length);
    return line;
}

void BM_ReadIn(benchmark::State& state, Text kind)
{
    QTemporaryDir dir;
    Config.DataFolder = dir.path() + QLatin1Char('/');
    Messages messages;
    SetDialogProvider(&messages);
    TEgentext program, earlier;
    program.show();
    earlier.show();
    program.SparaClick();  // the font file, which "Läs in" reads first
    const QString line = Line(kind);
    if (!TextFile::Write(TEgentext::TextFilePath(), {line})) {
        state.SkipWithError("the file could not be written");
        return;
    }
    const bool refused = line.size() > OwnTextKind.maxLineCharacters;
    double programSeconds = 0, earlierSeconds = 0;
    for (auto _ : state) {
        program.Memo1->setPlainText(QStringLiteral("kvar"));
        earlier.Memo1->setPlainText(QStringLiteral("kvar"));
        messages.shown.clear();
        QCoreApplication::processEvents();
        const double now = Seconds([&] {
            program.LesainClick();
            QCoreApplication::processEvents();
            if (!refused)
                TypeAKey(program);
        });
        const double before = Seconds([&] {
            EarlierReadIn(earlier);
            QCoreApplication::processEvents();
            TypeAKey(earlier);
        });
        if (refused) {
            if (program.Memo1->toPlainText() != QStringLiteral("kvar") || messages.shown.size() != 1 ||
                earlier.Memo1->toPlainText() != QStringLiteral("x") + line) {
                state.SkipWithError("the program took the file, or the earlier way did not");
                return;
            }
        } else if (program.Memo1->toPlainText() != earlier.Memo1->toPlainText() ||
                   ScreenLines(program) != ScreenLines(earlier) || !messages.shown.isEmpty()) {
            state.SkipWithError("the two ways show different texts");
            return;
        }
        state.SetIterationTime(now);
        programSeconds += now;
        earlierSeconds += before;
    }
    SetDialogProvider(nullptr);
    state.counters["program_ms"] = 1000 * programSeconds / state.iterations();
    state.counters["earlier_ms"] = 1000 * earlierSeconds / state.iterations();
    state.counters["refused"] = refused ? 1 : 0;
}

BENCHMARK_CAPTURE(BM_ReadIn, words_4MiB, Text::WordsOf4MiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ReadIn, run_200000, Text::RunOf200k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ReadIn, words_at_bound, Text::WordsAtTheBound)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ReadIn, run_at_bound, Text::RunAtTheBound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
