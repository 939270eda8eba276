// SPDX-License-Identifier: GPL-3.0-or-later
// The keys that the help window, the teachers' guide and the manual page list are the menu
// window's own: each of its actions' shortcuts is named in each, each key that changes what the
// window shows is named too, and each key named does something.
#include "controls/menu_list.h"
#include "form_driver.h"
#include "windows/form1.h"
#include "windows/help_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyCombination>
#include <QKeySequence>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

using Combination = std::pair<int, int>; // key, modifiers: ordered, for std::set

Combination Of(QKeyCombination combination)
{
    return {int(combination.key()), int(combination.keyboardModifiers() & ~Qt::KeypadModifier)};
}

// The French names the documents give keys, as the key presses they stand for. "Entrée" is the
// main keyboard's key and the keypad's; Shift+Tab comes as Backtab from most systems.
std::vector<QKeyCombination> Presses(const QString& name)
{
    static const std::vector<std::pair<QString, Qt::Key>> Words = {
        {"Tab", Qt::Key_Tab},         {"Espace", Qt::Key_Space}, {"Entrée", Qt::Key_Return},
        {"Échap", Qt::Key_Escape},    {"plus", Qt::Key_Plus},    {"moins", Qt::Key_Minus},
        {"Touche Menu", Qt::Key_Menu}};
    Qt::KeyboardModifiers modifiers;
    QStringList parts = name.split(QLatin1Char('+'));
    const QString last = parts.takeLast();
    for (const QString& part : parts)
        modifiers |= part == "Ctrl"  ? Qt::ControlModifier
                     : part == "Maj" ? Qt::ShiftModifier
                                     : Qt::AltModifier;
    std::vector<QKeyCombination> result;
    for (const auto& [word, key] : Words)
        if (last.compare(word, Qt::CaseInsensitive) == 0)
            result.emplace_back(modifiers, key);
    if (last.compare("flèches", Qt::CaseInsensitive) == 0)
        for (const Qt::Key arrow : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down})
            result.emplace_back(modifiers, arrow);
    if (result.empty()) { // F1 to F12, a letter, a digit
        const QKeySequence sequence = QKeySequence::fromString(last, QKeySequence::PortableText);
        if (sequence.count() == 1)
            result.emplace_back(modifiers, sequence[0].key());
    }
    if (last == "Entrée")
        result.emplace_back(modifiers, Qt::Key_Enter);
    if (last == "Tab" && modifiers == Qt::ShiftModifier)
        result.emplace_back(Qt::NoModifier, Qt::Key_Backtab);
    return result;
}

// Every key a text names: "Ctrl+P", "Maj+Tab", "F11", "Échap", "Touche Menu", "flèches"...
QStringList KeyNames(const QString& text)
{
    static const QRegularExpression Name(
        QStringLiteral("(?<![\\w+])(?:(?:Ctrl|Maj|Alt)\\+)*(?:F\\d{1,2}|Tab|Espace|Entrée|Échap|"
                       "[Tt]ouche Menu|[Ff]lèches)(?![\\w+])|(?<![\\w+])(?:(?:Ctrl|Maj|Alt)\\+)+"
                       "(?:plus|moins|[A-Z0-9])(?![\\w+])"));
    QStringList names;
    for (auto match = Name.globalMatch(text); match.hasNext();)
        names << match.next().captured();
    names.removeDuplicates();
    return names;
}

QString SourceText(const char* path)
{
    QFile file(QStringLiteral(TAVELO_SOURCE_DIR "/") + QString::fromUtf8(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
}

// The part of text from the line that starts with heading to the next line that starts with
// next, or to the end.
QString Section(const QString& text, const QString& heading, const QString& next)
{
    const qsizetype start = text.indexOf(QLatin1Char('\n') + heading);
    EXPECT_GE(start, 0) << heading.toStdString();
    const qsizetype end = text.indexOf(QLatin1Char('\n') + next, start + 1 + heading.size());
    return text.mid(start, end < 0 ? -1 : end - start);
}

QString HelpPlainText()
{
    Form1 form(QLatin1Char('.'));
    const HelpWindow help(&form);
    QTextDocument page;
    page.setHtml(help.findChild<QLabel*>()->text());
    return page.toPlainText();
}

struct Document {
    const char* name;
    QString keysText;
};

std::vector<Document> Documents()
{
    return {
        {"the help window", HelpPlainText()},
        {"docs/guide-enseignant.md",
         Section(SourceText("docs/guide-enseignant.md"), "## Le clavier", "## ")},
        // groff's font changes and escapes kept out of the names
        {"packaging/tavelo.1", Section(SourceText("packaging/tavelo.1"), ".SH TOUCHES", ".SH ")
                                   .remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")))
                                   .replace(QStringLiteral("\\ "), QStringLiteral(" "))},
    };
}

// What a user sees of the program: where the keyboard is, the meal, the windows and menus open,
// the window's place and state, the clipboard.
QString Seen(const Form1& form)
{
    QStringList seen;
    const QWidget* focus = QApplication::focusWidget();
    seen << (focus != nullptr ? focus->objectName() : QStringLiteral("(no focus)"));
    seen << FindControl<MenuList>(&form, "Label4")->Text();
    for (const char* total : {"LblKCal", "LblKJ", "LblLip", "LblProt", "LblGlu"})
        seen << FindControl<QLabel>(&form, total)->text();
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            seen << QString::fromUtf8(window->metaObject()->className()) + window->objectName();
    const QRect where = form.geometry();
    seen << QStringLiteral("%1,%2 %3x%4 %5")
                .arg(where.x())
                .arg(where.y())
                .arg(where.width())
                .arg(where.height())
                .arg(int(form.windowState()));
    seen << QGuiApplication::clipboard()->text();
    return seen.join(QLatin1Char('\n'));
}

// Whether the key, pressed on a fresh menu window with the keyboard on the first food, changes
// what the window shows.
bool ChangesWhatIsSeen(QKeyCombination press)
{
    QGuiApplication::clipboard()->clear();
    const auto form = std::make_unique<Form1>(QLatin1Char('.'));
    ShowAndActivate(*form);
    FindControl<QWidget>(form.get(), "Command1", 0)->setFocus();
    QCoreApplication::processEvents();
    const QString before = Seen(*form);
    if (press == QKeyCombination(Qt::Key_Menu)) {
        // The systems' own platforms turn the Menu key into a keyboard context-menu event for
        // the control with the keyboard; the offscreen one has no keyboard of its own, so the key
        // comes as they deliver it.
        QWidget* control = QApplication::focusWidget();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, control->rect().center(),
                               control->mapToGlobal(control->rect().center()));
        QApplication::sendEvent(control, &menu);
    } else {
        QTest::keyClick(form->windowHandle(), press.key(), press.keyboardModifiers());
    }
    QTest::qWait(20);
    const bool changed = Seen(*form) != before;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != form.get() && window->isVisible())
            window->close();
    return changed;
}

// The keys tried on the window for those it answers outside its actions: every key of the
// keyboard's own row and block, alone, and the usual combinations with Ctrl and Shift. A
// modifier held with Space or Enter still presses a button, as Qt's buttons do; that is left
// out, as nobody types it on purpose.
std::vector<QKeyCombination> KeysToTry()
{
    std::vector<QKeyCombination> keys;
    for (const Qt::Key key :
         {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backspace, Qt::Key_Return,
          Qt::Key_Enter, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Home, Qt::Key_End, Qt::Key_Left,
          Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Menu,
          Qt::Key_Space})
        keys.emplace_back(Qt::NoModifier, key);
    for (int f = Qt::Key_F1; f <= Qt::Key_F12; ++f) {
        keys.emplace_back(Qt::NoModifier, Qt::Key(f));
        keys.emplace_back(Qt::ShiftModifier, Qt::Key(f));
    }
    keys.emplace_back(Qt::ShiftModifier, Qt::Key_Tab);
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
        keys.emplace_back(Qt::ControlModifier, Qt::Key(key));
    for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
        keys.emplace_back(Qt::ControlModifier, Qt::Key(key));
    for (const Qt::Key key : {Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Equal})
        keys.emplace_back(Qt::ControlModifier, key);
    return keys;
}

class KeysTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Form1 form(QLatin1Char('.'));
        for (const QAction* action : form.actions()) {
            if (action->shortcuts().isEmpty())
                continue;
            actions_.push_back(
                {action->text().isEmpty() ? action->shortcuts().first().toString() : action->text(),
                 {}});
            for (const QKeySequence& shortcut : action->shortcuts()) {
                actions_.back().second.insert(Of(shortcut[0]));
                shortcuts_.insert(Of(shortcut[0]));
            }
        }
    }

    static bool Answers(QKeyCombination press)
    {
        return shortcuts_.count(Of(press)) != 0 || ChangesWhatIsSeen(press);
    }

    static inline std::vector<std::pair<QString, std::set<Combination>>> actions_;
    static inline std::set<Combination> shortcuts_;
};

TEST_F(KeysTest, EachDocumentNamesEveryShortcutOfTheMenuWindow)
{
    for (const Document& document : Documents()) {
        std::set<Combination> named;
        for (const QString& name : KeyNames(document.keysText))
            for (const QKeyCombination press : Presses(name))
                named.insert(Of(press));
        // Without shortcuts to look for, this would pass on nothing.
        ASSERT_FALSE(actions_.empty());
        for (const auto& [action, keys] : actions_) {
            bool found = false;
            for (const Combination& key : keys)
                found = found || named.count(key) != 0;
            EXPECT_TRUE(found) << document.name << " names no key of « " << action.toStdString()
                               << " »";
        }
    }
}

TEST_F(KeysTest, EachDocumentNamesEveryOtherKeyTheMenuWindowAnswers)
{
    std::vector<QKeyCombination> answered;
    for (const QKeyCombination press : KeysToTry())
        if (shortcuts_.count(Of(press)) == 0 && ChangesWhatIsSeen(press))
            answered.push_back(press);
    // A sweep that found none (Tab and Space at least) would prove nothing.
    ASSERT_FALSE(answered.empty());
    for (const Document& document : Documents()) {
        std::set<Combination> named;
        for (const QString& name : KeyNames(document.keysText))
            for (const QKeyCombination press : Presses(name))
                named.insert(Of(press));
        for (const QKeyCombination press : answered)
            EXPECT_TRUE(named.count(Of(press)) != 0)
                << document.name << " does not name "
                << QKeySequence(press).toString(QKeySequence::PortableText).toStdString()
                << ", which the menu window answers";
    }
}

TEST_F(KeysTest, EachKeyADocumentNamesDoesSomething)
{
    for (const Document& document : Documents()) {
        const QStringList names = KeyNames(document.keysText);
        EXPECT_FALSE(names.isEmpty()) << document.name;
        for (const QString& name : names) {
            const std::vector<QKeyCombination> presses = Presses(name);
            EXPECT_FALSE(presses.empty())
                << document.name << ": « " << name.toStdString() << " » is no key";
            bool answered = false;
            for (const QKeyCombination press : presses)
                answered = answered || Answers(press);
            EXPECT_TRUE(answered) << document.name << " names « " << name.toStdString()
                                  << " », which the menu window does not answer";
        }
    }
}

} // namespace
