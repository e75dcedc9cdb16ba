// frmOP_Service_Cust, "Mão-de-Obra e Gastos Gerais": the labour lines (a technician, a day,
// hours and the value of one hour) and the general costs (a description, a day, hours and
// value) of one production order, with a total each. Saving replaces the order's lines of
// both kinds by the rows on screen in one transaction.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/edit_flex.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"

namespace production {

class frmOP_Service_Cust : public ui::Form {
 public:
  enum : int {
    kColItem = 0,
    kColText,
    kColDate,
    kColHours,
    kColValue,
    kColTotal,
    kColKey,
    kColTechnician
  };

  frmOP_Service_Cust();

  void CurrentKey(const std::string& key) { current_key_ = key; }
  void Voq_Load();

  ui::Frame fraOP{this, "fraOP", "Ordem de Produção"};
  ui::Panel sspOP{this, "sspOP"};
  ui::Panel sspEmissao{this, "sspEmissao"};
  ui::Panel sspProd_Code{this, "sspProd_Code"};
  ui::Panel sspProd_Desc{this, "sspProd_Desc"};
  ui::Panel sspPrevisao{this, "sspPrevisao"};
  ui::Frame fraService{this, "fraService", "Mão-de-Obra"};
  ui::EditFlex cpdService{this, "cpdService", 1, 8};
  ui::CommandButton cmdIncluir_Service{this, "cmdIncluir_Service", "Incluir"};
  ui::CommandButton cmdExcluir_Service{this, "cmdExcluir_Service", "Excluir"};
  ui::Panel sspTotService{this, "sspTotService"};
  ui::Frame fraGeneralCust{this, "fraGeneralCust", "Gastos Gerais"};
  ui::EditFlex cpdGeneralCust{this, "cpdGeneralCust", 1, 7};
  ui::CommandButton cmdIncluir_Cust{this, "cmdIncluir_Cust", "Incluir"};
  ui::CommandButton cmdExcluir_Cust{this, "cmdExcluir_Cust", "Excluir"};
  ui::Panel sspTotGeneralCust{this, "sspTotGeneralCust"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};

  void Formata_Grid_Servicos();
  void Formata_Grid_Gastos();
  void Totalizar(ui::EditFlex& grid, ui::Panel& total);
  void Renumerar_Itens(ui::EditFlex& grid);
  void add_row(ui::EditFlex& grid);
  void remove_row(ui::EditFlex& grid, ui::Panel& total);
  void validate(ui::EditFlex& grid, ui::Panel& total, int row, int col, std::string& text,
                bool& accept);
  void cmdSalvar_Click();

 protected:
  void Form_Load() override;

 private:
  void format_grid(ui::EditFlex& grid, bool labour);
  std::string current_key_;
};

}  // namespace production
