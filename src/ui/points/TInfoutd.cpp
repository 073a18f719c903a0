/*
 * Edits the payout interval for 8 correct: a lower and an upper limit in kr, held in G.PayoutMin
 * and G.PayoutMax. The two fields are the only editors. Each text change goes through TakeLimit,
 * which stores the accepted value, writes it back into the field and marks the system stale.
 * ShowLimits pushes the stored limits into the fields and so runs that same path. "Tillbaka" only
 * hides the window.
 */
#include "points/TInfoutd.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "conditions/InvalidateResults.h"
#include "core/SharedData.h"
#include "platform/Printer.h"
#include "points/PointsConditions.h"
#include "points/WindowParts.h"

namespace {

// The field's text becomes the limit, or the limit goes back into the field.
void TakeLimit(QLineEdit* field, int32& limit)
{
    // AcceptPayoutLimit gets the old limit along with the text, so the field can fall back to it.
    // Rewriting the field raises textChanged again. On that second pass the text already equals
    // the number, so the rewriting stops after one round.
    limit = AcceptPayoutLimit(field->text(), limit);
    const QString shown = QString::number(limit);
    if (field->text() != shown)
        field->setText(shown);
    // Every change, also one that keeps the value, makes the system stale; the
    // share labels stay as they are, as after a winner-count cell.
    InvalidateResults(Stale::FilterChange);
}

}  // namespace

TInfoutd::TInfoutd(QWidget* parent)
    : Form(parent, QStringLiteral("Utdelningsintervall"), 371, 211, QColor(255, 255, 200))
{
    setObjectName("Infoutd");
    setFont(ScreenFont("Arial", 8));
    const QFont arial = ScreenFont("Arial", 10);
    const char* lines[] = {
        "Utdelningen beräknas från streckfördelningen och är",
        "därför mycket ungefärlig. Räkna med att rader kan tas",
        "bort eller finnas kvar i systemet även när den verkliga",
        "utdelningen är hälften eller dubbelt så stor som den",
        "gräns du har satt.",
    };
    int y = 8;
    for (const char* line : lines) {
        auto* l = new QLabel(QString::fromUtf8(line), this);
        l->setFont(arial);
        l->setGeometry(12, y, 350, 16);
        y += 16;
    }
    auto* heading = new QLabel(QString::fromUtf8("Mycket ungefärliga gränser för 8 rätts-utdelningen."), this);
    heading->setGeometry(12, 108, 350, 16);

    // Tab order: "Tillbaka", then the two fields.
    Button1 = new QPushButton(QStringLiteral("Tillbaka"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(284, 176, 75, 25);
    // Starts at 0 and the upper field at MaxPayout, until ShowLimits replaces both with the stored
    // limits.
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(12, 132, 100, 21);
    auto* dash = new QLabel(QStringLiteral("-"), this);
    dash->setGeometry(118, 134, 10, 16);
    Edit2 = new QLineEdit(QString::number(MaxPayout), this);
    Edit2->setObjectName("Edit2");
    Edit2->setGeometry(132, 132, 100, 21);
    auto* kr = new QLabel(QStringLiteral("kr"), this);
    kr->setGeometry(238, 134, 20, 16);
    // Placed at y 240, below the 211-pixel-high client area, and hidden as well.
    CBUtdAktiv = new QCheckBox(QStringLiteral("aktiv"), this);
    CBUtdAktiv->setObjectName("CBUtdAktiv");
    CBUtdAktiv->setGeometry(12, 240, 60, 17);
    CBUtdAktiv->hide();

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    TakeNoDefaultButton(this);
}

void TInfoutd::ShowLimits()
{
    // Each setText that changes the text goes through Edit1Change or Edit2Change. That stores the
    // limit again and invalidates the results.
    Edit1->setText(QString::number(G.PayoutMin));
    Edit2->setText(QString::number(G.PayoutMax));
}

void TInfoutd::Edit1Change() { TakeLimit(Edit1, G.PayoutMin); }
void TInfoutd::Edit2Change() { TakeLimit(Edit2, G.PayoutMax); }
void TInfoutd::Button1Click() { hide(); }
