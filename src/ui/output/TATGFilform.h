#pragma once
// The ATG-file window: which coupons go into the file-bet file, the race date,
// the bet multiplier and the track code, with the price of the whole system.

#include <utility>

#include "widgets/ElidedText.h"
#include "widgets/Form.h"

class DialogReturnWatch;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class WholeNumberSpinBox;

inline const QString BadRaceDateMessage = QStringLiteral("Felaktigt datum. Skriv datumet som åååå-mm-dd.");
inline const QString BadTrackCodeMessage = QStringLiteral("Felaktig bankod. Skriv bankoden med två siffror, 01-99.");

class TATGFilform : public Form {
    Q_OBJECT
public:
    explicit TATGFilform(QWidget* parent = nullptr);

    QRadioButton* RadioButton1 = nullptr;  // all coupons
    QLabel* labelalla = nullptr;
    QRadioButton* RadioButton2 = nullptr;  // a range
    WholeNumberSpinBox* SpinEdit1 = nullptr;
    WholeNumberSpinBox* SpinEdit2 = nullptr;
    QLineEdit* Edit1 = nullptr;            // race date
    QRadioButton* RBMulti[7] = {};         // RBMulti1, RBmulti2, RBMulti5 .. RBMulti100
    QLabel* Pris2 = nullptr;
    QPushButton* Button4 = nullptr;        // "Spara filen"
    ElidingLineEdit* EditSparadfil = nullptr;  // the saved file's whole path
    QLabel* LabelBana = nullptr;
    QLineEdit* EditBkod = nullptr;
    QPushButton* Button3 = nullptr;        // "Tillbaka"
    QCheckBox* CBAndroid = nullptr;        // the app file; outside the visible area
    // Which coupons and the multiplier are two choices of their own.
    QButtonGroup* RangeGroup = nullptr;
    QButtonGroup* MultiplierGroup = nullptr;

    // The main window's ATG save dialog keeps the last file written.
    QString SaveDialogFilName;

    void FormActivate();
    // The count, the range limits and the price of the system as it is now;
    // runs on every change of the system while the window lives.
    void FollowSystem();
    void EditBkodChange();
    void EditBkodExit();
    void MultiplierClick(int multiplier);
    void ShowATGFilePrice();
    void Button1Click();  // "Spara filen"
    void Button2Click();  // "Tillbaka"
    void WriteATGFile();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The coupons the file is to hold, first and last.
    std::pair<int, int> ChosenRange() const;

    DialogReturnWatch* dialogReturn_ = nullptr;
};
