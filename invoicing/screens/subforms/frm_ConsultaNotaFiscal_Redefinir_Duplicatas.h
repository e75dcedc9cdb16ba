// frm_ConsultaNotaFiscal_Redefinir_Duplicatas, "Redefinição de Duplicatas a Receber": at the
// cash desk, the receivables of one outgoing document recomposed as parts received now (each
// with a payment type and, for a card, its instalments) and instalments due later, with their
// totals and shares. "&Redefinir" refuses any pending amount (to the last fraction of a cent),
// asks, and replaces the document's receivables in one transaction.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "invoicing/subforms/redefinition_store.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"

namespace invoicing {

inline constexpr const char* kInvalidValue = "Valor inválido.";
inline constexpr const char* kInvalidDate = "Data inválida.";
inline constexpr const char* kRedefinitionPending =
    "Há valor pendente de redefiniçao, favor conclua a redefinição antes de prosseguir.";
inline constexpr const char* kRedefinitionAmount =
    "O valor informado para redefinição é inválido, devendo ser maior que zero.";
inline constexpr const char* kRedefinitionConfirm =
    "Confirma redefinição de duplicatas e recebimento desta nota fiscal?";
inline constexpr const char* kRedefinitionDone = "Duplicatas redefinidas com sucesso.";
inline constexpr const char* kRedefinitionFailed = "Não foi possível gerar.";

// The cash desk's card dialog, installed by its owner for the session: given the payment type,
// the amount and the current split (if any), the split the cashier confirmed, or nullopt.
struct CardDetailsDialog {
  std::function<std::optional<subforms::CardSplit>(
      const std::string& acpa_pkey, vb::Currency total,
      const std::optional<subforms::CardSplit>& current)>
      show;
};
CardDetailsDialog& card_details_dialog();

class frm_ConsultaNotaFiscal_Redefinir_Duplicatas : public ui::Form {
 public:
  frm_ConsultaNotaFiscal_Redefinir_Duplicatas();

  void Fiou_Pkey(const std::string& key);
  void Controlar_Caixa(bool control) { control_cash_ = control; }
  void Baixa_Bacc_Pkey(const std::string& key) { bank_account_ = key; }

  void FormataGrid_A_Vista();
  void FormataGrid_A_Prazo();

  ui::NumericEdit txtValor_Receber{this, "txtValor_Receber", 4};
  ui::Frame fraAV{this, "fraAV", "Recebimento À Vista"};
  ui::ReportControl rptAV{this, "rptAV"};
  ui::CommandButton cmdAV_Adicionar{this, "cmdAV_Adicionar", "&Adicionar"};
  ui::CommandButton cmdAV_Remover{this, "cmdAV_Remover", "&Remover"};
  ui::CommandButton cmdCartao_Detalhes{this, "cmdCartao_Detalhes", "Dados do Cartão"};
  ui::Frame fraPrazo{this, "fraPrazo", "Parcelas À Prazo"};
  ui::ReportControl rptPrazo{this, "rptPrazo"};
  ui::CommandButton cmdPrazo_Adicionar{this, "cmdPrazo_Adicionar", "&Adicionar"};
  ui::CommandButton cmdPrazo_Remover{this, "cmdPrazo_Remover", "&Remover"};
  ui::Panel panTotal_AV{this, "panTotal_AV"};
  ui::Panel panTotal_Prazo{this, "panTotal_Prazo"};
  ui::Panel panTotal_Recebido{this, "panTotal_Recebido"};
  ui::Panel panTotal_Pendente{this, "panTotal_Pendente"};
  ui::Panel panTotal_Geral{this, "panTotal_Geral", "R$ 0,00"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Redefinir"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void cmdAV_Adicionar_Click();
  void cmdAV_Remover_Click();
  void cmdCartao_Detalhes_Click();
  void cmdPrazo_Adicionar_Click();
  void cmdPrazo_Remover_Click();
  void cmdSalvar_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;

 private:
  void Atualizar_Totais();
  void payment_list(ui::ReportColumn& column, bool cash_parts);
  void rptAV_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column, ui::ReportRecordItem& item,
                           vb::Variant& value, bool& cancel);
  void rptPrazo_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                              ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);
  subforms::Redefinition composed() const;

  subforms::RedefinedDocument document_;
  vb::Currency amount_;
  std::string bank_account_;
  bool control_cash_ = false;
  // The card split of each cash row, by record index.
  std::vector<std::optional<subforms::CardSplit>> splits_;
};

}  // namespace invoicing
