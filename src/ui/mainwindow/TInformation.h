#pragma once
// "Komma igång": the getting-started guide, which can be printed in a font of
// the user's choice on the program's shared printer.

#include <QFont>
#include <QStringList>

#include "widgets/Form.h"

class PrintProgressPanel;
class QPlainTextEdit;
class QPushButton;

class TInformation : public Form {
    Q_OBJECT
public:
    explicit TInformation(QWidget* parent = nullptr);

    QPlainTextEdit* Info = nullptr;
    QPushButton* Button3 = nullptr;  // "Teckensnitt"
    QPushButton* Button2 = nullptr;  // "Skriv"
    QPushButton* Button1 = nullptr;  // "Tillbaka"
    PrintProgressPanel* PanelUtskrift = nullptr;  // over the buttons while the guide prints

    // The print font, kept for the run and not saved.
    QFont PrintFont;

    void Button1Click();
    void Button2Click();
    void Button3Click();

    // The guide's lines as the box shows them, wrapped at its width; an empty
    // last line does not count.
    QStringList ShownLines() const;
};

// The guide, with the maker's web site filled in.
QString GuideText();
