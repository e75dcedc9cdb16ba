// How the server will split a statement text: the first two words of each of its statements,
// and whether any of them begins or ends a transaction. The connection refuses such texts, so
// that its transaction depth never disagrees with the server's.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace db {

// The first two tokens of every statement of a text, words in upper case, read the way the
// server splits it: quoted texts and names, dollar-quoted bodies and comments are skipped
// whole, and ";" ends a statement except inside a BEGIN ATOMIC body.
std::vector<std::pair<std::string, std::string>> statement_heads(std::string_view sql);

// Why a text may not run through the statement routines, or empty: statements that begin
// or end a transaction would make the depth counter disagree with the server. Savepoints
// change neither, so inside a transaction they may run.
std::string transaction_control_in(std::string_view sql, bool in_transaction);

}  // namespace db
