// The statements of a grade parent's children on Product and Produto_Grade_Desdobramento: the
// model's entries, the parent's values the children copy, the look-up of an existing child and
// the refresh of one. Every key and value is a parameter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"

namespace db {
class Connection;
}

namespace products {

// The number of levels of the grade model (0 when it has no entries).
int grade_model_levels(db::Connection& conn, int model);

// One active entry of the model, texts as stored (empty for NULL).
struct GradeEntry {
  int level = 0;
  int id = 0;
  std::string code;
  std::string desc;
};
// The model's active entries by level and id.
std::vector<GradeEntry> active_grade_entries(db::Connection& conn, int model);

// The parent's grade parent, model id, sale price and markup cut to cents, description, code,
// alias, ECF description, NCM, maker and family, in that order; no row for an unknown product.
db::Recordset read_grade_parent(db::Connection& conn, const std::string& parent_key);

// The parent's child for the entry: the first by key with the split id (when given), else with
// the code under the parent, else a loose product (no parent) with the code; empty when none.
std::string find_grade_child(db::Connection& conn, const std::string& parent_key,
                             std::optional<int> split_id, const std::string& code);

// The parent's values an existing child takes again.
struct GradeChildValues {
  std::string key;
  std::string code;
  std::string desc;
  std::string alias;
  std::string desc_ecf;
  std::string ncm;
  std::string maker;
  std::string family;
  bool copy_prices = false;  // the sale price and markup are copied too
  db::Value sell_price;
  db::Value markup;
};
void refresh_grade_child(db::Connection& conn, const GradeChildValues& child);

// The grade schemes of Produto_Grade by name: name and id.
struct GradeScheme {
  std::string name;
  int id = 0;
};
std::vector<GradeScheme> grade_schemes(db::Connection& conn);

// Makes `parent` a top-level grade parent of the scheme and each child its child (without a
// scheme of its own); with `copy_references` each child's supplier references become copies
// of the parent's. The parent is never made its own child. One transaction; the products'
// rows are locked in key order first. A product key that matches no product raises.
void associate_grade(db::Connection& conn, const std::string& parent, int scheme,
                     const std::vector<std::string>& children, bool copy_references);

}  // namespace products
