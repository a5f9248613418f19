#include "player/ui/transcript.h"

namespace orb::ui {

void Transcript::StartAnew(int pane, const QString& text) {
    if (text.isEmpty()) return;
    if (!text_.isEmpty()) {
        EndLine();
        text_ += QLatin1Char('\n');
    }
    lastPane_ = pane;
    Add(pane, text);
}

void Transcript::Add(int pane, const QString& text) {
    if (text.isEmpty()) return;
    if (pane != lastPane_) EndLine();
    lastPane_ = pane;
    text_ += text;
    KeepWithinLimit();
}

void Transcript::EndLine() {
    if (!text_.isEmpty() && !text_.endsWith(QLatin1Char('\n'))) text_ += QLatin1Char('\n');
}

// The oldest quarter goes, up to the end of a line.
void Transcript::KeepWithinLimit() {
    if (text_.size() <= kMaxTranscriptChars) return;
    qsizetype cut = text_.indexOf(QLatin1Char('\n'), text_.size() / 4);
    text_.remove(0, cut < 0 ? text_.size() / 4 : cut + 1);
}

} // namespace orb::ui
