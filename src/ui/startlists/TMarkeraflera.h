#pragma once
// "Gruppmarkering": how to mark several horses of the start-list window at once.

#include "widgets/Form.h"

class TMarkeraflera : public Form {
    Q_OBJECT
public:
    explicit TMarkeraflera(QWidget* parent = nullptr);
};
