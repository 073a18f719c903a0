#include "widgets/WholeCharacters.h"

#include <QLineEdit>

QValidator::State WholeCharacters::validate(QString& input, int& pos) const
{
    // Only the line edit's own cut makes a half; it is left out where it stands.
    for (qsizetype i = 0; i < input.size();) {
        const bool paired = input[i].isHighSurrogate() ? i + 1 < input.size() && input[i + 1].isLowSurrogate()
                                                       : !input[i].isLowSurrogate();
        if (paired) {
            i += input[i].isHighSurrogate() ? 2 : 1;
            continue;
        }
        input.remove(i, 1);
        if (pos > i)
            --pos;
    }
    return Acceptable;
}

void KeepWholeCharacters(QLineEdit* edit, int most)
{
    edit->setMaxLength(most);
    edit->setValidator(new WholeCharacters(edit));
}
