#pragma once
// The clipboard as a test fills it, in place of the desktop's for the object's
// life; a web address "opens" without a browser.

#include <QString>

#include "platform/Desktop.h"

class ScriptedClipboard : public DesktopProvider {
public:
    ScriptedClipboard() { SetDesktopProvider(this); }
    ~ScriptedClipboard() override { SetDesktopProvider(nullptr); }
    ScriptedClipboard(const ScriptedClipboard&) = delete;
    ScriptedClipboard& operator=(const ScriptedClipboard&) = delete;
    QString clipboardText() override { return text; }
    void setClipboardText(const QString& t) override { text = t; }
    bool openWebAddress(const QString&) override { return true; }
    QString text;
};
