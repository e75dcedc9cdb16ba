// Rows put in the order the database gives them by text keys compared case-insensitively
// (citext under its pt-BR collation), without asking the server to sort: a statement reads
// its rows unordered and the program orders them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace core {

// The positions of the rows in the database's ascending order of their keys, the first key
// first; `keys[k][row]` is the k-th key of a row, as stored. Rows of equal keys keep their
// order. Keys of ASCII letters, digits, spaces and "-./" are ordered here (the collation orders
// them as ASCII does, letters lowered: those signs, then digits, then letters); any other key,
// or a database of another collation, has the server order them all.
std::vector<std::size_t> citext_order(db::Connection& conn,
                                      const std::vector<std::vector<std::string>>& keys);

// An ORDER BY list giving the server's order of the citext expressions, the first first, with
// each lowered once into text: citext compares the lowered texts under the database's
// collation at every comparison, while a text sort lowers each row once and compares by
// abbreviated keys, many times faster over tens of thousands of rows.
std::string citext_order_by(const std::vector<std::string>& expressions);

}  // namespace core
