#pragma once
// "Egen text": a free text printed at the end of the printed system, in its own
// font and wrapped at the width of its box.

#include <QFont>
#include <QStringList>

#include "widgets/Form.h"

class QLabel;
class QPushButton;
class SpinButton;
class TextMemo;

class TEgentext : public Form {
    Q_OBJECT
public:
    explicit TEgentext(QWidget* parent = nullptr);

    TextMemo* Memo1 = nullptr;
    SpinButton* SpinButton1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Kopiera = nullptr;
    QPushButton* Klistra = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Tecken = nullptr;
    QPushButton* Radera = nullptr;
    QPushButton* Lesain = nullptr;
    QPushButton* Spara = nullptr;
    QPushButton* Tillbaka = nullptr;

    // The own-text font (the font dialog's).
    QFont MemoFont;

    // The text as the box shows it, line by line, for the printout.
    QStringList PrintLines() const;
    // Width in which the box wraps its text.
    int WrapWidth() const;

    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void TeckenClick();
    void KopieraClick();
    void KlistraClick();
    void RaderaClick();
    void Button1Click();
    void SparaClick();
    void LesainClick();
    void TillbakaClick();

    static QString FontFilePath();
    static QString TextFilePath();

private:
    void applyFont();
    void centreMemo();
};
