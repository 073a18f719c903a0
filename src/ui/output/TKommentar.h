#pragma once
// "Kommentar": a small editor for a comment kept in a ".kom" file of its own,
// with its font in "inst.kmo". Made with the other windows; nothing opens it.

#include <QFont>

#include "widgets/Form.h"

class QPushButton;
class TextMemo;

class TKommentar : public Form {
    Q_OBJECT
public:
    explicit TKommentar(QWidget* parent = nullptr);

    TextMemo* Memo1 = nullptr;
    QPushButton* Rensa = nullptr;
    QPushButton* Hamta = nullptr;
    QPushButton* Spara = nullptr;
    QPushButton* Tecken = nullptr;
    QPushButton* Tillbaka = nullptr;
    QFont MemoFont;

    void RensaClick();
    void HamtaClick();
    void SparaClick();
    void TeckenClick();
    void TillbakaClick();

    static QString FontFilePath();
};
