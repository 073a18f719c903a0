#include "platform/QtDialogTexts.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

const QLocale& Swedish()
{
    static const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    return swedish;
}

const QString DateFormat = QStringLiteral("yyyy-MM-dd HH:mm");

enum Column { Name, Size, Type, Modified };

class SwedishFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() == Name)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const bool folder = files->isDir(source);
        switch (index.column()) {
        case Size:
            return folder ? QString() : Swedish().formattedDataSize(files->size(source));
        case Type: {
            // Folders and drives have their translated type; a file's type is
            // its extension, as the user chose it in the filter.
            if (folder)
                break;
            const QString suffix = QFileInfo(files->fileName(source.siblingAtColumn(Name))).suffix();
            return suffix.isEmpty() ? QStringLiteral("Fil") : suffix + QStringLiteral("-fil");
        }
        case Modified:
            return Swedish().toString(files->lastModified(source), DateFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

class SwedishStyleNames : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        return SwedishFontStyle(QStyledItemDelegate::displayText(value, locale));
    }
};

}  // namespace

QString SwedishFontStyle(const QString& style)
{
    static const QHash<QString, QString> words = {
        {"regular", "normal"},    {"normal", "normal"},       {"roman", "normal"},      {"book", "normal"},
        {"bold", "fet"},          {"italic", "kursiv"},       {"oblique", "lutande"},   {"medium", "medel"},
        {"light", "tunn"},        {"thin", "hårfin"},         {"black", "svart"},       {"heavy", "tung"},
        {"condensed", "smal"},    {"narrow", "smal"},         {"semibold", "halvfet"},  {"demibold", "halvfet"},
        {"extrabold", "extra fet"}, {"ultrabold", "extra fet"}, {"extralight", "extra tunn"},
        {"ultralight", "extra tunn"}, {"semilight", "halvtunn"}, {"semicondensed", "halvsmal"},
        {"extracondensed", "extra smal"},
        {"expanded", "bred"},     {"demi", "halvfet"},
    };
    // "Demi Bold" and "Extra Light" are one word in other fonts' names.
    const QStringList parts = style.split(' ', Qt::SkipEmptyParts);
    QStringList out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString pair = i + 1 < parts.size() ? (parts[i] + parts[i + 1]).toLower() : QString();
        if (words.contains(pair)) {
            out << words.value(pair);
            ++i;
        } else {
            out << words.value(parts[i].toLower(), parts[i]);
        }
    }
    QString text = out.join(' ');
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

void ShowSwedishFileColumns(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new SwedishFileColumns(&dialog));
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        const QFontMetrics metrics(view->font());
        const int width = metrics.horizontalAdvance(QStringLiteral("2026-12-31 23:59")) + 4 * metrics.averageCharWidth();
        if (view->header()->sectionSize(Modified) < width)
            view->header()->resizeSection(Modified, width);
    }
}

void ShowSwedishStyleNames(QFontDialog& dialog)
{
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // The style list and the line above it stand in the grid's third column.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid || !grid->itemAtPosition(1, 2) || !grid->itemAtPosition(2, 2))
        return;
    auto* edit = qobject_cast<QLineEdit*>(grid->itemAtPosition(1, 2)->widget());
    auto* list = qobject_cast<QListView*>(grid->itemAtPosition(2, 2)->widget());
    if (!edit || !list)
        return;
    list->setItemDelegate(new SwedishStyleNames(list));
    // The line only shows the chosen style; the dialog keeps its own name of it.
    auto translate = [edit] {
        const QString swedish = SwedishFontStyle(edit->text());
        if (swedish != edit->text())
            edit->setText(swedish);
    };
    QObject::connect(edit, &QLineEdit::textChanged, edit, translate);
    translate();
}
