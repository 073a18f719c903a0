/*
 * Builds a read-only note window titled "Inställningar". Its text tells the user to run the
 * program as administrator when settings are not saved. Its one button hides the window without
 * destroying it, so the same window can be shown again.
 */
#include "startlists/TInfoData.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/Printer.h"

TInfoData::TInfoData(QWidget* parent) : Form(parent, QStringLiteral("Inställningar"), 400, 300)
{
    setObjectName("TInfoData");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(12, 12, 376, 236);
    Memo1->setFont(ScreenFont("Arial", 10));
    // Read-only, so the note can be selected but not edited.
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringLiteral(
        "Programmet sparar sina inställningar i en egen mapp under din användares "
        "programdata.\n\n"
        "Om inställningarna inte sparas, till exempel om rutan för startlistor visas "
        "fast du har valt bort den, kan programmet sakna rätt att skriva i mappen. "
        "Starta då programmet som administratör: högerklicka på programmets ikon och "
        "välj \"Kör som administratör\"."));

    Button1 = new QPushButton(QStringLiteral("Stäng"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(324, 262, 64, 25);
    // Not auto-default, so the button does not become the window's default button by itself.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &QWidget::hide);
}
