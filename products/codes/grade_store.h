// The grade register's statements: the grades (`Produto_Grade`) and their breakdown rows by
// level (`Produto_Grade_Desdobramento`). New keys come from the core's numbering inside the
// insert's transaction; a grade is deleted with its rows in one transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace products::codes {

struct Grade {
  int id = 0;
  std::string name;
  std::string notes;
  bool inactive = false;
};
struct GradeRow {
  int id = 0;
  std::string code;
  std::string desc;
};

std::vector<Grade> grades();
std::optional<Grade> grade(int id);
int add_grade(const Grade& g);
void update_grade(const Grade& g);
void delete_grade(int id);
// The grade's rows of the level, by description complement.
std::vector<GradeRow> grade_rows(int grade, int level);
int add_grade_row(int grade, int level);
void delete_grade_row(int id);
void set_grade_row(int id, const std::optional<std::string>& code,
                   const std::optional<std::string>& desc);

}  // namespace products::codes
