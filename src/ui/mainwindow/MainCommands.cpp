// The main window's commands: the buttons that open the other windows, the
// save and load of the system, the "aktiv" switches, the name and date, the
// web-site button and the question on closing.
#include "mainwindow/MainCommands.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include "conditions/InvalidateResults.h"
#include "conditions/TRadvillkor.h"
#include "conditions/Tovrigavillkor.h"
#include "core/DataFolder.h"
#include "core/SharedData.h"
#include "core/SystemModel.h"
#include "grading/TRetta2.h"
#include "mainwindow/TATGBrowser.h"
#include "mainwindow/TInformation.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/TATGFilform.h"
#include "output/TFyllikup.h"
#include "output/TSkriva.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Http.h"
#include "platform/WaitCursor.h"
#include "points/TChansvillkor.h"
#include "points/TInfoutd.h"
#include "points/TUtdelningen.h"
#include "reduction/SmartReduction.h"
#include "startlists/TData.h"

namespace {
SystemFileRoutines g_systemFile;

const QString NoCoupons = QStringLiteral("Det finns inga kuponger.");
}  // namespace

bool OfferToSaveFirst(const QString& question, const std::function<void()>& save)
{
    if (!save || !Model().modified())
        return true;
    switch (AskYesNoCancel(question)) {
    case DialogProvider::Choice::No: return true;
    case DialogProvider::Choice::Cancel: return false;
    case DialogProvider::Choice::Yes: break;
    }
    {
        WaitCursor wait;
        save();
    }
    return !Model().modified();
}

void SetSystemFileRoutines(const SystemFileRoutines& routines) { g_systemFile = routines; }
const SystemFileRoutines& InstalledSystemFileRoutines() { return g_systemFile; }

bool TV75x::FormCloseQuery()
{
    return OfferToSaveFirst(QString::fromUtf8(SaveBeforeClosingQuestion), g_systemFile.save);
}

// "Spara system"
void TV75x::Button9Click()
{
    if (!g_systemFile.save)
        return;
    WaitCursor wait;
    g_systemFile.save();
}

// "Hämta system"
void TV75x::Button8Click()
{
    if (!OfferToSaveFirst(QString::fromUtf8(SaveBeforeLoadingQuestion), g_systemFile.save))
        return;
    if (!g_systemFile.load)
        return;
    WaitCursor wait;
    g_systemFile.load();
}

// "Rätta"
void TV75x::Button5Click()
{
    G.Graded = 0;
    Retta2->PrepareGrading();
    if (G.RowCount > 0)
        Retta2->showModeless();
    else
        ShowMessage(QStringLiteral("Det finns inget system att rätta."));
}

// "Spara ATG-fil"
void TV75x::LATGfilClick()
{
    if (G.RowCount != 0)
        ATGFilform->showModeless();
    else
        ShowMessage(QStringLiteral("System saknas."));
}

// A load puts the texts into the edits, which copy back what is already there.
void TV75x::NamnChange()
{
    if (G.SystemName == Namn->text())
        return;
    G.SystemName = Namn->text();
    Model().markModified();
}

void TV75x::DatumChange()
{
    if (G.SystemDate == Datum->text())
        return;
    G.SystemDate = Datum->text();
    Model().markModified();
}

// "?"
void TV75x::Button1Click() { Information->showModal(); }

// "Startlistor": the help sheet, as the setting says, in front of the start-list
// window and beside it; the start-list window is the one worked in.
void TV75x::Button2Click()
{
    Data->FollowStartListSetting();
    Data->showModeless();
    if (Config.ShowStartListAtStart == 1) {
        ATGBrowser->showModelessBeside(Data);
        Data->activateWindow();
    }
}

// "Pappersk. Pdf"
void TV75x::Papperskopia() { Skriva->showModeless(); }

// "Fylla i kup."
void TV75x::Button11Click()
{
    if (G.CouponCount > 0)
        Fyllikup->showModeless();
    else
        ShowMessage(NoCoupons);
}

// The maker's web site in the user's browser; the user learns why when it cannot be.
void TV75x::Button28Click()
{
    const QString address = MakerWebSiteAddress();
    const QString file = QString::fromLatin1(DataFolder::WebSiteFile);
    if (address.isEmpty())
        ShowMessage(QStringLiteral("Ingen adress till webbplatsen är inställd. Skriv adressen på första raden "
                                   "i filen %1.")
                        .arg(QDir::toNativeSeparators(Config.DataFolder + file)));
    else if (!IsWebAddress(address))
        ShowMessage(QStringLiteral("Adressen %1 i filen %2 är ingen webbadress. Den ska börja med https:// "
                                   "eller http://.")
                        .arg(address, file));
    else if (!OpenWebAddress(address))
        ShowMessage(QStringLiteral("Det finns ingen webbläsare som kunde öppna %1.").arg(address));
}

QCheckBox* TV75x::SwitchBox(ConditionSwitch which) const
{
    switch (which) {
    case ConditionSwitch::StartNr: return VlkstartnrJA;
    case ConditionSwitch::Points: return VlkvinstchJA;
    case ConditionSwitch::Payout: return CBUtdelning;
    case ConditionSwitch::Other: return Vlkovrigt;
    }
    return nullptr;
}

void TV75x::FollowText(MainText which, const QString& text)
{
    switch (which) {
    case MainText::RowSummary: LabelRadantal->setText(text); return;
    case MainText::SingleCouponRows: Maxrader->setText(text); return;
    case MainText::HorseCount: Antalkusar->setText(text); return;
    case MainText::UsedConditions: Labelantalvlk->setText(text); return;
    case MainText::StartNrConditions: Lsnvlk->setText(text); return;
    case MainText::PointsConditions: Lvchvlk->setText(text); return;
    case MainText::ReserveLetter: ShowReserveLetter(text); return;
    case MainText::Caption: setWindowTitle(text); return;
    }
}

// The edits' change handling copies the texts back into the shared data, where
// they already are.
void TV75x::FollowNameAndDate()
{
    Namn->setText(G.SystemName);
    Datum->setText(G.SystemDate);
}

void TV75x::FollowReservesToCheck(bool check)
{
    if (check) {
        LabelRes->hide();
        ResF->show();
    } else {
        ResF->hide();
        LabelRes->show();
    }
}

// Every change of an "aktiv" switch, by the user or by code, makes the results stale.
void TV75x::FollowSwitch(ConditionSwitch which, bool on)
{
    SwitchBox(which)->setChecked(on);
    InvalidateResults(Stale::SwitchChange);
}

// The editors tick their switch before they open; a box already ticked is left
// alone, so the results stay.
// "Startnummer"
void TV75x::Button16Click()
{
    Model().setSwitch(ConditionSwitch::StartNr, true);
    Radvillkor->showModeless();
}

// "Poängvillkor"
void TV75x::Button14Click()
{
    Model().setSwitch(ConditionSwitch::Points, true);
    Chansvillkor->showModeless();
}

// "Övrigt"
void TV75x::Button17Click()
{
    Model().setSwitch(ConditionSwitch::Other, true);
    ovrigavillkor->showModeless();
}

// "Utdelning"
void TV75x::Button7Click()
{
    CheckBetPercentLoaded(G);
    if (G.BetPercentLoaded == 1) {
        Model().setSwitch(ConditionSwitch::Payout, true);
        Infoutd->showModeless();
    } else {
        ShowMessage(QStringLiteral("Streckfördelningen saknas."));
    }
}

// "Beräknad utdelning"
void TV75x::Button3Click()
{
    CheckBetPercentLoaded(G);
    if (G.BetPercentLoaded == 1)
        Utdelningen->showModeless();
    else
        ShowMessage(QStringLiteral("Streckfördelningen saknas. Hämta in startlistorna."));
}
