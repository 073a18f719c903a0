// "Spara system" and "Hämta system" of a system of 1,000,000 rows (8,010,645
// lines), measured against one pass that counts the file's lines, and beside
// the way the file was once handled: a list of every line in memory, joined or
// split whole. Every run checks that both ways write the same bytes and read
// back the same tables, and fails when they differ.
//
// Counters: line_count_passes, the time of one save or load as a multiple of
// the line-count pass of the same run (the goal is at most 20); peak_MB_above_start,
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
            throw SystemFileLayout::Stop{SystemFileStatus::Failed, SystemFileLayout::NotANumberText(s)};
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
        s->RowCount = MaxRows;
        s->CouponCount = MaxRows / 10;
        for (int r = 1; r <= Races; ++r) {
            for (int i = 1; i <= MaxRows; ++i)
                s->RowStore[r][i] = static_cast<int32>((static_cast<int64>(i) * 7919 + r) % 313132);
            for (int h = 1; h <= MaxStartNr; ++h)
                s->HorseName[r][h] = QString::fromUtf8("Häst %1").arg(h);
        }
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

// Kilobytes of a line of /proc/self/status.
long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    return -1;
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

// One pass that reads the file and counts its lines: the best of five.
double LineCountSeconds(const QString& path)
{
    double best = 1e9;
    long long lines = 0;
    std::vector<char> buffer(1 << 20);
    for (int round = 0; round < 5; ++round) {
        const auto start = Clock::now();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        lines = 0;
        for (qint64 n; (n = f.read(buffer.data(), static_cast<qint64>(buffer.size()))) > 0;)
            lines += std::count(buffer.data(), buffer.data() + n, '\n');
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    benchmark::DoNotOptimize(lines);
    return best;
}

// The file as the program writes it, and the line-count pass over it.
const QByteArray& Golden()
{
    static const QByteArray bytes = SystemFileBytes(Full(), Window);
    return bytes;
}

double LineCountOfGolden()
{
    static const double seconds = [] {
        const QString path = PathOf("golden.V85");
        FileWriter::WriteFileAtomically(path, Golden());
        return LineCountSeconds(path);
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
    return ReadSystemFile(Target(), [&f](char* data, qint64 size) { return f.read(data, size); });
}

SystemFileReadResult LoadLines(const QString& path)
{
    QStringList lines;
    TextFile::Read(path, lines);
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
void Run(benchmark::State& state, Step&& step, const std::function<bool()>& sameResult)
{
    const double lineCount = LineCountOfGolden();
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
    state.counters["peak_MB_above_start"] = peak;
}

void BM_LineCount(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(LineCountOfGolden());
    state.counters["lines"] = static_cast<double>(Golden().count('\n'));
}

void BM_SaveStreaming(benchmark::State& state)
{
    const QString path = PathOf("streaming.V85");
    Run(state, [&] { SaveStreaming(path); }, [&] { return Contents(path) == Golden(); });
}

void BM_SaveAsListOfLines(benchmark::State& state)
{
    const QString path = PathOf("lines.V85");
    Run(state, [&] { SaveLines(path); }, [&] { return Contents(path) == Golden(); });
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
BENCHMARK(BM_SaveStreaming)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_SaveAsListOfLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_LoadStreaming)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_LoadAsListOfLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_MAIN();
