// frmNF_Referenciada, "Gerar Nota Fiscal Referenciada": what a new outgoing note that refers to
// earlier notes needs — the recipient, the movement type, the series, where its unit prices
// come from and, for items of incoming notes (VoqLoad_Fiit), how much of each is released into
// it (never above what is pending). It hides with Sucess set for its caller to read and writes
// nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"

namespace invoicing {

class frmNF_Referenciada : public ui::Form {
 public:
  // The columns of the item grid, by item index.
  enum Column : int {
    kNota = 0,
    kCodigo = 1,
    kProduto = 2,
    kUN = 3,
    kQtdeNota = 4,
    kQtdeRef = 5,
    kPendente = 6,
    kLiberar = 7,
    kFiitPkey = 8,
    kProdFkey = 9,
    kAlmxFkey = 10,
    kUnitPric = 11,
  };

  frmNF_Referenciada();

  ui::CodeDescription perCliente{this, "perCliente"};
  ui::ComboBox cboTipoMovimento{this, "cboTipoMovimento"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::Frame fraOrigem{this, "fraOrigem", "Origem do Preço Unitário na Nota Referenciada:"};
  ui::OptionButton optUnitario_CP{this, "optUnitario_CP", "Custo de reposição"};
  ui::OptionButton optUnitario_PV1{this, "optUnitario_PV1", "Lista de Preço 1"};
  ui::OptionButton optUnitario_PV2{this, "optUnitario_PV2", "Lista de Preço 2"};
  ui::OptionButton optUnitario_PV3{this, "optUnitario_PV3", "Lista de Preço 3"};
  ui::OptionButton optUnitario_PV4{this, "optUnitario_PV4", "Lista de Preço 4"};
  ui::OptionButton optUnitario_Origem{this, "optUnitario_Origem", "Unitário da Nota de Origem"};
  ui::ReportControl rptProdutos{this, "rptProdutos"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Montar Nota"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Cancelar"};

  // The company's code and the recipient's code.
  std::string Cust_Pkey() const;
  // The company's code and the chosen movement type's code.
  std::string Moty_Pkey() const;
  // The chosen series' key.
  std::string Seri_Pkey() const;
  bool Sucess() const { return sucess_; }

  // Lists the incoming-note items of those keys that are still open for reference, each to be
  // released whole unless the user types less.
  void VoqLoad_Fiit(const std::vector<std::string>& objCol_Fiit);

  void perCliente_Search(std::string& key, bool& found, int mode);
  void rptProdutos_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                                 ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);
  void cmdOk_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  void create_columns();

  bool sucess_ = false;
};

}  // namespace invoicing
