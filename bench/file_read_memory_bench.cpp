// Memory while reading a file of each kind the program reads, each file as
// large as its kind can be, and what stays once the result is dropped.
//
// Way 0 reads as the commands do: the system file streamed into the tables,
// a text file decoded and split as its bytes come in (only the lines the kind
// takes), the typed texts (comment, own text) as one text. Way 1 reads
// the same file as every text file was once read: its bytes whole, decoded
// whole, then split into lines. Way 2 reads as the program did before
// its reader handed a line longer than a piece out in parts: it scanned such a
// line from its start again at every piece and held it whole beside the
// result; it is checked to give what the program's reader gives. Two files hold
// one line without a break, as large as their kind can be. The heap is set up
// as at start-up (SetUpHeap).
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

#include "LargestRows.h"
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
    FillLargestRows(*d);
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

// Lines of typed text, CR LF after each (or one line without a break), up to
// size bytes.
QString TextFileOf(const char* name, qint64 size, bool oneLine)
{
    const QString path = Folder().filePath(QString::fromLatin1(name));
    if (QFile::exists(path))
        return path;
    const QByteArray line = oneLine ? "2024-12-14  Solvalla, V85: 96 rader, 48 kr, 2 r\xE4tt i avd 3 och 5. Ny insats. "
                                    : "2024-12-14  Solvalla, V85: 96 rader, 48 kr, 2 r\xE4tt i avd 3 och 5. Ny insats.\r\n";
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
    bool oneText;          // read as one text (comment, own text)
    bool oneLine = false;  // the file is one line without a break
};

const Case Cases[] = {
    {"stor.V85", {}, false},
    {"poang.str", PointsFileKind, false},
    {"OS.txt", BettingDistributionKind, false},
    {"bok.eko", LedgerFileKind, false},
    {"text.kom", CommentFileKind, true},
    {"ninstV86.kup", DataFolder::SettingsKind, false},
    {"rad.kom", CommentFileKind, true, true},
    {"rad.eko", LedgerFileKind, false, true},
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
            ReadSystemFile(Tables(), {[&file](char* data, qint64 size) { return file.read(data, size); },
                                      [&file] { return file.rewind(); }});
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
    out.lines = TextFile::SplitLines(TextFile::Decode(bytes));
    if (c.oneText) {
        out.text = out.lines.join(QLatin1Char('\n'));
        out.lines.clear();
    }
}

// The program's reader before: a line that goes on in the next piece is kept,
// and scanned again from its start, until its end comes.
class FileLinesBefore {
public:
    FileLinesBefore(const QString& path, const FileReader::Kind& kind) : file_(path, kind) {}

    bool next(QStringView& line)
    {
        for (;;) {
            const QStringView rest = QStringView(text_).sliced(begin_);
            const char16_t* const b = rest.utf16();
            const char16_t* const e = b + rest.size();
            const char16_t* after = nullptr;
            if (const char16_t* end = b == e ? nullptr : TextFile::LineEnd(b, e, more_, after)) {
                line = QStringView(b, end);
                begin_ += after - b;
                return true;
            }
            if (!more_)
                return false;
            text_.remove(0, begin_);
            begin_ = 0;
            more_ = nextPiece();
        }
    }
    qint64 charactersAtMost() const { return decoder_.charactersAtMost(file_.size()); }
    bool failed() const { return !file_.errorText().isEmpty(); }

private:
    bool nextPiece()
    {
        if (file_.error())
            return false;
        char bytes[TextFile::ReadPieceBytes];
        const qint64 n = file_.read(bytes, TextFile::ReadPieceBytes);
        if (n < 0)
            return false;
        text_.append(decoder_.decode(QByteArrayView(bytes, n), n == 0));
        return n > 0;
    }

    FileReader::File file_;
    TextFile::Decoder decoder_;
    QString text_;
    qsizetype begin_ = 0;
    bool more_ = true;
};

void ReadAsTheReaderBefore(const Case& c, const QString& path, Result& out)
{
    FileLinesBefore file(path, c.kind);
    QStringView line;
    if (c.oneText) {
        for (bool first = true; file.next(line); first = false) {
            if (first)
                out.text.reserve(static_cast<qsizetype>(file.charactersAtMost()));
            else
                out.text.append(u'\n');
            out.text.append(line);
        }
        out.text.squeeze();
    } else {
        while ((c.kind.maxLines == 0 || out.lines.size() < c.kind.maxLines) && file.next(line))
            out.lines.append(line.toString());
    }
    if (file.failed())
        std::abort();
}

void BM_Read(benchmark::State& state)
{
    const Case& c = Cases[state.range(0)];
    const int way = static_cast<int>(state.range(1));
    if (way != 0 && c.kind.name == nullptr) {
        state.SkipWithError("the system file is always streamed (system_file_bench sets it beside a list of lines)");
        return;
    }
    const QString path =
        c.kind.name == nullptr ? LargestSystemFile() : TextFileOf(c.file, c.kind.maxBytes, c.oneLine);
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
            if (way == 1)
                ReadWholeFile(c, path, result);
            else if (way == 2)
                ReadAsTheReaderBefore(c, path, result);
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
    if (way == 2) {
        Result before, now;
        ReadAsTheReaderBefore(c, path, before);
        ReadAsTheProgramDoes(c, path, now);
        if (before.lines != now.lines || before.text != now.text) {
            state.SkipWithError("the reader before gives another result than the program's");
            return;
        }
    }
    state.counters["file_MB"] = static_cast<double>(QFile(path).size()) / (1 << 20);
    state.counters["peak_MB_above_start"] = peak;
    state.counters["kept_MB"] = kept;
    state.counters["kept_after_trim_MB"] = keptAfterTrim;
}

}  // namespace

// kind: 0 system, 1 points, 2 betting distribution, 3 ledger, 4 comment (and
// own text), 5 settings, 6 comment of one line, 7 ledger of one line; way: 0
// the program's, 1 the whole file at once, 2 the program's reader before.
BENCHMARK(BM_Read)
    ->ArgNames({"kind", "way"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
