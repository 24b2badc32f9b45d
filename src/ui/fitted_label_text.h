// Long text in a small fixed label: the largest font, down to a legible floor, at which the
// word-wrapped text fits the label whole; below the floor, the text cut at a word and
// ended with "…" (the caller puts the whole text in the tooltip).
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace tavrel::ui {

// The smallest point size a note is shrunk to: below it the text is cut instead.
inline constexpr qreal kSmallestNotePointSize = 6.5;

struct FittedLabelText {
    QFont font;
    QString text; // the whole text, or its beginning and "…"
};

// `text` and `font` as a word-wrapping label of size `box` would show them.
[[nodiscard]] FittedLabelText FitTextIntoBox(const QString& text, const QFont& font, QSize box);

// Whether word-wrapped `text` in `font` fits in `box`.
[[nodiscard]] bool FitsInBox(const QString& text, const QFont& font, QSize box);

} // namespace tavrel::ui
