// frm_BankServices_ReceiveFile: the reception of a bank's return file ("Receber Arquivo
// Bancário de Retorno"). The user opens the file, which is listed title by title with the
// bank's occurrences; chooses the account of the file's bank and the movement types of the
// settlement, interest and fine; may open a listed title read-only; and processes the file,
// which the bank services record and settle in one transaction.
#pragma once

#include <string>

#include "finance/banking/bank_return_store.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"

namespace finance::banking {

class frm_BankServices_ReceiveFile : public ui::Form {
 public:
  frm_BankServices_ReceiveFile();

  // The mode, set once before the screen is shown: SISPAG payments or collection returns.
  void SISPAG(bool sispag);
  bool sispag() const { return sispag_; }

  ui::Label lblAjuda{this, "lblAjuda"};
  ui::Frame fraArquivo{this, "fraArquivo", "Selecione o Arquivo de Retorno"};
  ui::Panel panFilename{this, "panFilename"};
  ui::CommandButton cmdAbrirArquivo{this, "cmdAbrirArquivo", "Abrir Arquivo"};
  ui::CommonDialog cm{this, "cm"};
  ui::Frame fraConta{this, "fraConta", "Conta Corrente onde serão processados os valores"};
  ui::CodeDescription perBankAccount{this, "perBankAccount"};
  ui::Frame fraMovimentos{this, "fraMovimentos", "Movimentos Financeiros utilizados no processo"};
  ui::CodeDescription perCNAB_Baixa{this, "perCNAB_Baixa"};
  ui::CodeDescription perCNAB_Juros{this, "perCNAB_Juros"};
  ui::CodeDescription perCNAB_Multa{this, "perCNAB_Multa"};
  ui::ListView lvwDadosArquivo{this, "lvwDadosArquivo"};
  ui::Panel panBanco{this, "panBanco"};
  ui::Panel panQtdTitulos{this, "panQtdTitulos"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detalhar Título Selecionado"};
  ui::CommandButton cmdProcessarArquivo{this, "cmdProcessarArquivo", "Processar Arquivo"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sair"};

  void cmdAbrirArquivo_Click();
  void cmdDetalhes_Click();
  void cmdProcessarArquivo_Click();
  void Limpar_Arquivo();

 protected:
  void Form_Load() override;

 private:
  void Ler_Arquivo_Cobranca(const std::string& path);
  void Ler_Arquivo_SISPAG(const std::string& path);
  void perBankAccount_Search(std::string& key, bool& found, int mode);
  void movement_search(ui::CodeDescription& field, std::string& key, bool& found, int mode);
  void process_collection();
  void process_sispag();

  bool sispag_ = false;
  BankReturnStore store_;
};

}  // namespace finance::banking
