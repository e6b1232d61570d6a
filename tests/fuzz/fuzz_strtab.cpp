// The string table source from any bytes: every entry kept has a number
// above the one before it and a text of at most 80 single-byte characters.
#include "base/string_table_parse.h"
#include "base/text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source = obk::fuzz::as_text(data, size);
    std::vector<obk::StringTableFault> faults;
    const std::vector<obk::StringEntry> entries = obk::parse_string_table(source, faults);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        OBK_FUZZ_CHECK(entries[k].text.size() <= obk::STRING_TEXT_LIMIT);
        if (k > 0) {
            OBK_FUZZ_CHECK(entries[k].number > entries[k - 1].number);
        }
    }
    for (const obk::StringTableFault& fault : faults) {
        OBK_FUZZ_CHECK(fault.line >= 1);
        OBK_FUZZ_CHECK(!fault.what.empty());
    }
    // One byte out for each character in: a code point or a '?'.
    const std::string latin1 = obk::utf8_to_latin1(source);
    OBK_FUZZ_CHECK(latin1.size() <= source.size());
    return 0;
}
