// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QDialog;
class QRect;
class QSize;
class QWidget;

// What the program asks of the system it runs on. Each system has its own implementation,
// picked when the program is built: platform/linux (X11 and Wayland), platform/windows or
// platform/web. The windows and the core know only this.
namespace Platform {

struct DisplayChoice {
    QByteArray qtPlatform; // the Qt platform plugin to start, or empty for Qt's own choice
    QString problem;       // when not empty, one French line: why no display can be opened
};

// Before Qt starts: which display to open. A display that cannot be opened is found here, so
// that the user reads the program's own message rather than a toolkit abort.
DisplayChoice ChooseDisplay();

// Tells the user, in the system's own way, the one line that says why the program cannot start.
void ReportStartFailure(const QString& line);

// Gives a top-level window a client size that neither the user nor the window manager changes:
// no maximising, no full screen, no resizing, whatever the desktop asks. Called again, the window
// holds the new size instead.
void HoldFixedSize(QWidget& window, QSize size);

// Where a shown top-level window lies on the screen as the system draws it, title bar and borders
// included, in the window's logical pixels: what has to fit the work area.
QRect FrameGeometry(const QWidget& window);

// Whether the program scales its windows itself: fits them into the screen's work area, and zooms
// them and shows them full screen by its own keys. On a desktop it does; a browser page fits and
// zooms the page, and the window with it, by the browser's own keys.
bool ScalesWindows();

// Whether the user points by touching the screen rather than with a mouse (a phone, a tablet, in
// a browser): the windows then speak of touching, and their menus leave the keys out.
bool TouchFirst();

// Shows a window held at a fixed size full screen, at the program's asking (the desktop's own
// requests are still refused); or shows it as before, at its fixed size normalSize again.
void SetFullScreen(QWidget& window, bool fullScreen, QSize normalSize);

// Once Qt has started and before the first window is shown: makes the fonts the windows ask for
// available where the system itself lacks them.
void LoadBundledFonts();

// Once Qt has started and before the first window is shown: watches the program's windows as they
// come and go, for what the system needs of them then (on Wayland, that the keyboard goes on to
// the window below at once when one closes, and that none goes while the compositor is still
// answering it as the program quits).
void WatchWindows();

// The folder that holds Qt's own translations (qtbase_fr.qm among them): the system's, or one
// inside the program where the system has none to give.
QString QtTranslationsFolder();

// Shows a window modally over the whole program: no other window takes input until it has
// closed, and it is deleted then. Where the system can wait for it, this returns once it has
// closed; where it cannot (a browser page), it returns at once, and the caller must do nothing
// after it.
void ShowModal(std::unique_ptr<QDialog> window);

// What the user asks to do with a document.
enum class DocumentUse { Save, Print };

// Where the system gives the program neither the user's files to write to nor a printer to print
// on (a browser page), the browser takes the documents the user asks for: this makes the document
// (a PDF, or the meal's file to save) with pdf and hands it over, as a download named fileName to
// save it, or opened where the browser prints it, and returns true; failed receives why, in French,
// when the browser did not take it. Where the program writes and prints itself, in its own dialogs
// (a desktop), this makes nothing and returns false.
bool HandToBrowser(DocumentUse use, const QString& fileName, const std::function<QByteArray()>& pdf,
                   const std::function<void(QString)>& failed);

// Where the system gives the program none of the user's files to read (a browser page), the
// browser's file picker offers the user's files of that suffix (".tavelo"): this asks it to, and
// returns true; opened later receives the name and the bytes of the file chosen, if one is. Where
// the program reads files itself, in its own dialog (a desktop), this does nothing and returns
// false.
bool TakeFromBrowser(
    const QString& suffix,
    const std::function<void(const QString& name, const QByteArray& bytes)>& opened);

// Whether the print dialog the program shows can print to a PDF file when the system has no
// printer: Qt's own dialog can; a system's dialog then has nothing to print on.
bool PrintDialogPrintsToAFile();

// The file named on the command line by argument, as main received it, as the system names it. On
// Windows those bytes are in the ANSI code page, which lacks most of the world's letters: the
// same argument is read again from the command line as Windows keeps it, whatever its letters.
QString CommandLineFile(const std::string& argument);

// The address of the program's page that a meal's link opens, without a fragment: in a browser
// the page's own; on a desktop the one it is given (TAVELO_WEB_ADDRESS, or on Windows the one set
// at installation), as a desktop program has no page of its own. Empty when none is known: the
// program then offers no link.
QString PageAddress();

// The fragment of the address the page was opened at, without its "#" (a meal's link, maybe);
// empty on a desktop.
QString OpeningFragment();

// Removes the user's settings of organisation from where the system keeps them (a file, the
// registry) when they hold nothing, as the toolkit may leave them once it has read them.
void RemoveEmptySettings(const QString& organisation);

// Ends the program.
void EndProgram();

// Tells the system whether the program holds work that ending it now would lose (a meal being
// composed): a browser page then asks before it is left or reloaded. Desktops end the program
// only when asked to from its own window, and do not ask.
void HoldWork(bool held);

} // namespace Platform
