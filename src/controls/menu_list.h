// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layouts/control_row.h"

#include <QByteArray>
#include <QFont>
#include <QFrame>
#include <QPoint>
#include <QSize>
#include <QString>

// The menu list: a bordered label that only ever grows by whole lines or is emptied. It does not
// scroll, so only its first lines can ever show; it keeps those apart and paints nothing else,
// which keeps a click as cheap with ten thousand lines as with ten.
class MenuList : public QFrame {
    Q_OBJECT

public:
    MenuList(const ControlRow& row, QWidget* parent);

    // line ends with its line feed.
    void AppendLine(const QString& line);
    void Clear();
    bool IsEmpty() const { return text_.isEmpty(); }
    QString Text() const { return QString::fromUtf8(text_); }
    // What a screen reader is told as the list grows: as cheap with ten thousand lines as with ten.
    int LineCount() const { return lines_; }
    QString LastLine() const; // without its line feed; empty when the list is

    // Draws the list at the window's scale, its layout's origin at origin in the window: as many
    // of its first lines as fit then.
    void SetScale(double scale, QPoint origin);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Its text area at scale 1, where its lines are laid out at every scale.
    QSize ContentsAtOne() const;
    // More lines than can show, however they wrap: every line takes at least one text line.
    int ShownLineLimit() const;
    // Tells a screen reader that the list, which is its accessible name, has changed.
    void NameChanged();

    const ControlRow row_;
    QFont fontAtOne_; // the window's font at scale 1, which its lines are laid out in
    double scale_ = 1.0;
    QByteArray text_; // the whole list, in UTF-8
    QString head_;    // its first lines, as painted
    int headLines_ = 0;
    int lines_ = 0;
};
