// "Spara system" and "Hämta system" of a system of 1,000,000 rows (8,010,645
// lines), measured against one pass that reads the file and counts its lines
// as fast as `wc -l` does (the floor: no save or load can be faster), and beside
// the way the file was once handled: a list of every line in memory, joined or
// split whole. Every run checks that both ways write the same bytes and read
// back the same tables, and fails when they differ.
//
// Counters: line_count_passes, the time of one save or load as a multiple of
// the line-count pass of the same run (the goal is at most 20); write_floors, a
// save as a multiple of writing the same bytes, ready in memory, to a new file
// and syncing it (the floor of any save); peak_MB_above_start,
// the resident memory at the step's highest above what the process held when
// the step began (the goal is at most 300).

#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "LargestRows.h"
#include "ProcessStatus.h"
#include "core/FileWriter.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "output/SystemFile.h"
#include "output/SystemFileLayout.h"

namespace {

using Clock = std::chrono::steady_clock;

// The way the file was once handled: one QString per line.
class LineListSink {
public:
    explicit LineListSink(QStringList& lines) : lines_(lines) {}
    void number(long long v) { lines_ << QString::number(v); }
    void text(const QString& t) { lines_ << t; }
    void ascii(const char* s) { lines_ << QString::fromLatin1(s); }

private:
    QStringList& lines_;
};

class LineListSource {
public:
    explicit LineListSource(const QStringList& lines) : lines_(lines) {}
    bool atEnd() const { return next_ >= lines_.size(); }
    qint64 lineNumber() const { return next_; }
    const QString& line()
    {
        if (next_ >= lines_.size())
            throw SystemFileLayout::Stop{SystemFileStatus::Failed,
                                         SystemFileLayout::MissingLineText(next_ + 1, lines_.size())};
        return lines_[next_++];
    }
    bool lineIs(const char* s) { return line() == QLatin1String(s); }
    int number()
    {
        const QString& s = line();
        bool ok = false;
        const int v = s.toInt(&ok, 10);
        if (!ok)
            throw SystemFileLayout::Damage(next_, FileReader::NotAWholeNumberFault(s));
        return v;
    }

private:
    const QStringList& lines_;
    qsizetype next_ = 0;
};

const SystemFileWindowState Window{QStringLiteral("1000000 rader, 100000 kup.   500000,00 kr"),
                                   QStringLiteral("Max 1000000 rader"), QString::fromUtf8("120 hästar"),
                                   {true, false, true, true}};

SharedData& Full()
{
    static SharedData* d = [] {
        auto* s = new SharedData();
        InitGlobalData(*s, 1);
        s->SystemName = QString::fromUtf8("Miljonen på lördag");
        FillLargestRows(*s);
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h)
                s->HorseName[r][h] = QString::fromUtf8("Häst %1").arg(h);
        return s;
    }();
    return *d;
}

SharedData& Target()
{
    static auto* d = new SharedData();
    return *d;
}

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString PathOf(const char* name) { return Folder().filePath(QString::fromLatin1(name)); }

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file as the program writes it.
const QByteArray& Golden()
{
    static const QByteArray bytes = SystemFileBytes(Full(), Window);
    return bytes;
}

// Runs step once and gives its resident peak above the resident size at its start.
template <class Step>
double PeakMbAbove(Step&& step)
{
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const long start = StatusKb("VmRSS");
    step();
    return (StatusKb("VmHWM") - start) / 1024.0;
}

// Line breaks in [p, e), compared 32 bytes at a time. A line of the file
// is seven bytes on average, so a memchr call per line costs more than the scan.
#if defined(__x86_64__)
__attribute__((target("avx2"))) long long CountNewlinesAvx2(const char* p, const char* e)
{
    long long n = 0;
    const __m256i newline = _mm256_set1_epi8('\n');
    for (; e - p >= 32; p += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        n += __builtin_popcount(static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, newline))));
    }
    return n + std::count(p, e, '\n');
}

long long CountNewlines(const char* p, const char* e)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? CountNewlinesAvx2(p, e) : std::count(p, e, '\n');
}
#else
long long CountNewlines(const char* p, const char* e) { return std::count(p, e, '\n'); }
#endif

// The floor: one pass that reads the file in the loader's chunks straight from
// the descriptor and counts its lines, as fast as `wc -l`. The best of five.
double LineCountSeconds(const QString& path)
{
    double best = 1e9;
    long long lines = 0;
    std::vector<char> buffer(1 << 20);
    const QByteArray native = QFile::encodeName(path);
    for (int round = 0; round < 5; ++round) {
        const auto start = Clock::now();
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        lines = 0;
        for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
            lines += CountNewlines(buffer.data(), buffer.data() + n);
        ::close(fd);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    if (lines != Golden().count('\n'))
        return -1;
    return best;
}

// The line-count pass over the file as the program writes it.
double LineCountOfGolden()
{
    static const double seconds = [] {
        const QString path = PathOf("golden.V85");
        FileWriter::WriteFileAtomically(path, Golden());
        return LineCountSeconds(path);
    }();
    return seconds;
}

// The floor of a save: the file's bytes, ready in memory, written to a new file
// and synced the way every save is. The best of three; negative when the file
// written is not the file.
double WriteFloorSeconds()
{
    static const double seconds = [] {
        const QString path = PathOf("floor.V85");
        double best = 1e9;
        for (int round = 0; round < 3; ++round) {
            QFile::remove(path);
            const auto start = Clock::now();
            if (!FileWriter::WriteFileAtomically(path, Golden()).isEmpty())
                return -1.0;
            best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        }
        return Contents(path) == Golden() ? best : -1.0;
    }();
    return seconds;
}

void SaveStreaming(const QString& path)
{
    const QString failure = FileWriter::WriteFileAtomically(
        path, [](FileWriter::Output& out) { WriteSystemFile(Full(), Window, out); });
    if (!failure.isEmpty())
        std::abort();
}

void SaveLines(const QString& path)
{
    QStringList lines;
    LineListSink sink(lines);
    SystemFileLayout::Write(Full(), Window, sink);
    if (!TextFile::Write(path, lines))
        std::abort();
}

SystemFileReadResult LoadStreaming(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {SystemFileStatus::Failed, {}, QStringLiteral("open"), false};
    return ReadSystemFile(Target(), {[&f](char* data, qint64 size) { return f.read(data, size); },
                                     [&f] { return f.seek(0); }});
}

SystemFileReadResult LoadLines(const QString& path)
{
    QStringList lines;
    TextFile::Read(path, FileReader::AnySize, lines);
    LineListSource source(lines);
    return SystemFileLayout::Read(Target(), source);
}

// Every step starts from tables that hold nothing of the file.
void EmptyTarget()
{
    InitGlobalData(Target(), 2);
    Target().RowStore.clear();
}

template <class Step>
void Run(benchmark::State& state, Step&& step, const std::function<bool()>& sameResult, bool save = false)
{
    const double lineCount = LineCountOfGolden();
    const double writeFloor = save ? WriteFloorSeconds() : 0;
    if (lineCount < 0 || writeFloor < 0) {
        state.SkipWithError("a floor pass gives another file than the program's");
        return;
    }
    double peak = 0;
    double total = 0;
    bool first = true;
    for (auto _ : state) {
        EmptyTarget();
        const auto start = Clock::now();
        if (first)
            peak = PeakMbAbove(step);
        else
            step();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        first = false;
    }
    if (!sameResult()) {
        state.SkipWithError("the two ways give different results");
        return;
    }
    state.counters["line_count_passes"] = total / static_cast<double>(state.iterations()) / lineCount;
    if (save)
        state.counters["write_floors"] = total / static_cast<double>(state.iterations()) / writeFloor;
    state.counters["peak_MB_above_start"] = peak;
}

// A floor measured once, shown as the time of its one iteration; false when it
// gives another file than the program's.
bool ShowFloor(benchmark::State& state, double seconds)
{
    for (auto _ : state)
        state.SetIterationTime(std::max(seconds, 0.0));
    if (seconds < 0)
        state.SkipWithError("the floor pass gives another file than the program's");
    return seconds >= 0;
}

void BM_LineCount(benchmark::State& state)
{
    if (ShowFloor(state, LineCountOfGolden()))
        state.counters["lines"] = static_cast<double>(Golden().count('\n'));
}

void BM_WriteFloor(benchmark::State& state)
{
    if (ShowFloor(state, WriteFloorSeconds()))
        state.counters["line_count_passes"] = WriteFloorSeconds() / LineCountOfGolden();
}

void BM_SaveStreaming(benchmark::State& state)
{
    const QString path = PathOf("streaming.V85");
    Run(state, [&] { SaveStreaming(path); }, [&] { return Contents(path) == Golden(); }, true);
}

void BM_SaveAsListOfLines(benchmark::State& state)
{
    const QString path = PathOf("lines.V85");
    Run(state, [&] { SaveLines(path); }, [&] { return Contents(path) == Golden(); }, true);
}

// A load is taken when the tables written out again give the file.
bool TargetHoldsTheFile(const SystemFileReadResult& r)
{
    return r.status == SystemFileStatus::Complete && SystemFileBytes(Target(), r.window) == Golden();
}

void BM_LoadStreaming(benchmark::State& state)
{
    const QString path = PathOf("golden.V85");
    SystemFileReadResult result;
    Run(state, [&] { result = LoadStreaming(path); }, [&] { return TargetHoldsTheFile(result); });
}

void BM_LoadAsListOfLines(benchmark::State& state)
{
    const QString path = PathOf("golden.V85");
    SystemFileReadResult result;
    Run(state, [&] { result = LoadLines(path); }, [&] { return TargetHoldsTheFile(result); });
}

}  // namespace

BENCHMARK(BM_LineCount)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_SaveStreaming)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_SaveAsListOfLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_LoadStreaming)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_LoadAsListOfLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_MAIN();
