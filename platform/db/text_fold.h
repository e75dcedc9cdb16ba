// Folding of UTF-8 text for the comparisons the recordset makes on the client, so that they
// agree with the server's citext columns: letter case is ignored for Latin, Greek and
// Cyrillic letters, and a sort key also sets accents aside so that "Ávila" sorts beside
// "Avila", not after "Zé". Bytes that are not valid UTF-8 are kept as they are.
#pragma once

#include <string>
#include <string_view>

namespace db {

// Lower case, accents kept: two texts are equal ignoring case when their folds are equal.
std::string fold_case(std::string_view text);

// A key whose byte order is the sort order: accents and case set aside first, then accents,
// then the text itself, so the order is total and stable across runs.
std::string sort_key(std::string_view text);

// LIKE as the recordset's criteria write it: "*" and "%" stand for any run of characters;
// letter case is ignored.
bool like_match(std::string_view text, std::string_view pattern);

}  // namespace db
