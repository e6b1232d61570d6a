// What both desktops need of Qt before they draw a pixel: an application
// object, and the conversion of the program's ISO 8859-1 text to and from
// Qt's text.
#pragma once

#include <QString>

#include <string>

namespace obk {

// Makes sure a Qt GUI application exists: when none has been created yet, a
// QGuiApplication on the offscreen platform (fonts and painting need one).
void ensure_gui_application();

// The program's ISO 8859-1 text as Qt text, and back ('?' for characters
// outside ISO 8859-1): the conversion at the edge of both desktops.
QString latin1(const std::string& text);
std::string to_latin1(const QString& text);

}  // namespace obk
