#include "finance/engine/Cls_FinanceMoviment_TORE.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "finance/engine/payment_ticket.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace finance {
namespace {

using engine::key_or_null;

constexpr const char* kAddSource = "Cls_FinanceMoviment_TORE.Add()";

}  // namespace

std::string title_code(db::Connection& conn, const char* table, const char* t) {
  const auto take = [&] {
    return core::next_number(
        conn, {.table = table,
               .column = std::string(t) + "_code",
               .condition = std::string(t) + "_ente = $1 AND " + t + "_year = $2",
               .params = {Session().CompanyCode, std::to_string(engine::workstation_now().year())},
               .kind = core::NumberColumn::DigitText});
  };
  std::int64_t n = 0;
  if (conn.transaction_depth() > 0) {
    n = take();
  } else {
    Marn_Generic::TransactionScope tx(conn, "GetNewCode()");
    n = take();
    tx.commit();
  }
  return Voq_Proc::ZeroFill(std::to_string(n), 6);
}

Cls_FinanceMoviment_TORE::Cls_FinanceMoviment_TORE(db::Connection& conn)
    : conn_(&conn), kept_(kept_now()) {}

std::string Cls_FinanceMoviment_TORE::GetNewCode() {
  return title_code(*conn_, "Account_ToReceive", "tore");
}

const FinanceCode& Cls_FinanceMoviment_TORE::issue_code() {
  if (!issue_code_ || issue_code_key_ != Mofi_Fkey) {
    issue_code_ = Cls_FinanceMoviment::Read_Finance_Code(*conn_, Mofi_Fkey);
    if (!issue_code_)
      throw vb::RuntimeError(vb::kInvalidProcedureCall,
                             "O código financeiro \"" + Mofi_Fkey +
                                 "\" não está cadastrado: o título não foi gravado.",
                             kAddSource);
    issue_code_key_ = Mofi_Fkey;
  }
  return *issue_code_;
}

const db::Value& Cls_FinanceMoviment_TORE::employee() {
  if (!employee_ || employee_user_ != Session().UserKey) {
    employee_ = engine::session_employee(*conn_);
    employee_user_ = Session().UserKey;
  }
  return *employee_;
}

bool Cls_FinanceMoviment_TORE::Add(bool /*bUseTransaction*/, std::string& sRET_TorePkey) {
  db::Connection& conn = *conn_;
  if (site_.empty()) site_ = Session().BranchCode;
  const FinanceCode& code_facts = issue_code();
  // The code is reserved by the numbering lock until this transaction (or the caller's) ends.
  Marn_Generic::TransactionScope tx(conn, kAddSource);
  const std::string code = GetNewCode();
  const int year = engine::workstation_now().year();
  sRET_TorePkey = engine::title_key(year, code);
  engine::Columns c;
  engine::add_new_title_columns(c, "tore", sRET_TorePkey, year, code, Mofi_Fkey, DataEmissao,
                                DataVencimento);
  Preencher_Campos(c, false);
  c.insert(conn, "Account_ToReceive");

  // The title gets its values through its issue movement, the title's first.
  TitleMovement issue;
  issue.MovimentType = 2;
  issue.FinanceCode = Mofi_Fkey;
  issue.AccountPkey = sRET_TorePkey;
  issue.Value = ValorEmissao;
  Cls_FinanceMoviment(conn).Add_First_Moviment(issue, code_facts);
  tx.commit();
  kept_ = kept_now();
  return true;
}

void Cls_FinanceMoviment_TORE::Preencher_Campos(engine::Columns& c, bool keep_links) {
  const auto write = [&](const auto& field, const auto& stored) {
    return !keep_links || field != stored;
  };
  c.add("tore_site", site_);
  c.add("tore_docu_numb", vb::Trim(Documento));
  c.add("tore_desc", vb::Trim(Descricao));
  // NULL when blank: the customer reference refuses an empty key.
  c.add("tore_cust_fkey", key_or_null(Cust_Fkey));
  c.add("tore_prin_date", engine::date_of_text(DataImpressao));
  c.add("tore_due__date", engine::date_of_text(DataVencimento));
  c.add("tore_cafl_fkey", Cash_Flow_Fkey);
  c.add("tore_bank_fkey", key_or_null(BancoPortador_Fkey));
  c.add("tore_baixa_bank_fkey", key_or_null(Baixa_Bank_Fkey, false));
  c.add("tore_type", key_or_null(Tyde_Fkey));
  c.add("tore_acco_fkey", key_or_null(CentroCusto_Fkey, false));
  c.add("tore_foac_fkey", key_or_null(PlanoContas_Fkey));
  c.add("tore_regi_empl_fkey", employee());
  c.add("tore_memo", Observacao);
  c.add("tore_acpo_fkey", key_or_null(Position_Fkey));
  c.add("tore_acpa_fkey", key_or_null(Payment_Type_Fkey));
  c.add("tore_data_carteira", engine::date_or_null(Data_Carteira));
  c.add("tore_fiou_fkey", key_or_null(Nota_Fkey));
  c.add("tore_sequ", Voq_Proc::ZeroFill(vb::Trim(NumeroParcela), 4));
  if (write(Stde_Fkey, kept_.stat)) c.add("tore_stat", Stde_Fkey);
  c.add("tore_vivi_fkey", key_or_null(Vivi_Fkey));
  c.add("tore_auditado", Auditado ? 1 : 0);
  if (write(Acer_Fkey, kept_.acer)) c.add("tore_acer_fkey", key_or_null(Acer_Fkey));
  if (write(Afpg_Fkey, kept_.afpg)) c.add("tore_afpg_fkey", key_or_null(Afpg_Fkey));
  if (write(Oser_Fkey, kept_.oser)) c.add("tore_oser_fkey", key_or_null(Oser_Fkey));
  c.add("tore_crca_fkey", key_or_null(Crca_Fkey));
  c.add("tore_crdmg_id", engine::number_or_null(Crdmg_ID));
  c.add("tore_numero_autorizacao", vb::Trim(Cartao_Autorizacao));
  c.add("tore_sequ_final", Sequencia_Final < 1 ? 1 : Sequencia_Final);
  if (write(Rebate_Percentual, kept_.rebate)) c.add("tore_rebate_percentual", Rebate_Percentual);
}

bool Cls_FinanceMoviment_TORE::Update(const std::string& sTore_Pkey) {
  engine::Columns c;
  Preencher_Campos(c, true);
  c.update(*conn_, "Account_ToReceive", "tore_pkey", sTore_Pkey);
  kept_ = kept_now();
  return true;
}

bool Cls_FinanceMoviment_TORE::Load(const std::string& sAccount_Pkey) {
  db::Recordset rs = conn_->open(
      "SELECT tore_pkey, tore_mofi_fkey, tore_cafl_fkey, tore_cust_fkey, tore_stat, tore_sequ,"
      " tore_docu_numb, tore_desc, tore_prin_date, tore_regi_date, tore_due__date, tore_valu,"
      " tore_valu_liqu, tore_bank_fkey, tore_type, tore_acco_fkey, tore_foac_fkey, tore_fiou_fkey,"
      " tore_memo, tore_acpo_fkey, tore_acpa_fkey, tore_vivi_fkey, tore_acer_fkey, tore_afpg_fkey"
      " FROM Account_ToReceive WHERE tore_pkey = $1",
      {sAccount_Pkey});
  if (rs.EOF_()) return false;
  const auto text = [&](int i) { return rs.Fields(i).Value().text_or_empty(); };
  const auto trimmed = [&](int i) { return vb::Trim(text(i)); };
  pkey_ = text(0);
  Mofi_Fkey = text(1);
  Cash_Flow_Fkey = text(2);
  Cust_Fkey = text(3);
  Stde_Fkey = text(4);
  NumeroParcela = text(5);
  Documento = trimmed(6);
  Descricao = trimmed(7);
  DataImpressao = engine::date_text(rs.Fields(8).Value());
  DataEmissao = engine::date_text(rs.Fields(9).Value());
  DataVencimento = engine::date_text(rs.Fields(10).Value());
  ValorEmissao = engine::money(rs.Fields(11).Value());
  net_ = engine::money(rs.Fields(12).Value());
  BancoPortador_Fkey = text(13);
  Tyde_Fkey = text(14);
  CentroCusto_Fkey = text(15);
  PlanoContas_Fkey = text(16);
  Nota_Fkey = text(17);
  Observacao = trimmed(18);
  Position_Fkey = trimmed(19);
  Payment_Type_Fkey = trimmed(20);
  Vivi_Fkey = trimmed(21);
  Acer_Fkey = trimmed(22);
  Afpg_Fkey = trimmed(23);
  kept_ = kept_now();
  return true;
}

void Cls_FinanceMoviment_TORE::Get_Valor_Juros_Multa(const std::string& sTore_Pkey,
                                                     double& dRET_Total_Multa,
                                                     double& dRET_Total_Juros) {
  db::Recordset rs = conn_->open(
      "SELECT sum(CASE WHEN f.mofi_juros = 1 THEN m.remo_valu ELSE 0 END),"
      " sum(CASE WHEN f.mofi_multa = 1 THEN m.remo_valu ELSE 0 END)"
      " FROM Account_ToReceive_Moviment m JOIN Account_ToReceive t ON t.tore_pkey ="
      " m.remo_tore_fkey JOIN Moviment_Finance_Type f ON f.mofi_pkey = m.remo_mofi_fkey"
      " WHERE m.remo_tore_fkey = $1 AND (f.mofi_juros = 1 OR f.mofi_multa = 1)",
      {sTore_Pkey});
  dRET_Total_Juros = engine::cut(engine::money(rs.Fields(0).Value()), 2).to_double();
  dRET_Total_Multa = engine::cut(engine::money(rs.Fields(1).Value()), 2).to_double();
}

vb::Currency Cls_FinanceMoviment_TORE::GetPendent_New(const std::string& sCust_Pkey,
                                                      vb::Currency& cRET_Pendente_Desconto_Titulo) {
  const bool all = vb::Trim(sCust_Pkey).empty();
  const std::string party = all ? "TRUE" : "t.tore_cust_fkey = $1";
  std::vector<db::Value> params;
  if (!all) params.emplace_back(sCust_Pkey);
  const vb::Currency open = engine::cut(
      engine::money(
          conn_
              ->open("SELECT sum(t.tore_valu_liqu) FROM Account_ToReceive t WHERE " + party,
                     std::span<const db::Value>(params))
              .Fields(0)
              .Value()),
      2);
  cRET_Pendente_Desconto_Titulo = engine::cut(
      engine::money(
          conn_
              ->open("SELECT sum(m.remo_valu) FROM Account_ToReceive_Moviment m JOIN"
                     " Moviment_Finance_Type f ON f.mofi_pkey = m.remo_mofi_fkey JOIN"
                     " Account_ToReceive t ON t.tore_pkey = m.remo_tore_fkey JOIN Account_Position"
                     " p ON p.acpo_pkey = t.tore_acpo_fkey WHERE COALESCE(f.mofi_quit::int, 0) = 1"
                     " AND t.tore_valu_liqu = 0 AND p.acpo_desconto_titulo = 1 AND " +
                         party,
                     std::span<const db::Value>(params))
              .Fields(0)
              .Value()),
      2);
  return open;
}

void Cls_FinanceMoviment_TORE::Show_Ticket(vb::Currency cValor, const std::string& sSacado,
                                           vb::DateTime dData_Recibo,
                                           const std::string& sObservacao,
                                           const std::string& sTore_Pkey) {
  PaymentTicket t;
  t.Natureza = 2;
  t.RazaoSocial = sSacado;
  t.Data_Recibo = dData_Recibo;
  t.Valor = cValor;
  t.Observacao = sObservacao;
  t.Tore_Pkey = sTore_Pkey;
  show_ticket(t);
}

}  // namespace finance
