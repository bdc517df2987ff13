#pragma once
// What a screen reader is told about our own window parts, where Qt's guess
// misleads it: Qt presents any QFrame as a top-level frame and a plain
// top-level QWidget as a filler, and a screen reader then takes a panel for
// the window and drops the focus events inside it. It also reads no value
// from a spin edit that is not a QSpinBox, and no modal state from a box.

#include <QAccessible>
#include <QString>

class QWidget;

// Installs, once, the accessible interfaces of the toolkit's parts: forms
// are windows, panels are panels, splitters are separators, dialogs and
// message boxes are modal while shown modally, and the spin edit exposes its
// value and bounds and is editable.
void InstallAccessibleParts();

// Installs an accessible interface factory unless it is installed already.
void InstallAccessibleFactory(QAccessible::InterfaceFactory factory);

// Gives a part a role of its own (a form built on a plain QWidget is a
// window). Call it before anything asks for the part's accessible interface:
// Qt keeps the first one it makes.
void SetAccessibleRole(QWidget& part, QAccessible::Role role);

// Makes a screen reader say text now, politely, without moving the focus:
// a hidden notification part of window shows itself with the text (Orca and
// other AT-SPI readers speak a notification when it appears). Each voice has
// a part of its own: a reader asks for a part's text after the event, so two
// announcements in quick succession by one part would both say the second.
void Announce(QWidget& window, const QString& text, int voice = 0);
