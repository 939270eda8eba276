// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/button.h"
#include "controls/form_builder.h"
#include "controls/label.h"
#include "layouts/form1_layout.h"
#include "layouts/form2_layout.h"
#include "windows/form1.h"
#include "windows/form2.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// A row in which only the name and the kind matter. The index -1 stands for a control without one,
// found by its bare name.
constexpr ControlRow Row(const char* name, ControlKind kind)
{
    return {name, -1, kind, 0, 0, 300, 300, Transparent, "", FontChoice::Window, nullptr, 0};
}

// The style is a global flag, but googletest saves its flags before this constructor runs and
// restores them after the test, so other tests keep theirs.
class ControlNamesDeathTest : public ::testing::Test {
protected:
    // The death runs in a fresh copy of this program, which has its own application object.
    ControlNamesDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ControlNamesDeathTest, AMissingControlStopsTheWindowNamingBoth)
{
    const std::array<ControlRow, 1> labels{Row("Label1", ControlKind::Label)};
    QWidget form;
    // The messages begin with the window's object name, so it has to be set before anything can
    // fail.
    form.setObjectName(QStringLiteral("Form9"));
    BuildControls(&form, labels, {});
    // The expected text is a regular expression sought in what the dying process writes. Only the
    // child process ends, so this form stays usable for the checks that follow.
    EXPECT_DEATH(FindControl<Label>(&form, "Label2"), "Form9: its layout has no control Label2");
    // An index makes another name: Label1 exists, Label1(0) does not. The parentheses are escaped
    // to be matched as they are.
    EXPECT_DEATH(FindControl<Label>(&form, "Label1", 0),
                 "Form9: its layout has no control Label1\\(0\\)");
    EXPECT_DEATH(FindControl<Button>(&form, "Label1"), "Form9: Label1 is a Label, not a Button");
    EXPECT_NE(FindControl<Label>(&form, "Label1"), nullptr);
}

TEST_F(ControlNamesDeathTest, ANameGivenTwiceStopsTheWindow)
{
    const std::array<ControlRow, 2> labels{Row("Label1", ControlKind::Label),
                                           Row("Label1", ControlKind::Label)};
    // The same name in the other table and of another kind: names have to be unique across labels
    // and buttons together.
    const std::array<ControlRow, 1> buttons{Row("Label1", ControlKind::Button)};
    QWidget form;
    form.setObjectName(QStringLiteral("Form9"));
    EXPECT_DEATH(BuildControls(&form, labels, {}), "Form9: its layout names two controls Label1");
    // Passes just the first label, so the only clash left is between the two tables. The form is
    // still empty here, the previous build having taken place in the child process.
    EXPECT_DEATH(BuildControls(&form, std::span(labels).first(1), buttons),
                 "Form9: its layout names two controls Label1");
}

// Every control the window's code asks for is in its tables (or building it would have stopped),
// and every other control of the tables is marked as left to the builder.
void ExpectEveryRowUsedOrLeft(const QWidget& form, std::span<const ControlRow> labels,
                              std::span<const ControlRow> buttons)
{
    std::vector<ControlRow> rows(labels.begin(), labels.end());
    rows.insert(rows.end(), buttons.begin(), buttons.end());
    for (const ControlRow& row : rows) {
        const QString name = ControlName(row.name, row.index);
        // A control has to sit directly on the window. One nested in another widget would count as
        // missing.
        const auto* control = form.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        ASSERT_NE(control, nullptr) << name.toStdString();
        const bool left = (row.flags & ControlFlag::LeftToBuilder) != 0;
        // Exactly one of the two must hold: looked up by the code, or marked as left to the
        // builder. A control never looked up has no such property, which reads as false.
        EXPECT_EQ(control->property(LookedUpProperty).toBool(), !left)
            << form.objectName().toStdString() << ": " << name.toStdString()
            << (left ? " is marked as left to the builder, yet the code asks for it"
                     : " is never asked for, nor marked as left to the builder");
    }
    // Every row has been found by now, so equal counts mean that the window has no direct child
    // widget beyond its tables.
    EXPECT_EQ(form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
              static_cast<qsizetype>(rows.size()));
}

TEST(ControlNames, TheMenuWindowUsesEveryControlNotLeftToTheBuilder)
{
    // Building the window is enough, without showing it: the lookups being checked are those made
    // by then.
    const Form1 form(QLatin1Char('.'));
    ExpectEveryRowUsedOrLeft(form, Form1Layout::Labels(), Form1Layout::Buttons());
}

TEST(ControlNames, TheEquivalentsWindowUsesEveryControlNotLeftToTheBuilder)
{
    const Form2 form(QStringLiteral("0"), QStringLiteral("0"), QLatin1Char('.'));
    ExpectEveryRowUsedOrLeft(form, Form2Layout::Labels(), Form2Layout::Buttons());
}

} // namespace
