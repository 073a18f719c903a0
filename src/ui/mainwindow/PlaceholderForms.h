#pragma once
// Windows whose own content is not built yet: each exists with its caption so
// that the registry and start-up are complete.

#include "widgets/Form.h"

#define V85_PLACEHOLDER_FORM(Class, Caption, W, H)                              \
    class Class : public Form {                                                 \
    public:                                                                     \
        explicit Class(QWidget* parent = nullptr)                               \
            : Form(parent, QStringLiteral(Caption), W, H) { setObjectName(#Class); } \
    };

V85_PLACEHOLDER_FORM(TKonsys, "Konstruera system", 400, 300)
V85_PLACEHOLDER_FORM(TRadera, "Radera sparade filer", 400, 300)
V85_PLACEHOLDER_FORM(TAboutC, "Valdra ", 400, 300)
V85_PLACEHOLDER_FORM(TInfoR, "Konstruera systemet", 400, 300)
V85_PLACEHOLDER_FORM(TInfoSpara, " ", 400, 300)
V85_PLACEHOLDER_FORM(TInfoATGlistor, "Information om startlistor", 400, 300)
