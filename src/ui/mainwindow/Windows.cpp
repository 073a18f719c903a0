/*
 * Keeps one global pointer per window, all made once by CreateAllWindows with the main window as
 * parent of the rest and removed in reverse by DestroyAllWindows. Each Create records the window
 * by name in one list and, at the same index in a second list, a closure that nulls that same
 * global. Destruction relies on the two lists staying aligned to clear each reference just before
 * its window is deleted. AllWindows hands out the first list in creation order.
 */
#include "mainwindow/Windows.h"

#include <functional>

#include "conditions/TRadvillkor.h"
#include "conditions/Tovrigavillkor.h"
#include "grading/TChans.h"
#include "grading/TEkonomi.h"
#include "grading/TNesta.h"
#include "grading/TRetta2.h"
#include "grading/TRettningsinfo.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/PlaceholderForms.h"
#include "mainwindow/TATGBrowser.h"
#include "mainwindow/TInformation.h"
#include "mainwindow/TV75x.h"
#include "output/TATGFilform.h"
#include "output/TEgentext.h"
#include "output/SystemFileCommands.h"
#include "output/TFyllikup.h"
#include "output/TKommentar.h"
#include "output/TReserver.h"
#include "points/TChansvillkor.h"
#include "points/TInfoutd.h"
#include "points/TOrdningsf.h"
#include "points/TUtdelningen.h"
#include "output/TReservinfo.h"
#include "output/TSkriva.h"
#include "reduction/TKuponger.h"
#include "reduction/TKupongerE.h"
#include "reduction/TKupongerkomp.h"
#include "reduction/TSlump.h"
#include "reduction/TInfoVchans.h"
#include "reduction/TInforeducering.h"
#include "reduction/TReducera.h"
#include "reduction/TReduceraF.h"
#include "reduction/TReducinfo.h"
#include "reduction/TReducerader.h"
#include "reduction/TSeenkelrader.h"
#include "startlists/TData.h"
#include "startlists/TInfoData.h"
#include "startlists/TMarkeraflera.h"
#include "platform/Screen.h"
#include "widgets/Form.h"
#include "widgets/LineDrops.h"

// Null until CreateAllWindows has run and null again after DestroyAllWindows.
TV75x* V75x = nullptr;
TKonsys* Konsys = nullptr;
TKuponger* Kuponger = nullptr;
TRetta2* Retta2 = nullptr;
TRadera* Radera = nullptr;
TAboutC* AboutC = nullptr;
TNesta* Nesta = nullptr;
TInformation* Information = nullptr;
Tovrigavillkor* ovrigavillkor = nullptr;
TRadvillkor* Radvillkor = nullptr;
TChansvillkor* Chansvillkor = nullptr;
TReducera* Reducera = nullptr;
TReducinfo* Reducinfo = nullptr;
TATGFilform* ATGFilform = nullptr;
TOrdningsf* Ordningsf = nullptr;
TReducerader* Reducerader = nullptr;
TReserver* Reserver = nullptr;
TSeenkelrader* Seenkelrader = nullptr;
TKupongerE* KupongerE = nullptr;
TReservinfo* Reservinfo = nullptr;
TSlump* Slump = nullptr;
TInforeducering* Inforeducering = nullptr;
TEgentext* Egentext = nullptr;
TRettningsinfo* Rettningsinfo = nullptr;
TEkonomi* Ekonomi = nullptr;
TInfoChans* InfoChans = nullptr;
TKommentar* Kommentar = nullptr;
TReduceraF* ReduceraF = nullptr;
TChans* Chans = nullptr;
TInfoutdelning* Infoutdelning = nullptr;
TInfoutd* Infoutd = nullptr;
TKupongerkomp* Kupongerkomp = nullptr;
TInfoR* InfoR = nullptr;
TInfoVchans* InfoVchans = nullptr;
TMarkeraflera* Markeraflera = nullptr;
TData* Data = nullptr;
TInfoData* InfoData = nullptr;
TUtdelningen* Utdelningen = nullptr;
TInfoIntervall* InfoIntervall = nullptr;
TInfoSpara* InfoSpara = nullptr;
TSkriva* Skriva = nullptr;
TFyllikup* Fyllikup = nullptr;
TATGBrowser* ATGBrowser = nullptr;
TInfoATGlistor* InfoATGlistor = nullptr;

namespace {
// Index-aligned with g_forget: entry i of each list belongs to the same window.
QList<WindowEntry> g_windows;
// Beside each window, what clears its reference.
QList<std::function<void()>> g_forget;

// The global is taken by reference so the stored closure nulls that very variable later; the
// captured reference stays valid because the globals live for the whole program.
template <typename T>
T* Create(T*& reference, const char* name, QWidget* parent)
{
    reference = new T(parent);
    g_windows.append({QString::fromLatin1(name), reference});
    g_forget.append([&reference] { reference = nullptr; });
    return reference;
}
}  // namespace

// Both return the globals as they stand, null outside the span between creation and destruction.
Form* SingleRowListWindow() { return Seenkelrader; }
QWidget* MainWindow() { return V75x; }

// The main window is made first with no parent, because each later window is created with it as
// parent.
void CreateAllWindows()
{
    AnswerLineEditDropsAsTaken();
    Create(V75x, "V75x", nullptr);
    SetMainWindow(V75x);
    Create(Konsys, "Konsys", V75x);
    Create(Kuponger, "Kuponger", V75x);
    Create(Retta2, "Retta2", V75x);
    Create(Radera, "Radera", V75x);
    Create(AboutC, "AboutC", V75x);
    Create(Nesta, "Nesta", V75x);
    Create(Information, "Information", V75x);
    Create(ovrigavillkor, "ovrigavillkor", V75x);
    Create(Radvillkor, "Radvillkor", V75x);
    Create(Chansvillkor, "Chansvillkor", V75x);
    Create(Reducera, "Reducera", V75x);
    Create(Reducinfo, "Reducinfo", V75x);
    Create(ATGFilform, "ATGFilform", V75x);
    Create(Ordningsf, "Ordningsf", V75x);
    Create(Reducerader, "Reducerader", V75x);
    Create(Reserver, "Reserver", V75x);
    Create(Seenkelrader, "Seenkelrader", V75x);
    Create(KupongerE, "KupongerE", V75x);
    Create(Reservinfo, "Reservinfo", V75x);
    Create(Slump, "Slump", V75x);
    Create(Inforeducering, "Inforeducering", V75x);
    Create(Egentext, "Egentext", V75x);
    Create(Rettningsinfo, "Rettningsinfo", V75x);
    Create(Ekonomi, "Ekonomi", V75x);
    Create(InfoChans, "InfoChans", V75x);
    Create(Kommentar, "Kommentar", V75x);
    Create(ReduceraF, "ReduceraF", V75x);
    Create(Chans, "Chans", V75x);
    Create(Infoutdelning, "Infoutdelning", V75x);
    Create(Infoutd, "Infoutd", V75x);
    Create(Kupongerkomp, "Kupongerkomp", V75x);
    Create(InfoR, "InfoR", V75x);
    Create(InfoVchans, "InfoVchans", V75x);
    Create(Markeraflera, "Markeraflera", V75x);
    Create(Data, "Data", V75x);
    Create(InfoData, "InfoData", V75x);
    Create(Utdelningen, "Utdelningen", V75x);
    Create(InfoIntervall, "InfoIntervall", V75x);
    Create(InfoSpara, "InfoSpara", V75x);
    Create(Skriva, "Skriva", V75x);
    Create(Fyllikup, "Fyllikup", V75x);
    Create(ATGBrowser, "ATGBrowser", V75x);
    Create(InfoATGlistor, "InfoATGlistor", V75x);
    // Registered after every window has been created.
    SetSystemFileRoutines({SaveSystemFile, LoadSystemFile});
}

// A second call does nothing, since both lists are already empty.
void DestroyAllWindows()
{
    // Hidden first, while every window still exists: hiding runs handlers that
    // may look at other windows.
    for (auto w = g_windows.crbegin(); w != g_windows.crend(); ++w)
        w->window->hide();
    // The last created first, so the main window, which owns the others, goes
    // last; a reference is cleared before its window goes.
    while (!g_windows.isEmpty()) {
        QWidget* window = g_windows.takeLast().window;
        g_forget.takeLast()();
        // Deleting a child removes it from its parent, so when V75x goes last it has no child
        // windows left to delete.
        delete window;
    }
}

// Empty before CreateAllWindows and after DestroyAllWindows.
const QList<WindowEntry>& AllWindows() { return g_windows; }
