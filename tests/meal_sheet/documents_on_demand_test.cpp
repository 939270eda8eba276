// SPDX-License-Identifier: GPL-3.0-or-later
// This program links the windows but not the meal sheet nor Qt's print support, as the real
// program does on Linux: they come with the documents module on the first document asked for,
// and not before.
#include "meal_sheet/top_windows.h"
#include "menu_window/form1_fixture.h"

#include <QDialog>

#include <dlfcn.h>

namespace {

bool Loaded(const char* library)
{
    void* const handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    dlclose(handle);
    return true;
}

constexpr const char* PrintSupport = "libQt6PrintSupport.so.6";
constexpr const char* Documents = TAVELO_DOCUMENTS_MODULE;

QDialog* PrintDialog()
{
    QDialog* const dialog = Shown<QDialog>();
    return dialog != nullptr && dialog->windowTitle() == QStringLiteral("Imprimer le repas")
               ? dialog
               : nullptr;
}

} // namespace

using DocumentsOnDemandTest = Form1Test;

TEST_F(DocumentsOnDemandTest, TheModuleComesWithTheFirstPrintAndServesTheNextOnes)
{
    ASSERT_TRUE(Loaded("libQt6Widgets.so.6")) << "the check cannot see loaded libraries";
    EXPECT_FALSE(Loaded(Documents)) << "the windows were started with the documents module";
    EXPECT_FALSE(Loaded(PrintSupport)) << "the windows were started with Qt's print support";

    for (int print = 0; print < 2; ++print) {
        ui.key(Qt::Key_P, Qt::ControlModifier);
        QDialog* dialog = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = PrintDialog()) != nullptr; }, 3000))
            << "print " << print + 1 << " opened no print dialog";
        EXPECT_TRUE(Loaded(Documents));
        EXPECT_TRUE(Loaded(PrintSupport));
        QPointer<QDialog> watched(dialog);
        dialog->reject();
        ASSERT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 3000));
    }
}
