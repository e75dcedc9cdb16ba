// frmFinanceMoviment_Batch, "Baixa de Títulos em Lote": several payables or several
// receivables settled at once with one financial code, one date, one memo and one batch
// number; one amount is spread over them, earliest due date first (equal dates: smaller net
// first). With a code that moves the bank, the bank movements of every title are asked first
// and then posted with the title movements in one transaction.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_view.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

class frmFinanceMoviment_Batch : public ui::Form {
 public:
  frmFinanceMoviment_Batch();

  struct BatchTitle {
    std::string Titulo_Pkey;
    vb::Currency ValorLiquido;
    vb::Currency ValorNominal;
    std::string Codigo_Ano;
    std::string Documento;
    vb::Currency Valor_Baixar;
    std::string Brti_Id;
  };

  void Natureza(int n);
  void AddAccount(const std::string& sTitulo_Pkey, vb::Currency cValorLiquido,
                  vb::Currency cValorNominal, const std::string& sBrti_Id);
  const std::vector<BatchTitle>& titles() const { return titles_; }

  ui::ListView lvwTitulos{this, "lvwTitulos"};
  ui::Panel panTotal_Emissao{this, "panTotal_Emissao"};
  ui::Panel panTotal_Liquido{this, "panTotal_Liquido"};
  ui::Panel panTotal_Pagar{this, "panTotal_Pagar"};
  ui::Panel panTotal_Futuro{this, "panTotal_Futuro"};
  ui::Frame fraValor{this, "fraValor", "Valor da Baixa"};
  ui::NumericEdit txtValor_Baixar{this, "txtValor_Baixar"};
  ui::ComboBox cboMoty{this, "cboMoty"};
  ui::CheckBox chkQuitacao{this, "chkQuitacao", "Exibir apenas os de Quitação"};
  ui::Panel panLote{this, "panLote"};
  ui::DatePicker dtpDataMovimento{this, "dtpDataMovimento"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CheckBox chkRecibo{this, "chkRecibo", "Emitir recibo do valor movimentado"};
  ui::CommandButton cmdLancar{this, "cmdLancar", "&Lançar!"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void cmdLancar_Click();
  void cmdCancelar_Click();
  void chkRecibo_Click();
  void LoadFinanceCodes();
  void RefreshTitleList();
  void SpreadAmount();
  std::string DocumentList() const;
  // The amount's check as the focus leaves it: false after telling the user why.
  bool amount_is_valid();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  vb::Currency amount() const;
  bool post(const std::string& code, bool bank);
  void receipt();

  int natureza_ = 0;
  std::vector<BatchTitle> titles_;
};
