// SPDX-License-Identifier: GPL-3.0-or-later
// Random meals, subtractions and meals emptied by a removal among them, saved through the meal
// menu and opened back into a menu window that holds another meal: the window must then show
// what the exact model says the clicks gave.
#include "controls/label.h"
#include "controls/menu_list.h"
#include "core/number_text.h"
#include "form_driver.h"
#include "meal_model.h"
#include "qstring_printer.h"
#include "soak_session.h"
#include "windows/form1.h"
#include "windows/form2.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

QChar ModelSeparator()
{
    const QByteArray expected = qgetenv("TAVELO_EXPECT_SEPARATOR");
    return expected.isEmpty() ? QLatin1Char('.') : QChar::fromLatin1(expected.front());
}

template <class W> W* Visible()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<W*>(widget); window != nullptr && window->isVisible())
            return window;
    return nullptr;
}

template <class W> W* WaitForWindow()
{
    W* found = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (found = Visible<W>()) != nullptr; }, 3000));
    return found;
}

// The keys open the dialog; the path is typed into its name field, and Enter accepts it.
void ThroughDialog(const FormDriver& ui, Qt::KeyboardModifiers modifiers, Qt::Key key,
                   const QString& path)
{
    ui.Key(key, modifiers);
    QFileDialog* dialog = WaitForWindow<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 3000));
}

// Every way the window differs from the model in its meal: the list, the totals, subtract mode,
// the bars, and the equivalents the window's totals give.
QStringList Differences(const Form1& form, const MealModel& model)
{
    QStringList differences;
    const auto differ = [&](const QString& what, const QString& shown, const QString& expected) {
        if (shown != expected)
            differences << what + QStringLiteral(": shown \"") + shown +
                               QStringLiteral("\", expected \"") + expected + QLatin1Char('"');
    };
    differ(QStringLiteral("menu list"), FindControl<MenuList>(&form, "Label4")->Text(),
           model.MenuListText());
    const std::array<const char*, 5> totals{"LblKCal", "LblKJ", "LblLip", "LblProt", "LblGlu"};
    for (std::size_t i = 0; i < totals.size(); ++i)
        differ(QString::fromLatin1(totals[i]), FindControl<Label>(&form, totals[i])->text(),
               model.Totals()[i]);
    differ(QStringLiteral("subtract mode"),
           FindControl<Label>(&form, "LblMoins")->isHidden() ? QStringLiteral("off")
                                                             : QStringLiteral("on"),
           model.SubtractArmed() ? QStringLiteral("on") : QStringLiteral("off"));
    const std::array<const char*, 3> segments{"pcLip", "pcProt", "pcGlu"};
    for (int k = 0; k < 2; ++k)
        for (std::size_t n = 0; n < segments.size(); ++n) {
            const auto* segment = FindControl<Label>(&form, segments[n], k);
            const SegmentExpectation& e = model.Segments()[3 * static_cast<std::size_t>(k) + n];
            const QString name = segment->objectName();
            differ(name, segment->text(), e.caption);
            // The model's geometry is exact; the window's is single precision.
            if (std::abs(segment->WidthTwips() - e.width) > 0.01)
                differ(name + QStringLiteral(" width"), QString::number(segment->WidthTwips()),
                       QString::number(e.width));
            if (std::abs(segment->LeftTwips() - e.left) > 0.02)
                differ(name + QStringLiteral(" left"), QString::number(segment->LeftTwips()),
                       QString::number(e.left));
        }
    const Form2 equivalents(FindControl<Label>(&form, "LblKCal")->text(),
                            FindControl<Label>(&form, "LblKJ")->text(),
                            DecimalSeparator(QLocale::system()));
    const std::array<const char*, 11> fields{"LblKCal", "LblKJ",   "Hdormir", "Mdormir",
                                             "Hmarche", "Mmarche", "Hvelo",   "Mvelo",
                                             "Hequipe", "Mequipe", "monter"};
    for (std::size_t i = 0; i < fields.size(); ++i)
        differ(QStringLiteral("equivalents ") + QString::fromLatin1(fields[i]),
               FindControl<QLabel>(&equivalents, fields[i])->text(), model.Equivalents()[i]);
    return differences;
}

TEST(MealFileRoundTrip, ARandomMealSavedAndOpenedShowsWhatItsClicksGave)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::mt19937 random(20270104);
    bool emptiedByRemoval = false;
    bool savedASubtraction = false;
    for (int meal = 0; meal < 24; ++meal) {
        SCOPED_TRACE(meal);
        Form1 form(DecimalSeparator(QLocale::system()));
        ShowAndActivate(form);
        const FormDriver ui(form);
        MealModel model(ModelSeparator(), LayoutOf(form));
        std::vector<int> added;
        const int clicks = 1 + static_cast<int>(random() % 80);
        for (int click = 0; click < clicks; ++click) {
            int food = static_cast<int>(random() % MealModel::FoodCount);
            // Mostly a food of the meal taken away again, which can bring the meal back to
            // exactly nothing; now and then one never added, which makes totals negative.
            const bool subtract = !added.empty() && random() % 3 == 0;
            if (subtract) {
                ui.Click("BtnMoins");
                model.ClickSubtract();
                if (random() % 5 != 0)
                    food = added[random() % added.size()];
            }
            ui.Click("Command1", food);
            model.ClickFood(food);
            if (subtract && model.MenuListText().isEmpty())
                emptiedByRemoval = true;
            if (model.MenuListText().isEmpty())
                added.clear();
            else if (!subtract)
                added.push_back(food);
        }
        ASSERT_EQ(Differences(form, model), QStringList()) << "before saving";

        const QString path = folder.filePath(QStringLiteral("repas%1.tavelo").arg(meal));
        ThroughDialog(ui, Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S, path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        savedASubtraction = savedASubtraction || file.readAll().contains("\nMOINS: ");

        // Another meal in the window, subtract mode armed, which the file's meal replaces.
        ShowAndActivate(form);
        ui.Click("Command3");
        ui.Click("Command1", 44);
        ui.Click("BtnMoins");
        ThroughDialog(ui, Qt::ControlModifier, Qt::Key_O, path);
        if (const QMessageBox* box = Visible<QMessageBox>())
            ADD_FAILURE() << box->text().toStdString();
        EXPECT_EQ(Differences(form, model), QStringList()) << "after opening";
    }
    // What the meals were drawn to reach.
    EXPECT_TRUE(emptiedByRemoval);
    EXPECT_TRUE(savedASubtraction);
}

} // namespace
