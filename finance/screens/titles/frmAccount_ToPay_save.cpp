// Saving the payable-title form: its own checks (cost centres, the SISPAG date and form, the
// duplicate warning), the bag the engine stores and the SISPAG row stored with it.
#include "core/screens/forms/mod_shared_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "finance/screens/titles/title_form_bag.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

bool frmAccount_ToPay::check_cost_centres() {
  if (cboAccount.ListCount() > 0) return true;
  warn("Nenhum Centro de Custo foi definido.");
  return false;
}

bool frmAccount_ToPay::check_after_value() {
  if (cboSispag_Tipo_Pagamento.ListIndex() > 0) {
    if (!dtpSispag_Pagamento.Value()) {
      warn("É obrigatório informar a Data de Pagamento para utilizar o Sispag.");
      return false;
    }
    if (cboSispag_Forma_Pagamento.ListIndex() == -1) {
      warn("É obrigatório informar a Forma de Pagamento para utilizar o Sispag.");
      return false;
    }
  }
  const std::string twin = finance::titles::duplicate_payable(company_key(perCedente.Code()),
                                                              vb::Trim(txtDocu_Numb.Text()),
                                                              dtpDue__Date.Date(), typed_value());
  if (twin.empty() || twin == vb::Trim(current_key_)) return true;
  return ui::MsgBox(
             "ATENÇÃO! Já existe um título lançado para o mesmo CEDENTE, com mesmo DOCUMENTO e "
             "VALOR no mesmo VENCIMENTO, sendo uma possível duplicidade. Confirma a inclusão "
             "deste título?",
             ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

std::optional<finance::titles::SispagRow> frmAccount_ToPay::sispag_row() const {
  if (cboSispag_Tipo_Pagamento.ListIndex() <= 0) return std::nullopt;
  finance::titles::SispagRow row;
  row.type_id = item_key(cboSispag_Tipo_Pagamento, 10);
  row.form_id = item_key(cboSispag_Forma_Pagamento, 10);
  if (cboSispag_Finalidade_DOC.ListIndex() > 0)
    row.doc_purpose_id = item_key(cboSispag_Finalidade_DOC, 10);
  if (cboSispag_Finalidade_TED.ListIndex() > 0)
    row.ted_purpose_id = item_key(cboSispag_Finalidade_TED, 10);
  row.payment_date = dtpSispag_Pagamento.Value();
  row.payee_bank = bank_key(perSispag_Favorecido_Banco);
  row.agency = txtSispag_Favorecido_Agencia.Text();
  row.account = txtSispag_Favorecido_Conta_Sem_Dac.Text();
  row.account_digit = txtSispag_Favorecido_Conta_DAC.Text();
  row.bar_code = txtSispag_Codigo_Barras.Text();
  row.discounts = vb::Currency::from_double(txtSispag_Descontos.Value());
  row.additions = vb::Currency::from_double(txtSispag_Acrescimos.Value());
  return row;
}

void frmAccount_ToPay::fill_payable_bag(finance::Cls_FinanceMoviment& fm) const {
  finance::Cls_FinanceMoviment_TOPA& t = fm.Account_ToPay;
  for (int i = 0; i < cboAccount.ListCount(); ++i) {
    const mod_Shared::AccountShare share = mod_Shared::parse_account_share_line(cboAccount.List(i));
    t.Add_Account(share.key, share.percentage);
  }
  fill_common_bag(t);
  t.Dist_Fkey = company_key(perCedente.Code());
  t.Nota_Fiou_Pkey = vb::Trim(InvoiceKey);
  t.Arrecadacao_Autenticacao = vb::Trim(txtArrecadacao_Autenticacao.Text());
  t.Arrecadacao_Codigo = vb::Left(cboArrecadacao_Modelo.Text(), 1);
  t.Arrecadacao_Documento = vb::Trim(txtArrecadacao_Numero.Text());
  t.Arrecadacao_UF = vb::Left(cboArrecadacao_UF.Text(), 2);
  t.Projeto_ID = panProjeto.Tag();
}

std::string frmAccount_ToPay::failed_save_message() const {
  return step_refused_ && !SaveStepRefusal.empty() ? SaveStepRefusal
                                                   : TitleForm::failed_save_message();
}

bool frmAccount_ToPay::VoqSave() {
  finance::Cls_FinanceMoviment fm;
  fill_payable_bag(fm);
  step_refused_ = false;
  if (!SaveStep) return finance::titles::save_payable(fm, current_key_, sispag_row());
  return finance::titles::save_payable(fm, current_key_, sispag_row(),
                                       [this](db::Connection& conn, const std::string& key) {
                                         step_refused_ = !SaveStep(conn, key);
                                         return !step_refused_;
                                       });
}

void frmAccount_ToPay::single_receipt(const ui::ReportRecord& row, vb::Currency amount,
                                      vb::DateTime date) {
  finance::Cls_FinanceMoviment fm;
  fm.Account_ToPay.Show_Ticket(
      SupplierKey, amount, finance::titles::site_name_by_code(branch_code()), date,
      vb::Trim(row.Item(finance::titles::kColBankHistory).Value().text_or_empty()), current_key_,
      "");
}

void frmAccount_ToPay::amount_receipt(vb::Currency amount) {
  finance::Cls_FinanceMoviment fm;
  fm.Account_ToPay.Show_Ticket(
      SupplierKey, amount,
      finance::titles::site_name_by_key(Session().CompanyCode + Session().BranchCode), vb::Date(),
      "", current_key_, "");
}
