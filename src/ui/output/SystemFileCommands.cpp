#include "output/SystemFileCommands.h"

#include <QDir>

#include "conditions/UsedConditions.h"
#include "conditions/GroupConditions.h"
#include "conditions/InvalidateResults.h"
#include "conditions/TRadvillkor.h"
#include "core/SharedData.h"
#include "core/FileReader.h"
#include "core/FileWriter.h"
#include "core/SystemModel.h"
#include "mainwindow/HorseMarking.h"
#include "mainwindow/Marking.h"
#include "mainwindow/Windows.h"
#include "output/FileNames.h"
#include "output/SystemFile.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"
#include "points/TInfoutd.h"
#include "reduction/ResultSummary.h"
#include "widgets/InputLock.h"

namespace {

const QString Filter = QStringLiteral("Valdra för V85 (*.V85)|*.V85");
const QString SystemFileExtension = QStringLiteral(".V85");

// The switches in the file's order.
constexpr ConditionSwitch FileSwitches[4] = {ConditionSwitch::StartNr, ConditionSwitch::Points, ConditionSwitch::Other,
                                             ConditionSwitch::Payout};

}  // namespace

SystemFileWindowState CurrentSystemFileWindowState()
{
    SystemFileWindowState s;
    s.rowSummary = Model().text(MainText::RowSummary);
    s.singleCouponRows = Model().text(MainText::SingleCouponRows);
    s.horseCount = Model().text(MainText::HorseCount);
    for (int i = 0; i < 4; ++i)
        s.switches[i] = Model().switchOn(FileSwitches[i]);
    return s;
}

namespace {

void RefreshAfterLoad(const SystemFileWindowState& state)
{
    G.Turnover.clear();
    Model().setText(MainText::RowSummary, state.rowSummary);
    Model().setText(MainText::SingleCouponRows, state.singleCouponRows);
    Model().setText(MainText::HorseCount, state.horseCount);
    Model().announceMarksLoaded();
    ShowHorseShareInReduceraF();
    Model().announceGroupConditionsLoaded();
    Model().announceWinnerFilterLoaded();
    ShowReserveSettings();
    CountActiveStartNrConditions();
    CountUsedConditions();
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            // With the percent sign, as an import shows the percentages.
            G.BetPercentText[r][h] = QString::number(G.BetPercent[r][h]) + QLatin1Char('%');
            G.OddsText[r][h] = G.SavedOddsText[r][h];
            G.OddsColumnText[r][h] = G.SavedOddsText[r][h];
        }
    for (int i = 0; i < 4; ++i)
        Model().setSwitch(FileSwitches[i], state.switches[i]);
    Infoutd->ShowLimits();
    Model().setText(MainText::PointsConditions, QString::number(G.ActivePointsConditionCount));
    // The points editor shows the loaded conditions, also while it is open behind.
    Model().announcePointsConditionsLoaded();
    // A system saved stale has coupons older than its marks or conditions: it
    // loads stale, as a change of the marks leaves it.
    if (state.rowSummary == QLatin1String(StaleRowSummary)) {
        InvalidateResults(Stale::MarksChange);
        return;
    }
    G.SystemExists = G.RowCount >= 1 ? 1 : 0;
    ShowSystemSummary();
}

}  // namespace

SystemFileDialogNames& SystemFileDialogs()
{
    static SystemFileDialogNames names;
    return names;
}

void SaveSystemFile()
{
    const SystemFileWindowState state = CurrentSystemFileWindowState();
    const QString chosen = GetSaveFileName(Filter, Model().ownFile());
    if (chosen.isEmpty())
        return;
    const QString path = WithExtension(chosen, SystemFileExtension);
    const auto onto = MaySaveOnto(path, QStringLiteral("Ska systemet %1 skrivas över?"));
    if (!onto)
        return;
    QString failure;
    {
        // Input given during the write must not act after it.
        InputLock lock(nullptr);
        KeepPainted painted;
        failure = FileWriter::WriteFileAtomically(
            *onto, [&](FileWriter::Output& out) { WriteSystemFile(G, state, out, painted); });
    }
    if (!failure.isEmpty()) {
        ShowMessage(failure);
        return;
    }
    Model().setOwnFile(path);
    Model().setModified(false);
}

void LoadSystemFile()
{
    const QString chosen = GetOpenFileName(Filter, SystemFileDialogs().open);
    if (chosen.isEmpty())
        return;
    const QString path = WithExtension(chosen, SystemFileExtension);
    // A file that cannot be opened, or is larger than a system file can be,
    // is refused before any of it is read and changes nothing, the dialog's
    // name included.
    FileReader::File file(path, SystemFileKind(G));
    if (file.error()) {
        ShowMessage(file.errorText());
        return;
    }

    // The file is read and checked whole before anything of the present system changes.
    SystemFileReadResult read;
    {
        InputLock lock(nullptr);
        KeepPainted painted;
        read = ReadSystemFile(
            G, {[&file](char* data, qint64 size) { return file.read(data, size); }, [&file] { return file.rewind(); }},
            [] {
                ResetSystem();
                Model().setText(MainText::Caption, QStringLiteral("Valdra för V85"));
            },
            painted);
    }
    // One that failed while it was read changes nothing either.
    if (file.error()) {
        ShowMessage(file.errorText());
        return;
    }
    SystemFileDialogs().open = path;
    switch (read.status) {
    case SystemFileStatus::Complete:
        break;
    case SystemFileStatus::Refused:
        ShowMessage(QStringLiteral("Filen %1 kan inte läsas in till den här versionen.")
                        .arg(QDir::toNativeSeparators(path)));
        return;
    case SystemFileStatus::NotASystemFile:
    case SystemFileStatus::Failed:
        // The reason alone does not say which file it is.
        ShowMessage(FileReader::DamagedText(path, read.error));
        return;
    }
    Model().announceNameAndDate();
    if (read.horseCountsRead)
        Model().announceReducedSharesLoaded();
    Model().setOwnFile(path);
    RefreshAfterLoad(read.window);
    AnnounceSystemChanged();
    // What the load put in place is what the file holds.
    Model().setModified(false);
}

void ResetSystem()
{
    Model().announceCouponStateReset();
    ClearHorseGroups(G);
    Model().announceMarksCleared();
    for (int k = 0; k <= 8; ++k)
        for (int g = 1; g <= Groups; ++g) {
            G.WinnerCountAllowed[k][g] = 1;
            G.WinnerCountLocked[k][g] = 1;
        }
    ClearGroupConditions(G);
    Model().setText(MainText::UsedConditions, UsedConditionsText(0));
    Model().announceGroupConditionsCleared();
    RecountSingleCoupon();
}

void ShowHorseShareInReduceraF() { ShowSystemHorseShare(); }

void ShowReserveSettings()
{
    static const char* const letters[] = {"-", "V", "F", "L"};
    if (G.ReserveMode >= 1 && G.ReserveMode <= 4)
        Model().setText(MainText::ReserveLetter, QString::fromLatin1(letters[G.ReserveMode - 1]));
    G.RestoreReservePositions = 1;
    Model().announceReservesLoaded();
}
