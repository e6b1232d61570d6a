// The data formats are UTF-8 whatever the city database's character set:
// a city with accents comes out of the JSON document as its Unicode name,
// and every CSV and iCalendar document is valid UTF-8.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <string>

#include "../support/program_run.h"
#include "base/text.h"

namespace {

using obk::testing::ProgramRun;
using obk::testing::run_orbisk;

std::string joined(const ProgramRun& run) {
    std::string text;
    for (const std::string& line : run.lines) {
        text += line + "\n";
    }
    return text;
}

TEST(DataFormatsText, AnAccentedCityIsUnicodeInJson) {
    const struct {
        const char* typed;
        const char* name;  // UTF-8
    } cities[] = {
        {"sao paulo", "S\xC3\xA3o Paulo"},
        {"munchen", "M\xC3\xBCnchen"},
    };
    for (const auto& city : cities) {
        const ProgramRun run = run_orbisk(
            {"report", "seasons", "--site", city.typed, "--year", "2024", "--format", "json"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string text = joined(run);
        EXPECT_TRUE(obk::is_valid_utf8(text)) << city.typed;
        QJsonParseError error{};
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        EXPECT_EQ(document.object()["site"].toObject()["name"].toString(),
                  QString::fromUtf8(city.name));
    }
}

TEST(DataFormatsText, CsvAndIcsAreUtf8ForAnAccentedCity) {
    for (const char* format : {"csv", "ics"}) {
        const ProgramRun run = run_orbisk(
            {"report", "calendar", "--site", "sao paulo", "--year", "2024", "--format", format});
        ASSERT_EQ(run.status, 0) << format << ": " << run.err;
        EXPECT_GT(run.lines.size(), 10u) << format;
        EXPECT_TRUE(obk::is_valid_utf8(joined(run))) << format;
    }
}

}  // namespace
