/*
 * While it lives, this object is the dialog provider: each save dialog gets the given path, each
 * yes/no question gets yes, each open dialog gets an empty name, and each message is collected.
 */
#pragma once
// The PDF printer's file dialog, answered with one name, for the print benchmarks.

#include <QString>
#include <QStringList>

#include <utility>

#include "platform/Dialogs.h"

class PdfName : public DialogProvider {
public:
    explicit PdfName(QString path) : path_(std::move(path)) { SetDialogProvider(this); }
    // Sets the provider to null rather than back to any earlier one.
    ~PdfName() override { SetDialogProvider(nullptr); }
    void showMessage(const QString& text) override { messages << text; }
    bool askYesNo(const QString&) override { return true; }
    QString getOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString getSaveFileName(const QString&, const QString&, const QString&) override { return path_; }
    // Shown texts in the order they came.
    QStringList messages;

private:
    QString path_;
};
