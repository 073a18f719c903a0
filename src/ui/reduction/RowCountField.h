#pragma once
// The "Antal rader:" fields of the two random constructions: both hold the one
// SingleRowCount.

class QLineEdit;

// On every change: a whole number is stored (a negative one as 0), an empty
// text changes nothing, anything else brings the stored number back.
void RowCountFieldChange(QLineEdit* field);
// On leaving: "Radantal?" unless the field shows the stored number as it is.
void RowCountFieldExit(const QLineEdit* field);
