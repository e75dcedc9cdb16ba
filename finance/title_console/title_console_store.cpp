/*
 * Runs the title console's small reads and writes against PostgreSQL: list entries, descriptions,
 * alerts, cheque states, totals, and the few updates the console makes itself. Nature selects the
 * table family throughout: 1 works on the payables tables, 2 on the receivables. Keys, dates and
 * values travel as parameters, while table and column names are spliced in from fixed text chosen
 * by nature. Short statements run directly on the session's connection, and the two period totals
 * go through open_uncompiled. The template deletion and the in-grid edit lock their row inside a
 * transaction scope before they write, and commit last.
 */
#include "finance/title_console/title_console_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/cheques/Cls_Checks.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace finance::title_console {

namespace {

db::Connection& conn() { return Session().Connection(); }

// Runs a fixed list query. It must select the display text first and the key second, because the
// columns are read by position.
std::vector<Entry> entries(const char* sql) {
  std::vector<Entry> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::trimmed(rs, 1)});
  return out;
}

// The keys as one text array parameter.
db::Value key_array(const std::vector<std::string>& keys) {
  // Builds a PostgreSQL array literal, so one parameter carries any number of keys; no keys give
  // "{}". Each element is quoted, which keeps a comma, brace or space inside a key from splitting
  // it.
  std::string text = "{";
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string k;
    // A quote or backslash inside a key gets a backslash before it: the key a"b is written as
    // "a\"b".
    for (char c : keys[i]) k += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    text += (i ? ",\"" : "\"") + k + "\"";
  }
  return text + "}";
}

}  // namespace

// Returns one entry per title that has at least one linked cheque. A title without links is absent
// from the map, which differs from an entry holding false. A nature other than 1 or 2 gives an
// empty map.
std::map<std::string, bool> cheque_state(int nature, const std::vector<std::string>& keys) {
  std::map<std::string, bool> out;
  if (keys.empty() || (nature != 1 && nature != 2)) return out;
  const char* link = nature == 1 ? "chac_topa_fkey" : "chac_tore_fkey";
  // The left join keeps links whose cheque no longer exists; their state counts as not 'AD'. The
  // citext comparison ignores case, but the map's key is the text stored in the link, so a lookup
  // needs that same spelling.
  db::Recordset rs = conn().open(
      std::string("SELECT ") + link + "::text, bool_or(coalesce(chec_stat, '') = 'AD') FROM" +
          " Checks_Account LEFT JOIN Checks ON chac_chec_fkey = chec_pkey WHERE " + link +
          " = ANY($1::citext[]) GROUP BY " + link,
      {key_array(keys)});
  for (; !rs.EOF_(); rs.MoveNext()) out[core::text_of(rs, 0)] = rs.Fields(1).Value().to_bool();
  return out;
}

std::vector<Entry> finance_codes() {
  return entries(
      "SELECT mofi_code || ' - ' || btrim(mofi_desc), mofi_pkey FROM Moviment_Finance_Type"
      " ORDER BY mofi_pkey");
}

// The code shown is seven characters of the key, starting at the sixth: a key 000010000123 shows
// as 0000123.
std::vector<Entry> sellers() {
  return entries(
      "SELECT substr(sell_pkey, 6, 7) || ' - ' || btrim(coalesce(sell_alia, '')), sell_pkey FROM"
      " Seller ORDER BY sell_pkey");
}

// Lists just the banks named by some payable or receivable, so a registered bank that no title
// uses does not appear.
std::vector<Entry> banks_in_use() {
  return entries(
      "SELECT bank_code || ' - ' || coalesce(bank_desc, ''), bank_pkey FROM Bank WHERE bank_pkey"
      " IN (SELECT tore_bank_fkey FROM Account_ToReceive UNION SELECT topa_bank_fkey FROM"
      " Account_ToPay) ORDER BY bank_code, bank_pkey");
}

std::vector<Entry> positions() {
  return entries(
      "SELECT btrim(coalesce(acpo_desc, '')), acpo_pkey FROM Account_Position ORDER BY acpo_desc,"
      " acpo_pkey");
}

std::vector<Entry> payment_types() {
  return entries(
      "SELECT coalesce(acpa_code::text, '') || ' - ' || coalesce(acpa_nome, ''), acpa_pkey FROM"
      " Account_Payment_Type ORDER BY acpa_nome, acpa_pkey");
}

// The nature is part of the condition: a key that exists but belongs to the other side gives an
// empty text, the same as an unknown key.
std::string cash_flow_account_desc(const std::string& key, int nature) {
  db::Recordset rs =
      conn().open("SELECT cafl_desc FROM Cash_Flow WHERE cafl_pkey = $1 AND cafl_natu = $2",
                  {key, nature == 1 ? "D" : "I"});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::string cash_flow_group_desc(const std::string& key) {
  db::Recordset rs =
      conn().open("SELECT cfgr_desc FROM Cash_Flow_Group WHERE cfgr_pkey = $1", {key});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// Nature 1 looks in the suppliers, any other value in the customers. The name returned for a
// customer is the alias, for a supplier the description.
std::optional<PartyFound> party_by_key(int nature, const std::string& key) {
  db::Recordset rs = conn().open(
      nature == 1 ? "SELECT dist_pkey, dist_code, dist_desc FROM Distributor WHERE dist_pkey = $1"
                  : "SELECT cust_pkey, cust_code, cust_alia FROM Customer WHERE cust_pkey = $1",
      {key});
  if (rs.EOF_()) return std::nullopt;
  return PartyFound{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

// Sums the net value per due day and keeps the days strictly above the threshold. The limit
// applies after the ordering, so the earliest such days win: with a threshold of 1000 and daily
// sums of 400, 1500, 1000 and 2200, the second and fourth days are returned.
std::vector<AlertDay> payables_alert(vb::Currency threshold, vb::DateTime now) {
  std::vector<AlertDay> out;
  db::Recordset rs = conn().open(
      "SELECT date_trunc('day', topa_due__date) AS dia, sum(topa_valu_liqu) AS pendente FROM"
      " Account_ToPay WHERE topa_due__date BETWEEN $1 AND $2 GROUP BY 1 HAVING"
      " sum(topa_valu_liqu) > $3 ORDER BY 1 LIMIT 3",
      {now, vb::DateAdd("d", 30, now), threshold});
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({rs.Fields(0).Value().to_date(), rs.Fields(1).Value().to_currency()});
  return out;
}

// A count yields one row even when nothing matches, so the field is read without an end-of-set
// test.
bool renegotiated(int nature, const std::string& key) {
  db::Recordset rs = conn().open(
      nature == 1
          ? "SELECT count(*) FROM Account_ToPay_Renegotiation WHERE repa_old__topa_fkey = $1"
          : "SELECT count(*) FROM Account_ToReceive_Renegotiation WHERE"
            " rere_old__tore_fkey = $1",
      {key});
  return rs.Fields(0).Value().to_long() > 0;
}

// A null status or issue flag counts as 0, so such codes are offered too. A null settlement flag
// sorts last and is read as not settling.
std::vector<BarCode> bar_finance_codes() {
  std::vector<BarCode> out;
  for (db::Recordset rs = conn().open(
           "SELECT mofi_pkey, mofi_code, mofi_desc, mofi_quit FROM Moviment_Finance_Type WHERE"
           " coalesce(mofi_stat, 0) = 0 AND coalesce(mofi_emissao, 0) = 0 ORDER BY mofi_quit DESC"
           " NULLS LAST, mofi_desc, mofi_pkey");
       !rs.EOF_(); rs.MoveNext()) {
    const db::Value quit = rs.Fields(3).Value();
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                   !quit.is_null() && quit.to_bool()});
  }
  return out;
}

// An unknown code returns both flags false, which a caller cannot tell from a code that has
// neither.
CodeFlags code_flags(const std::string& mofi_pkey) {
  db::Recordset rs = conn().open(
      "SELECT coalesce(mofi_credito, 0) <> 0, coalesce(mofi_estorno, 0) <> 0 FROM"
      " Moviment_Finance_Type WHERE mofi_pkey = $1",
      {mofi_pkey});
  if (rs.EOF_()) return {};
  return {rs.Fields(0).Value().to_bool(), rs.Fields(1).Value().to_bool()};
}

// Reads the party key stored on the title itself, without joining the party's register. A title
// without a party maps to an empty text, while a title that no longer exists has no entry.
std::map<std::string, std::string> party_codes(int nature, const std::vector<std::string>& keys) {
  std::map<std::string, std::string> out;
  if (keys.empty()) return out;
  db::Recordset rs = conn().open(
      nature == 1 ? "SELECT topa_pkey::text, coalesce(topa_dist_fkey::text, '') FROM Account_ToPay"
                    " WHERE topa_pkey = ANY($1::citext[])"
                  : "SELECT tore_pkey::text, coalesce(tore_cust_fkey::text, '') FROM"
                    " Account_ToReceive WHERE tore_pkey = ANY($1::citext[])",
      {key_array(keys)});
  for (; !rs.EOF_(); rs.MoveNext()) out[core::text_of(rs, 0)] = core::trimmed(rs, 1);
  return out;
}

// Builds the template list without running it. The party column shows the supplier when the
// template has no customer key, and the value goes to the pay or receive column by type, with 0 in
// the other. The inner join on the cash-flow account leaves out templates without a registered
// one. The template's key is the last column.
Statement consecutive_query(const std::string& branch) {
  Statement s;
  s.sql =
      "SELECT '' AS sel, CASE prac_tipo WHEN 'P' THEN 'Pagar' WHEN 'R' THEN 'Receber' ELSE"
      " '!!ERRO!!' END AS \"Tipo\", CASE WHEN coalesce(prac_cust_fkey, '') = '' THEN dist_desc"
      " ELSE cust_alia END AS \"Cedente / Sacado\", prac_desc AS \"Descrição\", prac_docu_numb AS"
      " \"Documento\", prac_emissao_dias AS \"Emissão\", prac_vencto_dias AS \"Vencimento\","
      " CASE WHEN prac_tipo = 'P' THEN prac_valor ELSE 0 END AS \"Valor Pagar\", CASE WHEN"
      " prac_tipo = 'R' THEN prac_valor ELSE 0 END AS \"Valor Receber\", cafl_desc AS"
      " \"Fluxo de Caixa\", acpo_desc AS \"Carteira\", acpa_nome AS \"Tipo de Pagamento\","
      " Bank_Portador.bank_desc AS \"Banco Portador\", Bank_Baixa.bank_desc AS \"Banco de Baixa\","
      " prac_vencto_dias_tipo, prac_pkey FROM Pre_Account LEFT JOIN Customer ON prac_cust_fkey ="
      " cust_pkey LEFT JOIN Distributor ON prac_dist_fkey = dist_pkey LEFT JOIN Bank Bank_Portador"
      " ON prac_portador_bank_fkey = Bank_Portador.bank_pkey LEFT JOIN Bank Bank_Baixa ON"
      " prac_baixa_bank_fkey = Bank_Baixa.bank_pkey INNER JOIN Cash_Flow ON prac_cafl_fkey ="
      " cafl_pkey LEFT JOIN Account_Payment_Type ON prac_acpa_fkey = acpa_pkey LEFT JOIN"
      " Account_Position ON prac_acpo_fkey = acpo_pkey";
  // The condition and its parameter are added together: without a branch the statement has no $1
  // and the parameter list must stay empty.
  if (!branch.empty()) {
    s.sql += " WHERE prac_site = $1";
    s.params.push_back(branch);
  }
  s.sql += " ORDER BY prac_tipo, prac_vencto_dias, prac_pkey";
  return s;
}

bool delete_template(const std::string& prac_pkey) {
  Marn_Generic::TransactionScope tx("frmAccount_Maintenance_New.CommandBars_Execute()", "Excluir");
  // The row lock makes a second session deleting the same template wait; once the first commits,
  // the second finds no row and returns false before deleting anything.
  db::Recordset rs =
      conn().open("SELECT prac_pkey FROM Pre_Account WHERE prac_pkey = $1 FOR UPDATE", {prac_pkey});
  if (rs.EOF_()) return false;
  // The split rows name the template, so they go before it.
  conn().execute("DELETE FROM Pre_Account_Account WHERE praa_prac_fkey = $1", {prac_pkey});
  conn().execute("DELETE FROM Pre_Account WHERE prac_pkey = $1", {prac_pkey});
  tx.commit();
  return true;
}

}  // namespace finance::title_console

namespace finance::title_console {

namespace {

// These helpers treat every nature other than 1 as receivable, unlike the cheque functions, which
// reject unknown values.
const char* prefix(int nature) { return nature == 1 ? "topa" : "tore"; }
std::string table(int nature) { return nature == 1 ? "Account_ToPay" : "Account_ToReceive"; }
// Gives the movement table together with its condition on the title, ready to follow FROM.
// update_title_field depends on the single " WHERE" in this text to turn it into an UPDATE.
std::string moves(int nature) {
  return nature == 1 ? "Account_ToPay_Moviment WHERE pamo_topa_fkey = $1"
                     : "Account_ToReceive_Moviment WHERE remo_tore_fkey = $1";
}

}  // namespace

// Stores the mark as 1 or 0. It leaves the export date alone, unlike update_title_field, and a key
// that matches no title changes nothing without any signal.
void set_audited(int nature, const std::string& key, bool audited) {
  const std::string p = prefix(nature);
  conn().execute(
      "UPDATE " + table(nature) + " SET " + p + "_auditado = $2 WHERE " + p + "_pkey = $1",
      {key, audited ? 1 : 0});
}

// The test is a count of exactly 1 and does not read the movement's kind, so it relies on a
// title's first movement being its issue. A title with no movement gives false.
bool only_issue_movement(int nature, const std::string& key) {
  return conn().open("SELECT count(*) FROM " + moves(nature), {key}).Fields(0).Value().to_long() ==
         1;
}

// Works in a fixed order: lock the title, check the movements if the value changes, then write
// movement and title, then commit. Both false returns come before the first write. The caller must
// supply a value of the type the chosen column takes, since it is bound as it comes.
bool update_title_field(int nature, const std::string& key, TitleField field,
                        const db::Value& value) {
  const std::string p = prefix(nature);
  Marn_Generic::TransactionScope tx("frmAccount_Maintenance_New.rptTitulo_ValueChanged()");
  // Locking comes first so that the movement count below is taken while this session holds the
  // title; it also tells whether the title still exists.
  if (conn()
          .open("SELECT 1 FROM " + table(nature) + " WHERE " + p + "_pkey = $1 FOR UPDATE", {key})
          .EOF_())
    return false;
  std::string set;
  switch (field) {
    case TitleField::Document:
      set = p + "_docu_numb = $2";
      break;
    case TitleField::Description:
      set = p + "_desc = $2";
      break;
    case TitleField::IssueDate:
      set = p + "_prin_date = $2";
      break;
    case TitleField::DueDate:
      set = p + "_due__date = $2";
      break;
    // With only the issue movement present nothing has been settled, so the net value equals the
    // issue value: changing 100 to 120 writes 120 to both columns and to the movement.
    case TitleField::IssueValue:
      set = p + "_valu = $2, " + p + "_valu_liqu = $2";
      break;
  }
  if (field == TitleField::IssueValue) {
    if (!only_issue_movement(nature, key)) return false;
    const std::string m = nature == 1 ? "pamo" : "remo";
    // The splice replaces the six characters of " WHERE" with the SET list followed by WHERE
    // again, so the condition on the title's key stays $1. The memo is overwritten with a note
    // that the value was edited in the grid.
    conn().execute(
        "UPDATE " + moves(nature).replace(moves(nature).find(" WHERE"), 6,
                                          " SET " + m + "_valu = $2, " + m + "_memo = $3 WHERE"),
        {key, value,
         "VALOR DE EMISSÃO ALTERADO ATRAVÉS DA ALTERAÇÃO DIRETA NO GRID DA TELA DE MANUTENÇÃO DE "
         "TÍTULOS"});
  }
  // Every edit clears the export date in the same statement, whichever field changed.
  conn().execute("UPDATE " + table(nature) + " SET " + set + ", " + p + "_expo_date = NULL WHERE " +
                     p + "_pkey = $1",
                 {key, value});
  tx.commit();
  return true;
}

}  // namespace finance::title_console

namespace finance::title_console {

// Lists only accounts with at least one title issued in the period. Both ends are inclusive and
// used as given, so where issue dates carry a time, the caller must pass an end that covers the
// last day; title_where, by contrast, widens the end itself.
std::vector<FlowAccount> issued_by_cash_flow(int nature, vb::DateTime from, vb::DateTime to) {
  const std::string p = prefix(nature);
  std::vector<FlowAccount> out;
  // Grouping is by key, and max() merely picks the description belonging to it. The order is group
  // description, group key, account description, account key, which keeps two groups of the same
  // name apart and the accounts of each together. Accounts without a group have empty texts and
  // come first.
  db::Recordset rs = open_uncompiled(
      "SELECT coalesce(btrim(cfgr_pkey::text), ''), coalesce(btrim(max(cfgr_desc)), ''),"
      " btrim(cafl_pkey::text), btrim(max(cafl_desc)), coalesce(sum(" +
          p + "_valu), 0) FROM " + table(nature) + " INNER JOIN Cash_Flow ON " + p +
          "_cafl_fkey = cafl_pkey LEFT JOIN"
          " Cash_Flow_Group ON cafl_cfgr_fkey = cfgr_pkey WHERE cafl_natu = $1 AND " +
          p + "_prin_date BETWEEN $2 AND $3 GROUP BY cfgr_pkey, cafl_pkey ORDER BY 2, 1, 4, 3",
      {db::Value(nature == 1 ? "D" : "I"), db::Value(from), db::Value(to)});
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                   core::text_of(rs, 3), rs.Fields(4).Value().to_currency()});
  return out;
}

// Compares without regard to case or outer spaces. An empty setting means no payroll here, even if
// the session's database name were empty too.
bool payroll_in_this_database() {
  const std::string name = vb::UCase(vb::Trim(Marn_Generic::GetSetting("FLUXO_CAIXA_BANCO_FOLHA")));
  return !name.empty() && vb::UCase(vb::Trim(Session().Database)) == name;
}

// Each movement's value is split by the title's percentages: 250.00 at 33.33 % gives 83.325, and a
// reversal gives -83.325. The payroll part is joined with UNION ALL because equal salaries in one
// centre must each count. A payroll month belongs to the period when its first day does: from 10
// March to 30 April, April counts and March does not. Salaries are added for both settled and
// issued totals.
std::vector<CostCentreTotal> cost_centre_totals(bool settled, vb::DateTime from, vb::DateTime to) {
  // The shares are summed per cost centre in one statement: no work table is shared between
  // workstations.
  std::vector<CostCentreTotal> out;
  // Where the payroll is kept in this database, the salary values of the month (and event -10)
  // count on the employee's cost centre.
  const std::string payroll =
      payroll_in_this_database()
          ? " UNION ALL SELECT p.empl_acco_fkey, r.ruvorpf_valor FROM RUVO_Report_Folha r JOIN"
            " Employee p ON CAST(r.ruvorpf_matricula_id AS text) = btrim(p.empl_numero_matricula)"
            " JOIN Eventos_Folha e ON r.ruvorpf_codigo_evento = e.evflh_id JOIN Account x ON"
            " p.empl_acco_fkey = x.acco_pkey WHERE btrim(p.empl_numero_matricula) ~ '^[0-9]+$'"
            " AND make_date(r.ruvorpf_ano, r.ruvorpf_mes, 1) BETWEEN $1 AND $2 AND"
            " r.ruvorpf_valor > 0 AND ((coalesce(e.evflh_composicao_salario, 0) = 1 AND"
            " e.evflh_id <> 9051) OR e.evflh_id = -10)"
          : "";
  // Starting from the register with a left join lists every cost centre, with 0 where nothing
  // falls on it. Both variants and the payroll text use the same $1 and $2, so the two dates
  // suffice in every case. Classified centres come first in tree order, the others after them by
  // description.
  db::Recordset rs = open_uncompiled(
      std::string(
          "SELECT btrim(acco_pkey::text), btrim(coalesce(acco_desc, '')),"
          " btrim(coalesce(acco_classificacao, '')), coalesce(s.total, 0) FROM Account LEFT JOIN"
          " (SELECT acco, sum(v) AS total FROM (SELECT toac_acco_fkey AS acco, round(CASE WHEN"
          " coalesce(mofi_estorno, 0) = 1 THEN -pamo_valu ELSE pamo_valu END * toac_percent /"
          " 100.0, 4) AS v FROM Account_ToPay_Moviment INNER JOIN Moviment_Finance_Type ON"
          " pamo_mofi_fkey = mofi_pkey INNER JOIN Account_ToPay_Account ON pamo_topa_fkey ="
          " toac_topa_fkey INNER JOIN Account_ToPay ON pamo_topa_fkey = topa_pkey WHERE ") +
          (settled ? "mofi_quit AND pamo_movi_date BETWEEN $1 AND $2"
                   : "coalesce(mofi_emissao, 0) = 1 AND topa_prin_date BETWEEN $1 AND $2") +
          payroll +
          ") u GROUP BY acco) s ON s.acco = acco_pkey ORDER BY"
          " acco_classificacao IS NULL, CASE WHEN acco_classificacao IS NULL THEN NULL ELSE"
          " acco_classificacao_ordem END, CASE WHEN acco_classificacao IS NULL THEN acco_desc END,"
          " acco_pkey",
      {db::Value(from), db::Value(to)});
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                   rs.Fields(3).Value().to_currency()});
  return out;
}

}  // namespace finance::title_console

namespace finance::title_console {

// Reads all linked cheques with their latest bank movement in one query, fetches the custody
// balances in one call, then reduces each title's cheques to a single word. An empty key list or
// an unknown nature gives an empty map.
std::map<std::string, std::string> cheque_positions(int nature,
                                                    const std::vector<std::string>& keys,
                                                    vb::DateTime today) {
  std::map<std::string, std::string> out;
  if (keys.empty() || (nature != 1 && nature != 2)) return out;
  // Every requested title starts without a cheque; only those that turn out to have a link are
  // overwritten at the end.
  for (const std::string& k : keys) out[k] = "Sem Cheque";
  const char* link = nature == 1 ? "chac_topa_fkey" : "chac_tore_fkey";
  // Every linked cheque with its credit day and its latest bank movement's day and kind.
  db::Recordset rs = conn().open(
      std::string("SELECT ") + link +
          "::text, chec_pkey::text, chec_cred_date, last.bank_date,"
          " last.kind FROM Checks_Account LEFT JOIN Checks ON chec_pkey = chac_chec_fkey LEFT JOIN"
          " LATERAL (SELECT m.bamo_data_bank AS bank_date, CASE WHEN EXISTS (SELECT 1 FROM"
          " Account_ToReceive_Moviment WHERE remo_bamo_fkey = m.bamo_pkey) THEN 'A RECEBER' WHEN"
          " EXISTS (SELECT 1 FROM Account_ToPay_Moviment WHERE pamo_bamo_fkey = m.bamo_pkey) THEN"
          " 'A PAGAR' ELSE 'TRANSFERENCIA' END AS kind FROM Bank_Account_Moviment_Checks l INNER"
          " JOIN Bank_Account_Moviment m ON l.bach_bamo_fkey = m.bamo_pkey INNER JOIN Bank_Account"
          " a ON m.bamo_bacc_fkey = a.bacc_pkey WHERE l.bach_chec_fkey = chec_pkey ORDER BY"
          " m.bamo_data_bank DESC NULLS LAST, m.bamo_data_regi DESC NULLS LAST, m.bamo_pkey DESC"
          " LIMIT 1) last ON true WHERE " +
          link + " = ANY($1::citext[]) ORDER BY 1, chac_pkey",
      {key_array(keys)});
  struct Cheque {
    std::string key;
    db::Value credit, bank_date, kind;
  };
  std::map<std::string, std::vector<Cheque>> cheques;
  // Gathers the cheques of all titles, so that custody is asked once and not per title.
  std::vector<std::string> all;
  for (; !rs.EOF_(); rs.MoveNext()) {
    cheques[core::text_of(rs, 0)].push_back(
        {core::text_of(rs, 1), rs.Fields(2).Value(), rs.Fields(3).Value(), rs.Fields(4).Value()});
    all.push_back(core::text_of(rs, 1));
  }
  const std::map<std::string, vb::Currency> custody =
      finance::Cls_Checks(conn()).Saldos_Custodia(all);
  // Whole day numbers drop the time of day, so the age below counts calendar days.
  const std::int64_t day = today.date_part().day_number();
  // A pending cheque outranks an error: errors only note the word and go on, while a pending one
  // ends the search. An error followed by a cheque in custody gives "Pendente"; an error followed
  // by a cheque in order stays "!Erro!", since nothing sets the word back to "OK".
  for (const auto& [title, list] : cheques) {
    std::string value = "OK";
    for (const Cheque& c : list) {
      if (c.key.empty()) {  // a link to a cheque no longer registered
        value = "!Erro!";
        continue;
      }
      const auto balance = custody.find(c.key);
      // Custody is tested before the bank movement, so a cheque in custody that has never moved is
      // pending and not an error.
      if (balance != custody.end() && balance->second > vb::Currency()) {
        value = "Pendente";
        break;
      }
      if (c.kind.is_null() || c.kind.is_empty()) {
        value = "!Erro!";
        continue;
      }
      // A transfer is aged from its bank date; a movement tied to a receivable or payable is aged
      // from the cheque's credit day.
      const db::Value& reference =
          c.kind.text_or_empty() == "TRANSFERENCIA" ? c.bank_date : c.credit;
      // With a reference day of the 10th the cheque is pending through the 16th and in order from
      // the 17th. A reference day still ahead gives a negative age and is pending as well, as is a
      // missing one.
      if (reference.is_null() || day - reference.to_date().date_part().day_number() < 7) {
        value = "Pendente";
        break;
      }
    }
    out[title] = value;
  }
  return out;
}

// The description is trimmed just as the title query trims its "Carteira" column, so the two texts
// can be matched. A position without a colour gets 0.
std::vector<PositionColour> position_colours() {
  std::vector<PositionColour> out;
  for (db::Recordset rs = conn().open(
           "SELECT btrim(coalesce(acpo_desc, '')), coalesce(acpo_color, 0) FROM Account_Position"
           " ORDER BY acpo_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), static_cast<long>(rs.Fields(1).Value().to_long())});
  return out;
}

}  // namespace finance::title_console
