#pragma once
// A number box with arrows in the way of the old toolkit's spin edit: its value is
// the whole number in its text (0 for any other text), typing is limited to a few
// characters of a number, the arrows step within the range, and a value outside
// the range is brought to the nearer limit when the box loses the focus.

#include <QWidget>

class QLineEdit;
class SpinButton;

class SpinEdit : public QWidget {
    Q_OBJECT
public:
    // The text box is named <name>Edit, the arrows <name>Up and <name>Down.
    SpinEdit(QWidget* parent, const QString& name, const QRect& geometry, int minimum, int maximum,
             int maxTypedLength);

    int value() const;
    // Shows the number; the text change is reported like any other.
    void setValue(int value);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    QLineEdit* edit() const { return edit_; }
    SpinButton* arrows() const { return arrows_; }

signals:
    // Every change of the text, typed or set.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int delta);

    QLineEdit* edit_;
    SpinButton* arrows_;
    int minimum_;
    int maximum_;
};
