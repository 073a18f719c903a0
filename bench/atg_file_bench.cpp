// "Spara filen" of the ATG-file window for the most coupons one file may hold
// (9,999, every leg with two reserves), measured against the floor: writing
// the same bytes to a new file and syncing it. Beside it the way the file was
// once made: every line as a text in a list, the checksum over the joined
// list, then the safe writer. Every run checks that both ways give the bytes
// and the name of the floor's file, and fails when they differ.
//
// Counter floor_writes: the time of the saves as a multiple of the floor, each
// save beside a floor write of its own (the goal is at most 4).

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

#include <fcntl.h>
#include <unistd.h>

#include "core/FileWriter.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "output/AtgFile.h"
#include "support/AtgFileLines.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Coupons = AtgFileMaxCoupons;
const QString Date = QStringLiteral("2026-12-19");
const QString Code = QStringLiteral("05");

SharedData& System()
{
    static SharedData* d = [] {
        auto* s = new SharedData(Coupons + 1);
        InitGlobalData(*s, 1);
        std::mt19937 rng(85);
        AtgReference::FillRandomCoupons(*s, Coupons, rng);
        s->ReserveMode = 2;  // own order: every leg carries r1 and r2
        s->BetMultiplier = 2;
        return s;
    }();
    return *d;
}

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString PathOf(const QString& name) { return Folder().filePath(name); }

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file as the program writes it, and its name.
const QByteArray& Golden()
{
    static const QByteArray bytes = AtgFileBytes(System(), 1, Coupons, Date, Code);
    return bytes;
}

QString GoldenPath(const QString& chosen)
{
    static const QString tag = AtgFileTag(Crc16Arc(Golden()));
    return AtgFilePath(PathOf(chosen), tag);
}

// The floor: the bytes written to a new file and synced.
double FloorSeconds()
{
    const QByteArray path = QFile::encodeName(PathOf(QStringLiteral("floor.xml")));
    ::unlink(path.constData());
    const auto start = Clock::now();
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, Golden().constData(), static_cast<std::size_t>(Golden().size())) != Golden().size() ||
        ::fsync(fd) != 0 || ::close(fd) != 0)
        std::abort();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// As the window saves: the bytes counted for the checksum in the name, then
// streamed into the file of that name.
QString SaveStreaming(const QString& chosen)
{
    const std::optional<std::uint16_t> crc = AtgFileCrc(System(), 1, Coupons, Date, Code);
    if (!crc)
        std::abort();
    const QString path = AtgFilePath(chosen, AtgFileTag(*crc));
    if (!FileWriter::WriteFileAtomically(path, [](FileWriter::Output& out) {
             StreamAtgFile(System(), 1, Coupons, Date, Code, out);
         }).isEmpty())
        std::abort();
    return path;
}

// As the window once saved: the list of lines, its tag, then the writer.
QString SaveLines(const QString& chosen)
{
    const QStringList lines = AtgReference::AtgFileLines(System(), 1, Coupons, Date, Code);
    const QString path = AtgFilePath(chosen, AtgReference::Tag(lines));
    if (!TextFile::Write(path, lines))
        std::abort();
    return path;
}

template <class Save>
void Run(benchmark::State& state, const QString& name, Save&& save)
{
    const QString chosen = PathOf(name);
    QString path;
    double total = 0;
    double floor = 0;
    for (auto _ : state) {
        // The floor beside every save, so that both see the same load on the disk.
        state.PauseTiming();
        floor += FloorSeconds();
        state.ResumeTiming();
        // A new file each time, as the floor writes one: a file of the same
        // tagged name is what the overwrite question is for.
        QFile::remove(GoldenPath(name));
        const auto start = Clock::now();
        path = save(chosen);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (path != GoldenPath(name) || Contents(path) != Golden()) {
        state.SkipWithError("the file differs from the floor's bytes or name");
        return;
    }
    state.counters["floor_writes"] = total / floor;
    state.counters["MB"] = static_cast<double>(Golden().size()) / 1e6;
}

void BM_WriteAndSync(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(FloorSeconds());
    if (Contents(PathOf(QStringLiteral("floor.xml"))) != Golden())
        state.SkipWithError("the floor's file is not the bytes");
    state.counters["MB"] = static_cast<double>(Golden().size()) / 1e6;
}

void BM_SaveStreaming(benchmark::State& state) { Run(state, QStringLiteral("streamed.xml"), SaveStreaming); }

void BM_SaveAsListOfLines(benchmark::State& state) { Run(state, QStringLiteral("lines.xml"), SaveLines); }

}  // namespace

BENCHMARK(BM_WriteAndSync)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_SaveStreaming)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_SaveAsListOfLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK_MAIN();
