#pragma once
// What a printout draws on: the printer in the program, a recorder in tests.
// Positions are printer pixels; a text's position is its top-left corner.

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QPointF>
#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/Printer.h"

class QPainter;

// Told how far a print job has come; it answers whether the user stopped it.
class PrintObserver {
public:
    virtual ~PrintObserver() = default;
    // Polled as the job goes on: done of total steps. True stops the job.
    virtual bool stopRequested(qint64 done, qint64 total)
    {
        (void)done;
        (void)total;
        return false;
    }
    // The job is about to ask or tell the user something, or is done drawing:
    // the user's input is to reach the dialogs again.
    virtual void idle() {}
};

inline void Idle(PrintObserver* observer)
{
    if (observer)
        observer->idle();
}

class PrintCanvas {
public:
    virtual ~PrintCanvas() = default;

    // The printable area in pixels and in millimetres.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    virtual double pageWidthMm() const = 0;
    virtual double pageHeightMm() const = 0;

    // Starts a document (one print job); false when nothing is to be printed.
    virtual bool beginDocument(const QString& title) = 0;
    virtual void endDocument() = 0;
    // Ends a document that was stopped: nothing of it is kept.
    virtual void stopDocument() = 0;
    virtual void newPage() = 0;
    // Whether the copies of a printout go into one document, page after page,
    // rather than a print job each.
    virtual bool copiesInOneDocument() const { return false; }

    virtual void setFont(const QFont& font) = 0;
    virtual QFont font() const = 0;
    // Width of a text in the present font, measured on this device.
    virtual int textWidth(const QString& text) const = 0;
    virtual void setPenWidth(int width) = 0;
    virtual int penWidth() const = 0;
    virtual void drawText(int x, int y, const QString& text) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
};

// The shared printer. Each document is one job through SharedPrinter's
// beginJob()/endJob(), so the PDF printer asks for its file.
class SharedPrinterCanvas : public PrintCanvas {
public:
    explicit SharedPrinterCanvas(PrintKind kind);
    ~SharedPrinterCanvas() override;

    int pageWidth() const override;
    int pageHeight() const override;
    double pageWidthMm() const override;
    double pageHeightMm() const override;
    bool beginDocument(const QString& title) override;
    void endDocument() override;
    void stopDocument() override;
    void newPage() override;
    // The PDF printer makes one file, asked for once, for all the copies.
    bool copiesInOneDocument() const override;
    void setFont(const QFont& font) override;
    QFont font() const override { return font_; }
    int textWidth(const QString& text) const override;
    void setPenWidth(int width) override;
    int penWidth() const override { return pen_; }
    void drawText(int x, int y, const QString& text) override;
    void drawLine(int x1, int y1, int x2, int y2) override;

private:
    struct Shaped;
    void finish(bool finished);
    const QFontMetrics& metrics() const;
    void drawTextInFont(int x, int y, const QString& text);
    const Shaped* shaped(const QString& text);
    void flushTexts();

    // A text laid out once in one font: its glyphs, drawn at its top-left
    // corner plus the offset. No glyphs: a text the font alone cannot show.
    struct Shaped {
        QGlyphRun glyphs;
        QPointF offset;
    };
    // The texts are short; a plain hash of their characters is cheaper than Qt's.
    struct ShortTextHash {
        std::size_t operator()(const QString& text) const noexcept
        {
            std::size_t h = 14695981039346656037ull;
            for (const QChar ch : text)
                h = (h ^ ch.unicode()) * 1099511628211ull;
            return h;
        }
    };
    struct FontTexts {
        QFont font;
        std::unordered_map<QString, Shaped, ShortTextHash> texts;
    };

    PrintKind kind_;
    QPainter* painter_ = nullptr;
    QFont font_;
    // The present font's metrics on the printer, made once a font.
    mutable std::optional<QFontMetrics> metrics_;
    // Texts that recur (labels, numbers, marks) are laid out once and then
    // drawn from their glyphs, in each font the job uses.
    std::vector<std::unique_ptr<FontTexts>> shaped_;
    FontTexts* fontTexts_ = nullptr;
    Shaped once_;
    // Glyphs of the texts drawn since the last line, page or change of font.
    struct Pending {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    } pending_;
    bool painterHasFont_ = false;
    int pen_ = 1;
};
