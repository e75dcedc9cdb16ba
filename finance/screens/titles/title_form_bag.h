// The members of a title bag (the payable's or the receivable's) that both title forms fill
// from the screen alike; each form then sets its party and its own members.
#pragma once

#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/screens/titles/title_form.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::titles {

template <class Bag>
void TitleForm::fill_common_bag(Bag& t) const {
  t.Filial(branch_code());
  t.Documento = vb::Trim(txtDocu_Numb.Text());
  t.Descricao = vb::Trim(txtDesc.Text());
  t.DataImpressao = vb::Format(db::Value(dtpPrin_Date.Date()), "dd/MM/yyyy");
  t.DataVencimento = vb::Format(db::Value(dtpDue__Date.Date()), "dd/MM/yyyy");
  if (vb::Trim(current_key_).empty()) {
    // Only a new title takes its registration time, value, issue code and status.
    t.DataEmissao = vb::Format(db::Value(vb::Now()), "dd/MM/yyyy hh:mm:ss");
    t.ValorEmissao = typed_value();
    t.Mofi_Fkey = item_key(cboMofi_Emissao, 20);
    t.Stde_Fkey = "2";
  } else {
    t.Vivi_Fkey = vb::Trim(SalesOrderKey);
  }
  t.NumeroParcela = Voq_Proc::ZeroFill(panSequ.Caption(), 4);
  t.Observacao = vb::Trim(txtMemo.Text());
  t.Cash_Flow_Fkey = cash_flow_key();
  t.BancoPortador_Fkey = bank_key(perBanco);
  t.Baixa_Bank_Fkey = bank_key(perBancoBaixa);
  if (cboPosition.ListIndex() > 0)
    t.Position_Fkey =
        Session().CompanyCode + vb::Left(cboPosition.List(cboPosition.ListIndex()), 3);
  if (cboPayment.ListIndex() > 0) t.Payment_Type_Fkey = vb::Left(cboPayment.Text(), 3);
  if (const auto d = dtpData_Carteira.Value())
    t.Data_Carteira = vb::Format(db::Value(*d), "dd/MM/yyyy");
  t.Auditado = chkOk.Value() == 1;
}

}  // namespace finance::titles
