/*
 * Scans SQL text once, left to right, and keeps a short head for each statement, from which a
 * second routine decides whether the text touches the transaction. Quoted text, comments and
 * dollar bodies are stepped over, so a COMMIT inside them is not taken for a statement. Nothing is
 * kept between calls, and unterminated quotes or comments simply run to the end of the text.
 */
#include "platform/db/statement_heads.h"

namespace db {
namespace {

// Bytes from 0x80 up count as letters, which keeps a UTF-8 name in one word.
bool is_word_start(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool is_word_part(char c) { return is_word_start(c) || (c >= '0' && c <= '9') || c == '$'; }

std::string upper_word(std::string_view w) {
  std::string u(w);
  for (char& c : u) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return u;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> statement_heads(std::string_view sql) {
  std::vector<std::pair<std::string, std::string>> heads;
  std::vector<std::string> head;
  std::string previous;  // the statement's last word, for BEGIN ATOMIC
  int atomic_depth = 0;
  // Tokens after the second are dropped, as the head needs no more.
  auto token = [&](std::string t) {
    if (head.size() < 2) head.push_back(std::move(t));
  };
  // A stretch without tokens, as between the semicolons of ";;", adds no entry.
  auto end_statement = [&] {
    if (!head.empty()) heads.emplace_back(head[0], head.size() > 1 ? head[1] : "");
    head.clear();
    previous.clear();
  };
  std::size_t i = 0, n = sql.size();
  while (i < n) {
    char c = sql[i];
    if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      while (i < n && sql[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      int nesting = 0;
      do {
        if (sql.compare(i, 2, "/*") == 0) {
          ++nesting;
          i += 2;
        } else if (sql.compare(i, 2, "*/") == 0) {
          --nesting;
          i += 2;
        } else {
          ++i;
        }
      } while (i < n && nesting > 0);
    } else if (c == '\'' || c == '"') {
      // E'...' takes backslash escapes; '' and "" are the quote itself.
      bool escapes = c == '\'' && i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e') &&
                     (i < 2 || !is_word_part(sql[i - 2]));
      ++i;
      while (i < n) {
        if (escapes && sql[i] == '\\') {
          i += 2;
        } else if (sql[i] == c) {
          ++i;
          if (i < n && sql[i] == c) {
            ++i;
          } else {
            break;
          }
        } else {
          ++i;
        }
      }
      // The quote character stands in for the content, so a quoted name "commit" cannot match the
      // keyword.
      token(std::string(1, c));
    } else if (c == '$' && i + 1 < n && !(sql[i + 1] >= '0' && sql[i + 1] <= '9')) {
      std::size_t close = sql.find('$', i + 1);
      bool is_tag = close != std::string_view::npos;
      for (std::size_t k = i + 1; is_tag && k < close; ++k) {
        is_tag = k == i + 1 ? is_word_start(sql[k]) : is_word_part(sql[k]);
      }
      if (is_tag) {
        std::string_view tag = sql.substr(i, close - i + 1);
        std::size_t end = sql.find(tag, close + 1);
        i = end == std::string_view::npos ? n : end + tag.size();
      } else {
        ++i;
      }
      token("$");
    } else if (c == ';') {
      ++i;
      if (atomic_depth == 0) end_statement();
    } else if (is_word_start(c)) {
      std::size_t start = i;
      while (i < n && is_word_part(sql[i])) ++i;
      std::string word = upper_word(sql.substr(start, i - start));
      // A CASE inside the body also closes with END, so it is counted too: BEGIN ATOMIC, CASE,
      // END, END gives 1, 2, 1, 0, and a semicolon splits again only at 0.
      if (previous == "BEGIN" && word == "ATOMIC" && !head.empty() && head[0] != "BEGIN") {
        ++atomic_depth;
      } else if (atomic_depth > 0 && word == "CASE") {
        ++atomic_depth;
      } else if (atomic_depth > 0 && word == "END") {
        --atomic_depth;
      }
      previous = word;
      token(std::move(word));
    } else {
      if (!std::isspace(static_cast<unsigned char>(c))) token(std::string(1, c));
      ++i;
    }
  }
  // The last statement may lack a semicolon.
  end_statement();
  return heads;
}

std::string transaction_control_in(std::string_view sql, bool in_transaction) {
  for (const auto& [first, second] : statement_heads(sql)) {
    bool ends_or_begins = first == "BEGIN" || first == "START" || first == "COMMIT" ||
                          first == "END" || first == "ABORT" ||
                          (first == "ROLLBACK" && second != "TO") ||
                          (first == "PREPARE" && second == "TRANSACTION");
    // ROLLBACK TO only returns to a savepoint, so it is judged here and not as an end.
    bool savepoint =
        first == "SAVEPOINT" || first == "RELEASE" || (first == "ROLLBACK" && second == "TO");
    if (ends_or_begins || (savepoint && !in_transaction)) return first;
  }
  return {};
}

}  // namespace db
