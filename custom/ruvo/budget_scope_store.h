// The statements of a budget's technical scope in the campaign tables: the questionnaires'
// questions and possible answers, the events of the budget and of its items, the answers given,
// and the budget's items. The only code that holds the SQL of the answers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace custom::budget_scope_store {

struct Answer {
  int id = 0;
  std::string name;
  int type = 0;  // 1 option, 2 check box, 3 text
};
struct Question {
  int id = 0;
  std::string name;
  std::vector<Answer> answers;
};
// The campaign's questions by position, each with its possible answers (by id).
std::vector<Question> questions(db::Connection& conn, int campaign);

struct Given {
  int answer = 0;
  int type = 0;
  bool bit = false;
  std::string text;
};
// The answers given in the event.
std::vector<Given> given(db::Connection& conn, const std::string& event);

struct Item {
  std::string key, bar_code, description, unit, event;
  long order = 0;
  double qty = 0;
};
std::vector<Item> items(db::Connection& conn, const std::string& budget);
// The event of the budget, or of one of its items; empty for none.
std::string budget_event(db::Connection& conn, const std::string& budget);
std::string item_event(db::Connection& conn, const std::string& item);

// The event of the budget (or item), created with its link in one transaction when it has
// none; the row is locked first, so two workstations get the one event.
std::string ensure_budget_event(db::Connection& conn, const std::string& budget, int campaign);
std::string ensure_item_event(db::Connection& conn, const std::string& item, int campaign);

// In one transaction: the event's answers `cleared` deleted, then the answer written.
void save_answer(db::Connection& conn, const std::string& event, int answer, bool bit,
                 const std::string& text, const std::vector<int>& cleared);

}  // namespace custom::budget_scope_store
