// How the window presents itself to the desktop: the desktop entry it belongs
// to, so that docks and task bars tie it to its launcher, and its icon.
#pragma once

#include <QIcon>

class QGuiApplication;
class QWidget;

// The desktop entry's name without ".desktop", also the icon's name.
inline constexpr char kDesktopEntryName[] = "org.oskel.wizard";

// The installed icon from the icon theme, or the built-in copy where none is
// installed (a build tree, a copied program), drawn at the sizes task bars use.
QIcon wizardIcon();

// Names the application's desktop entry and gives its windows the icon.
void presentToDesktop(QGuiApplication &application);
// The same for a window about to be shown, its icon given once it has painted
// its first frame: decoding and scaling the drawing is a tenth of the
// start-up, and the first frame does not show it.
void presentToDesktop(QGuiApplication &application, QWidget &window);
