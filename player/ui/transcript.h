// What the description pane and the additional pane have shown in this
// session, in the order they showed it, for "Сохранить текст...".
#pragma once

#include <QString>

namespace orb::ui {

// A transcript longer than this loses its oldest part: a session of many
// hours stays far below it.
inline constexpr qsizetype kMaxTranscriptChars = 16 * 1024 * 1024;

class Transcript {
public:
    // A pane (told apart by `pane`) has shown a new text (a new place, a
    // loaded game): it begins after a blank line.
    void StartAnew(int pane, const QString& text);
    // A pane has added text to what it shows; text of another pane than the
    // last begins on a line of its own.
    void Add(int pane, const QString& text);

    const QString& Text() const { return text_; }

private:
    void EndLine();
    void KeepWithinLimit();

    QString text_;
    int lastPane_ = -1;
};

} // namespace orb::ui
