// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "meal_menu.h"
#include "top_windows.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

// The composed meal's window, and the save dialog as the user opens and fills it in.
class SaveDialogFixture : public MealMenuFixture {
protected:
    // Ctrl+S, as the user opens the save dialog.
    QFileDialog* OpenSaveDialog()
    {
        ui.Key(Qt::Key_S, Qt::ControlModifier);
        return WaitForShown<QFileDialog>();
    }

    // An empty file of that name in the test's folder.
    QString EmptyFile(const QString& name) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    // Writes path into the file dialog's name field and presses Enter there.
    static void Accept(QFileDialog& dialog, const QString& path)
    {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    }

    // Ctrl+S and a path no one can write, inside an ordinary file: the message that says so.
    QMessageBox* OpenFailedSaveMessage()
    {
        const QString regular = EmptyFile(QStringLiteral("ordinary-file"));
        QFileDialog* dialog = OpenSaveDialog();
        if (dialog == nullptr)
            return nullptr;
        Accept(*dialog, regular + QStringLiteral("/repas.pdf"));
        return WaitForShown<QMessageBox>();
    }
};
