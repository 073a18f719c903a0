// "Reserver" and "Se kup." of the main window.
#include "core/SharedData.h"
#include "mainwindow/TV75x.h"
#include "mainwindow/Windows.h"
#include "output/TReserver.h"
#include "platform/Dialogs.h"
#include "reduction/TKuponger.h"

void TV75x::Button13Click() { Reserver->showModal(); }

void TV75x::Button4Click()
{
    // "Se kup." needs both a nonzero coupon count and an existing system; either one missing turns
    // the press away with the message.
    if (G.CouponCount == 0 || G.SystemExists != 1) {
        ShowMessage(QStringLiteral("Det finns inga kuponger."));
        return;
    }
    Kuponger->showModal();
}
