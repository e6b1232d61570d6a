// The main window's place on the screen: a first size that takes a
// sensible share of the screen, and the size and position the user left it
// at, kept in the user's configuration folder for the next start.
#pragma once

#include <QRect>
#include <QSize>

#include <string>

class QWidget;

namespace obk {

// The outer size of a first window on a screen whose available area is
// `available`: the 4 : 3 shape at 60 % of its height, never smaller than
// `least` (nor, when `least` allows, larger than the area).
QSize first_window_size(const QRect& available, const QSize& least);

// $XDG_CONFIG_HOME/orbisk/window.ini (or its $HOME fallback).
std::string window_settings_path();

// Restores the geometry the last save_window_geometry wrote; false when
// there is none (or it cannot be read), and the window is left as it was.
bool restore_window_geometry(QWidget& frame);
// Writes the window's normal geometry; false when the file cannot be made.
bool save_window_geometry(const QWidget& frame);

}  // namespace obk
