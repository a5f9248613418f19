// Shows one of the engine's text panes in a read-only text box. The view
// follows the pane cheaply: while the pane's generation stays the same its
// text has only grown, and only the new tail is added to the box.
#pragma once

#include "player/world/pane.h"

#include <QPlainTextEdit>

namespace orb::ui {

// Windows-1251 text with CR LF line breaks as the text box shows it.
QString DisplayText(std::string_view cp1251);

class PaneView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PaneView(QWidget* parent = nullptr);

    // Brings the box up to the pane's text; scrolls to the end when the pane
    // asks for it, else shows the beginning.
    void Sync(const Pane& pane);
    // After the font has changed the text flows anew: a pane that showed its
    // end shows it again.
    void KeepItsPlace();
    // Whether new text is announced to screen readers as it comes, without
    // the user going to the pane: the description pane, where the game tells
    // what happens.
    void SetAnnouncesNewText(bool announces) { announces_ = announces; }

signals:
    // New text told to screen readers (a text insertion of the box).
    void Announced(const QString& text);
    // The box shows a text of its own from now on (`anew`), or has added
    // `text` to what it showed.
    void Shown(const QString& text, bool anew);

private:
    uint64_t shownGeneration_ = UINT64_MAX;
    size_t shownLength_ = 0; // bytes of the pane's text in the box
    bool synced_ = false;
    bool atEnd_ = false;
    bool announces_ = false;

    void Announce(int position, const QString& text);
};

} // namespace orb::ui
