/*
 * Builds a fixed white help window of five labels. They tell how to give several horses the same
 * rank by dragging from a rank box to another horse.
 */
#include "startlists/TMarkeraflera.h"

#include <QLabel>

#include "platform/Printer.h"
#include "widgets/Colours.h"

TMarkeraflera::TMarkeraflera(QWidget* parent)
    : Form(parent, QStringLiteral("Hur man markerar flera på samma gång."), 431, 169, Colours::White)
{
    setObjectName("TMarkeraflera");
    // Each label sits at x 16 and the given y and is sized to its text, so the y values alone set
    // the spacing between lines.
    auto text = [this](const QString& s, int y, double points) {
        auto* l = new QLabel(s, this);
        l->setFont(ScreenFont("Arial", points));
        l->move(16, y);
        l->adjustSize();
    };
    text(QStringLiteral("Gör så här för att markera flera hästar på en gång."), 12, 12);
    text(QStringLiteral("1. Tryck ner vänster musknapp i en rankruta, A, B, C eller D."), 52, 10);
    text(QStringLiteral("2. Håll musknappen nere och dra muspekaren till en annan häst."), 76, 10);
    text(QStringLiteral("3. Släpp upp musknappen."), 100, 10);
    text(QStringLiteral("Alla hästar inom rektangeln får samma rank."), 132, 10);
}
