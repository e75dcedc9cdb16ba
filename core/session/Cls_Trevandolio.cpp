#include "core/session/Cls_Trevandolio.h"

#include <fmt/format.h>

#include "core/data/marn_generic_data.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace {

struct PostingPeriodDialogRegistration {
  PostingPeriodDialogFactory factory;
};

PostingPeriodDialogFactory& dialog_factory() {
  return Session().State<PostingPeriodDialogRegistration>().factory;
}

std::string day_text(vb::DateTime d) {
  return fmt::format("{:02}/{:02}/{:04}", d.day(), d.month(), d.year());
}

vb::DateTime date_or_zero(const db::Value& v) {
  return v.kind() == db::Value::Kind::Date ? v.as_date() : vb::DateTime();
}

}  // namespace

bool Cls_Trevandolio::Eh_Periodo_Permitido(int Modulo, vb::DateTime dData) const {
  if (Modulo != kModuloFinanceiro) return false;
  return financeiro_inicio_ <= dData && dData <= financeiro_fim_;
}

bool Cls_Trevandolio::Eh_Periodo_Permitido_ContaCorrente(std::string_view sBacc_Pkey,
                                                         vb::DateTime dData) const {
  const db::Value lock = Marn_Generic::LookupValue("bacc_data_conciliacao", "Bank_Account",
                                                   "bacc_pkey", db::Value(sBacc_Pkey));
  if (lock.kind() != db::Value::Kind::Date) return true;
  // The whole lock day is closed, to its last instant, not only to 23:59:59 sharp.
  return dData.date_part() > lock.as_date().date_part();
}

std::string Cls_Trevandolio::Pegar_Texto_Periodo_Permitido(int Modulo) const {
  if (Modulo != kModuloFinanceiro) return {};
  return "Período Permitido: " + day_text(financeiro_inicio_) + " a " + day_text(financeiro_fim_);
}

void Cls_Trevandolio::Alterar_Periodo_Permitido(int Modulo) {
  const PostingPeriodDialogFactory& make = dialog_factory();
  if (!make) return;
  std::unique_ptr<PostingPeriodDialog> dialog = make();
  if (!dialog) return;
  if (Modulo == kModuloFinanceiro) dialog->select_module("Financeiro");
  dialog->show_modal();
  dialog->unload();
  Atualizar_Periodos();
}

void Cls_Trevandolio::Atualizar_Periodos() {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT perpr_id, perpr_inicio, perpr_fim FROM Periodos_Permitidos ORDER BY perpr_id");
  financeiro_inicio_ = vb::DateTime();
  financeiro_fim_ = vb::DateTime();
  for (; !rs.EOF_(); rs.MoveNext()) {
    if (vb::UCase(vb::Trim(rs.Fields("perpr_id").Value().text_or_empty())) != "FINANCEIRO") {
      continue;
    }
    financeiro_inicio_ = date_or_zero(rs.Fields("perpr_inicio").Value());
    financeiro_fim_ = date_or_zero(rs.Fields("perpr_fim").Value());
  }
}

void Cls_Trevandolio::set_posting_period_dialog(PostingPeriodDialogFactory factory) {
  dialog_factory() = std::move(factory);
}
