/*
 * Turns the embedded table source into a sorted list of numbered texts and looks texts up in it.
 * The first lookup of either kind parses the whole source and keeps the result for the rest of the
 * run, and later ones do a binary search in it. Parsing goes line by line: read the number, check
 * its order, resolve escapes, then convert to single-byte text and cut it to the limit. The search
 * relies on the parser letting through strictly ascending numbers only, so that check must stay.
 */
#include "base/string_table.h"

#include <algorithm>

#include "base/string_table_parse.h"
#include "base/text.h"

namespace obk {

namespace {

// The highest number a line may carry; the digit loop in parse_string_table also uses it to stop
// accumulating before a long can overflow.
constexpr int NUMBER_LIMIT = 65535;

// Text after the tab: escapes resolved, still UTF-8. False on a bad escape
// or a raw tab.
bool unescape(std::string_view text, std::string& out, std::string& fault) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\t') {
            fault = "raw tab";
            return false;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash at the very end of the text reads as NUL here, which matches no escape and
        // so ends as a bad escape instead of reading past the view.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == 't') {
            out += '\t';
        } else if (next == '"' || next == '\\') {
            out += next;
        } else {
            fault = "bad escape";
            return false;
        }
        // Skips the escaped character; the loop's own increment skips the backslash.
        ++i;
    }
    return true;
}

bool is_blank_line(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

struct StringTable {
    std::vector<StringEntry> entries;  // ascending numbers
};

const StringTable& string_table() {
    // A function-local static is initialised once, even with several threads calling. Lines that
    // fault are left out of the entries, so looking up their number gives the same result as an
    // undefined number.
    static const StringTable table = [] {
        std::vector<StringTableFault> faults;
        const std::string_view source(reinterpret_cast<const char*>(STRING_TABLE_SOURCE),
                                      STRING_TABLE_SOURCE_SIZE);
        return StringTable{parse_string_table(source, faults)};
    }();
    return table;
}

const StringEntry* find_entry(int number) {
    const auto& entries = string_table().entries;
    // lower_bound gives the first entry not below the number, which may be a higher one or the
    // end, hence both tests. With entries 10 and 20, asking for 15 lands on 20 and returns null.
    const auto it =
        std::lower_bound(entries.begin(), entries.end(), number,
                         [](const StringEntry& entry, int n) { return entry.number < n; });
    return it != entries.end() && it->number == number ? &*it : nullptr;
}

}  // namespace

std::vector<StringEntry> parse_string_table(std::string_view source,
                                            std::vector<StringTableFault>& faults) {
    std::vector<StringEntry> entries;
    int previous = -1;
    int line_number = 0;
    std::size_t start = 0;
    while (start < source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos)
            end = source.size();
        std::string_view line = source.substr(start, end - start);
        start = end + 1;
        ++line_number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The blank test comes first because front() on an empty line is undefined.
        if (is_blank_line(line) || line.front() == '#')
            continue;

        const auto fault = [&](std::string what) {
            faults.push_back({line_number, std::move(what)});
        };
        std::size_t digits = 0;
        long number = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') {
            // Once the value passes the limit it stops growing, but the digits are still counted
            // so that the tab is looked for in the right place. For 99999999 it stays at 99999 and
            // is refused below as too large.
            if (number <= NUMBER_LIMIT)
                number = number * 10 + (line[digits] - '0');
            ++digits;
        }
        if (digits == 0) {
            fault("a line must start with the string number");
            continue;
        }
        if (digits == line.size() || line[digits] != '\t') {
            fault("no tab after the string number");
            continue;
        }
        if (number > NUMBER_LIMIT) {
            fault("string number is too large");
            continue;
        }
        if (number <= previous) {
            fault(number == previous ? "duplicate number " + std::to_string(number)
                                     : "number " + std::to_string(number) + " is out of order");
            continue;
        }
        std::string raw;
        std::string why;
        if (!unescape(line.substr(digits + 1), raw, why)) {
            fault(why + " in the text of " + std::to_string(number));
            continue;
        }
        std::string text = utf8_to_latin1(raw);
        if (!is_valid_utf8(raw))
            fault("text of " + std::to_string(number) + " is not valid UTF-8");
        if (text.size() > STRING_TEXT_LIMIT) {
            fault("text of " + std::to_string(number) + " has " + std::to_string(text.size()) +
                  " characters");
            text.resize(STRING_TEXT_LIMIT);
        }
        // Moves on only for a line that is kept, so a number refused for a bad escape may still be
        // defined by a later line. Starting from -1 lets 0 be the first number.
        previous = static_cast<int>(number);
        entries.push_back({previous, std::move(text)});
    }
    return entries;
}

std::string load_string(int number) {
    const StringEntry* entry = find_entry(number);
    return entry != nullptr ? entry->text : std::string();
}

bool has_string(int number) {
    return find_entry(number) != nullptr;
}

}  // namespace obk
