// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_menu.h"

#include <QMessageBox>

namespace {

// "À propos de Tavelo", asked for from the meal's menu.
class AboutTaveloTest : public MealMenuFixture {};

TEST_F(AboutTaveloTest, AboutNamesTheVersionLicenceAndSources)
{
    QMessageBox* box = OpenAbout();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("À propos de Tavelo"));
    // The box's text is searched as HTML, so each part is escaped the same way first; a part
    // holding & or < would otherwise not be found. EXPECT rather than ASSERT lets one run report
    // several missing parts.
    for (const char* part :
         {"Tavelo 1.0.0", "GPL", "version 3 ou ultérieure",
          "Etude réalisée par le laboratoire de la Société Scientifique d'Hygiène Alimentaire",
          "Chiffres d'après Sciences de la Vie et de la Terre - 3e - programme 1999 - Bréal"})
        EXPECT_TRUE(box->text().contains(QString::fromUtf8(part).toHtmlEscaped())) << part;
    CloseAndForget(box);
}

} // namespace
