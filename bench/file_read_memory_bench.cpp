// Memory while reading a file of each kind the program reads, each file as
// large as its kind can be, and what stays once the result is dropped.
//
// "program" reads as the commands do: the system file streamed into the tables,
// a text file decoded and split as its bytes come in (only the lines the kind
// takes), the typed texts (comment, own text) as one text. "whole_file" reads
// the same file as every text file was once read: its bytes whole, decoded
// whole, then split into lines. The heap is set up as at start-up (SetUpHeap).
//
// Counters: file_MB; peak_MB_above_start, the resident peak of the read above
// the resident size before it; kept_MB, what stays resident once the result is
// dropped (for the system file the tables keep the system read: its rows are
// the 32 MB); kept_after_trim_MB, the same after malloc_trim(0), to show
// whether a trim after a read would give back more.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <malloc.h>

#include "ProcessStatus.h"
#include "core/DataFolder.h"
#include "core/FileReader.h"
#include "core/FileWriter.h"
#include "core/SharedData.h"
#include "core/TextFile.h"
#include "grading/Ledger.h"
#include "output/OwnTextFiles.h"
#include "output/SystemFile.h"
#include "platform/Heap.h"
#include "points/PointsFile.h"
#include "reduction/SingleRows.h"

namespace {

const bool HeapSetUp = (SetUpHeap(), true);

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The tables a system is loaded into, as the program's own.
SharedData& Tables()
{
    static auto* d = [] {
        auto* s = new SharedData();
        InitGlobalData(*s, 1);
        return s;
    }();
    return *d;
}

// The largest system: every row the store holds, every condition in the file.
QString LargestSystemFile()
{
    const QString path = Folder().filePath(QStringLiteral("stor.V85"));
    if (QFile::exists(path))
        return path;
    auto d = std::make_unique<SharedData>();
    InitGlobalData(*d, 1);
    d->RowCount = MaxRows;
    d->CouponCount = MaxRows / 10;
    for (int r = 1; r <= Races; ++r)
        for (int i = 1; i <= MaxRows; ++i)
            d->RowStore[r][i] = static_cast<int32>((static_cast<int64>(i) * 7919 + r) % 313132);
    for (int c = 1; c <= MaxConditions; ++c) {
        d->StartNrCondUsed[c] = 1;
        d->PointsSumActive[c] = 1;
    }
    d->StartNrCondUsedCount = MaxConditions;
    const QString failure =
        FileWriter::WriteFileAtomically(path, [&d](FileWriter::Output& out) { WriteSystemFile(*d, {}, out); });
    if (!failure.isEmpty())
        std::abort();
    return path;
}

// Lines of typed text, CR LF after each, up to size bytes.
QString TextFileOf(const char* name, qint64 size)
{
    const QString path = Folder().filePath(QString::fromLatin1(name));
    if (QFile::exists(path))
        return path;
    const QByteArray line = "2024-12-14  Solvalla, V85: 96 rader, 48 kr, 2 r\xE4tt i avd 3 och 5. Ny insats.\r\n";
    QByteArray bytes;
    bytes.reserve(size);
    while (bytes.size() + line.size() <= size)
        bytes += line;
    bytes += QByteArray(size - bytes.size(), 'x');
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::abort();
    return path;
}

struct Case {
    const char* file;
    FileReader::Kind kind;
    bool oneText;  // read as one text (comment, own text)
};

const Case Cases[] = {
    {"stor.V85", {}, false},
    {"poang.str", PointsFileKind, false},
    {"OS.txt", BettingDistributionKind, false},
    {"bok.eko", LedgerFileKind, false},
    {"text.kom", CommentFileKind, true},
    {"ninstV86.kup", DataFolder::SettingsKind, false},
};

// What a read leaves for the caller, dropped to see what stays.
struct Result {
    QStringList lines;
    QString text;
};

void ReadAsTheProgramDoes(const Case& c, const QString& path, Result& out)
{
    if (c.kind.name == nullptr) {
        FileReader::File file(path, SystemFileKind(Tables()));
        const SystemFileReadResult r =
            ReadSystemFile(Tables(), [&file](char* data, qint64 size) { return file.read(data, size); });
        if (r.status != SystemFileStatus::Complete)
            std::abort();
    } else if (c.oneText) {
        if (!TextFile::ReadText(path, c.kind, out.text))
            std::abort();
    } else if (!TextFile::Read(path, c.kind, out.lines)) {
        std::abort();
    }
}

void ReadWholeFile(const Case& c, const QString& path, Result& out)
{
    QByteArray bytes;
    if (!FileReader::ReadAll(path, FileReader::AnySize, bytes).isEmpty())
        std::abort();
    out.lines = TextFile::SplitLines(TextFile::FromCp1252(bytes));
    if (c.oneText) {
        out.text = out.lines.join(QLatin1Char('\n'));
        out.lines.clear();
    }
}

void BM_Read(benchmark::State& state)
{
    const Case& c = Cases[state.range(0)];
    const bool whole = state.range(1) == 1;
    if (whole && c.kind.name == nullptr) {
        state.SkipWithError("the system file is always streamed (system_file_bench sets it beside a list of lines)");
        return;
    }
    const QString path =
        c.kind.name == nullptr ? LargestSystemFile() : TextFileOf(c.file, c.kind.maxBytes);
    Tables();
    double peak = 0, kept = 0, keptAfterTrim = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        const long start = StatusKb("VmRSS");
        state.ResumeTiming();
        {
            Result result;
            if (whole)
                ReadWholeFile(c, path, result);
            else
                ReadAsTheProgramDoes(c, path, result);
            benchmark::DoNotOptimize(result.lines.size() + result.text.size());
        }
        state.PauseTiming();
        peak = (StatusKb("VmHWM") - start) / 1024.0;
        kept = (StatusKb("VmRSS") - start) / 1024.0;
        malloc_trim(0);
        keptAfterTrim = (StatusKb("VmRSS") - start) / 1024.0;
        state.ResumeTiming();
    }
    state.counters["file_MB"] = static_cast<double>(QFile(path).size()) / (1 << 20);
    state.counters["peak_MB_above_start"] = peak;
    state.counters["kept_MB"] = kept;
    state.counters["kept_after_trim_MB"] = keptAfterTrim;
}

}  // namespace

// kind: 0 system, 1 points, 2 betting distribution, 3 ledger, 4 comment (and
// own text), 5 settings; way: 0 the program's, 1 the whole file at once.
BENCHMARK(BM_Read)
    ->ArgNames({"kind", "whole_file"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
