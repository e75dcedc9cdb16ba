// frmCNAB_Sispag_Envio: "SISPAG - Envio de Títulos para Pagamento", the sending of chosen
// payables to bank 341 for payment. Each payable is listed with its state (sendable, already
// sent, refused) and ticked when it is sendable; the user chooses the bank and the company
// account debited and the folder of the file, may open a title, and generates the file.
#pragma once

#include <string>
#include <vector>

#include "finance/banking/sispag_store.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"

namespace finance::banking {

class frmCNAB_Sispag_Envio : public ui::Form {
 public:
  // The grid's columns.
  enum Column { kSel, kDocumento, kBeneficiario, kValor, kSituacao, kKey };

  frmCNAB_Sispag_Envio();

  ui::ReportControl rptEnvio{this, "rptEnvio"};
  ui::Panel panQtdTitulos{this, "panQtdTitulos"};
  ui::Panel panTotal{this, "panTotal"};
  ui::CodeDescription perBank{this, "perBank"};
  ui::CodeDescription perBankAccount{this, "perBankAccount"};
  ui::Frame grpLabel{this, "grpLabel", "Local para Geração do Arquivo:"};
  ui::Panel panPath{this, "panPath"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "Alterar Local..."};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detalhar Título Selecionado"};
  ui::CommandButton cmdGerarArquivo{this, "cmdGerarArquivo", "&Gerar Arquivo"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

  // Lists the payables of `keys`, in order; keys of payables that no longer exist leave no row.
  void Carregar(const std::vector<std::string>& keys);
  void FormatGrid();
  // The state text of one payable.
  std::string Validar_Titulo(const std::string& topa_pkey);

  void cmdBrowse_Click();
  void cmdDetalhes_Click();
  void cmdGerarArquivo_Click();
  void perBank_Search(std::string& key, bool& found, int mode);
  void perBankAccount_Search(std::string& key, bool& found, int mode);

  // The debited account found by the account field.
  const std::string& debit_agency() const { return debit_.agency; }
  const std::string& debit_account() const { return debit_.account; }
  const std::string& debit_dac() const { return debit_.dac; }

 protected:
  void Form_Load() override;

 private:
  void take_account(const SispagCoded& account, std::string& key, bool& found);

  SispagStore store_;
  // The debited account and the account key it was taken from.
  struct {
    std::string agency, account, dac, key;
  } debit_;
};

}  // namespace finance::banking
