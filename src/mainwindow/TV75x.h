#pragma once
// The main window: the bettor's work sheet with the marking grid, the share
// labels, the winner-count filter, the group-condition grid and the commands.

#include <QWidget>

class TV75x : public QWidget {
    Q_OBJECT
public:
    explicit TV75x(QWidget* parent = nullptr);

    // Sets the caption; the version-note check follows each showing.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
};

// The caption the main window shows.
QString MainWindowCaption();
