/*
 * Stores questionnaires as three levels of rows: groups, their questions and the answers to each
 * question. The tree inside a group is held only in the dotted classification text, so finding
 * children, numbering a new question and finding a parent are all text work on that code. Inserts
 * open a transaction, draw the next key and write the row before committing; deletes go from
 * answers up to groups. To add a question, a caller gets its code from `new_classification` and
 * passes it to `add_question`, which stores it as given.
 */
#include "products/descriptions/question_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace products::descriptions {
namespace {

db::Connection& conn() { return Session().Connection(); }

// Call it with the transaction of the insert already open, so that drawing the number and using it
// belong together.
int next_key(const char* table, const char* column) {
  return static_cast<int>(core::next_number(conn(), {.table = table, .column = column}));
}

// Reads by position, in the order of `kQuestionColumns`; a column added or moved there must be
// followed here.
Question question_of(const db::Recordset& rs) {
  Question q;
  q.id = static_cast<int>(rs.Fields(0).Value().to_long());
  q.group = static_cast<int>(rs.Fields(1).Value().to_long());
  q.name = core::trimmed(rs, 2);
  q.classification = core::trimmed(rs, 3);
  const db::Value m = rs.Fields(4).Value();
  q.mandatory = m.is_null() || m.to_long() != 0;
  // A Null order reads as 0 here, although `questions_of` sorts in SQL, where PostgreSQL places
  // Nulls last.
  q.order = static_cast<int>(rs.Fields(5).Value().is_null() ? 0 : rs.Fields(5).Value().to_long());
  return q;
}

constexpr const char* kQuestionColumns =
    "prgnt_id, prgnt_grpper_id, prgnt_nome, prgnt_classificacao, prgnt_obrigatoria, prgnt_ordem";

// Expects key, question key, full name and brief name in this order, as both answer queries select
// them.
Answer answer_of(const db::Recordset& rs) {
  return {static_cast<int>(rs.Fields(0).Value().to_long()),
          static_cast<int>(rs.Fields(1).Value().to_long()), core::trimmed(rs, 2),
          core::trimmed(rs, 3)};
}

// The leading digits of a text as a number; 0 without them.
long long leading_number(const std::string& text) {
  // Stops at the first character that is not a digit: "12a" gives 12 and "a12" gives 0.
  long long n = 0;
  for (char c : vb::Trim(text)) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

// The filter is one of three fixed texts chosen by `origin`. A group with both flags set is listed
// under either use.
std::vector<QuestionGroup> question_groups(int origin) {
  const char* where = origin == 1   ? " WHERE grpper_uso_cadastro = 1"
                      : origin == 2 ? " WHERE grpper_uso_os = 1"
                                    : "";
  std::vector<QuestionGroup> out;
  for (db::Recordset rs = conn().open(std::string("SELECT grpper_id, grpper_nome,"
                                                  " grpper_uso_cadastro, grpper_uso_os"
                                                  " FROM Grupo_Pergunta") +
                                      where + " ORDER BY grpper_nome, grpper_id");
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({static_cast<int>(rs.Fields(0).Value().to_long()), core::trimmed(rs, 1),
                   core::flag(rs, 2), core::flag(rs, 3)});
  }
  return out;
}

std::optional<QuestionGroup> question_group(int id) {
  db::Recordset rs = conn().open(
      "SELECT grpper_id, grpper_nome, grpper_uso_cadastro, grpper_uso_os FROM Grupo_Pergunta"
      " WHERE grpper_id = $1",
      {db::Value(id)});
  if (rs.EOF_()) return std::nullopt;
  return QuestionGroup{id, core::trimmed(rs, 1), core::flag(rs, 2), core::flag(rs, 3)};
}

int add_group(const std::string& name, bool use_product, bool use_service_order) {
  // Opened before the key is drawn, so the number and the row that uses it are committed together.
  Marn_Generic::TransactionScope tx("frmProduct_Composicao_Descricao_Config.cmdNovo_Grupo_Click()");
  const int id = next_key("Grupo_Pergunta", "grpper_id");
  conn().execute(
      "INSERT INTO Grupo_Pergunta (grpper_id, grpper_nome, grpper_uso_cadastro, grpper_uso_os)"
      " VALUES ($1, $2, $3, $4)",
      {db::Value(id), db::Value(name), db::Value(use_product ? 1 : 0),
       db::Value(use_service_order ? 1 : 0)});
  tx.commit();
  return id;
}

// An unknown id matches no row and changes nothing, without telling the caller.
void update_group(int id, const std::string& name, bool use_product, bool use_service_order) {
  conn().execute(
      "UPDATE Grupo_Pergunta SET grpper_nome = $2, grpper_uso_cadastro = $3, grpper_uso_os = $4"
      " WHERE grpper_id = $1",
      {db::Value(id), db::Value(name), db::Value(use_product ? 1 : 0),
       db::Value(use_service_order ? 1 : 0)});
}

void delete_group(int id) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx(
      "frmProduct_Composicao_Descricao_Config.cmdExcluir_Grupo_Click()");
  // Answers must go first, because they are found through the group's questions. With the
  // questions already gone the subquery would be empty and the answers would stay behind.
  c.execute(
      "DELETE FROM Pergunta_Resposta WHERE prgrs_prgnt_id IN (SELECT prgnt_id FROM Pergunta"
      " WHERE prgnt_grpper_id = $1)",
      {db::Value(id)});
  c.execute("DELETE FROM Pergunta WHERE prgnt_grpper_id = $1", {db::Value(id)});
  c.execute("DELETE FROM Grupo_Pergunta WHERE grpper_id = $1", {db::Value(id)});
  tx.commit();
}

// Questions with the same order number fall back to their key, which keeps the list stable while
// several new ones still have order 0.
std::vector<Question> questions_of(int group) {
  std::vector<Question> out;
  for (db::Recordset rs = conn().open(std::string("SELECT ") + kQuestionColumns +
                                          " FROM Pergunta WHERE prgnt_grpper_id = $1"
                                          " ORDER BY prgnt_ordem, prgnt_id",
                                      {db::Value(group)});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back(question_of(rs));
  }
  return out;
}

std::optional<Question> question(int id) {
  db::Recordset rs =
      conn().open(std::string("SELECT ") + kQuestionColumns + " FROM Pergunta WHERE prgnt_id = $1",
                  {db::Value(id)});
  if (rs.EOF_()) return std::nullopt;
  return question_of(rs);
}

int add_question(int group, const std::string& classification) {
  Marn_Generic::TransactionScope tx("frmProduct_Composicao_Descricao_Config.cmdAdd_Acao_Click()");
  const int id = next_key("Pergunta", "prgnt_id");
  // The order starts at 0, so the new question sorts among the first until `set_question_orders`
  // numbers the list again.
  conn().execute(
      "INSERT INTO Pergunta (prgnt_id, prgnt_grpper_id, prgnt_nome, prgnt_classificacao,"
      " prgnt_obrigatoria, prgnt_ordem) VALUES ($1, $2, '(NOVO)', $3, 1, 0)",
      {db::Value(id), db::Value(group), db::Value(classification)});
  tx.commit();
  return id;
}

// A question that no longer exists counts as deleted and gives true; false is kept for one that
// still has children. Both early exits come before anything has been changed.
bool delete_question(int id) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("frmProduct_Composicao_Descricao_Config.cmdRemove_Acao()");
  const std::optional<Question> q = question(id);
  if (!q) return true;
  // The dot in the pattern matters: for "1.2" it finds "1.2.1" but not "1.20". The search stays
  // within the group because other groups may use the same codes.
  db::Recordset children = c.open(
      "SELECT 1 FROM Pergunta WHERE prgnt_grpper_id = $1 AND prgnt_classificacao LIKE $2 LIMIT 1",
      {db::Value(q->group), db::Value(q->classification + ".%")});
  if (!children.EOF_()) return false;
  c.execute("DELETE FROM Pergunta_Resposta WHERE prgrs_prgnt_id = $1", {db::Value(id)});
  c.execute("DELETE FROM Pergunta WHERE prgnt_id = $1", {db::Value(id)});
  tx.commit();
  return true;
}

void set_question_name(int id, const std::string& name) {
  conn().execute("UPDATE Pergunta SET prgnt_nome = $2 WHERE prgnt_id = $1",
                 {db::Value(id), db::Value(name)});
}

void set_question_mandatory(int id, bool mandatory) {
  conn().execute("UPDATE Pergunta SET prgnt_obrigatoria = $2 WHERE prgnt_id = $1",
                 {db::Value(id), db::Value(mandatory ? 1 : 0)});
}

void set_question_orders(const std::vector<int>& ids_in_order) {
  Marn_Generic::TransactionScope tx("frmProduct_Composicao_Descricao_Config.Reordenar_Perguntas()");
  // The position in the list, counted from 0, becomes the order number. Questions not in the list
  // keep the number they had.
  for (std::size_t n = 0; n < ids_in_order.size(); ++n) {
    conn().execute("UPDATE Pergunta SET prgnt_ordem = $2 WHERE prgnt_id = $1",
                   {db::Value(ids_in_order[n]), db::Value(static_cast<int>(n))});
  }
  tx.commit();
}

// Sorted by full name, then by key, so answers with the same name keep a steady order.
std::vector<Answer> answers_of(int question_id) {
  std::vector<Answer> out;
  for (db::Recordset rs =
           conn().open("SELECT prgrs_id, prgrs_prgnt_id, prgrs_nome_completo, prgrs_nome_resumido"
                       " FROM Pergunta_Resposta WHERE prgrs_prgnt_id = $1"
                       " ORDER BY prgrs_nome_completo, prgrs_id",
                       {db::Value(question_id)});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back(answer_of(rs));
  }
  return out;
}

std::optional<Answer> answer(int id) {
  db::Recordset rs = conn().open(
      "SELECT prgrs_id, prgrs_prgnt_id, prgrs_nome_completo, prgrs_nome_resumido"
      " FROM Pergunta_Resposta WHERE prgrs_id = $1",
      {db::Value(id)});
  if (rs.EOF_()) return std::nullopt;
  return answer_of(rs);
}

int add_answer(int question_id, const std::string& full, const std::string& brief) {
  Marn_Generic::TransactionScope tx("Pergunta_Resposta.Add()");
  const int id = next_key("Pergunta_Resposta", "prgrs_id");
  conn().execute(
      "INSERT INTO Pergunta_Resposta (prgrs_id, prgrs_prgnt_id, prgrs_nome_completo,"
      " prgrs_nome_resumido) VALUES ($1, $2, $3, $4)",
      {db::Value(id), db::Value(question_id), db::Value(full), db::Value(brief)});
  tx.commit();
  return id;
}

void delete_answer(int id) {
  conn().execute("DELETE FROM Pergunta_Resposta WHERE prgrs_id = $1", {db::Value(id)});
}

// nullopt leaves that name as it is, while an empty text is a value and is written.
void set_answer_names(int id, const std::optional<std::string>& full,
                      const std::optional<std::string>& brief) {
  if (full)
    conn().execute("UPDATE Pergunta_Resposta SET prgrs_nome_completo = $2 WHERE prgrs_id = $1",
                   {db::Value(id), db::Value(*full)});
  if (brief)
    conn().execute("UPDATE Pergunta_Resposta SET prgrs_nome_resumido = $2 WHERE prgrs_id = $1",
                   {db::Value(id), db::Value(*brief)});
}

// Numbers the new code one above the last matching code in the order of `questions_of`, without
// filling gaps. With parent "1.2" and the codes "1.2.1" and "1.2.4" in that order, the result is
// "1.2.5"; with no match the number is 1.
std::string new_classification(int group, const std::string& parent) {
  const std::string p = vb::Trim(parent);
  std::string last;
  for (const Question& q : questions_of(group)) {
    const std::string& code = q.classification;
    // Only direct children count. For parent "1", "1.3" passes, "1.3.2" fails on its further dot,
    // and "10.1" fails because the dot is part of the compared prefix.
    if (p.empty()) {
      if (code.find('.') == std::string::npos) last = code;
    } else if (code.size() > p.size() + 1 && code.compare(0, p.size() + 1, p + ".") == 0 &&
               code.find('.', p.size() + 1) == std::string::npos) {
      last = code;
    }
  }
  if (p.empty()) return std::to_string(last.empty() ? 1 : leading_number(last) + 1);
  // Takes the part after the last dot, so "1.2.4" gives 4 and then 5. A part without leading
  // digits counts as 0, which makes the new number 1.
  const long long n = last.empty() ? 1 : leading_number(last.substr(last.rfind('.') + 1)) + 1;
  return p + "." + std::to_string(n);
}

// Climbs one level at a time: "1.2.3" gives "1.2", and that gives "1".
std::string parent_classification(const std::string& code) {
  const std::size_t dot = code.rfind('.');
  return dot == std::string::npos ? std::string() : code.substr(0, dot);
}

// The source is read completely into memory before the target is emptied. A source without
// questions returns before any delete, so the target keeps what it had.
bool copy_questions(int source, int target, bool with_answers) {
  const std::vector<Question> questions = questions_of(source);
  if (questions.empty()) return false;
  // Going on would delete the group's rows and insert them again under new keys, and would lose
  // the answers when `with_answers` is false. The check for an empty source comes first, so an
  // empty group copied onto itself still gives false.
  if (source == target) return true;  // the group already holds what the copy would give it
  std::vector<std::vector<Answer>> answers;
  // One entry is added per question even when answers are not wanted, so that `answers[i]` belongs
  // to `questions[i]` in the loop below.
  for (const Question& q : questions)
    answers.push_back(with_answers ? answers_of(q.id) : std::vector<Answer>{});
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("frmProduct_Composicao_Descricao_Config.cmdCopiar_Click()");
  c.execute(
      "DELETE FROM Pergunta_Resposta WHERE prgrs_prgnt_id IN (SELECT prgnt_id FROM Pergunta"
      " WHERE prgnt_grpper_id = $1)",
      {db::Value(target)});
  c.execute("DELETE FROM Pergunta WHERE prgnt_grpper_id = $1", {db::Value(target)});
  // The classifications are copied unchanged, and since the tree lives in them and not in the
  // keys, the copy keeps its shape.
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const Question& q = questions[i];
    // The new key is kept for the answers below, which must point to the copied question and not
    // to the source's.
    const int id = next_key("Pergunta", "prgnt_id");
    c.execute(
        "INSERT INTO Pergunta (prgnt_id, prgnt_grpper_id, prgnt_nome, prgnt_classificacao,"
        " prgnt_obrigatoria, prgnt_ordem) VALUES ($1, $2, $3, $4, $5, $6)",
        {db::Value(id), db::Value(target), db::Value(q.name), db::Value(q.classification),
         db::Value(q.mandatory ? 1 : 0), db::Value(q.order)});
    for (const Answer& a : answers[i]) {
      c.execute(
          "INSERT INTO Pergunta_Resposta (prgrs_id, prgrs_prgnt_id, prgrs_nome_completo,"
          " prgrs_nome_resumido) VALUES ($1, $2, $3, $4)",
          {db::Value(next_key("Pergunta_Resposta", "prgrs_id")), db::Value(id), db::Value(a.full),
           db::Value(a.brief)});
    }
  }
  tx.commit();
  return true;
}

// The cut to 80 comes before the trim, so leading blanks use up part of the 80. Where the marker
// rule applies, "OS - Mesa" fails on "os-", matches "os -" and becomes "Mesa"; the rest of the
// name keeps its case.
std::string composition_head(const std::string& group_entry, const std::string& database) {
  std::string head = vb::Trim(vb::Left(group_entry, 80));
  if (vb::UCase(database) != "QIX_SOVRENA") return head;
  // Only a leading marker is dropped: "os-" inside a name ("Parafusos-M8") stays.
  for (const char* marker : {"os-", "os -"}) {
    // Both markers are tried in turn on what is left, so a head starting "os-os -" loses both.
    const std::size_t n = std::string(marker).size();
    if (head.size() >= n && vb::LCase(head.substr(0, n)) == marker) head = vb::Trim(head.substr(n));
  }
  return head;
}

}  // namespace products::descriptions
