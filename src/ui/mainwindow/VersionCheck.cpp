#include "mainwindow/VersionCheck.h"

#include <QStringDecoder>
#include <QWidget>

#include "core/SharedData.h"
#include "core/TextFile.h"
#include "platform/Dialogs.h"
#include "platform/Http.h"
#include "widgets/InputLock.h"

int VersionMentionPosition(const QString& note, const QString& version)
{
    return static_cast<int>(note.indexOf(QLatin1Char(' ') + version)) + 1;
}

VersionNoteOutcome DecideVersionNote(bool fetched, const QString& note, int noticeCount, const QString& version)
{
    VersionNoteOutcome out;
    out.noticeCount = noticeCount;
    if (!fetched) {
        out.showLabel = true;
        return out;
    }
    // A mention within the first three characters does not count as naming the version.
    out.showNote = VersionMentionPosition(note, version) < 4 && noticeCount == 0;
    out.noticeCount = noticeCount + 1;
    return out;
}

namespace {
QByteArray CharsetOf(const QByteArray& contentType)
{
    for (const QByteArray& part : contentType.split(';')) {
        const QByteArray p = part.trimmed();
        if (p.toLower().startsWith("charset=")) {
            QByteArray name = p.mid(8).trimmed();
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
                name = name.mid(1, name.size() - 2);
            return name.toLower();
        }
    }
    return {};
}
}  // namespace

QString DecodeVersionNote(const QByteArray& body, const QByteArray& contentType)
{
    const QByteArray charset = CharsetOf(contentType);
    if (charset == "utf-8" || charset == "utf8")
        return QString::fromUtf8(body.startsWith("\xEF\xBB\xBF") ? body.mid(3) : body);
    if (!charset.isEmpty() && charset != "windows-1252" && charset != "cp1252") {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            const QString text = decoder(body);
            if (!decoder.hasError())
                return text;
        }
    }
    return TextFile::Decode(body);
}

void StartVersionCheck(ProgramConfig& d, QObject* context, std::function<void(bool visible)> setLabelVisible,
                       std::function<void()> finished)
{
    static int latest = 0;
    const int check = ++latest;
    setLabelVisible(false);
    const QString url = VersionNoteUrl();
    // With no address set there is nothing to ask and nothing to report.
    if (url.isEmpty()) {
        if (finished)
            finished();
        return;
    }
    HttpGet(url, context, [&d, context, check, setLabelVisible, finished](const HttpResult& r) {
        if (check == latest) {
            const QString note = r.ok ? DecodeVersionNote(r.body, r.contentType) : QString();
            const VersionNoteOutcome out = DecideVersionNote(r.ok, note, d.VersionNoticeCount, d.ProgramVersion);
            d.VersionNoticeCount = out.noticeCount;
            if (out.showLabel)
                setLabelVisible(true);
            // The answer may come while a construction holds the input; the box
            // waits until the user can press its button. It belongs over the
            // window whose showing asked for it, not over whichever window the
            // user is in by then (the start-list help).
            if (out.showNote)
                InputLock::WhenInputIsFree(context, [note, context] {
                    ShowMessageOver(qobject_cast<QWidget*>(context), note);
                });
        }
        if (finished)
            finished();
    });
}
