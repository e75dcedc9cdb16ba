// The rewriting behind translate_sql and translate_expression: a token stream of SQL
// Server's dialect in, PostgreSQL's out. It works on balanced groups (parentheses, CASE ... END,
// function arguments) so that each rule sees whole operands; quoted texts pass untouched.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/dialect_lexer.h"

namespace db::dialect {

class Translator {
 public:
  // `prefix` opens every error message; `source` is the text reported with it.
  Translator(const std::vector<Token>& tokens, std::string_view prefix, std::string_view source);

  // The whole token stream translated and joined back into text.
  std::string run();

 private:
  // One piece of a group as the + rule sees it.
  struct Item {
    enum class Kind { Operand, Arith, Other } kind;
    std::vector<Token> tokens;
    bool text_like = false;
  };
  using Items = std::vector<Item>;
  struct Span {
    size_t begin, end;
  };
  // Translated tokens of a group, and whether the group as a whole is a text.
  struct Piece {
    std::vector<Token> tokens;
    bool text_like = false;
  };
  struct Arg {
    Span span;
    Piece piece;
  };

  [[noreturn]] void fail(const std::string& reason) const;
  void match_parentheses();
  void check_nesting() const;
  size_t match_case(size_t i, size_t end) const;
  std::vector<Span> split_args(size_t open) const;
  Arg translate_arg(Span s);

  Piece translate_group(size_t begin, size_t end);
  size_t select_clause(size_t i, size_t end, Items& items, std::optional<std::vector<Token>>& limit,
                       bool set_operation_seen);
  size_t name_operand(size_t i, size_t end, Items& items);
  size_t function_call(size_t i, Items& items);
  bool hint_group(size_t open) const;

  Item convert_call(const Token& name, const std::vector<Arg>& args) const;
  Item cast_call(const Token& name, Span inside);
  Item round_call(const Token& name, const std::vector<Arg>& args) const;
  Item log_call(const Token& name, const std::vector<Arg>& args) const;
  Item iif_call(const Token& name, const std::vector<Arg>& args) const;
  Item date_part_call(const Token& name, const std::vector<Arg>& args) const;
  std::vector<Token> translate_type(Span s, bool& is_text, bool& is_date) const;

  const Token* single_token(Span s) const;  // the one token of a span, comments aside
  static bool apply_plus_rule(Items& items);
  static std::vector<Token> flatten(const Items& items);

  const std::vector<Token>& in_;
  std::string prefix_;
  std::string source_;
  std::vector<size_t> match_;  // for each parenthesis, the index of its partner
};

// Joins tokens back into text, adding a blank wherever two tokens would otherwise run together.
std::string join_tokens(const std::vector<Token>& tokens);

// A [bracketed] or "quoted" name as this server should read it: plain when it can be, else
// quoted in lower case, since our names are never quoted and compare without regard to case.
std::string name_text(std::string_view name);

}  // namespace db::dialect
