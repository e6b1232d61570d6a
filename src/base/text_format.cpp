/*
 * Fills printf-style formats with values whose types are checked at run time. One walk over the
 * format serves both checking and filling: it parses each conversion, takes its values in order,
 * rebuilds a plain directive without '*', checks the type, and only then passes the directive and
 * a value of the exact C type to snprintf. The public functions differ in what they do with the
 * walk's result: return the fault, return nothing, or stop the program. The string table variant
 * fetches its format by number and then trims the filled text.
 */
#include "base/text_format.h"

#include <cstdio>

#include "base/errors.h"
#include "base/string_table.h"

namespace obk {

namespace {

constexpr int MSG_INTERNAL_ERROR = 690;
constexpr const char* MODULE = "format";

enum class Length { none, hh, h, l, ll };

// One conversion of a format, from its '%' up to its conversion character.
struct Conversion {
    std::string flags;
    // When set, width stays empty and the number comes from the argument list;
    // precision_from_argument works the same way.
    bool width_from_argument = false;
    std::string width;
    // Kept apart from the digits because a lone '.' is a precision of zero, not a missing one:
    // "%.f" prints 2.7 as 3, while "%f" prints 2.700000.
    bool has_precision = false;
    bool precision_from_argument = false;
    std::string precision;
    Length length = Length::none;
    char conversion = '\0';
};

// Gives the modifier as it is spelled in a format, and an empty text for none, so callers can
// append it without testing.
const char* length_text(Length length) {
    switch (length) {
    case Length::hh:
        return "hh";
    case Length::h:
        return "h";
    case Length::l:
        return "l";
    case Length::ll:
        return "ll";
    case Length::none:
        break;
    }
    return "";
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_integer_conversion(char c) {
    return c == 'd' || c == 'i' || c == 'u' || c == 'o' || c == 'x' || c == 'X';
}

bool is_signed_conversion(char c) {
    return c == 'd' || c == 'i';
}

bool is_floating_conversion(char c) {
    return c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == 'g' || c == 'G' || c == 'a' ||
           c == 'A';
}

// Reads the conversion that starts after the '%' at `at`; false (with the
// reason) when it is malformed or not supported.
bool parse_conversion(std::string_view format, std::size_t& at, Conversion& out, std::string& why) {
    // Takes flags in any order and number. A leading 0 is a flag, so in "%05d" the flags are "0"
    // and the width is "5".
    while (at < format.size() &&
           std::string_view("-+ #0").find(format[at]) != std::string_view::npos)
        out.flags += format[at++];
    if (at < format.size() && format[at] == '*') {
        out.width_from_argument = true;
        ++at;
    } else {
        while (at < format.size() && is_digit(format[at]))
            out.width += format[at++];
    }
    if (at < format.size() && format[at] == '.') {
        out.has_precision = true;
        ++at;
        if (at < format.size() && format[at] == '*') {
            out.precision_from_argument = true;
            ++at;
        } else {
            while (at < format.size() && is_digit(format[at]))
                out.precision += format[at++];
        }
    }
    // One letter of lookahead tells h from hh, and below l from ll.
    if (at < format.size() && format[at] == 'h') {
        ++at;
        out.length = Length::h;
        if (at < format.size() && format[at] == 'h') {
            ++at;
            out.length = Length::hh;
        }
    } else if (at < format.size() && format[at] == 'l') {
        ++at;
        out.length = Length::l;
        if (at < format.size() && format[at] == 'l') {
            ++at;
            out.length = Length::ll;
        }
    }
    // Catches formats such as "50%" or "%-5l", where the conversion character is still to come.
    if (at >= format.size()) {
        why = "the format ends inside a conversion";
        return false;
    }
    out.conversion = format[at++];
    const char c = out.conversion;
    // Rejects combinations that would make snprintf expect a type FormatArgument does not hold,
    // such as the wide "%ls" and "%lc". An l before a floating conversion is allowed since it
    // changes nothing in printf.
    const bool fits =
        is_integer_conversion(c) || (c == 'c' && out.length == Length::none) ||
        (c == 's' && out.length == Length::none) ||
        (is_floating_conversion(c) && (out.length == Length::none || out.length == Length::l));
    if (!fits) {
        why = std::string("conversion '") + length_text(out.length) + c + "' is not supported";
        return false;
    }
    // Counts digits rather than converting them, so a very long run cannot overflow: 9999 has four
    // and passes, 10000 has five and fails.
    if (out.width.size() > 4 || out.precision.size() > 4) {
        why = "a width or precision above 9999";
        return false;
    }
    return true;
}

// Words the argument's type for a mismatch message, as in "conversion 1 ('%s') was given an int".
std::string describe(const FormatArgument& argument) {
    switch (argument.kind) {
    case FormatKind::int_value:
        return argument.is_unsigned ? "an unsigned int" : "an int";
    case FormatKind::long_value:
        return argument.is_unsigned ? "an unsigned long" : "a long";
    case FormatKind::long_long_value:
        return argument.is_unsigned ? "an unsigned long long" : "a long long";
    case FormatKind::floating:
        return "a floating-point value";
    case FormatKind::text:
        return argument.null_text ? "a null text" : "a text";
    }
    return "a value";
}

// True when `argument` is of the type conversion `c` with `length` takes.
bool matches(const Conversion& conversion, const FormatArgument& argument) {
    const char c = conversion.conversion;
    // A null text is refused here, since printf must not be given a null pointer for %s.
    if (c == 's')
        return argument.kind == FormatKind::text && !argument.null_text;
    if (is_floating_conversion(c))
        return argument.kind == FormatKind::floating;
    // A char given as a value has already been promoted to int by format_argument, so %c expects
    // an int.
    if (c == 'c')
        return argument.kind == FormatKind::int_value;
    switch (conversion.length) {
    // The short modifiers also take an int: variadic calls promote narrower values, and printf
    // narrows them again itself. Signedness is not compared at all, because append_conversion
    // casts to the one the conversion needs.
    case Length::none:
    case Length::h:
    case Length::hh:
        return argument.kind == FormatKind::int_value;
    case Length::l:
        return argument.kind == FormatKind::long_value;
    case Length::ll:
        return argument.kind == FormatKind::long_long_value;
    }
    return false;
}

// Tells whether a value can stand for a '*'. Unlike a converted value, it must also be signed, as
// printf reads an int there.
bool is_plain_int(const FormatArgument& argument) {
    return argument.kind == FormatKind::int_value && !argument.is_unsigned;
}

// A width or precision taken from an int argument; C++20 defines the
// conversion of an unsigned value to a signed one as modulo 2^n.
int int_of(const FormatArgument& argument) {
    return static_cast<int>(argument.integer);
}

// Formats one value and appends it. The directive must hold exactly one conversion and no '*', and
// Value must be the type that conversion reads, since the compiler cannot check a format built at
// run time.
template <typename Value>
void append_formatted(std::string& out, const std::string& directive, Value value) {
    char small[128];
    const int length = std::snprintf(small, sizeof small, directive.c_str(), value);
    // Zero is a valid empty result, as "%.0d" gives for 0; a negative length is a formatting
    // error. Both leave the output as it was.
    if (length <= 0)
        return;
    // The returned length leaves out the closing NUL, so up to 127 characters fit in the small
    // buffer. A result of 200 is formatted again into 201 bytes, and the resize then drops the
    // NUL. Appending by size rather than as a C string keeps the NUL that "%c" writes for 0.
    const auto size = static_cast<std::size_t>(length);
    if (size < sizeof small) {
        out.append(small, size);
        return;
    }
    std::string text(size + 1, '\0');
    std::snprintf(text.data(), text.size(), directive.c_str(), value);
    text.resize(size);
    out += text;
}

// Appends one conversion filled with `argument` (already checked).
void append_conversion(std::string& out, const Conversion& conversion, const std::string& directive,
                       const FormatArgument& argument) {
    const char c = conversion.conversion;
    if (c == 's') {
        // A text ends at its first NUL, as its character pointer would.
        const std::string_view text = argument.text.substr(0, argument.text.find('\0'));
        // A bare %s can be copied directly. With a width or precision the text goes through
        // snprintf, which needs a terminated string; the view may not be one, so a temporary copy
        // supplies it and lives until the call returns.
        if (directive == "%s")
            out += text;
        else
            append_formatted(out, directive, std::string(text).c_str());
        return;
    }
    if (is_floating_conversion(c)) {
        append_formatted(out, directive, argument.floating);
        return;
    }
    const bool as_signed = is_signed_conversion(c) || c == 'c';
    // Brings both storage fields to one 64-bit pattern, from which the casts below pick the width
    // and sign wanted. An int of -1 becomes all ones: cast to int it is -1 again for %d, cast to
    // unsigned int it is 4294967295 for %u.
    const unsigned long long bits = argument.is_unsigned
                                        ? argument.unsigned_integer
                                        : static_cast<unsigned long long>(argument.integer);
    // matches has already tied the kind to the length modifier, so choosing the C type by kind
    // gives what the directive reads.
    switch (argument.kind) {
    case FormatKind::int_value:
        if (as_signed)
            append_formatted(out, directive, static_cast<int>(bits));
        else
            append_formatted(out, directive, static_cast<unsigned int>(bits));
        return;
    case FormatKind::long_value:
        if (as_signed)
            append_formatted(out, directive, static_cast<long>(bits));
        else
            append_formatted(out, directive, static_cast<unsigned long>(bits));
        return;
    case FormatKind::long_long_value:
        if (as_signed)
            append_formatted(out, directive, static_cast<long long>(bits));
        else
            append_formatted(out, directive, bits);
        return;
    // Both were dealt with before the switch; they are listed so that it names every kind.
    case FormatKind::floating:
    case FormatKind::text:
        break;
    }
}

// Walks the format once: checks each conversion against its values and,
// when `out` is given, fills it in.  Returns the first fault, or empty.
std::string run(std::string_view format, std::span<const FormatArgument> arguments,
                std::string* out) {
    // Index of the next unused value. A conversion takes its values in printf's order: '*' width,
    // '*' precision, then the value itself.
    std::size_t next = 0;
    std::size_t at = 0;
    int number = 0;
    while (at < format.size()) {
        const std::size_t percent = format.find('%', at);
        // Copies the literal text up to the next '%', or to the end when there is none.
        if (out != nullptr)
            out->append(format.substr(at, percent == std::string_view::npos ? std::string_view::npos
                                                                            : percent - at));
        if (percent == std::string_view::npos)
            break;
        at = percent + 1;
        // Only a '%' right after the first counts as an escaped percent sign; "%5%" goes to
        // parse_conversion and is refused. An escaped one takes no value and is not numbered in
        // messages.
        if (at < format.size() && format[at] == '%') {
            if (out != nullptr)
                *out += '%';
            ++at;
            continue;
        }
        ++number;
        const std::string place = "conversion " + std::to_string(number);
        Conversion conversion;
        std::string why;
        if (!parse_conversion(format, at, conversion, why))
            return place + ": " + why;
        // The directive is written anew with '*' replaced by its number, so snprintf receives a
        // single value. "%*d" with 5 and 42 becomes "%5d" and gives 42 after three spaces.
        std::string directive = "%" + conversion.flags;
        if (conversion.width_from_argument) {
            if (next >= arguments.size() || !is_plain_int(arguments[next]))
                return place + ": its '*' width needs an int";
            // A negative width needs no special case: -5 yields "%-5d", where the minus is read as
            // the left-align flag, just as printf treats a negative '*' width.
            directive += std::to_string(int_of(arguments[next++]));
        } else {
            directive += conversion.width;
        }
        if (conversion.has_precision) {
            if (conversion.precision_from_argument) {
                if (next >= arguments.size() || !is_plain_int(arguments[next]))
                    return place + ": its '*' precision needs an int";
                const int precision = int_of(arguments[next++]);
                // A negative precision counts as none.
                if (precision >= 0)
                    directive += "." + std::to_string(precision);
            } else {
                // Without digits this leaves a lone '.', which printf reads as precision zero.
                directive += "." + conversion.precision;
            }
        }
        directive += length_text(conversion.length);
        directive += conversion.conversion;
        if (next >= arguments.size())
            return place + " ('" + directive + "') has no value";
        const FormatArgument& argument = arguments[next++];
        // Must come before append_conversion, which trusts the kind and would otherwise pass
        // snprintf a value of the wrong type.
        if (!matches(conversion, argument))
            return place + " ('" + directive + "') was given " + describe(argument);
        if (out != nullptr)
            append_conversion(*out, conversion, directive, argument);
    }
    // printf would ignore extra values; here they count as a mismatch between text and caller.
    if (next < arguments.size())
        return std::to_string(arguments.size() - next) + " value(s) left over";
    return {};
}

}  // namespace

std::string format_mismatch(std::string_view format, std::span<const FormatArgument> arguments) {
    // With no output the walk makes the same checks but formats nothing, so this agrees with
    // format_checked on what is a fault.
    return run(format, arguments, nullptr);
}

std::optional<std::string> format_checked(std::string_view format,
                                          std::span<const FormatArgument> arguments) {
    // On a fault this may already hold the part filled before it; it is dropped, so callers get a
    // whole text or none.
    std::string out;
    if (!run(format, arguments, &out).empty())
        return std::nullopt;
    return out;
}

std::string format_arguments(std::string_view format, std::span<const FormatArgument> arguments) {
    std::optional<std::string> text = format_checked(format, arguments);
    // Reading *text below depends on fail not returning, since text holds no value here.
    if (!text)
        fail(MSG_INTERNAL_ERROR, MODULE, __LINE__);
    return *text;
}

std::string fill_string_arguments(int number, std::span<const FormatArgument> arguments) {
    // An undefined number loads as an empty format. With no values that gives an empty result, but
    // with values they are left over and the mismatch is fatal.
    std::string text = format_arguments(load_string(number), arguments);
    // A text, like a printf buffer, ends at its first NUL (a '%c' of 0).
    const std::size_t end = text.find('\0');
    if (end != std::string::npos)
        text.resize(end);
    if (text.size() > FILLED_STRING_LIMIT)
        text.resize(FILLED_STRING_LIMIT);
    return text;
}

}  // namespace obk
