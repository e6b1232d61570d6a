// printf-style texts filled with values: the formats of the string table
// ("%2d%c", "%s %4d", ...) and any other format that is not a literal.
// Each conversion is checked against the type of its value before anything
// is formatted, so a text that does not match its values cannot reach
// undefined behaviour: the check fails instead.  Accepted: flags "-+ #0",
// a width and a precision (digits or '*', which take an int), the length
// modifiers hh, h, l and ll, the conversions d i u o x X c (integers of the
// length, either signedness), f F e E g G a A (double), s (text) and %%.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace obk {

enum class FormatKind { int_value, long_value, long_long_value, floating, text };

// One value to fill in; holds a view of text values, so it lives no longer
// than the call that fills the format.
struct FormatArgument {
    FormatKind kind = FormatKind::int_value;
    bool is_unsigned = false;
    long long integer = 0;
    unsigned long long unsigned_integer = 0;
    double floating = 0.0;
    std::string_view text;
    bool null_text = false;  // a null character pointer was given
};

template <typename T>
FormatArgument format_argument(const T& value) {
    FormatArgument argument;
    if constexpr (std::is_same_v<T, bool>) {
        static_assert(!std::is_same_v<T, bool>, "a truth value has no printf conversion");
    } else if constexpr (std::is_integral_v<T>) {
        // Values narrower than int reach printf promoted to int.
        using Promoted = decltype(+value);
        argument.kind = sizeof(Promoted) == sizeof(int) ? FormatKind::int_value
                        : std::is_same_v<std::remove_cv_t<Promoted>, long> ||
                                std::is_same_v<std::remove_cv_t<Promoted>, unsigned long>
                            ? FormatKind::long_value
                            : FormatKind::long_long_value;
        argument.is_unsigned = std::is_unsigned_v<Promoted>;
        if constexpr (std::is_unsigned_v<Promoted>) {
            argument.unsigned_integer = value;
        } else {
            argument.integer = value;
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        static_assert(!std::is_same_v<T, long double>, "long double is not supported");
        argument.kind = FormatKind::floating;
        argument.floating = value;
    } else {
        static_assert(std::is_convertible_v<const T&, std::string_view>,
                      "only integers, floating-point values and texts can be filled in");
        argument.kind = FormatKind::text;
        if constexpr (std::is_pointer_v<T>) {
            argument.null_text = value == nullptr;
            if (value != nullptr)
                argument.text = std::string_view(value);
        } else {
            argument.text = std::string_view(value);
        }
    }
    return argument;
}

// What is wrong with filling `format` with values of these kinds (a
// conversion without a value or with a value of another type, a value left
// over, an unsupported conversion); empty when they match.
std::string format_mismatch(std::string_view format, std::span<const FormatArgument> arguments);

// `format` filled with `arguments` as printf would fill it, byte for byte;
// nullopt when format_mismatch finds a fault.
std::optional<std::string> format_checked(std::string_view format,
                                          std::span<const FormatArgument> arguments);

// `format` filled with `values`.  A mismatch is the program's fault: it
// fails as a fatal check (base/errors.h).
std::string format_arguments(std::string_view format, std::span<const FormatArgument> arguments);

template <typename... Values>
std::string format_text(std::string_view format, const Values&... values) {
    const FormatArgument arguments[] = {format_argument(values)..., FormatArgument{}};
    return format_arguments(format, std::span(arguments, sizeof...(Values)));
}

// The longest text fill_string returns.
constexpr std::size_t FILLED_STRING_LIMIT = 255;

// String `number` of the string table used as the format of `values`; the
// text ends at its first NUL and is cut to FILLED_STRING_LIMIT characters.
std::string fill_string_arguments(int number, std::span<const FormatArgument> arguments);

template <typename... Values>
std::string fill_string(int number, const Values&... values) {
    const FormatArgument arguments[] = {format_argument(values)..., FormatArgument{}};
    return fill_string_arguments(number, std::span(arguments, sizeof...(Values)));
}

}  // namespace obk
