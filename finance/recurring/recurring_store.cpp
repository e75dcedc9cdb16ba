/*
 * Stores recurring title templates and turns one into a payable or receivable title for a given
 * month. Loading gives a Template with its shares, saving writes it back as one row plus a fresh
 * set of share rows, and small lookups supply names and codes by key. A run loads the template,
 * claims the month with a row in Pre_Account_Run, works out the issue and due dates, fills the
 * builder's bag and puts the new title's key on the claimed row. Saving and running each use a
 * transaction scope, so nothing is kept unless commit is reached.
 */
#include "finance/recurring/recurring_store.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/recurring/recurring_dates.h"
#include "platform/db/connection.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::recurring {
namespace {

db::Connection& conn() { return Session().Connection(); }

// Blank optional keys are stored as NULL, not as an empty string that would pass for a key.
db::Value or_null(const std::string& text) {
  return vb::Trim(text).empty() ? db::Value::null() : db::Value(text);
}

std::string trimmed(const db::Recordset& rs, const char* field) {
  return vb::Trim(rs.Fields(field).Value().text_or_empty());
}

// NULL counts as 0, which for the issue day makes generate use the first of the month.
int whole(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0 : static_cast<int>(v.to_long());
}

// No row, a NULL and a blank column all come back as an empty string, so a caller cannot tell them
// apart. For issue_code, empty means that no code can issue titles.
std::string first_text(const std::string& sql, const std::vector<db::Value>& params) {
  db::Recordset rs = conn().open(sql, params);
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

std::string date_text(const vb::DateTime& d) { return vb::Format(db::Value(d), "dd/mm/yyyy"); }

// The financial code of the issue movement: the first code flagged as issuing, by key.
std::string issue_code() {
  return first_text(
      "SELECT mofi_pkey FROM Moviment_Finance_Type WHERE mofi_emissao::int = 1 ORDER BY"
      " mofi_pkey LIMIT 1",
      {});
}

// Fills the title bag both natures share.
template <class Bag>
void fill(Bag& bag, const Template& t, const vb::DateTime& issued, const vb::DateTime& due) {
  // Placeholders follow the issue date, not the due date: "ALUG @MM/@ANO" issued on 30 November
  // 2025 and due in December still reads "ALUG 11/2025".
  bag.Documento = Substituir_Variaveis(vb::Trim(t.document), issued);
  bag.Descricao = Substituir_Variaveis(vb::Trim(t.description), issued);
  bag.DataImpressao = date_text(issued);
  // This is the server's current date, while DataImpressao above carries the computed issue date;
  // the two differ when a month is run ahead or late.
  bag.DataEmissao = date_text(Marn_Generic::GetServerDate().date_part());
  bag.DataVencimento = date_text(due);
  bag.ValorEmissao = t.value;
  bag.Tyde_Fkey.clear();
  bag.Stde_Fkey = "2";
  bag.NumeroParcela = "0001";
  bag.PlanoContas_Fkey.clear();
  bag.Observacao.clear();
  bag.Mofi_Fkey = issue_code();
  bag.Cash_Flow_Fkey = t.cash_flow;
  bag.BancoPortador_Fkey = t.bearer_bank;
  bag.Baixa_Bank_Fkey = t.settle_bank;
  bag.Position_Fkey = t.position;
  bag.Payment_Type_Fkey = t.payment_type;
  bag.Data_Carteira.clear();
  bag.Filial(t.site);
}

}  // namespace

std::optional<Template> load_template(const std::string& key) {
  db::Recordset rs =
      conn().open("SELECT * FROM Pre_Account WHERE prac_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  Template t;
  t.key = trimmed(rs, "prac_pkey");
  t.tipo = trimmed(rs, "prac_tipo");
  // The type has to be read before this line because it picks the column: suppliers and customers
  // have separate keys, and save_template leaves the other one NULL.
  t.party = trimmed(rs, t.tipo == "P" ? "prac_dist_fkey" : "prac_cust_fkey");
  t.description = trimmed(rs, "prac_desc");
  t.document = trimmed(rs, "prac_docu_numb");
  t.bearer_bank = trimmed(rs, "prac_portador_bank_fkey");
  t.settle_bank = trimmed(rs, "prac_baixa_bank_fkey");
  t.cash_flow = trimmed(rs, "prac_cafl_fkey");
  t.position = trimmed(rs, "prac_acpo_fkey");
  t.payment_type = trimmed(rs, "prac_acpa_fkey");
  t.issue_day = whole(rs, "prac_emissao_dias");
  t.due_day = whole(rs, "prac_vencto_dias");
  t.due_type = trimmed(rs, "prac_vencto_dias_tipo");
  t.due_weekend = whole(rs, "prac_vencto_util") == 1;
  if (!rs.Fields("prac_valor").Value().is_null())
    t.value = rs.Fields("prac_valor").Value().to_currency();
  t.site = trimmed(rs, "prac_site");
  // A share whose cost centre is gone is left out.
  for (db::Recordset s = conn().open(
           "SELECT a.praa_acco_fkey, c.acco_desc, a.praa_percent FROM Pre_Account_Account a JOIN"
           " Account c ON c.acco_pkey = a.praa_acco_fkey WHERE a.praa_prac_fkey = $1 ORDER BY"
           " a.praa_pkey",
           {db::Value(key)});
       !s.EOF_(); s.MoveNext())
    t.shares.push_back({trimmed(s, "praa_acco_fkey"), trimmed(s, "acco_desc"),
                        s.Fields("praa_percent").Value().is_null()
                            ? vb::Currency()
                            : s.Fields("praa_percent").Value().to_currency()});
  return t;
}

std::string save_template(const Template& t) {
  Marn_Generic::TransactionScope tx("finance::recurring::save_template");
  std::string key = t.key;
  const bool payable = t.tipo == "P";
  // The order here is the numbering $1 to $16 in both statements below, so a new column has to be
  // added in all three places. The party goes to one key column and NULL to the other, which also
  // clears the old party when a template changes between payable and receivable.
  const std::vector<db::Value> columns{db::Value(t.tipo),
                                       payable ? db::Value(t.party) : db::Value::null(),
                                       payable ? db::Value::null() : db::Value(t.party),
                                       db::Value(vb::Trim(t.description)),
                                       db::Value(vb::Trim(t.document)),
                                       or_null(t.bearer_bank),
                                       or_null(t.settle_bank),
                                       db::Value(t.cash_flow),
                                       or_null(t.position),
                                       or_null(t.payment_type),
                                       db::Value(t.issue_day),
                                       db::Value(t.due_day),
                                       db::Value(t.due_type),
                                       db::Value(t.due_weekend ? 1 : 0),
                                       db::Value(t.value),
                                       db::Value(t.site)};
  // A copy, because the UPDATE needs the key as $17 while the INSERT takes the sixteen columns
  // alone.
  std::vector<db::Value> p = columns;
  std::int64_t written = 0;
  if (!key.empty()) {
    p.emplace_back(key);
    written = conn().execute(
        "UPDATE Pre_Account SET prac_tipo = $1, prac_dist_fkey = $2, prac_cust_fkey = $3,"
        " prac_desc = $4, prac_docu_numb = $5, prac_portador_bank_fkey = $6,"
        " prac_baixa_bank_fkey = $7, prac_cafl_fkey = $8, prac_acpo_fkey = $9,"
        " prac_acpa_fkey = $10, prac_emissao_dias = $11, prac_vencto_dias = $12,"
        " prac_vencto_dias_tipo = $13, prac_vencto_util = $14, prac_valor = $15, prac_site = $16"
        " WHERE prac_pkey = $17",
        p);
  }
  if (written == 0) {
    // A new template, or one another workstation deleted meanwhile: a new row.
    db::Recordset rs = conn().open(
        "INSERT INTO Pre_Account (prac_pkey, prac_tipo, prac_dist_fkey, prac_cust_fkey,"
        " prac_desc, prac_docu_numb, prac_portador_bank_fkey, prac_baixa_bank_fkey,"
        " prac_cafl_fkey, prac_acpo_fkey, prac_acpa_fkey, prac_emissao_dias, prac_vencto_dias,"
        " prac_vencto_dias_tipo, prac_vencto_util, prac_valor, prac_site) VALUES (NEWID(), $1,"
        " $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16) RETURNING prac_pkey",
        columns);
    // A row inserted in place of a deleted one has a new key, so callers must go on with the
    // returned key, not with t.key. The share rows below hang on it too.
    key = rs.Fields(0).Value().text_or_empty();
  }
  // Shares are deleted and written again rather than compared, so a removed share needs no
  // handling of its own. The transaction keeps other connections from seeing the template between
  // the two steps.
  conn().execute("DELETE FROM Pre_Account_Account WHERE praa_prac_fkey = $1", {db::Value(key)});
  for (const Share& s : t.shares)
    conn().execute(
        "INSERT INTO Pre_Account_Account (praa_pkey, praa_prac_fkey, praa_acco_fkey,"
        " praa_percent) VALUES (NEWID(), $1, $2, $3)",
        {db::Value(key), db::Value(s.account), db::Value(s.percent)});
  tx.commit();
  return key;
}

std::vector<Choice> positions() {
  std::vector<Choice> out;
  // The key breaks ties between equal codes, so the list comes in the same order on each call.
  for (db::Recordset rs = conn().open(
           "SELECT acpo_pkey, acpo_code, acpo_desc FROM Account_Position ORDER BY acpo_code,"
           " acpo_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({trimmed(rs, "acpo_pkey"), trimmed(rs, "acpo_code"), trimmed(rs, "acpo_desc")});
  return out;
}

std::vector<Choice> payment_types() {
  std::vector<Choice> out;
  for (db::Recordset rs = conn().open(
           "SELECT acpa_pkey, acpa_code, acpa_nome FROM Account_Payment_Type ORDER BY acpa_code,"
           " acpa_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({trimmed(rs, "acpa_pkey"), trimmed(rs, "acpa_code"), trimmed(rs, "acpa_nome")});
  return out;
}

std::optional<Share> default_share() {
  // Several cost centres may carry the flag; ordering by key makes the choice repeatable.
  db::Recordset rs = conn().open(
      "SELECT acco_pkey, acco_desc FROM Account WHERE acco_default = 1 ORDER BY acco_pkey LIMIT 1");
  if (rs.EOF_()) return std::nullopt;
  return Share{trimmed(rs, "acco_pkey"), trimmed(rs, "acco_desc"), vb::Currency::from_double(100)};
}

std::string bank_name(const std::string& key) {
  return first_text("SELECT bank_desc FROM Bank WHERE bank_pkey = $1", {db::Value(key)});
}

std::string bank_code(const std::string& key) {
  return first_text("SELECT bank_code FROM Bank WHERE bank_pkey = $1", {db::Value(key)});
}

std::string cash_flow_name(const std::string& key, const std::string& nature) {
  // The nature is part of the filter, so a key that exists under the other nature gives an empty
  // name, just like an unknown key.
  return first_text("SELECT cafl_desc FROM Cash_Flow WHERE cafl_pkey = $1 AND cafl_natu = $2",
                    {db::Value(key), db::Value(nature)});
}

std::string cash_flow_code(const std::string& key) {
  return first_text("SELECT cafl_code FROM Cash_Flow WHERE cafl_pkey = $1", {db::Value(key)});
}

std::string supplier_name(const std::string& key) {
  return first_text("SELECT dist_desc FROM Distributor WHERE dist_pkey = $1", {db::Value(key)});
}

std::string customer_alias(const std::string& key) {
  return first_text("SELECT cust_alia FROM Customer WHERE cust_pkey = $1", {db::Value(key)});
}

RunOutcome generate(const std::string& template_key, const vb::DateTime& month) {
  // This check and the next come before the transaction, so a missing template or issuing code
  // never claims the month.
  const std::optional<Template> t = load_template(template_key);
  if (!t) return RunOutcome::Missing;
  // Without an issuing code the builder would refuse the title (and say so in a dialog).
  if (issue_code().empty()) return RunOutcome::Failed;
  // The day is reduced to 1 because this date is part of the run's key: 10 June and 20 June must
  // claim the same row.
  const vb::DateTime base = vb::DateTime::from_parts(month.year(), month.month(), 1);
  // Any type other than "P" is handled as a receivable, as in load_template and save_template.
  const bool payable = t->tipo == "P";
  Marn_Generic::TransactionScope tx("finance::recurring::generate");
  // The month is taken first: a second run, here or at another workstation, waits for this
  // one and then finds the month made.
  if (conn().execute(
          "INSERT INTO Pre_Account_Run (prar_prac_fkey, prar_month, prar_tipo, prar_regi_date)"
          " VALUES ($1, $2, $3, GETDATE()) ON CONFLICT DO NOTHING",
          {db::Value(t->key), db::Value(base), db::Value(payable ? "P" : "R")}) == 0)
    return RunOutcome::AlreadyMade;
  // A day of 0 or less gives the first of the month, not today. The false leaves a weekend issue
  // day where it falls: 31 in November 2025 gives Sunday the 30th.
  const vb::DateTime issued =
      t->issue_day <= 0 ? base : Calcular_Data_Dia(base, t->issue_day, false);
  // Any due type other than "D" counts working days. The weekend flag is not passed there, since a
  // count of 1 or more already stops on a weekday.
  const vb::DateTime due = t->due_type == "D" ? Calcular_Data_Dia(base, t->due_day, t->due_weekend)
                                              : working_day_due(base, t->due_day, payable);
  Cls_FinanceMoviment fm;
  std::string title;
  bool made = false;
  if (payable) {
    // The split into cost centres is handed over for payables alone.
    for (const Share& s : t->shares) fm.Account_ToPay.Add_Account(s.account, s.percent.to_double());
    fill(fm.Account_ToPay, *t, issued, due);
    fm.Account_ToPay.Dist_Fkey = t->party;
    made = fm.Account_ToPay.Add(true, title);
  } else {
    fill(fm.Account_ToReceive, *t, issued, due);
    fm.Account_ToReceive.Cust_Fkey = t->party;
    made = fm.Account_ToReceive.Add(true, title);
  }
  if (!made) return RunOutcome::Failed;  // the scope rolls the month back
  // Add gave the new title's key back through `title`; storing it here ties the claimed month to
  // that title within the same transaction.
  conn().execute(
      "UPDATE Pre_Account_Run SET prar_title_fkey = $3 WHERE prar_prac_fkey = $1 AND"
      " prar_month = $2",
      {db::Value(t->key), db::Value(base), db::Value(title)});
  // Claim, title and link become visible together. A second run waiting on its insert gets past it
  // only now, and then finds the row.
  tx.commit();
  return RunOutcome::Created;
}

}  // namespace finance::recurring
