#include "platform/Desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace {
DesktopProvider* g_provider = nullptr;
}

QString QtDesktopProvider::clipboardText()
{
    return qGuiApp ? QGuiApplication::clipboard()->text() : QString();
}

void QtDesktopProvider::setClipboardText(const QString& text)
{
    if (qGuiApp)
        QGuiApplication::clipboard()->setText(text);
}

bool IsWebAddress(const QString& url)
{
    const QUrl u(url, QUrl::StrictMode);
    return u.isValid() && (u.scheme() == "https" || u.scheme() == "http") && !u.host().isEmpty();
}

bool QtDesktopProvider::openWebAddress(const QString& url)
{
    // Only web addresses are handed to the desktop.
    if (!IsWebAddress(url))
        return false;
    return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

void SetDesktopProvider(DesktopProvider* provider) { g_provider = provider; }

DesktopProvider& Desktop()
{
    static QtDesktopProvider real;
    return g_provider ? *g_provider : real;
}

QString ClipboardText() { return Desktop().clipboardText(); }
void SetClipboardText(const QString& text) { Desktop().setClipboardText(text); }
bool OpenWebAddress(const QString& url) { return Desktop().openWebAddress(url); }
