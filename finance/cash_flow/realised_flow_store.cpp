/*
 * Fills the realised-flow report table for one workstation and reads it back as periods, accounts,
 * sums and chart figures. The SQL of a refill is assembled from a payable and a receivable part,
 * doubled by credit parts on request, while values and lists travel as bound parameters. Rows are
 * stored with a nature, BAIXA or ESTORNO, and the readers turn it into a sign, so a value must
 * never be negated for a reversal when it is written. The cost-centre split and the readers work
 * on what the last refill left, so refill has to run first.
 */
#include "finance/cash_flow/realised_flow_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/sql_arrays.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace finance::cash_flow {

namespace {

// Parameters of the refill: $1 workstation, $2 first moment, $3 moment after the last day,
// $4 settlement types, $5 reversal types, $6 series, $7 loose titles, $8 ignored accounts,
// $9 included accounts, $10 bank accounts, $11 branch, $12 credits negative.
constexpr const char* kColumns =
    "INSERT INTO Report_Flow_Account_Past (flpa_pkey, flpa_pamo_fkey, flpa_remo_fkey,"
    " flpa_regi_date, flpa_topa_fkey, flpa_tore_fkey, flpa_sacado, flpa_docu_numb, flpa_desc,"
    " flpa_cafl_fkey, flpa_tipo, flpa_natureza, flpa_valor, flpa_comp_name, flpa_bamo_fkey,"
    " flpa_mofi_fkey, flpa_vencimento, flpa_emissao, flpa_acpa_fkey, flpa_valor_emissao,"
    " flpa_valor_acrescimo, flpa_valor_decrescimo) ";

// The account condition: the ignore list wins; an account of neither list is kept only when
// no list is given (a title without account then drops out of both).
std::string account_condition(const char* column) {
  // The bank test reads alias b, which both parts bring in by a left join. With a bank list, a
  // movement without a bank movement compares NULL and drops out; with an empty list it stays.
  const std::string c = column;
  return " AND CASE WHEN cardinality($8::citext[]) > 0 THEN " + c +
         " <> ALL($8::citext[]) WHEN cardinality($9::citext[]) > 0 THEN " + c +
         " = ANY($9::citext[]) ELSE true END"
         " AND (cardinality($10::citext[]) = 0 OR b.bamo_bacc_fkey = ANY($10::citext[]))";
}

// A movement counted as settled or reversed; with the credit flag a credit movement is left to
// the credit part, so that it counts once, negative, even when its type is also ticked.
std::string settled_or_reversed(const char* mofi) {
  // The outer parentheses keep the OR together, because the caller appends further AND conditions.
  // When $12 is false the exclusion is off, and a ticked credit type counts here with its own
  // sign.
  const std::string m = mofi;
  return "(" + m + " = ANY($4::citext[]) OR " + m +
         " = ANY($5::citext[])) AND NOT ($12 AND EXISTS (SELECT 1 FROM Moviment_Finance_Type k"
         " WHERE k.mofi_pkey = " +
         m + " AND k.mofi_credito = 1))";
}

// A credit is written as BAIXA with its value already multiplied by -1: 50 is stored as -50 and
// the readers add it as -50. Marked ESTORNO it would be negated twice and come out as +50. In the
// plain part the type is known to be in one of the two lists, and a type ticked in both counts as
// BAIXA.
std::string natureza(const char* mofi, bool credit) {
  if (credit) return "'BAIXA'";
  return std::string("CASE WHEN ") + mofi + " = ANY($4::citext[]) THEN 'BAIXA' ELSE 'ESTORNO' END";
}

// The select list is matched to kColumns by position, not by name, and must also line up with
// receivable_part for the UNION ALL. A column added to one has to be added to all three at the
// same place. The empty strings fill the receivable keys.
std::string payable_part(bool credit) {
  std::string sql =
      "SELECT NEWID(), m.pamo_pkey, '', m.pamo_movi_date, t.topa_pkey, '', d.dist_desc,"
      " t.topa_docu_numb, t.topa_desc, t.topa_cafl_fkey, 'DESPESAS', " +
      natureza("m.pamo_mofi_fkey", credit) + ", " + (credit ? "m.pamo_valu * -1" : "m.pamo_valu") +
      ", $1, m.pamo_bamo_fkey, m.pamo_mofi_fkey, t.topa_due__date, t.topa_prin_date,"
      " t.topa_acpa_fkey, t.topa_valu, t.topa_othe_tax__valu, t.topa_disc_valu"
      " FROM Account_ToPay t JOIN Account_ToPay_Moviment m ON t.topa_pkey = m.pamo_topa_fkey"
      " JOIN Distributor d ON t.topa_dist_fkey = d.dist_pkey"
      " LEFT JOIN Bank_Account_Moviment b ON m.pamo_bamo_fkey = b.bamo_pkey";
  // The join must precede WHERE, so each branch supplies its own WHERE and the shared conditions
  // follow as ANDs. The credit branch does not look at the ticked types: a credit movement is
  // taken even when its type is in neither list.
  if (credit)
    sql +=
        " JOIN Moviment_Finance_Type f ON m.pamo_mofi_fkey = f.mofi_pkey WHERE f.mofi_credito = 1";
  else
    sql += " WHERE " + settled_or_reversed("m.pamo_mofi_fkey");
  // The upper bound is exclusive, so a movement at 23:59 on the last day is still inside the
  // period.
  return sql + " AND m.pamo_movi_date >= $2 AND m.pamo_movi_date < $3" +
         account_condition("t.topa_cafl_fkey") + " AND ($11 = '' OR t.topa_site = $11)";
}

// Mirrors payable_part column by column, with the payable keys empty. The fiscal document is left
// joined so that a title without one survives as far as the series condition.
std::string receivable_part(bool credit) {
  std::string sql =
      "SELECT NEWID(), '', m.remo_pkey, m.remo_movi_date, '', t.tore_pkey, c.cust_desc,"
      " t.tore_docu_numb, t.tore_desc, t.tore_cafl_fkey, 'RECEITAS', " +
      natureza("m.remo_mofi_fkey", credit) + ", " + (credit ? "m.remo_valu * -1" : "m.remo_valu") +
      ", $1, m.remo_bamo_fkey, m.remo_mofi_fkey, t.tore_due__date, t.tore_prin_date,"
      " t.tore_acpa_fkey, t.tore_valu, t.tore_othe_tax__valu, t.tore_disc_valu"
      " FROM Account_ToReceive t LEFT JOIN Fiscal_Document_Out o ON o.fiou_pkey = t.tore_fiou_fkey"
      " JOIN Account_ToReceive_Moviment m ON t.tore_pkey = m.remo_tore_fkey"
      " JOIN Customer c ON t.tore_cust_fkey = c.cust_pkey"
      " LEFT JOIN Bank_Account_Moviment b ON m.remo_bamo_fkey = b.bamo_pkey";
  if (credit)
    sql +=
        " JOIN Moviment_Finance_Type f ON m.remo_mofi_fkey = f.mofi_pkey WHERE f.mofi_credito = 1";
  else
    sql += " WHERE " + settled_or_reversed("m.remo_mofi_fkey");
  // The loose-title flag matters only beside a series list, since an empty list already lets every
  // title through. A NULL series covers both a title without document and a document without
  // series.
  return sql + " AND m.remo_movi_date >= $2 AND m.remo_movi_date < $3" +
         " AND (cardinality($6::citext[]) = 0 OR o.fiou_seri = ANY($6::citext[])"
         " OR ($7 AND o.fiou_seri IS NULL))" +
         account_condition("t.tore_cafl_fkey") + " AND ($11 = '' OR t.tore_site = $11)";
}

// The parts a refill unites, the credit parts only with the credit flag.
std::string refill_statement(bool credits) {
  // The two plain parts together use all twelve parameters, so refill can bind the same list
  // whether or not the credit parts are added.
  std::string sql = std::string(kColumns) + payable_part(false);
  if (credits) sql += " UNION ALL " + payable_part(true);
  sql += " UNION ALL " + receivable_part(false);
  if (credits) sql += " UNION ALL " + receivable_part(true);
  return sql;
}

// Sends a whole list as one parameter. The statements cast it to citext[], which makes the key
// comparisons ignore case.
db::Value array(const std::vector<std::string>& keys) { return db::Value(core::text_array(keys)); }

// The keys of accounts, sums and bank captions all pass through here, so padding cannot stop them
// from matching when the sheets look them up as plain strings.
std::string trimmed(db::Recordset& rs, const char* field) {
  return vb::Trim(rs.Fields(field).Value().text_or_empty());
}

}  // namespace

// The name is trimmed once, so that the lock, the deletion, the inserted rows and the readers all
// use the same spelling.
RealisedFlowStore::RealisedFlowStore(db::Connection& conn, std::string workstation)
    : conn_(conn), workstation_(vb::Trim(workstation)) {}

// Locks, deletes, inserts and commits in that order. The advisory lock belongs to the transaction
// and is held until it ends, so it has to be taken after the scope opens and before the first row
// is touched.
std::int64_t RealisedFlowStore::refill(const RealisedFilter& f) {
  Marn_Generic::TransactionScope tx(conn_, "RealisedFlowStore.refill");
  // Two sessions of one workstation name share the set: the second refill waits for the
  // first, so the set is always one whole refill, never two mixed.
  conn_.execute("SELECT pg_advisory_xact_lock(hashtext('Report_Flow_Account_Past:' || lower($1)))",
                {db::Value(workstation_)});
  // Deletion and insertion share the transaction, so other sessions keep seeing the previous set
  // until the commit.
  conn_.execute("DELETE FROM Report_Flow_Account_Past WHERE flpa_comp_name = $1",
                {db::Value(workstation_)});
  // The values must follow the parameter list above kColumns one by one. Times are cut off first:
  // a period from 01/03 10:30 to 31/03 binds 01/03 and 01/04, both at midnight.
  const std::int64_t rows =
      conn_.execute(refill_statement(f.credits_negative),
                    {db::Value(workstation_), db::Value(f.first_day.date_part()),
                     db::Value(vb::DateAdd("d", 1, f.last_day.date_part())), array(f.settlements),
                     array(f.reversals), array(f.series), db::Value(f.loose_titles),
                     array(f.ignored_accounts), array(f.included_accounts), array(f.bank_accounts),
                     db::Value(vb::Trim(f.branch)), db::Value(f.credits_negative)});
  tx.commit();
  return rows;
}

// Yields one row per realised payable movement and share: a settlement of 200 on a payable shared
// 60 and 40 percent gives 120 and 80, its reversal -120 and -80. A credit row is BAIXA with a
// negative value, so its shares come out negative without a special case. The joins are inner, so
// a movement whose cash-flow account is not in Cash_Flow adds nothing.
std::int64_t RealisedFlowStore::refill_cost_centre_shares() {
  Marn_Generic::TransactionScope tx(conn_, "RealisedFlowStore.refill_cost_centre_shares");
  // The same lock as the refill: the shares are always taken from one whole work set.
  conn_.execute("SELECT pg_advisory_xact_lock(hashtext('Report_Flow_Account_Past:' || lower($1)))",
                {db::Value(workstation_)});
  // Clears the earlier split first; otherwise a second call on the same work set would double
  // every share.
  conn_.execute("DELETE FROM Report_Flow_Account_Past_Acc WHERE flpc_comp_name = $1",
                {db::Value(workstation_)});
  // A reversal takes its value back from the cost centres, as it does from the account.
  const std::int64_t rows = conn_.execute(
      "INSERT INTO Report_Flow_Account_Past_Acc (flpc_pkey, flpc_date, flpc_topa_fkey,"
      " flpc_cfgr_fkey, flpc_cafl_fkey, flpc_accg_fkey, flpc_acco_fkey, flpc_percent,"
      " flpc_value, flpc_comp_name)"
      " SELECT NEWID(), p.flpa_regi_date, p.flpa_topa_fkey, c.cafl_cfgr_fkey, p.flpa_cafl_fkey,"
      " COALESCE(a.acco_accg_fkey, ''), s.toac_acco_fkey, s.toac_percent,"
      " CASE WHEN p.flpa_natureza = 'ESTORNO' THEN -1 ELSE 1 END * p.flpa_valor"
      " * s.toac_percent / 100.0, $1"
      " FROM Report_Flow_Account_Past p JOIN Account_ToPay t ON t.topa_pkey = p.flpa_topa_fkey"
      " JOIN Account_ToPay_Account s ON t.topa_pkey = s.toac_topa_fkey"
      " JOIN Cash_Flow c ON c.cafl_pkey = p.flpa_cafl_fkey"
      " JOIN Account a ON s.toac_acco_fkey = a.acco_pkey"
      " WHERE p.flpa_comp_name = $1 AND p.flpa_topa_fkey IS NOT NULL",
      {db::Value(workstation_)});
  tx.commit();
  return rows;
}

// The order matters to the sheets, which lay out their columns as the list comes. The ORDER BY,
// here and in the other readers, depends on period_columns naming its results Ano, Mes and Dia.
std::vector<Period> RealisedFlowStore::periods(Granularity g) {
  db::Recordset rs =
      conn_.open("SELECT DISTINCT " + period_columns("flpa_regi_date", g) +
                     " FROM Report_Flow_Account_Past WHERE flpa_comp_name = $1"
                     " AND flpa_natureza IN ('BAIXA', 'ESTORNO') ORDER BY Ano, Mes, Dia",
                 {db::Value(workstation_)});
  std::vector<Period> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(period_at(rs));
  return out;
}

// The ignored and included lists are applied only with every_account. Otherwise the work set
// decides, and the refill has already applied its own lists to it.
std::vector<FlowAccount> RealisedFlowStore::accounts(bool every_account,
                                                     const std::vector<std::string>& ignored,
                                                     const std::vector<std::string>& included,
                                                     const std::string& nature) {
  // The nature test is closed in parentheses because each variant below appends its condition
  // after the AND.
  const std::string select =
      "SELECT a.cafl_pkey, a.cafl_desc, a.cafl_natu, COALESCE(a.cafl_cfgr_fkey, 'XX') AS grupo,"
      " COALESCE(g.cfgr_desc, '<NÃO AGRUPADO>') AS grupo_desc FROM Cash_Flow a"
      " LEFT JOIN Cash_Flow_Group g ON a.cafl_cfgr_fkey = g.cfgr_pkey WHERE ($1 = '' OR"
      " a.cafl_natu = $1) AND ";
  // Descending nature puts "I" before "D". The group sorts by its real description, not the
  // substitute text, and NULLS FIRST is needed because PostgreSQL puts NULL last in ascending
  // order. walk_accounts opens a new group row at every key change, so accounts of one group have
  // to arrive together.
  const std::string order =
      " ORDER BY a.cafl_natu DESC, g.cfgr_desc NULLS FIRST, a.cafl_desc, a.cafl_pkey";
  // Listing every account leaves out keys that begin with "#", the form of the system's custody
  // account. $2 is the ignored list in the first variant and the workstation in the second.
  db::Recordset rs =
      every_account
          ? conn_.open(select +
                           "left(a.cafl_pkey, 1) <> '#' AND CASE WHEN cardinality($2::citext[]) >"
                           " 0 THEN a.cafl_pkey <> ALL($2::citext[]) WHEN"
                           " cardinality($3::citext[]) > 0 THEN a.cafl_pkey = ANY($3::citext[])"
                           " ELSE true END" +
                           order,
                       {db::Value(nature), array(ignored), array(included)})
          : conn_.open(select +
                           "EXISTS (SELECT 1 FROM Report_Flow_Account_Past p WHERE"
                           " p.flpa_comp_name = $2 AND p.flpa_cafl_fkey = a.cafl_pkey)" +
                           order,
                       {db::Value(nature), db::Value(workstation_)});
  std::vector<FlowAccount> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({trimmed(rs, "cafl_pkey"), trimmed(rs, "cafl_desc"), trimmed(rs, "cafl_natu"),
                   trimmed(rs, "grupo"), trimmed(rs, "grupo_desc")});
  return out;
}

// Adds BAIXA and subtracts ESTORNO: settlements of 100 and 30 with a reversal of 30 give 100. MAX
// merely carries the nature through the grouping, as an account has one. There is one row per
// account and period, which lets the sheets set an account's cell instead of adding to it.
std::vector<PeriodSum> RealisedFlowStore::sums(Granularity g) {
  db::Recordset rs = conn_.open(
      "SELECT flpa_cafl_fkey, MAX(a.cafl_natu) AS cafl_natu, " +
          period_columns("flpa_regi_date", g) +
          ", SUM(CASE WHEN flpa_natureza = 'BAIXA' THEN flpa_valor ELSE flpa_valor * -1 END)"
          " AS Valor FROM Report_Flow_Account_Past JOIN Cash_Flow a ON flpa_cafl_fkey ="
          " a.cafl_pkey WHERE flpa_comp_name = $1 AND flpa_natureza IN ('BAIXA', 'ESTORNO')"
          " GROUP BY flpa_cafl_fkey, Ano, Mes, Dia ORDER BY flpa_cafl_fkey, Ano, Mes, Dia",
      {db::Value(workstation_)});
  std::vector<PeriodSum> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({trimmed(rs, "flpa_cafl_fkey"), trimmed(rs, "cafl_natu"), period_at(rs),
                   rs.Fields("Valor").Value().to_currency()});
  return out;
}

// Sides come from flpa_tipo and Cash_Flow is not joined, so a movement without a cash-flow account
// counts here although sums() drops it.
std::vector<ChartPeriod> RealisedFlowStore::chart_periods(Granularity g) {
  // A reversal takes back what its settlement counted; a payment of any sign counts.
  db::Recordset rs = conn_.open(
      "SELECT " + period_columns("flpa_regi_date", g) +
          ", SUM(CASE WHEN flpa_tipo = 'RECEITAS' THEN v ELSE 0 END) AS entra, SUM(CASE WHEN"
          " flpa_tipo = 'DESPESAS' THEN v ELSE 0 END) AS sai FROM (SELECT *, CASE WHEN"
          " flpa_natureza = 'ESTORNO' THEN -flpa_valor ELSE flpa_valor END AS v FROM"
          " Report_Flow_Account_Past WHERE flpa_comp_name = $1) r GROUP BY Ano, Mes, Dia ORDER BY"
          " Ano, Mes, Dia",
      {db::Value(workstation_)});
  std::vector<ChartPeriod> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ChartPeriod c{period_at(rs), rs.Fields("entra").Value().to_currency(),
                  rs.Fields("sai").Value().to_currency()};
    // Expenses are held as positive amounts, so the net is a subtraction: 500 in and 620 out give
    // -120.
    c.total = c.income - c.expense;
    out.push_back(c);
  }
  return out;
}

// The site restricts the listed accounts, not the sums: d.sums may hold accounts that appear in
// neither list.
SyntheticData RealisedFlowStore::synthetic_data(Granularity g, const std::string& site) {
  SyntheticData d;
  d.periods = periods(g);
  d.sums.clear();
  for (const PeriodSum& s : sums(g)) d.sums.push_back({s.account, s.period, s.value});
  // The site is compared exactly, so an empty one selects accounts with an empty site and not
  // every account. Unlike accounts(), sorting uses the description after substitution, which
  // places ungrouped accounts under "Não Classificado" in the alphabet.
  auto accounts = [&](const char* nature) {
    db::Recordset rs = conn_.open(
        "SELECT a.cafl_pkey, a.cafl_desc, COALESCE(a.cafl_cfgr_fkey, '') AS grupo,"
        " COALESCE(g.cfgr_desc, 'Não Classificado') AS grupo_desc FROM Cash_Flow a LEFT JOIN"
        " Cash_Flow_Group g ON a.cafl_cfgr_fkey = g.cfgr_pkey WHERE a.cafl_natu = $2 AND"
        " a.cafl_site = $3 AND EXISTS (SELECT 1 FROM Report_Flow_Account_Past p WHERE"
        " p.flpa_comp_name = $1 AND p.flpa_cafl_fkey = a.cafl_pkey) ORDER BY grupo_desc,"
        " a.cafl_desc, a.cafl_pkey",
        {db::Value(workstation_), db::Value(nature), db::Value(site)});
    std::vector<GridAccount> out;
    for (; !rs.EOF_(); rs.MoveNext())
      out.push_back({trimmed(rs, "cafl_pkey"), trimmed(rs, "cafl_desc"), trimmed(rs, "grupo"),
                     trimmed(rs, "grupo_desc")});
    return out;
  };
  // An account whose nature is neither "I" nor "D" lands in neither list.
  d.receipts = accounts("I");
  d.disbursements = accounts("D");
  return d;
}

// Pair the result with the keys by its first member, not by position: it is sorted, repeated keys
// give one row, and an account without a matching bank gives none. The COALESCE calls keep one
// missing field from turning the whole caption into NULL.
std::vector<std::pair<std::string, std::string>> RealisedFlowStore::bank_captions(
    const std::vector<std::string>& keys) {
  db::Recordset rs = conn_.open(
      "SELECT a.bacc_pkey, 'CC: ' || trim(COALESCE(a.bacc_code, '')) || ' | AG: ' ||"
      " COALESCE(a.bacc_site, '') || ' | BCO: ' || COALESCE(b.bank_code, '') || '-' ||"
      " COALESCE(b.bank_desc, '') AS Conta FROM Bank_Account a JOIN Bank b ON"
      " a.bacc_bank_fkey = b.bank_pkey WHERE a.bacc_pkey = ANY($1::citext[]) ORDER BY a.bacc_pkey",
      {array(keys)});
  std::vector<std::pair<std::string, std::string>> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.emplace_back(trimmed(rs, "bacc_pkey"), trimmed(rs, "Conta"));
  return out;
}

}  // namespace finance::cash_flow
