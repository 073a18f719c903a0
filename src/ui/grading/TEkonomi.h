#pragma once
// The economy ledger: a free-text grid of stakes and wins, saved to and loaded
// from a ".eko" file and printed.

#include <QFont>
#include <QString>

#include "grading/Ledger.h"
#include "widgets/Form.h"

class QPushButton;
class QTableWidget;

class TEkonomi : public Form {
    Q_OBJECT
public:
    explicit TEkonomi(QWidget* parent = nullptr);

    QTableWidget* StringGrid1 = nullptr;
    QPushButton* Button2 = nullptr;  // "Hämta"
    QPushButton* Button3 = nullptr;  // "Spara"
    QPushButton* Button4 = nullptr;  // "Skriv"
    QPushButton* Button5 = nullptr;  // "Teckensnitt"
    QPushButton* Button1 = nullptr;  // "Tillbaka"

    QString OpenName;        // the open dialog's starting name
    QFont PrintFont;         // chosen with "Teckensnitt"; MS Sans Serif 8 (as here) until then

    LedgerCells cells() const;
    void setCells(const LedgerCells& cells);

    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button1Click();

protected:
    void paintEvent(QPaintEvent* e) override;
};

// Prints the ledger on the shared printer; returns the message to show, if any.
QString PrintLedger(const LedgerCells& cells, const QFont& font);
