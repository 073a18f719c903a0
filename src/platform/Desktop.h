#pragma once
// Clipboard text and opening a web address, behind one replaceable interface.

#include <QString>

class DesktopProvider {
public:
    virtual ~DesktopProvider() = default;
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual bool openWebAddress(const QString& url) = 0;
};

class QtDesktopProvider : public DesktopProvider {
public:
    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    bool openWebAddress(const QString& url) override;
};

// Installs a provider (not owned); nullptr restores the real desktop.
void SetDesktopProvider(DesktopProvider* provider);
DesktopProvider& Desktop();

// An http or https address with a host; nothing else goes to the desktop or the network.
bool IsWebAddress(const QString& url);

QString ClipboardText();
void SetClipboardText(const QString& text);
bool OpenWebAddress(const QString& url);
