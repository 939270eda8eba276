// SPDX-License-Identifier: GPL-3.0-or-later
#include "french_file_columns.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>

namespace {

// The columns of QFileSystemModel.
constexpr int SizeColumn = 1;
constexpr int DateColumn = 3;

} // namespace

FrenchFileColumns::FrenchFileColumns(QObject* parent)
    : QIdentityProxyModel(parent)
    , french_(QLocale::French, QLocale::France)
{
}

QVariant FrenchFileColumns::data(const QModelIndex& index, int role) const
{
    // Only the displayed text of the two columns is replaced: every other role, and the other
    // columns' text, pass through from the source model.
    if (role != Qt::DisplayRole || (index.column() != SizeColumn && index.column() != DateColumn))
        return QIdentityProxyModel::data(index, role);
    // The path is asked of the row's first column, whichever cell is being drawn; the date and
    // size then come from the file itself, not from the model's text.
    const QFileInfo file(
        QIdentityProxyModel::data(index.siblingAtColumn(0), QFileSystemModel::FilePathRole)
            .toString());
    if (index.column() == DateColumn)
        return french_.toString(file.lastModified(), QLocale::ShortFormat);
    // A folder has no size to show, as in Qt's own column.
    if (!file.isFile())
        return QIdentityProxyModel::data(index, role);
    return french_.formattedDataSize(file.size());
}
