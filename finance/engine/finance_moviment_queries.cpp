// Credit accounts of customers and suppliers and the finance questions other areas ask.
#include <fmt/format.h>

#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance {
namespace {

vb::Currency money2(const db::Value& v) { return engine::cut(engine::money(v), 2); }

}  // namespace

std::string Cls_FinanceMoviment::Abrir_Conta_Credito(const std::string& sCust_Pkey,
                                                     const std::string& sDist_Pkey) {
  db::Connection& conn = *conn_;
  const bool customer = !sCust_Pkey.empty();
  const std::string party = customer ? sCust_Pkey : sDist_Pkey;
  const std::string code = std::string(customer ? "CL" : "DT") + vb::Mid(party, 3);
  const SessionContext& s = Session();
  const std::string key = s.CompanyCode + s.SiteCode + code;
  if (!conn.open("SELECT 1 FROM Bank_Account WHERE bacc_pkey = $1", {key}).EOF_()) return key;
  const db::Value none = db::Value::null();
  conn.execute(
      "INSERT INTO Bank_Account (bacc_pkey, bacc_ente, bacc_bank_code, bacc_code, bacc_bank_fkey,"
      " bacc_owne_name, bacc_site, bacc_site_alia, bacc_mana_name, bacc_mana_phon,"
      " bacc_mana_inet_mail, bacc_mana_birt_date, bacc_mone_limi, bacc_base_mont_cost, bacc_type,"
      " bacc_regi_date, bacc_end__date, bacc_memo, bacc_jo11, bacc_jo21, bacc_jo31, bacc_jo41,"
      " bacc_type_cnab, bacc_site_fkey, bacc_apenas_cheque, bacc_apenas_especie, bacc_cust_fkey,"
      " bacc_dist_fkey) VALUES ($1, $2, '000', $3, '01000', 'CRÉDITO', 'CRÉDITO', 'CRÉDITO',"
      " 'CRÉDITO', '0', '', GETDATE(), 0, 0, '4', GETDATE(), NULL, '', 0, '', '', GETDATE(), NULL,"
      " $4, 0, 0, $5, $6) ON CONFLICT (bacc_pkey) DO NOTHING",
      {key, s.CompanyCode, code, s.CompanyCode + s.BranchCode,
       customer ? db::Value(sCust_Pkey) : none, customer ? none : db::Value(sDist_Pkey)});
  return key;
}

double Cls_FinanceMoviment::GetSaldo_Credito(const std::string& sCust_Pkey,
                                             const std::string& sDist_Pkey,
                                             std::string& sRET_Bacc_Credito) {
  db::Recordset rs;
  if (!sCust_Pkey.empty())
    rs = conn_->open(
        "SELECT bacc_pkey FROM Bank_Account WHERE bacc_cust_fkey = $1 ORDER BY bacc_pkey LIMIT 1",
        {sCust_Pkey});
  else if (!sDist_Pkey.empty())
    rs = conn_->open(
        "SELECT bacc_pkey FROM Bank_Account WHERE bacc_dist_fkey = $1 ORDER BY bacc_pkey LIMIT 1",
        {sDist_Pkey});
  if (sCust_Pkey.empty() && sDist_Pkey.empty()) {
    sRET_Bacc_Credito.clear();
    return 0;
  }
  if (rs.EOF_()) {
    sRET_Bacc_Credito.clear();
    return 0;
  }
  sRET_Bacc_Credito = rs.Fields(0).Value().text_or_empty();
  return GetSaldo(sRET_Bacc_Credito, 1).to_double();
}

long Cls_FinanceMoviment::GetNext_Lote() {
  db::Connection& conn = *conn_;
  // Both movement tables share the batch numbers; the lock is the caller's until it commits.
  if (conn.transaction_depth() > 0) core::lock_numbering(conn, "Moviment_Lote");
  db::Recordset rs = conn.open(
      "SELECT COALESCE(max(n), 0)::bigint FROM (SELECT "
      "max(voq_digit_number(btrim(pamo_lote::text)))"
      " AS n FROM Account_ToPay_Moviment UNION ALL SELECT"
      " max(voq_digit_number(btrim(remo_lote::text))) FROM Account_ToReceive_Moviment) l");
  return static_cast<long>(rs.Fields(0).Value().as_integer()) + 1;
}

void Cls_FinanceMoviment::Get_Account_Position(const std::string& sFiou_Pkey,
                                               vb::Currency& cReturn_Valor_Emitido,
                                               vb::Currency& cReturn_Valor_Pendente,
                                               vb::DateTime& dLast_Paid_or_Reneg_Date) {
  cReturn_Valor_Emitido = {};
  cReturn_Valor_Pendente = {};
  dLast_Paid_or_Reneg_Date = vb::DateTime::from_parts(1900, 1, 1);
  constexpr const char* kOwn =
      "tore_fiou_fkey = $1 AND tore_pkey NOT IN (SELECT rere_new__tore_fkey FROM"
      " Account_ToReceive_Renegotiation WHERE rere_new__tore_fkey IS NOT NULL)";
  db::Recordset sums = conn_->open(
      std::string("SELECT sum(tore_valu), sum(tore_valu_liqu) FROM Account_ToReceive WHERE ") +
          kOwn,
      {sFiou_Pkey});
  if (!sums.Fields(0).Value().is_null())
    cReturn_Valor_Emitido = engine::money(sums.Fields(0).Value());
  if (!sums.Fields(1).Value().is_null())
    cReturn_Valor_Pendente = engine::money(sums.Fields(1).Value());
  db::Recordset last = conn_->open(
      std::string(
          "SELECT max(remo_movi_date) FROM Account_ToReceive_Moviment m JOIN"
          " Moviment_Finance_Type f ON f.mofi_pkey = m.remo_mofi_fkey WHERE"
          " (COALESCE(f.mofi_quit::int, 0) = 1 OR COALESCE(f.mofi_renegociacao::int, 0) = 1)"
          " AND m.remo_tore_fkey IN (SELECT tore_pkey FROM Account_ToReceive WHERE ") +
          kOwn + ")",
      {sFiou_Pkey});
  if (last.Fields(0).Value().kind() == db::Value::Kind::Date)
    dLast_Paid_or_Reneg_Date = last.Fields(0).Value().as_date();
}

double Cls_FinanceMoviment::Get_Saldo_Pendente_Acerto(const std::string& sAcer_Fkey) {
  const vb::Currency paid =
      money2(conn_
                 ->open("SELECT sum(p.afpg_valor) FROM Acerto_Financeiro_Pagamento p JOIN"
                        " Account_Payment_Type t ON t.acpa_pkey = p.afpg_acpa_fkey WHERE"
                        " p.afpg_acer_fkey = $1 AND t.acpa_acerto_digitado = 1",
                        {sAcer_Fkey})
                 .Fields(0)
                 .Value());
  if (paid <= vb::Currency()) return 0;
  const vb::Currency applied = money2(
      conn_
          ->open("SELECT sum(remo_valu) FROM Account_ToReceive_Moviment WHERE remo_acer_fkey = $1",
                 {sAcer_Fkey})
          .Fields(0)
          .Value());
  return (paid - applied).to_double();
}

bool Cls_FinanceMoviment::Get_Cheque_Predatado(const std::string& sCust_Pkey, double& dRET_Total,
                                               long& iRET_Qtde_Cheques) {
  const vb::DateTime today = engine::server_now(*conn_);
  const vb::DateTime end =
      vb::DateTime::from_parts(today.year(), today.month(), today.day(), 23, 59, 59);
  db::Recordset rs = conn_->open(
      "SELECT sum(chec_valo), count(*) FROM (SELECT DISTINCT c.chec_pkey, c.chec_valo FROM Checks c"
      " JOIN Checks_Account a ON a.chac_chec_fkey = c.chec_pkey JOIN Account_ToReceive t ON"
      " t.tore_pkey = a.chac_tore_fkey WHERE t.tore_cust_fkey = $1 AND c.chec_cred_date > $2) d",
      {sCust_Pkey, end});
  const long count = static_cast<long>(rs.Fields(1).Value().as_integer());
  if (count > 0) {
    dRET_Total = engine::money(rs.Fields(0).Value()).to_double();
    iRET_Qtde_Cheques = count;
    return true;
  }
  dRET_Total = 0;
  iRET_Qtde_Cheques = 0;
  return false;
}

bool Cls_FinanceMoviment::HasAccount_Pendent(int eNatureza, const std::string& sSacado_Cedente,
                                             bool& bOver_Due, long iDias_Atraso) {
  if (eNatureza != 1 && eNatureza != 2)
    throw vb::RuntimeError(
        -1, "Natureza do título inválida. Aceito somente \"A Pagar\" ou \"A Receber\"",
        "Cls_FinanceMoviment.HasAccount_Pendent()");
  const engine::Nature& n = engine::nature_of(eNatureza);
  const vb::DateTime now = engine::server_now(*conn_);
  db::Recordset rs = conn_->open(
      engine::sql_for(n,
                      std::string("SELECT sum({t}_valu), min({t}_due__date) FROM {title} WHERE ") +
                          (eNatureza == 1 ? "topa_dist_fkey" : "tore_cust_fkey") +
                          " = $1 AND {t}_valu_liqu > 0"),
      {sSacado_Cedente});
  bool result = money2(rs.Fields(0).Value()) > vb::Currency();
  const db::Value due = rs.Fields(1).Value();
  bOver_Due = due.kind() == db::Value::Kind::Date && due.as_date().date_part() < now.date_part();
  if (bOver_Due && vb::DateDiff("d", due.as_date(), now) < iDias_Atraso) result = false;
  return result;
}

std::string Cls_FinanceMoviment::Pegar_Centro_Custo_Padrao_Combo(const std::string& sFilial,
                                                                 std::string& sRET_Acco_Pkey) {
  sRET_Acco_Pkey.clear();
  db::Recordset site = conn_->open(
      "SELECT btrim(site_default_acco_fkey) FROM site WHERE site_code = $1 ORDER BY"
      " site_pkey LIMIT 1",
      {sFilial});
  const std::string own = site.EOF_() ? std::string() : site.Fields(0).Value().text_or_empty();
  db::Recordset rs =
      own.empty()
          ? conn_->open(
                "SELECT acco_pkey, acco_desc FROM Account WHERE acco_default = 1 ORDER BY"
                " acco_pkey LIMIT 1")
          : conn_->open("SELECT acco_pkey, acco_desc FROM Account WHERE acco_pkey = $1", {own});
  if (rs.EOF_()) return {};
  const std::string key = rs.Fields(0).Value().text_or_empty();
  const std::string percent = vb::Format(db::Value(100.0), "Standard");
  const std::string blanks(200, ' ');
  sRET_Acco_Pkey = key;
  std::string desc = vb::Left(vb::Trim(rs.Fields(1).Value().text_or_empty()), 35);
  desc += std::string(35 - std::min<std::size_t>(35, vb::Len(desc)), ' ');
  std::string shown = percent;
  if (vb::Len(shown) < 10) shown = std::string(10 - vb::Len(shown), ' ') + shown;
  return desc + " | " + shown + "%" + blanks + percent + blanks + key;
}

bool Cls_FinanceMoviment::Validar_Carteira_Isolada(int ePagarReceber,
                                                   const std::vector<std::string>& titulos) {
  const engine::Nature& n = engine::nature_of(ePagarReceber);
  if (titulos.empty()) return true;
  std::string list = "{";
  for (std::size_t i = 0; i < titulos.size(); ++i) {
    std::string k = titulos[i];
    std::string quoted;
    for (char c : k) {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    list += (i ? ",\"" : "\"") + quoted + "\"";
  }
  list += "}";
  db::Recordset rs = conn_->open(
      engine::sql_for(n,
                      "SELECT count(*) FROM {title} t JOIN Account_Position p ON p.acpo_pkey ="
                      " t.{t}_acpo_fkey WHERE t.{t}_pkey = ANY($1::citext[]) AND"
                      " p.acpo_agrupamento_isolado = 1 GROUP BY t.{t}_acpo_fkey"),
      {list});
  std::vector<std::int64_t> counts;
  for (; !rs.EOF_(); rs.MoveNext()) counts.push_back(rs.Fields(0).Value().as_integer());
  if (counts.empty()) return true;
  if (counts.size() > 1) return false;
  return counts[0] == static_cast<std::int64_t>(titulos.size());
}

}  // namespace finance
