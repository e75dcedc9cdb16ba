// frmProduct_Detalhe: the read-only window "Detalhe do Produto - Posição de Saldos": a
// product's balances in a chosen warehouse, and its technical sheet exploded into a tree whose
// every component carries its own stock position in the standard warehouse (physical,
// reserved, free, in production, on order, in quarantine, expected receipt). From a component
// the user opens its pending purchase items, open production orders or active reservations.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"

namespace stock {

class frmProduct_Detalhe : public ui::Form {
 public:
  frmProduct_Detalhe();

  // The product of that key as if its code were typed: panels and tree loaded.
  void VoqLoad(const std::string& prod_pkey);

  // The warehouse whose key every tree balance refers to.
  static constexpr const char* kStandardWarehouse = "11111111-1111-1111-1111-111111111111";

  ui::Frame fraSaldos{this, "fraSaldos", "Posição de Saldos"};
  ui::CodeDescription perProduct{this, "perProduct"};
  ui::Panel panUnidade{this, "panUnidade"};
  ui::ComboBox cboAlmoxarifado{this, "cboAlmoxarifado"};
  ui::Panel panLabel_Resumo{this, "panLabel_Resumo"};
  ui::Panel panLocalizacao{this, "panLocalizacao"};
  ui::Panel panSaldo_Fisico{this, "panSaldo_Fisico"};
  ui::Panel panSaldo_Empenhado{this, "panSaldo_Empenhado"};
  ui::Panel panSaldo_Disponivel{this, "panSaldo_Disponivel"};
  ui::Panel panSaldo_Em_Producao{this, "panSaldo_Em_Producao"};
  ui::Panel panSaldo_Encomendado{this, "panSaldo_Encomendado"};
  ui::Frame fraFicha{this, "fraFicha", "Ficha Técnica do Produto"};
  ui::ReportControl rptTree{this, "rptTree"};
  ui::CommandButton cmdCompras{this, "cmdCompras", "Detalhe Compras"};
  ui::CommandButton cmdEmpenhos{this, "cmdEmpenhos", "Detalhe Empenhos"};
  ui::CommandButton cmdProducao{this, "cmdProducao", "Detalhe Produção"};
  ui::CommandButton cmdProd_Detail{this, "cmdProd_Detail", "Detalhar Produto"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "&Imprimir"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void perProduct_Search(std::string& key, bool& found, int mode);
  void Load_Saldos();
  void Load_Ficha_Tecnica();
  void cmdCompras_Click();
  void cmdEmpenhos_Click();
  void cmdProducao_Click();
  void cmdProd_Detail_Click();
  void cmdPrint_Click();

  const std::string& product_key() const { return product_key_; }

 protected:
  void Form_Load() override;

 private:
  // The hidden product key of the first selected tree row; empty without one.
  std::string selected_component() const;
  bool component_chosen(const char* content);
  void clear_product();

  std::string product_key_;
};

// Opens a fresh window on the product, modally; installed as the stock detail opener.
void show_product_detail(const std::string& prod_pkey);

}  // namespace stock
