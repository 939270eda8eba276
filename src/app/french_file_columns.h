// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIdentityProxyModel>
#include <QLocale>

// The columns of Qt's file dialog as a French reader reads them: sizes and dates, which Qt writes
// in the system's locale, in French. The dialog's model stays Qt's; the files' types come from it,
// in the language of the default locale.
class FrenchFileColumns : public QIdentityProxyModel {
public:
    explicit FrenchFileColumns(QObject* parent);

    QVariant data(const QModelIndex& index, int role) const override;

private:
    const QLocale french_;
};
