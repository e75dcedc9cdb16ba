// The service order header's own save and the order's numbering under each installation's rule.
#include "services/orders/Cls_Ordem_Servico.h"

#include <fmt/format.h>

#include "core/data/Cls_Record.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "services/orders/os_numbering.h"
#include "services/orders/os_sql.h"

namespace services {

using os_sql::conn;
using os_sql::scalar_text;

std::string Cls_Ordem_Servico::GetDocu_Number(const std::string& sSite,
                                              const std::string& sCust_Pkey) {
  return service_order_number(conn(), NumberingRule::of_session(), sSite, sCust_Pkey);
}

std::string Cls_Ordem_Servico::save_statement(bool insert, const std::string& site) const {
  Cls_Record r;
  r.DatabaseType(Cls_Record::kQuotedDates);
  const auto text = [](const std::string& v) { return db::Value(v); };
  const auto or_null = [](const std::string& v) {
    return v.empty() ? db::Value::null() : db::Value(v);
  };
  if (insert) {
    r.AddNew("OS");
    r.Fd("oser_pkey", text(pkey_), Cls_Record::kText);
    r.Fd("oser_docu_numb", or_null(docu_numb_), Cls_Record::kText);
    r.Fd("oser_site", text(site), Cls_Record::kText);
    r.Fd("oser_regi_date", text("GetDate()"), Cls_Record::kRawSql);
  } else {
    r.Edit("OS", {{"oser_pkey", db::Value(pkey_)}});
  }
  const bool object = !h_.prod_fkey.empty();
  r.Fd("oser_moty_fkey", or_null(h_.moty_fkey), Cls_Record::kText);
  r.Fd("oser_abertura", text(h_.abertura), Cls_Record::kDate);
  r.Fd("oser_encerramento", or_null(h_.encerramento), Cls_Record::kDate);
  r.Fd("oser_empl_fkey", text(h_.empl_fkey), Cls_Record::kText);
  r.Fd("oser_osti_fkey", text(h_.osti_fkey), Cls_Record::kText);
  r.Fd("oser_osst_fkey", text(h_.osst_fkey), Cls_Record::kText);
  r.Fd("oser_cust_fkey", text(h_.cust_fkey), Cls_Record::kText);
  r.Fd("oser_prod_fkey", or_null(h_.prod_fkey), Cls_Record::kText);
  r.Fd("oser_prod_seri_numb", object ? text(h_.prod_seri_numb) : db::Value::null(),
       Cls_Record::kText);
  r.Fd("oser_prod_lote", object ? text(vb::Trim(h_.prod_lote)) : db::Value::null(),
       Cls_Record::kText);
  const std::pair<const char*, const std::string*> address[] = {
      {"oser_atend_adrr", &h_.atend_adrr}, {"oser_atend_numb", &h_.atend_numb},
      {"oser_atend_comp", &h_.atend_comp}, {"oser_atend_zip", &h_.atend_zip},
      {"oser_atend_neib", &h_.atend_neib}, {"oser_atend_city", &h_.atend_city},
      {"oser_atend_stat", &h_.atend_stat}, {"oser_atend_coun", &h_.atend_coun}};
  for (const auto& [column, value] : address)
    r.Fd(column, text(vb::Trim(*value)), Cls_Record::kText);
  r.Fd("oser_cuse_fkey", text(Session().UserKey), Cls_Record::kText);
  r.Fd("oser_upda_date", text("GetDate()"), Cls_Record::kRawSql);
  r.Fd("oser_diag_sintoma", text(vb::Trim(h_.diag_sintoma)), Cls_Record::kText);
  r.Fd("oser_diag_solucao", text(vb::Trim(h_.diag_solucao)), Cls_Record::kText);
  r.Fd("oser_memo", text(vb::Trim(h_.memo)), Cls_Record::kText);
  r.Fd("oser_atend_contato", text(h_.atend_contato), Cls_Record::kText);
  r.Fd("oser_tall_fkey", or_null(h_.tall_fkey), Cls_Record::kText);
  r.Fd("oser_previsao_atendimento", or_null(vb::Trim(h_.previsao_atendimento)), Cls_Record::kDate);
  r.Fd("oser_garantia", db::Value(h_.garantia ? 1 : 0), Cls_Record::kBoolean);
  r.Fd("oser_desconto", db::Value(h_.desconto), Cls_Record::kDouble);
  r.Fd("oser_fat_desconto_produto", db::Value(h_.fat_desconto_produto), Cls_Record::kDouble);
  r.Fd("oser_fat_desconto_servico", db::Value(h_.fat_desconto_servico), Cls_Record::kDouble);
  r.Fd("oser_valu", db::Value(h_.valu), Cls_Record::kDouble);
  r.Fd("oser_valu_previsto", db::Value(h_.valu_previsto), Cls_Record::kDouble);
  r.Fd("oser_cust_desc", text(vb::Trim(h_.cust_desc)), Cls_Record::kText);
  r.Fd("oser_cust_alia", text(vb::Trim(h_.cust_alia)), Cls_Record::kText);
  r.Fd("oser_cust_docu_01", text(vb::Trim(h_.cust_docu_01)), Cls_Record::kText);
  r.Fd("oser_assunto", text(vb::Trim(h_.assunto)), Cls_Record::kText);
  r.Fd("oser_horas_previstas", db::Value(h_.horas_previstas), Cls_Record::kDouble);
  r.Fd("oser_solicitante", text(vb::Trim(h_.solicitante)), Cls_Record::kText);
  r.Fd("oser_email", text(vb::Trim(h_.email)), Cls_Record::kText);
  r.Fd("oser_telefone", text(vb::Trim(h_.telefone)), Cls_Record::kText);
  r.CreateSQL();
  return r.SQL();
}

void Cls_Ordem_Servico::Salvarrrr(const std::string& sOser_Pkey) {
  db::Connection& c = conn();
  if (!sOser_Pkey.empty()) {
    pkey_ = sOser_Pkey;
    c.execute(save_statement(false, {}));
    return;
  }
  // The number is taken under its lock and the row written before the lock goes, so two
  // workstations saving at once never share a number.
  Marn_Generic::TransactionScope tx("Cls_Ordem_Servico.Salvarrrr()");
  pkey_ = scalar_text(c, "SELECT NEWID()", {});
  const std::string site = Session().BranchCode;
  docu_numb_ = GetDocu_Number(site, h_.cust_fkey);
  c.execute(save_statement(true, site));
  tx.commit();
}

}  // namespace services
