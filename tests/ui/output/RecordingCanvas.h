/*
 * Implements the print canvas by storing each drawText and drawLine call in public lists that
 * tests inspect, tagging each with the current document count and page, plus the bold flag or pen
 * width. beginDocument keeps the title, counts a document and restarts at page 1; newPage advances
 * the page; endDocument stores the final page. The tags only mean something when calls come in
 * begin, draw or newPage, then end order. Page size is fixed at construction.
 */
#pragma once
// A print canvas that records what is drawn, page by page, with every
// character 10 pixels wide, so layouts can be checked by position.

#include <QFont>
#include <QList>
#include <QString>

#include "output/PrintCanvas.h"

// document is the count of begun documents when drawn, so 0 means drawn before any beginDocument.
struct DrawnText {
    int document, page, x, y;
    QString text;
    bool bold;
};
struct DrawnLine {
    int document, page, x1, y1, x2, y2, pen;
};

class RecordingCanvas : public PrintCanvas {
public:
    RecordingCanvas(int w = 2000, int h = 2800, double wMm = 200, double hMm = 280) : w_(w), h_(h), wMm_(wMm), hMm_(hMm)
    {
    }

    int pageWidth() const override { return w_; }
    int pageHeight() const override { return h_; }
    double pageWidthMm() const override { return wMm_; }
    double pageHeightMm() const override { return hMm_; }
    bool beginDocument(const QString& title) override
    {
        titles << title;
        ++documents;
        page = 1;
        return true;
    }
    void endDocument() override { pagesPerDocument << page; }
    // Adds nothing to pagesPerDocument, so that list holds only documents that were ended.
    void stopDocument() override { ++stoppedDocuments; }
    void newPage() override { ++page; }
    bool copiesInOneDocument() const override { return oneDocument; }
    void setFont(const QFont& f) override { font_ = f; }
    QFont font() const override { return font_; }
    // size() counts UTF-16 units, so "Åby" measures 30.
    int textWidth(const QString& t) const override { return 10 * static_cast<int>(t.size()); }
    void setPenWidth(int w) override { pen_ = w; }
    int penWidth() const override { return pen_; }
    void drawText(int x, int y, const QString& t) override { texts.append({documents, page, x, y, t, font_.bold()}); }
    void drawLine(int x1, int y1, int x2, int y2) override { lines.append({documents, page, x1, y1, x2, y2, pen_}); }

    // The first text drawn that starts with prefix; nullptr when none.
    const DrawnText* find(const QString& prefix) const
    {
        // The pointer is into texts and can be invalidated by later appends.
        for (const DrawnText& t : texts)
            if (t.text.startsWith(prefix))
                return &t;
        return nullptr;
    }
    // Counts exact matches, unlike find's prefix test.
    int count(const QString& text) const
    {
        int n = 0;
        for (const DrawnText& t : texts)
            n += t.text == text ? 1 : 0;
        return n;
    }

    QList<DrawnText> texts;
    QList<DrawnLine> lines;
    QStringList titles;
    QList<int> pagesPerDocument;
    int documents = 0;
    int stoppedDocuments = 0;
    int page = 0;
    bool oneDocument = false;  // as the PDF printer: the copies in one document

private:
    int w_, h_;
    double wMm_, hMm_;
    QFont font_;
    int pen_ = 1;
};
