#include "widgets/SpinEdit.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QValidator>

#include "widgets/SpinButton.h"

namespace {

// Accepts, as typed, up to a few characters of digits, signs and the decimal separator.
class TypedNumberValidator : public QValidator {
public:
    TypedNumberValidator(int maxLength, QObject* parent) : QValidator(parent), maxLength_(maxLength) {}

    State validate(QString& text, int&) const override
    {
        if (text.size() > maxLength_)
            return Invalid;
        const QString separator = QLocale().decimalPoint();
        for (const QChar ch : text)
            if (!ch.isDigit() && ch != u'+' && ch != u'-' && !separator.contains(ch))
                return Invalid;
        return Acceptable;
    }

private:
    int maxLength_;
};

}  // namespace

SpinEdit::SpinEdit(QWidget* parent, const QString& name, const QRect& geometry, int minimum, int maximum,
                   int maxTypedLength)
    : QWidget(parent), minimum_(minimum), maximum_(maximum)
{
    setObjectName(name);
    setGeometry(geometry);
    constexpr int arrowWidth = 15;
    edit_ = new QLineEdit(this);
    edit_->setObjectName(name + QStringLiteral("Edit"));
    edit_->setGeometry(0, 0, geometry.width() - arrowWidth, geometry.height());
    // Only typing is checked: a value set by the program or the arrows may be longer.
    edit_->setValidator(new TypedNumberValidator(maxTypedLength, edit_));
    edit_->installEventFilter(this);
    arrows_ = new SpinButton(this, name, QRect(geometry.width() - arrowWidth, 0, arrowWidth, geometry.height()));
    connect(edit_, &QLineEdit::textChanged, this, &SpinEdit::changed);
    connect(arrows_, &SpinButton::upClicked, this, [this] { step(1); });
    connect(arrows_, &SpinButton::downClicked, this, [this] { step(-1); });
}

int SpinEdit::value() const
{
    bool ok = false;
    const int v = edit_->text().toInt(&ok);
    return ok ? v : 0;
}

void SpinEdit::setValue(int value) { edit_->setText(QString::number(value)); }

void SpinEdit::step(int delta) { setValue(qBound(minimum_, value() + delta, maximum_)); }

bool SpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && event->type() == QEvent::FocusOut) {
        // Leaving the box, not the window.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const int v = value();
            if (v < minimum_ || v > maximum_)
                setValue(qBound(minimum_, v, maximum_));
        }
    }
    return QWidget::eventFilter(watched, event);
}
