// frmAccount_Comission_Lib_Compl, "Liberação Avançada de Comissão por Recebimento": commission
// releases in bulk. Officially, over the titles settled in a period by chosen types, each
// releasing what was paid and not yet released (with movement types to add and to subtract);
// as a forecast, over the open titles, with simulation movements that change no title and that
// the commission on receipts computes from.
#pragma once

#include <string>
#include <vector>

#include "finance/commissions/advance_release_store.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/toolbar.h"

namespace finance::commissions {

class frmAccount_Comission_Lib_Compl : public ui::Form {
 public:
  static constexpr const char* kFormName = "frmAccount_Comission_Lib_Compl";
  // List columns (0 is the item's text); 8 is the hidden title key.
  static constexpr int kQuitado = 3, kSomar = 4, kSubtrair = 5, kLiberado = 6, kLiberar = 7,
                       kKey = 8;

  frmAccount_Comission_Lib_Compl();

  void Processar(ListingOrder order = ListingOrder::Document, bool descending = false);
  void Calcular();
  void Aplicar();
  void Excluir_Marcados();
  void Excluir_Liberar_Zero();
  bool Localizar_Titulo(const std::string& key, int& row);
  // The text of a cell: column 0 is the item's text, the others its sub-items.
  std::string cell(int row, int column);

  ui::Frame fraModo{this, "fraModo", "Modo de Operação"};
  ui::OptionButton optOficial{this, "optOficial", "Liberação Oficial (sobre títulos baixados)"};
  ui::OptionButton optSimulacao{this, "optSimulacao",
                                "Liberação de Previsão (simulação sobre títulos em aberto)"};
  ui::Frame fraCash_Flow{this, "fraCash_Flow", "Trazer Somente Títulos nesta Conta Fluxo de Caixa"};
  ui::CodeDescription perCash_Flow{this, "perCash_Flow"};
  ui::Frame fraMofi_Lib{this, "fraMofi_Lib", "Movimento de Liberação para Comissão"};
  ui::CodeDescription perMofi_Lib{this, "perMofi_Lib"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período de Quitação"};
  ui::DatePicker dtpVencimentoInicio{this, "dtpVencimentoInicio"};
  ui::DatePicker dtpVencimentoFinal{this, "dtpVencimentoFinal"};
  ui::Frame fraMofi_Baixa{this, "fraMofi_Baixa", "Movimentos de Baixa a serem considerados"};
  ui::PersistCombo perMofi_Baixa{this, "perMofi_Baixa"};
  ui::Frame fraMofi_Somados{this, "fraMofi_Somados",
                            "Movimentos a serem SOMADOS ao Valor da Liberação"};
  ui::PersistCombo perMofi_Somados{this, "perMofi_Somados"};
  ui::Frame fraMofi_Subtraidos{this, "fraMofi_Subtraidos",
                               "Movimentos a serem SUBTRAÍDOS do Valor da Liberação"};
  ui::PersistCombo perMofi_Subtraidos{this, "perMofi_Subtraidos"};
  ui::Toolbar tbrAccount{this, "tbrAccount"};
  ui::ListView lvwTitulos{this, "lvwTitulos"};
  ui::Label lblQtde{this, "lblQtde", "0 Títulos encontrados..."};
  ui::Label panTotal_Liberar{this, "panTotal_Liberar"};

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  void mode_changed();
  void clear_list();
  void tbrAccount_ButtonClick(const std::string& key);
  void lvwTitulos_ColumnClick(ui::ColumnHeader& header);
  void look_up(ui::LookupField& field, std::string& key, bool& found, int mode);
  void Detalhes();
  SumTypes sum_types() const;
  bool descending_ = false;  // flipped by each click on a header with a key
  bool calculated_ = false;
};

}  // namespace finance::commissions
