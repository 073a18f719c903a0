#pragma once
// One reference per window, set once by start-up; every window lives for the
// whole run and goes at its end.

#include <QList>
#include <QString>

class QWidget;

class TV75x;
class TKonsys;
class TKuponger;
class TRetta2;
class TRadera;
class TAboutC;
class TNesta;
class TInformation;
class Tovrigavillkor;
class TRadvillkor;
class TChansvillkor;
class TReducera;
class TReducinfo;
class TATGFilform;
class TOrdningsf;
class TReducerader;
class TReserver;
class TSeenkelrader;
class Form;
class TKupongerE;
class TReservinfo;
class TSlump;
class TInforeducering;
class TEgentext;
class TRettningsinfo;
class TEkonomi;
class TInfoChans;
class TKommentar;
class TReduceraF;
class TChans;
class TInfoutdelning;
class TInfoutd;
class TKupongerkomp;
class TInfoR;
class TInfoVchans;
class TMarkeraflera;
class TData;
class TInfoData;
class TUtdelningen;
class TInfoIntervall;
class TInfoSpara;
class TSkriva;
class TFyllikup;
class TATGBrowser;
class TInfoATGlistor;

extern TV75x* V75x;
extern TKonsys* Konsys;
extern TKuponger* Kuponger;
extern TRetta2* Retta2;
extern TRadera* Radera;
extern TAboutC* AboutC;
extern TNesta* Nesta;
extern TInformation* Information;
extern Tovrigavillkor* ovrigavillkor;
extern TRadvillkor* Radvillkor;
extern TChansvillkor* Chansvillkor;
extern TReducera* Reducera;
extern TReducinfo* Reducinfo;
extern TATGFilform* ATGFilform;
extern TOrdningsf* Ordningsf;
extern TReducerader* Reducerader;
extern TReserver* Reserver;
extern TSeenkelrader* Seenkelrader;
extern TKupongerE* KupongerE;
extern TReservinfo* Reservinfo;
extern TSlump* Slump;
extern TInforeducering* Inforeducering;
extern TEgentext* Egentext;
extern TRettningsinfo* Rettningsinfo;
extern TEkonomi* Ekonomi;
extern TInfoChans* InfoChans;
extern TKommentar* Kommentar;
extern TReduceraF* ReduceraF;
extern TChans* Chans;
extern TInfoutdelning* Infoutdelning;
extern TInfoutd* Infoutd;
extern TKupongerkomp* Kupongerkomp;
extern TInfoR* InfoR;
extern TInfoVchans* InfoVchans;
extern TMarkeraflera* Markeraflera;
extern TData* Data;
extern TInfoData* InfoData;
extern TUtdelningen* Utdelningen;
extern TInfoIntervall* InfoIntervall;
extern TInfoSpara* InfoSpara;
extern TSkriva* Skriva;
extern TFyllikup* Fyllikup;
extern TATGBrowser* ATGBrowser;
extern TInfoATGlistor* InfoATGlistor;

struct WindowEntry {
    QString name;
    QWidget* window;
};

// Creates every window once, the main window first, in the fixed order.
void CreateAllWindows();
// Deletes every window at the end of the run, the main window last, and clears
// the references.
void DestroyAllWindows();
// The single-row list as a plain window, for callers that only open it.
Form* SingleRowListWindow();
// The main window as a plain window, for callers that place themselves by it.
QWidget* MainWindow();
// The windows in the order they were created.
const QList<WindowEntry>& AllWindows();
