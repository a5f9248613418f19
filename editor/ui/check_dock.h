// The dock "Проверка квеста": the findings of the check `kiln --check` makes
// (targets that do not exist, blocks without their end, bad expressions,
// duplicate names, locations nothing leads to, computed targets), one row
// each. A click on a row opens the location's window at the text and line.
#pragma once

#include "editor/check/game_place.h"
#include "editor/document/game_document.h"

#include <QDockWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace kiln::ui {

// A place of the document that survives edits made since it was found: the
// location by its identity.
struct DocumentPlace {
    LocationId location = kNoLocation;
    GameField field = GameField::Location;
    int slot = -1;
    int line = 0;
};

class CheckDock : public QDockWidget {
    Q_OBJECT
public:
    explicit CheckDock(QWidget* parent = nullptr);

    // Checks the document and lists what the check finds; the number of
    // errors (notes do not count).
    int Check(const GameDocument& document);

    QListWidget* Findings() const { return lstFindings_; }
    QLabel* Summary() const { return lblSummary_; }

signals:
    void OpenPlace(const DocumentPlace& place);

private:
    void Open(QListWidgetItem* item);

    QLabel* lblSummary_;
    QListWidget* lstFindings_;
};

} // namespace kiln::ui

Q_DECLARE_METATYPE(kiln::ui::DocumentPlace)
