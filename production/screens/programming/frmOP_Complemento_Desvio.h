// frmOP_Complemento_Desvio, "Complemento de Desvio de Consumo": an extra consumption of one
// raw material found later is spread over the production postings of a period that consumed
// it, in proportion to what each consumed, and issued: as new exits beside the postings' own,
// or added to those exits. The whole run is one transaction.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/report_control.h"
#include "production/programming/deviation_store.h"

namespace production {

class frmOP_Complemento_Desvio : public ui::Form {
 public:
  enum : int {
    kColDate = 0,
    kColOrder,
    kColCode,
    kColDesc,
    kColProduced,
    kColConsumed,
    kColPerUnit,
    kColShare,
    kColHistory,
    kCols
  };

  frmOP_Complemento_Desvio();

  void perProduto_Search(std::string& key, bool& found, int mode);
  void cmdPesquisar_Click();
  void cmdRatear_Click();
  void cmdProcessar_Click();

  ui::Frame fraParametros{this, "fraParametros", "Parâmetros"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFim{this, "dtpFim"};
  ui::CommandButton cmdPesquisar{this, "cmdPesquisar", "Pesquisar Movimento do Período"};
  ui::Frame fraConsumo{this, "fraConsumo", "Consumo no Período"};
  ui::ReportControl rptItem{this, "rptItem"};
  ui::NumericEdit txtQtde{this, "txtQtde", 3};
  ui::CommandButton cmdRatear{this, "cmdRatear", "Ratear"};
  ui::CheckBox chkEditar{this, "chkEditar", "Editar a movimentação já existente (não gerar novo)"};
  ui::CommandButton cmdProcessar{this, "cmdProcessar", "Processar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  const std::vector<double>& shares() const { return shares_; }

 protected:
  void Form_Load() override;

 private:
  void fill_grid();
  std::string product_;
  std::vector<deviation::Posting> rows_;
  std::vector<double> shares_;
};

}  // namespace production
