/*
 * Derives single regional settings from the format strings of a QLocale and picks the path of the
 * file that can override them. Each setting is worked out afresh on every call, and key names
 * match without regard to case.
 */
#include "desktop/profile/qt_profile.h"

#include <QLocale>
#include <QRegularExpression>

#include <cstdlib>

#include "base/user_files.h"
#include "desktop/ini.h"

namespace obk {

namespace {

// The short date of a locale as the desktop writes it: only the letters
// d, M and y, each run kept, and the separators between them.
std::string short_date_pattern(const QLocale& locale) {
    // Reduces "d. M. yyyy" to "d.M.yyyy" and "yyyy. MM. dd." to "yyyy.MM.dd".
    QString format = locale.dateFormat(QLocale::ShortFormat);
    std::string out;
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        char ch = c.toLatin1();
        if (!quoted && (ch == 'd' || ch == 'M' || ch == 'y')) {
            out += ch;
        } else if (!out.empty() && ch != 0 && !c.isLetter() && !c.isSpace()) {
            // Only the first separator after a run of letters is kept, so two never stand side by
            // side.
            if (out.back() == 'd' || out.back() == 'M' || out.back() == 'y') {
                out += ch;
            }
        }
    }
    // A format may end in a separator, which has nothing to separate.
    while (!out.empty() && out.back() != 'd' && out.back() != 'M' && out.back() != 'y') {
        out.pop_back();
    }
    return out.empty() ? std::string("M/d/yyyy") : out;
}

}  // namespace

std::optional<std::string> intl_from_locale(const QLocale& locale, const std::string& key) {
    if (equal_ignoring_case(key, "sdecimal")) {
        return locale.decimalPoint().toLatin1().toStdString().substr(0, 1);
    }
    if (equal_ignoring_case(key, "iLzero")) {
        return std::string("1");
    }
    QString time = locale.timeFormat(QLocale::ShortFormat);
    if (equal_ignoring_case(key, "itlzero")) {
        // "HH:mm" gives 1, "h:mm AP" gives 0.
        bool two = time.contains(QLatin1String("HH")) || time.contains(QLatin1String("hh"));
        return std::string(two ? "1" : "0");
    }
    if (equal_ignoring_case(key, "stime")) {
        // The separator is the first character after the run of hour letters: "HH.mm" gives ".".
        // Without an hour the index is -1 and the loop does not run; a letter right after the hour
        // ends it. Both cases fall back to ":".
        qsizetype hour = time.indexOf(QRegularExpression(QStringLiteral("[Hh]")));
        for (qsizetype i = hour + 1; hour >= 0 && i < time.size(); ++i) {
            QChar c = time[i];
            if (c != QLatin1Char('H') && c != QLatin1Char('h')) {
                if (!c.isLetter() && c.toLatin1() != 0) {
                    return std::string(1, c.toLatin1());
                }
                break;
            }
        }
        return std::string(":");
    }
    if (equal_ignoring_case(key, "sshortdate")) {
        return short_date_pattern(locale);
    }
    return std::nullopt;
}

std::string desktop_profile_path() {
    const char* named = std::getenv("ORBISK_PROFILE");
    // A variable that is set but empty counts as unset.
    if (named != nullptr && *named != '\0') {
        return named;
    }
    return user_config_directory() + "desktop.ini";
}

}  // namespace obk
