#include "finance/engine/Cls_FinanceMoviment_TOPA.h"

#include <fmt/format.h>

#include <cmath>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "finance/engine/payment_ticket.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace finance {
namespace {

using engine::key_or_null;

constexpr const char* kAddSource = "Cls_FinanceMoviment_TOPA.Add()";
constexpr const char* kUpdateSource = "Cls_FinanceMoviment_TOPA.Update()";

}  // namespace

Cls_FinanceMoviment_TOPA::Cls_FinanceMoviment_TOPA(db::Connection& conn) : conn_(&conn) {}

std::string Cls_FinanceMoviment_TOPA::GetNewCode() {
  return title_code(*conn_, "Account_ToPay", "topa");
}

void Cls_FinanceMoviment_TOPA::Add_Account(const std::string& sAcco_Pkey, double dParticipacao) {
  for (const Cls_Finance_Moviment_TOPA_A& s : shares_)
    if (s.Account_Pkey == sAcco_Pkey) return;
  shares_.push_back({sAcco_Pkey, dParticipacao});
}

void Cls_FinanceMoviment_TOPA::Preencher_Campos(engine::Columns& c, bool keep_status) {
  c.add("topa_site", site_);
  c.add("topa_docu_numb", vb::Trim(vb::Left(Documento, 20)));
  c.add("topa_desc", vb::Trim(vb::Left(Descricao, 120)));
  c.add("topa_dist_fkey", Dist_Fkey);
  c.add("topa_prin_date", engine::date_of_text(DataImpressao));
  c.add("topa_due__date", engine::date_of_text(DataVencimento));
  c.add("topa_cafl_fkey", Cash_Flow_Fkey);
  c.add("topa_bank_fkey", key_or_null(BancoPortador_Fkey));
  c.add("topa_baixa_bank_fkey", key_or_null(Baixa_Bank_Fkey, false));
  c.add("topa_type", key_or_null(Tyde_Fkey));
  c.add("topa_acco_fkey", db::Value::null());  // the shares carry the cost centres
  c.add("topa_foac_fkey", key_or_null(PlanoContas_Fkey));
  c.add("topa_regi_empl_fkey", engine::session_employee(*conn_));
  c.add("topa_memo", Observacao);
  c.add("topa_acpo_fkey", key_or_null(Position_Fkey));
  c.add("topa_acpa_fkey", key_or_null(Payment_Type_Fkey));
  if (!keep_status || Stde_Fkey != kept_stat_) c.add("topa_stat", Stde_Fkey);
  c.add("topa_sequ", Voq_Proc::ZeroFill(vb::Trim(NumeroParcela), 4));
  c.add("topa_data_carteira", engine::date_or_null(Data_Carteira));
  if (!vb::Trim(Nota_Fkey).empty()) c.add("topa_fiin_fkey", Nota_Fkey);
  c.add("topa_auditado", Auditado ? 1 : 0);
  c.add("topa_vivi_fkey", key_or_null(Vivi_Fkey));
  c.add("topa_fiou_fkey", key_or_null(Nota_Fiou_Pkey, false));
  c.add("topa_doc_arrecadacao_codigo", Arrecadacao_Codigo);
  c.add("topa_doc_arrecadacao_uf", Arrecadacao_UF);
  c.add("topa_doc_arrecadacao_documento", Arrecadacao_Documento);
  c.add("topa_doc_arrecadacao_autent_bancaria", Arrecadacao_Autenticacao);
  c.add("topa_proj_fkey", engine::number_or_null(Projeto_ID));
}

void Cls_FinanceMoviment_TOPA::Gravar_Rateio(const std::string& key) {
  for (const Cls_Finance_Moviment_TOPA_A& s : shares_) {
    const vb::Currency percent = vb::Currency::from_double(s.Percentual);
    conn_->execute(
        "INSERT INTO Account_ToPay_Account (toac_pkey, toac_topa_fkey, toac_acco_fkey,"
        " toac_percent, toac_expo_date) VALUES ($1, $2, $3, $4, NULL)",
        {key + s.Account_Pkey + fmt::format("{:05}", std::lround(s.Percentual)), key,
         s.Account_Pkey, engine::cut(percent, 3)});
  }
}

bool Cls_FinanceMoviment_TOPA::Add(bool /*bUseTransaction*/, std::string& sRET_Topa_Pkey) {
  db::Connection& conn = *conn_;
  if (site_.empty()) site_ = Session().BranchCode;
  engine::require_issue_code(conn, Mofi_Fkey, kAddSource);
  Marn_Generic::TransactionScope tx(conn, kAddSource);
  const std::string code = GetNewCode();
  const int year = engine::workstation_now().year();
  sRET_Topa_Pkey = engine::title_key(year, code);
  engine::Columns c;
  engine::add_new_title_columns(c, "topa", sRET_Topa_Pkey, year, code, Mofi_Fkey, DataEmissao,
                                DataVencimento);
  c.add("topa_acer_fkey", key_or_null(Acer_Fkey));
  Preencher_Campos(c, false);
  c.insert(conn, "Account_ToPay");
  Gravar_Rateio(sRET_Topa_Pkey);

  Cls_FinanceMoviment engine_object(conn);
  TitleMovement issue;
  issue.MovimentType = 1;
  issue.FinanceCode = Mofi_Fkey;
  issue.AccountPkey = sRET_Topa_Pkey;
  issue.Value = ValorEmissao;
  if (!engine_object.Add_Account_Moviment(issue, false)) {
    tx.rollback();
    return false;
  }
  tx.commit();
  kept_stat_ = Stde_Fkey;
  return true;
}

bool Cls_FinanceMoviment_TOPA::Update(const std::string& sTopa_Pkey) {
  // The shares are replaced together with the title, never left half-written.
  Marn_Generic::TransactionScope tx(*conn_, kUpdateSource);
  conn_->execute("DELETE FROM Account_ToPay_Account WHERE toac_topa_fkey = $1", {sTopa_Pkey});
  engine::Columns c;
  Preencher_Campos(c, true);
  c.update(*conn_, "Account_ToPay", "topa_pkey", sTopa_Pkey);
  Gravar_Rateio(sTopa_Pkey);
  tx.commit();
  kept_stat_ = Stde_Fkey;
  return true;
}

bool Cls_FinanceMoviment_TOPA::Load(const std::string& sAccount_Pkey) {
  db::Recordset rs = conn_->open(
      "SELECT topa_pkey, topa_docu_numb, topa_valu, topa_valu_liqu, topa_acpo_fkey,"
      " topa_acpa_fkey, topa_stat FROM Account_ToPay WHERE topa_pkey = $1",
      {sAccount_Pkey});
  if (rs.EOF_()) return false;
  pkey_ = rs.Fields(0).Value().text_or_empty();
  Documento = vb::Trim(rs.Fields(1).Value().text_or_empty());
  ValorEmissao = engine::money(rs.Fields(2).Value());
  net_ = engine::money(rs.Fields(3).Value());
  Position_Fkey = vb::Trim(rs.Fields(4).Value().text_or_empty());
  Payment_Type_Fkey = vb::Trim(rs.Fields(5).Value().text_or_empty());
  // The status is not read into the field; Update keeps the stored one unless it is changed.
  kept_stat_ = Stde_Fkey;
  return true;
}

void Cls_FinanceMoviment_TOPA::Get_Valor_Juros_Multa_Desconto(const std::string& sTopa_Pkey,
                                                              double& dRET_Total_Multa,
                                                              double& dRET_Total_Juros,
                                                              double& dRET_Total_Desconto) {
  db::Recordset rs = conn_->open(
      "SELECT sum(CASE WHEN f.mofi_multa = 1 THEN m.pamo_valu ELSE 0 END),"
      " sum(CASE WHEN f.mofi_juros = 1 THEN m.pamo_valu ELSE 0 END),"
      " sum(CASE WHEN f.mofi_desconto = 1 THEN m.pamo_valu ELSE 0 END)"
      " FROM Account_ToPay_Moviment m JOIN Account_ToPay t ON t.topa_pkey = m.pamo_topa_fkey"
      " JOIN Moviment_Finance_Type f ON f.mofi_pkey = m.pamo_mofi_fkey WHERE"
      " m.pamo_topa_fkey = $1 AND (f.mofi_juros = 1 OR f.mofi_multa = 1 OR f.mofi_desconto = 1)",
      {sTopa_Pkey});
  const auto two = [&](int i) {
    return engine::cut(engine::money(rs.Fields(i).Value()), 2).to_double();
  };
  dRET_Total_Multa = two(0);
  dRET_Total_Juros = two(1);
  dRET_Total_Desconto = two(2);
}

void Cls_FinanceMoviment_TOPA::Show_Ticket(const std::string& sDist_Pkey, vb::Currency cValor,
                                           const std::string& sCedente, vb::DateTime dData_Recibo,
                                           const std::string& sObservacao,
                                           const std::string& sTopa_Pkey,
                                           const std::string& sTore_Pkey) {
  PaymentTicket t;
  t.Natureza = 1;
  t.Dist_Pkey = sDist_Pkey;
  t.RazaoSocial = sCedente;
  t.Valor = cValor;
  t.Data_Recibo = dData_Recibo;
  t.Observacao = sObservacao;
  t.Topa_Pkey = sTopa_Pkey;
  t.Tore_Pkey = sTore_Pkey;
  show_ticket(t);
}

}  // namespace finance
