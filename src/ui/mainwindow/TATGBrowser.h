#pragma once
// "Hämta statlistor": how to copy ATG's start-list page so that the start-list
// window can read it. A fixed sheet that stays in front of the other windows.

#include "widgets/Form.h"

class QLabel;
class QPlainTextEdit;

class TATGBrowser : public Form {
    Q_OBJECT
public:
    explicit TATGBrowser(QWidget* parent = nullptr);

    QLabel* Label15 = nullptr;
    QPlainTextEdit* Memo4 = nullptr;

protected:
    // The main window's "Startlistor", which the text names beside the
    // start-list window's own commands.
    QList<const QWidget*> commandsNamedElsewhere() const override;
};

QString StartListHelpText();
