// Report lines made from formats of the string table: a numbered format
// filled with the values its text was written for (printf conversions).
// The text is cut at 255 characters; report_append refuses lines over 80.
#pragma once

#include "base/string_table.h"
#include "base/text_format.h"
