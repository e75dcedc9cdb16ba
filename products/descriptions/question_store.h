// The questionnaires of the description composers: question groups (`Grupo_Pergunta`), their
// questions arranged as a tree by a dotted classification (`Pergunta`) and the answers of each
// question (`Pergunta_Resposta`). New keys come from the core's numbering inside the saving
// transaction, so two workstations never take the same key; every change that touches several
// rows is one transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace products::descriptions {

struct QuestionGroup {
  int id = 0;
  std::string name;
  bool use_product = false;
  bool use_service_order = false;
};
struct Question {
  int id = 0;
  int group = 0;
  std::string name;            // trimmed
  std::string classification;  // trimmed
  bool mandatory = true;       // a Null flag counts as mandatory
  int order = 0;
};
struct Answer {
  int id = 0;
  int question = 0;
  std::string full;   // trimmed
  std::string brief;  // trimmed
};

// Origin 1 the groups for the product registration, 2 for service orders, else all; by name.
std::vector<QuestionGroup> question_groups(int origin);
std::optional<QuestionGroup> question_group(int id);
int add_group(const std::string& name, bool use_product, bool use_service_order);
void update_group(int id, const std::string& name, bool use_product, bool use_service_order);
// The group with its questions and their answers, in one transaction.
void delete_group(int id);

std::vector<Question> questions_of(int group);
std::optional<Question> question(int id);
// A new question "(NOVO)", mandatory, of the classification.
int add_question(int group, const std::string& classification);
// The question with its answers, in one transaction; false when it has child questions.
bool delete_question(int id);
void set_question_name(int id, const std::string& name);
void set_question_mandatory(int id, bool mandatory);
// The order of each question (by key) in one transaction.
void set_question_orders(const std::vector<int>& ids_in_order);

std::vector<Answer> answers_of(int question);
std::optional<Answer> answer(int id);
int add_answer(int question, const std::string& full, const std::string& brief);
void delete_answer(int id);
void set_answer_names(int id, const std::optional<std::string>& full,
                      const std::optional<std::string>& brief);

// The code of a new question of the group: top-level (empty parent) or the next child.
std::string new_classification(int group, const std::string& parent);
// The code up to its last "."; empty for a top-level code.
std::string parent_classification(const std::string& code);

// Replaces the target group's questions (and answers) by copies of the source's, in one
// transaction; false when the source has no question. Copying a group onto itself keeps it.
bool copy_questions(int source, int target, bool with_answers);

// The head of the composed texts: the group name cut to 80 characters and trimmed; in the
// database whose name is `database` "QIX_SOVRENA", a leading "os-" or "os -" (any case) is
// dropped.
std::string composition_head(const std::string& group_entry, const std::string& database);

}  // namespace products::descriptions
